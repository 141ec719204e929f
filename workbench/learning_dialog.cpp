#include "learning_dialog.h"

#include <cstdio>

#include "console.h"
#include "entry.h"
#include "network.h"
#include "number_stream.h"
#include "textfile.h"
#include "training.h"
#include "workbench.h"

void ask_examples_number(const char* prompt, int16_t& setting, int width) {
    ask_int_into(prompt, setting, [width](long long v) {
        // Compared by division so that no product can overflow.
        if (width == 0 || v <= examples_capacity / width) return true;
        platform::console().print("   MAX NUMBER OF EXAMPLES = %d\n", examples_capacity / width);
        return false;
    });
}

void read_examples_file(std::FILE* f, float* dest, int number, int width) {
    long values = static_cast<long>(examples_that_fit(number, width, examples_capacity)) * width;
    read_numbers(f, dest, values, 0.0f);
}

void learning_dialog(Workbench& w) {
    auto& con = platform::console();
    if (w.nx == 0 || w.ny == 0 || w.nh1 == 0 || w.nh2 == 0) {
        con.print("   YOU MUST DEFINE IN/OUT/HIDDEN\n");
        key_pause("   press return to continue\n");
        return;
    }
    const int width = w.nx + w.ny;
    ask_examples_number("   EXAMPLES NUMBER:", w.examples_number, width);
    ask_real_into("   MAX ADMITTED ERROR[0.0001>0.99]:", real_forbidden_set, w.target_error, 0.0001, 0.99);
    ask_real_into("   LEARNING CONSTANT:[0.001>0.99]:", real_forbidden_set, w.epsilon, 0.001, 0.99);
    ask_int_setting("   NUMBER OF EPOCHS FOR STEP=", w.epochs_per_step);

    std::FILE* f = nullptr;
    for (;;) {
        con.print("   EXAMPLES FILENAME:");
        read_word(w.examples_file_name, sizeof w.examples_file_name);
        f = platform::open_for_reading(w.examples_file_name);
        if (f) break;
        con.print("   ERROR OPENING FILE\n");
    }
    platform::FileCloser closer(f);

    if (ask_letter("   WEIGHT RANDOM INITIALIZATION?[Y/(N)]:", "yY")) randomize_weights(w);

    read_examples_file(f, w.examples, w.examples_number, width);
    train_net(w);
}
