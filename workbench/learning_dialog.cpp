/*
 * Collects the training parameters by question and answer, then starts the training. The work sits
 * in a template over a bare net, a struct of references to the settings and a struct of limits, so
 * nets of capacity 100 and 40 share it; learning_dialog binds it to a Workbench. Answers land
 * directly in the caller's variables through those references. The train callback runs last, once
 * the examples are in memory.
 */
#include "learning_dialog.h"

#include <cstdio>

#include "console.h"
#include "entry.h"
#include "network.h"
#include "textfile.h"
#include "training.h"
#include "workbench.h"

namespace {

// The order of the questions matters, because typed-ahead input is consumed answer by answer. The
// returned file is open, and closing it is up to the caller.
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
    // One zero size is enough to stop before the first question, so the settings stay as they
    // were.
    if (net.nx == 0 || net.ny == 0 || net.nh1 == 0 || net.nh2 == 0) {
        platform::console().print("   YOU MUST DEFINE IN/OUT/HIDDEN\n");
        if (after_undefined) after_undefined();
        return;
    }
    // Values per example, inputs and outputs together: 3 inputs and 2 outputs make 5, so a store
    // of 10000 values takes 2000 examples.
    const int width = net.nx + net.ny;
    std::FILE* f = ask_learning_parameters(s, limits, width);
    // The file stays open during the training, automatic saves included.
    platform::FileCloser closer(f);
    // Any other answer leaves the weights alone, so training goes on from their current values.
    if (ask_letter("   WEIGHT RANDOM INITIALIZATION?[Y/(N)]:", "yY")) randomize_weights(net);
    read_examples_file(f, examples, s.examples_number, width, limits.examples_capacity);
    train();
}

// The template's body is in this source file, so each capacity used elsewhere must be instantiated
// here or the program will not link.
template void run_learning_dialog<100>(NetState<100>&, const LearningSettings&, const LearningLimits&, float*,
                                       const std::function<void()>&, const std::function<void()>&);
template void run_learning_dialog<40>(NetState<40>&, const LearningSettings&, const LearningLimits&, float*,
                                      const std::function<void()>&, const std::function<void()>&);

void learning_dialog(Workbench& w) {
    const LearningSettings settings{w.examples_number, w.target_error,       w.epsilon,
                                    w.epochs_per_step, w.examples_file_name, sizeof w.examples_file_name};
    const LearningLimits limits{"   MAX ADMITTED ERROR[0.0001>0.99]:", 0.0001, examples_capacity};
    // The training callback captures the whole workbench by reference; it is called before this
    // function returns, so the reference stays valid.
    run_learning_dialog(
        static_cast<NetState<max_units>&>(w), settings, limits, w.examples,
        [] { key_pause("   press return to continue\n"); }, [&w] { train_net(w); });
}
