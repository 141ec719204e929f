// Data distribution test (data preprocessing, choice 2): how the examples of a
// training file cover each pair of inputs, five bins a side, written to the
// report `distrib` and shown by the pager.
#pragma once

#include <cstdint>
#include <cstdio>

using PairTable = int16_t[5][5];  // [row bin of input i][column bin of input j]

void data_distribution_test();

// Fills `table` for inputs i and j over the first `count` examples of `examples`
// (`width` values each, the inputs first).
void count_pair_distribution(PairTable& table, int i, int j, int count, const float* examples, int width);

// The bounds of bin b (1..5) of an input whose values run from `minimum` over `range`.
float bin_lower(float minimum, float range, int b);
float bin_upper(float minimum, float range, int b);

// 1 when example k lies in row bin r of input i and column bin c of input j.
int example_in_cell(const float* examples, int width, int k, int r, int c, int i, int j, float range_i,
                    float range_j, float min_i, float min_j);

// One pair's table; false on a write error.
bool write_distribution_table(std::FILE* f, int i, int j, const PairTable& table);
