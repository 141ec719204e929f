/*
 * Applies the shared network code to the global trainer bp. The dialog fills the settings and the
 * examples store, then gets bp_train_net as the training to run; that loop repeats epochs of
 * back-propagation steps on the weights in bp.
 */
#include "bptrain/bp_training.h"

#include "bptrain/bp_files.h"
#include "bptrain/bp_state.h"
#include "dialogs/learning_dialog.h"
#include "dialogs/weights_dialogs.h"
#include "netcore/backprop.h"
#include "netcore/epoch.h"
#include "netcore/weights_file.h"
#include "platform/console.h"

void bp_forward_pass() { forward_pass(bp); }

void bp_back_propagate() { back_propagate(bp, bp.epsilon, 0.0, false); }

void bp_train_net() {
    int16_t epoch = 0;   // printed; turns negative after 32767
    int16_t pause = 0;   // epochs since the last continue question
    int16_t saves = 0;   // epochs since the last automatic save
    const AutosaveSettings autosave = bp_autosave_settings();
    for (;;) {
        const int count = examples_that_fit(bp.examples_number, bp.nx + bp.ny, bp_examples_capacity);
        epoch_over_examples(bp, bp.examples, count, bp.epoch_error, false, [] {},
                            [](auto& first) { back_propagate(bp, first, bp.epsilon, 0.0, false); });
        // Runs before the epoch line is printed, so a save message stands above the line of its
        // own epoch.
        automatic_save_tick(autosave, saves, [](const char* name) { bp_save_weights(1, name); });
        print_epoch_line(epoch, pause, bp.epoch_error);
        // Asked before the target test: an epoch that both completes a step and reaches the target
        // still puts the question.
        if (pause_stops_training(pause, bp.epochs_per_step)) return;
        if (bp.epoch_error < bp.target_error) return;
        // The negated form matters: every comparison with NaN is false, so a plain "> 1.0" would
        // let training run on.
        if (!(bp.epoch_error <= 1.0)) {  // above 1, or no number at all
            platform::console().print("   ERROR DETECTED IN INPUT DATA\n");
            return;
        }
    }
}

void bp_learning_dialog() {
    const LearningSettings settings{bp.examples_number, bp.target_error,        bp.epsilon,
                                    bp.epochs_per_step, bp.examples_file_name, sizeof bp.examples_file_name};
    const LearningLimits limits{"   MAX AMMITTED ERROR[0.001>0.99]:", 0.001, bp_examples_capacity};
    // No pause after the undefined-net message.
    run_learning_dialog(bp, settings, limits, bp.examples, nullptr, bp_train_net);
}
