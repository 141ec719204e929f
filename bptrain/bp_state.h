// BPTRAIN's global state: the network of 40-unit capacity, the learning
// settings, the examples store and the automatic save, all 0 or empty at
// program start.
#pragma once

#include <cstdint>

#include "dialogs/weights_dialogs.h"
#include "netcore/network.h"
#include "netcore/weights_file.h"

constexpr int bp_max_units = 40;            // units per layer
constexpr int bp_examples_capacity = 5000;  // values of the examples store
constexpr int bp_name_size = 100;           // typed words: 99 characters and the end

struct Trainer : NetState<bp_max_units> {
    float target_error = 0.0f;         // stop threshold (status TARGET)
    float epoch_error = 0.0f;          // largest example error of the last epoch (status ERROR)
    float epsilon = 0.0f;              // learning constant, 0 until the learning dialog sets it
    int16_t examples_number = 0;       // examples per epoch
    int16_t epochs_per_step = 0;       // epochs between the continue questions
    char examples_file_name[bp_name_size] = "";
    float examples[bp_examples_capacity] = {};  // nx inputs then ny targets per example
    int16_t autosave_on = 0;           // automatic save on
    int16_t autosave_every = 0;        // epochs between automatic saves
    char save_file_name[bp_name_size] = "";
};

extern Trainer bp;

// Back to the program-start state (for tests).
void reset_trainer();

// The automatic-save settings of the trainer, for the shared dialog and tick.
AutosaveSettings bp_autosave_settings();

// BPTRAIN's weights file: no temperature line.
inline constexpr WeightsFileForm bp_weights_form{false, bp_name_size};
