#include "screenmap/training.h"

#include "platform/console.h"
#include "platform/text_display.h"
#include "screenmap/map.h"
#include "screenmap/profile.h"
#include "screenmap/screen_view.h"
#include "screenmap/som.h"

float som_next_rate(float rate) { return static_cast<float>(rate / 1.2); }

namespace {

// One pass over the profile file from where it stands: each pattern read and
// scaled (the last, unfinished one too), its winner shown as in training or
// in the verification, then `after_winner`.
template <class AfterWinner>
void som_pass(std::FILE* f, int training, AfterWinner&& after_winner) {
    for (;;) {
        bool counts = som_read_pattern(f);
        som_scale_pattern();
        if (!counts) break;
        som_activations();
        som_show_winner(training);
        after_winner();
    }
}

}  // namespace

void som_train(std::int16_t pass_count, std::FILE* f) {
    float learning_rate = 40.0f;
    som_init_weights();
    for (std::int16_t p = 0; p < pass_count; ++p) {
        som_fill_screen();
        som_pass(f, 1, [&] { som_update_weights(learning_rate, p, pass_count); });
        learning_rate = som_next_rate(learning_rate);
        std::rewind(f);
    }
}

void som_verify(std::FILE* f) {
    auto& display = platform::text_display();
    som_fill_screen();
    display.move_to(20, 25);
    display.print("                  VERIFICA                    ");
    som_pass(f, 0, [] {});
    display.stdout_print("\a");
    display.move_to(20, 25);
    display.print("PREMERE UN CARATTERE+RETURN PER USCIRE");
    display.before_read();
    char answer[4];
    platform::console().word(answer, sizeof answer);
}
