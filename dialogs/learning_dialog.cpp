/*
 * Takes the user from the training settings to the training itself. The answers go through the
 * references in LearningSettings straight into the program's own variables, then the examples are
 * loaded and the caller's train callback runs. The two epoch helpers share the pause count:
 * print_epoch_line moves it on and pause_stops_training compares it, so each epoch needs them in
 * that order.
 */
#include "dialogs/learning_dialog.h"

#include <cstdio>

#include "dialogs/entry.h"
#include "netcore/counters.h"
#include "netcore/examples.h"
#include "netcore/network.h"
#include "platform/console.h"
#include "platform/textfile.h"

namespace {

// The returned file is open and belongs to the caller, which has to close it.
std::FILE* ask_learning_parameters(const LearningSettings& s, const LearningLimits& limits, int width) {
    ask_examples_number("   EXAMPLES NUMBER:", s.examples_number, width, limits.examples_capacity);
    ask_real_into(limits.target_prompt, real_forbidden_set, s.target_error, limits.target_low, 0.99);
    ask_real_into("   LEARNING CONSTANT:[0.001>0.99]:", real_forbidden_set, s.epsilon, 0.001, 0.99);
    ask_int_setting("   NUMBER OF EPOCHS FOR STEP=", s.epochs_per_step);
    return ask_input_file("   EXAMPLES FILENAME:", s.examples_file_name, s.name_size);
}

}  // namespace

template <int N>
void run_learning_dialog(NetState<N>& net, const LearningSettings& s, const LearningLimits& limits, float* examples,
                         const std::function<void()>& after_undefined, const std::function<void()>& train) {
    // Checked before the first question, so a refused call leaves all the settings as they were.
    if (net.nx == 0 || net.ny == 0 || net.nh1 == 0 || net.nh2 == 0) {
        platform::console().print("   YOU MUST DEFINE IN/OUT/HIDDEN\n");
        if (after_undefined) after_undefined();
        return;
    }
    const int width = net.nx + net.ny;
    std::FILE* f = ask_learning_parameters(s, limits, width);
    // The file stays open during the training, automatic saves included.
    platform::FileCloser closer(f);
    // Without a yes the net keeps its present weights, and training goes on from them.
    if (ask_letter("   WEIGHT RANDOM INITIALIZATION?[Y/(N)]:", "yY")) randomize_weights(net);
    read_examples_file(f, examples, s.examples_number, width, limits.examples_capacity);
    train();
}

template void run_learning_dialog<100>(NetState<100>&, const LearningSettings&, const LearningLimits&, float*,
                                       const std::function<void()>&, const std::function<void()>&);
template void run_learning_dialog<40>(NetState<40>&, const LearningSettings&, const LearningLimits&, float*,
                                      const std::function<void()>&, const std::function<void()>&);

void ask_examples_number(const char* prompt, int16_t& setting, int width, int capacity) {
    // With width 4 and capacity 1000 the limit is 1000 / 4 = 250, so 251 is refused and asked
    // again.
    ask_int_into(prompt, setting, [width, capacity](long long v) {
        // Compared by division so that no product can overflow.
        if (width == 0 || v <= capacity / width) return true;
        platform::console().print("   MAX NUMBER OF EXAMPLES = %d\n", capacity / width);
        return false;
    });
}

void print_epoch_line(int16_t& epoch, int16_t& pause, float epoch_error) {
    epoch = next_count(epoch);
    pause = next_count(pause);
    platform::console().print("   EPOCH: %d   ERROR: %.8f\n", epoch, epoch_error);
}

bool pause_stops_training(int16_t& pause, int16_t epochs_per_step) {
    if (pause != epochs_per_step) return false;
    // Reset before the question, so the next pause is a full step away whatever the answer.
    pause = 0;
    return ask_letter("   CONTINUE[Y/N]:", "nN");
}

