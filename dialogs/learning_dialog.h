// The learning dialog: the training parameters, the examples file, the
// optional random weights, then the training; and the pieces of it that the
// programs' training runs share: the examples count, the epoch line and the
// pause.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "netcore/examples.h"
#include "netcore/network.h"

// The settings the learning dialog asks, wherever a program keeps them.
struct LearningSettings {
    int16_t& examples_number;   // examples per epoch
    float& target_error;        // stop threshold
    float& epsilon;             // learning constant
    int16_t& epochs_per_step;   // epochs between pauses
    char* examples_file_name;   // the examples file
    std::size_t name_size;      // its buffer
};

// What differs between the programs' dialogs.
struct LearningLimits {
    const char* target_prompt;  // the question of the target error
    double target_low;          // its lower bound (the upper one is 0.99)
    int examples_capacity;      // values of the examples store
};

// The learning dialog on any program's net and settings: when a size is 0,
// "   YOU MUST DEFINE IN/OUT/HIDDEN" and `after_undefined` (KORVALE's key
// pause; may be empty), nothing more. Otherwise the count, the target, the
// learning constant, the epochs per step, the examples file (asked again
// until it opens), the random weights on request, the examples read into
// `examples`, then `train`; the file is closed after the training.
template <int N>
void run_learning_dialog(NetState<N>& net, const LearningSettings& s, const LearningLimits& limits, float* examples,
                         const std::function<void()>& after_undefined, const std::function<void()>& train);

// Asks an examples count into `setting` until `width` values per example fit
// a store of `capacity` values, printing "   MAX NUMBER OF EXAMPLES = %d"
// when they do not.
void ask_examples_number(const char* prompt, int16_t& setting, int width, int capacity);

// The epoch line, with the epoch number and the pause count moved on first.
void print_epoch_line(int16_t& epoch, int16_t& pause, float epoch_error);

// The pause every `epochs_per_step` epochs: true when the user stops there.
bool pause_stops_training(int16_t& pause, int16_t epochs_per_step);
