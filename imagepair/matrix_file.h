// The memory matrix file: units_in and units_out ("%d\n" each), then one line
// per OUT unit holding the weight of every IN unit, each written " %d ".
#pragma once

#include <cstdio>

// Writes the used block of memory_matrix; false when a write failed.
bool write_matrix(std::FILE* f);

// What a matrix file held in its two unit counts.
struct MatrixCounts {
    long units_in;
    long units_out;
};

// Reads a matrix file of the present unit counts into memory_matrix. Returns
// the file's counts and whether they were those; the matrix changes only when
// they were. Weights beyond 16 bits are clamped; where the weights stop, the
// last one read stands for the rest (0 when none could be read).
bool read_matrix(std::FILE* f, MatrixCounts& counts);

// Menu f: asks for a file name and loads the matrix from it.
void ipm_load_weights();
// Menu g: asks for a file name and saves the matrix in it, replacing any file.
void ipm_save_weights();
