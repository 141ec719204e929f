#include "workbench/training.h"

#include <cmath>

#include "dialogs/entry.h"
#include "dialogs/learning_dialog.h"
#include "netcore/backprop.h"
#include "netcore/counters.h"
#include "netcore/epoch.h"
#include "platform/console.h"
#include "platform/random.h"
#include "workbench/generalization.h"
#include "workbench/weights_menus.h"
#include "workbench/workbench.h"

void update_temperature(Workbench& w) {
    w.t = static_cast<float>(
        std::exp(static_cast<double>(w.epoch_error) - static_cast<double>(w.target_error)) * 0.5);
}

void train_epoch(Workbench& w) {
    const int count = examples_that_fit(w.examples_number, w.nx + w.ny, examples_capacity);
    epoch_over_examples(
        w, w.examples, count, w.epoch_error, w.turbo_ebp2 == 1,
        [&w] {
            if (w.dynamic_temp_on) update_temperature(w);
        },
        [&w](FirstLayerColumns<max_units>& first) { wb_back_propagate(w, first); });
}

void wb_back_propagate(Workbench& w, FirstLayerColumns<max_units>& first) {
    back_propagate(w, first, w.epsilon, w.momentum, w.turbo_ebp2 == 1);
}

void wb_back_propagate(Workbench& w) { back_propagate(w, w.epsilon, w.momentum, w.turbo_ebp2 == 1); }

void learning_dialog(Workbench& w) {
    const LearningSettings settings{w.examples_number, w.target_error,       w.epsilon,
                                    w.epochs_per_step, w.examples_file_name, sizeof w.examples_file_name};
    const LearningLimits limits{"   MAX ADMITTED ERROR[0.0001>0.99]:", 0.0001, examples_capacity};
    run_learning_dialog(
        w, settings, limits, w.examples, [] { key_pause("   press return to continue\n"); }, [&w] { train_net(w); });
}

namespace {

// Every used weight of one matrix, column by column (bias column last), each
// column's rows in order; two draws per weight decide the direction.
void jolt(float (&m)[max_units][max_units + 1], int rows, int sending, double step) {
    for (int c = 0; c <= sending; ++c)
        for (int r = 0; r != rows; ++r) {
            int a = platform::random_draw();
            int b = platform::random_draw();
            // A second draw of 0 counts as "a at least twice b".
            bool down = b == 0 || a / b > 1;
            double v = m[r][c];
            m[r][c] = static_cast<float>(down ? v - step : v + step);
        }
}

}  // namespace

void thermoshock(Workbench& w) {
    if (w.epoch_error == w.prev_error || w.epoch_error == w.prev_prev_error)
        w.static_count = next_count(w.static_count);
    else
        w.static_count = 0;
    if (!(w.static_count > w.stat_epochs)) return;
    platform::console().print("   TERMOSHOCK!\n");
    w.static_count = 0;
    jolt(w.w1, w.nh1, w.nx, 0.1);
    jolt(w.w2, w.nh2, w.nh1, 0.2);
    jolt(w.w3, w.ny, w.nh2, 0.3);
}

void adapt_epsilon(Workbench& w) {
    if (w.epoch_error > w.prev_error) w.epsilon = static_cast<float>(static_cast<double>(w.epsilon) - 0.1);
    if (w.epoch_error < w.prev_error) w.epsilon = static_cast<float>(static_cast<double>(w.epsilon) + 0.1);
    if (w.epsilon < 0.01) w.epsilon = 0.01f;
    if (w.epsilon > 0.9) w.epsilon = 0.9f;
}

void grow_hidden_layers(Workbench& w) {
    if (w.nh1 < max_units) ++w.nh1;
    if (w.nh2 < max_units) {
        w.net_grown = 1;
        ++w.nh2;
    }
    thermoshock(w);
}

bool gpt_entry_reached(const Workbench& w, float error) {
    // Compared in double: a target near 0 makes the quotient too large for any
    // whole-number type, and such an error is far from the target anyway.
    double target = w.target_error;
    double p = std::trunc((static_cast<double>(error) - target) * 100.0 / target);
    return p < w.gpt_entry_percent;
}

void generalization_turn(Workbench& w, float error, bool always_announce) {
    if (!gpt_entry_reached(w, error)) return;
    w.net_grown = 0;
    if (validation_test(w, error)) return;
    if (always_announce || w.nh1 < max_units || w.nh2 < max_units)
        platform::console().print("   INCREASE NEURONS NUMBER\n");
    grow_hidden_layers(w);
}

bool training_ends(Workbench& w) {
    auto& con = platform::console();
    if (w.epoch_error < w.target_error && w.net_grown == 0) return true;
    // An error that is no number (data beyond the float range) is wrong data too.
    if (!(w.epoch_error <= 1.0)) {
        con.print("   ERROR DETECTED IN INPUT DATA\n");
        return true;
    }
    if (w.epoch_error < w.target_error)
        con.print("   TARGET ERROR REACHED ,TRY REACHING GENERALIZATION POWER\n");
    return false;
}

void train_net(Workbench& w) {
    int16_t epoch = 0;   // printed; turns negative after 32767
    int16_t pause = 0;   // epochs since the last pause
    int16_t saves = 0;   // epochs since the last automatic save
    for (;;) {
        train_epoch(w);
        if (w.thermoshock_on) thermoshock(w);
        if (w.turbo_ebp1) adapt_epsilon(w);
        w.prev_prev_error = w.prev_error;
        w.prev_error = w.epoch_error;
        wb_autosave_tick(w, saves);
        print_epoch_line(epoch, pause, w.epoch_error);
        if (w.gpt_on) generalization_turn(w, w.epoch_error, false);
        if (pause_stops_training(pause, w.epochs_per_step)) return;
        if (training_ends(w)) return;
    }
}
