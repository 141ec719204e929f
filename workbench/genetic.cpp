/*
 * Trains the net by random changes to one set of weights. genetic_learning_dialog takes the
 * settings, loads the examples, optionally trains by back-propagation and then enters
 * run_genetic_training if the error allows it. There w1 to w3 hold the set on trial, best_w1 to
 * best_w3 the best one, epoch_error the trial's error and prev_error the best error. Each turn
 * evaluates first and mutates last, so the comparison between them concerns the weights just
 * evaluated.
 */
#include "workbench/genetic.h"

#include <cmath>

#include "dialogs/entry.h"
#include "dialogs/learning_dialog.h"
#include "netcore/backprop.h"
#include "netcore/counters.h"
#include "netcore/examples.h"
#include "netcore/weights_file.h"
#include "platform/console.h"
#include "platform/random.h"
#include "platform/textfile.h"
#include "workbench/training.h"
#include "workbench/weights_menus.h"
#include "workbench/workbench.h"

namespace {

using Matrix = float[max_units][max_units + 1];

// Column number sending holds the bias, hence <= in the loop: 2 sending units use columns 0, 1 and
// 2. Cells beyond the used part of the target keep their values.
void copy_used(const Matrix& from, Matrix& to, int rows, int sending) {
    for (int r = 0; r != rows; ++r)
        for (int c = 0; c <= sending; ++c) to[r][c] = from[r][c];
}

void mutate(Matrix& m, Matrix& delta, int rows, int sending, float step) {
    for (int r = 0; r != rows; ++r)
        for (int c = 0; c <= sending; ++c) {
            // Two signs of +2 or -2 give a difference of -4, 0 or 4, so a weight moves by four
            // steps or not at all. Each weight uses four draws, row by row with the bias last;
            // another order would give other weights from the same random sequence.
            int s1 = random_mutation_sign();
            int s2 = random_mutation_sign();
            delta[r][c] = static_cast<float>((s1 - s2) * static_cast<double>(step));
            // Adds the stored float rather than the double product, so delta holds the very amount
            // that was applied.
            m[r][c] = static_cast<float>(static_cast<double>(m[r][c]) + static_cast<double>(delta[r][c]));
        }
}

}  // namespace

int16_t mutation_sign_from_draws(int a, int b) {
    // rand() + 1 in 16 bits: a draw of 32767 becomes -32768.
    auto plus_one = [](int v) { return static_cast<int16_t>(static_cast<uint16_t>(v + 1)); };
    // Integer division, so above 1 means a quotient of at least 2: draws 7 and 2 give 8 / 3 = 2
    // and the sign +2, draws 6 and 3 give 7 / 4 = 1 and -2. For draws from 0 to 32767 the divisor
    // is 1 to 32767 or -32768, hence not 0.
    return plus_one(a) / plus_one(b) > 1 ? 2 : -2;
}

int16_t random_mutation_sign() {
    // Separate statements fix which draw comes first; as two arguments of one call their order
    // would be unspecified.
    int a = platform::random_draw();
    int b = platform::random_draw();
    return mutation_sign_from_draws(a, b);
}

float mutation_step_for(float error, float parameter) {
    // With parameter 1 an error of 0.5 gives 0.3^5 = 0.00243, and an error of 1 gives the
    // parameter itself.
    return static_cast<float>(std::pow(0.3, (1 - static_cast<double>(error)) * 10) * static_cast<double>(parameter));
}

void mutate_weights(Workbench& w) {
    // The step follows the error of the generation just evaluated, even when its weights have been
    // dropped for the best ones.
    w.mutation_step = mutation_step_for(w.epoch_error, w.mutation_parameter);
    mutate(w.w1, w.delta_w1, w.nh1, w.nx, w.mutation_step);
    mutate(w.w2, w.delta_w2, w.nh2, w.nh1, w.mutation_step);
    mutate(w.w3, w.delta_w3, w.ny, w.nh2, w.mutation_step);
}

void restore_best_weights(Workbench& w) {
    copy_used(w.best_w1, w.w1, w.nh1, w.nx);
    copy_used(w.best_w2, w.w2, w.nh2, w.nh1);
    copy_used(w.best_w3, w.w3, w.ny, w.nh2);
}

void save_best_weights(Workbench& w) {
    copy_used(w.w1, w.best_w1, w.nh1, w.nx);
    copy_used(w.w2, w.best_w2, w.nh2, w.nh1);
    copy_used(w.w3, w.best_w3, w.ny, w.nh2);
}

void evaluate_generation(Workbench& w) {
    const int width = w.nx + w.ny;
    // Cut to what fits at the present width, since nx and ny may have changed after the examples
    // were loaded.
    const int count = examples_that_fit(w.examples_number, width, examples_capacity);
    w.epoch_error = 0.0f;
    const float* example = w.examples;
    for (int e = 0; e != count; ++e, example += width) {
        load_example(w, example);
        if (w.dynamic_temp_on) update_temperature(w);
        forward_pass(w);
        // Cleared for each example; otherwise a large error from an earlier one would hide the
        // smaller ones after it.
        w.example_error = 0.0f;
        for (int k = 0; k != w.ny; ++k) {
            double d = static_cast<double>(w.target_vector[k]) - static_cast<double>(w.y[k]);
            if (exceeds_example_error(w, d)) set_example_error(w, d);
        }
        keep_largest_error(w.epoch_error, w.example_error);
    }
}

void run_genetic_training(Workbench& w) {
    auto& con = platform::console();
    // Starting at 1, the first generation with an error below 1 becomes the best.
    w.prev_error = 1.0f;  // the best error so far
    int16_t generation = 0, step = 0, saves = 0;
    for (;;) {
        evaluate_generation(w);
        wb_autosave_tick(w, saves);  // the weights just evaluated, not the best
        generation = next_count(generation);
        step = next_count(step);
        // Judged on the best error before this generation.
        if (w.gpt_on) generalization_turn(w, w.prev_error, true);
        // Noted before the next call, so the question below does not depend on what that call does
        // with step.
        const bool pausing = step == w.epochs_per_step;
        if (pause_stops_training(step, w.epochs_per_step)) {
            // Stopping at the pause hands back the best weights and their error, not the trial
            // that was just evaluated.
            restore_best_weights(w);
            w.epoch_error = w.prev_error;
            return;
        }
        if (pausing)
            ask_real_into("   NEW MUTATION PARAMETER[0.1-10]:", real_forbidden_set, w.mutation_parameter, 0.1, 10.0);
        // Stands before the comparison, so a generation that ends the run is returned as it is,
        // without being copied to the best weights.
        if (training_ends(w)) return;

        // On an equal error neither branch runs: the best set is kept, and the mutation continues
        // from the trial weights.
        if (w.epoch_error < w.prev_error) {
            con.print("   GENERATION: %d   ERROR: %.8f\n", generation, w.epoch_error);
            w.prev_error = w.epoch_error;
            save_best_weights(w);
        } else if (w.epoch_error > w.prev_error) {
            restore_best_weights(w);
        }
        mutate_weights(w);
    }
}

void genetic_learning_dialog(Workbench& w) {
    auto& con = platform::console();
    if (w.nx == 0 || w.ny == 0 || w.nh1 == 0 || w.nh2 == 0) {
        con.print("   YOU MUST DEFINE IN/OUT/HIDDEN\n");
        key_pause("   press return to continue\n");
        return;
    }
    if (!ask_letter("   DO YOU WANT GENETIC LEARN?[Y/N]", "yY")) return;
    const bool hybrid = ask_letter("   HYBRID EBP-GENETIC TRAINING?[Y/N]", "yY");
    const int width = w.nx + w.ny;
    ask_examples_number("   EXAMPLES NUMBER:", w.examples_number, width, examples_capacity);
    ask_real_into("   MAX ADMITTED ERROR[0.0001>0.99]:", real_forbidden_set, w.target_error, 0.0001, 0.99);
    ask_real_into("   MUTATION PARAMETER[0.10-10.0]:", real_forbidden_set, w.mutation_parameter, 0.1, 10.0);
    ask_int_setting("   NUMBER OF GENERATION FOR STEP=", w.epochs_per_step);
    // Closed on every way out, end of input included.
    platform::FileCloser closer(
        ask_input_file("   EXAMPLES FILENAME:", w.examples_file_name, sizeof w.examples_file_name));
    if (ask_letter("   RANDOM POPULATION GENERATION?[Y/(N)]:", "yY")) randomize_weights(w);
    read_examples_file(closer.f, w.examples, w.examples_number, width, examples_capacity);
    if (hybrid) {
        // Raised only while train_net runs: a target of 0.02 lets back-propagation stop at 0.2,
        // and the division then restores it for the genetic part.
        w.target_error = w.target_error * 10.0f;
        train_net(w);
        w.target_error = w.target_error / 10.0f;
    }
    // Without the hybrid step nothing in this dialog computes epoch_error, so the value left by
    // earlier training decides. Exactly 0 and exactly 0.5 are both refused.
    if (w.epoch_error > 0 && w.epoch_error < 0.5)
        run_genetic_training(w);
    else
        con.print("   GENETIC TRAINING CAN START FROM ERROR<0.5\n");
}
