// SOMAP's state: one record, everything 0 at program start. Neuron n is the
// screen cell of column n % 80 + 1, row n / 80 + 1.
#pragma once

#include <cstdint>

constexpr int som_neurons = 2000;       // the 80x25 cells
constexpr int som_max_components = 20;  // the largest pattern

struct SomState {
    std::int16_t pattern_size;                                   // components per pattern, 1..20
    std::int16_t stretch_on;                                     // 1: stretch each pattern; 0: normalise by the ranges
    std::int8_t neuron_weights[som_max_components][som_neurons]; // hundredths: 57 stands for 0.57
    float range_min[som_max_components];                         // smallest value of each component over the file
    float range_max[som_max_components];                         // largest value of each component over the file
    float pattern[som_max_components];                           // the current pattern; from pattern_size on stays 0
    float activation[som_neurons];                               // of each neuron for the current pattern
    float distance_term;                                         // set by som_distance_term
};

extern SomState som;

// Back to the program-start state.
void reset_som();
