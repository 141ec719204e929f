// Menu e: the training parameters, the examples file, the optional random
// weights, then the training. Also the pieces of it that the generalisation
// test and BPTRAIN's learning dialog share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "examples.h"
#include "network.h"

struct Workbench;

void learning_dialog(Workbench& w);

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
