// The examples store: how many examples fit, reading an examples file into a
// store, and putting one stored example in place.
#pragma once

#include <cstdint>
#include <cstdio>

#include "netcore/network.h"

// How many of `number` examples of `width` values fit in a store of `capacity`
// values: all of them unless the sizes changed since they were loaded.
int examples_that_fit(int number, int width, int capacity);

// Reads `number` examples of `width` values from f into dest, at most as many
// as a store of `capacity` values holds: missing values repeat the last one
// read, and a file with no readable value at all gives 0.
void read_examples_file(std::FILE* f, float* dest, int number, int width, int capacity);

// Puts one stored example in place: its nx inputs into x, its ny targets into target_vector.
template <int N>
inline void load_example(NetState<N>& net, const float* example) {
    for (int j = 0; j != net.nx; ++j) net.x[j] = example[j];
    for (int k = 0; k != net.ny; ++k) net.target_vector[k] = example[net.nx + k];
}
