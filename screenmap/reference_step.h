// The activations in their plain form, two divisions per term, as the rule
// reads: the yardstick that the program's step must equal bit for bit (unit
// tests) and beat (bench/somap_bench.cpp).
#pragma once

#include <cmath>

#include "screenmap/som.h"

inline void som_activations_plain(const SomState& s, float* activation) {
    for (int n = 0; n < som_neurons; ++n) activation[n] = 0.0f;
    for (int n = 0; n < som_neurons; ++n) {
        for (int c = 0; c < s.pattern_size; ++c) {
            float x = static_cast<float>(s.pattern[c] - s.neuron_weights[c][n] / 100.0);
            float distance = static_cast<float>(std::fabs(static_cast<double>(x)) + 0.01);
            activation[n] = static_cast<float>(activation[n] + 1.0 / distance);
        }
    }
}
