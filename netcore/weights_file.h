// Weights files: the four layer sizes, in KORVALE's form the temperature, and
// every used weight, output side first, as text. Written once for any capacity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "netcore/network.h"

// How a program keeps its weights files. KORVALE's form has a temperature line
// after the four sizes, BPTRAIN's has none; nothing in a file tells them
// apart, so each program reads its own form only.
struct WeightsFileForm {
    bool temperature_line;      // the temperature t after the sizes
    std::size_t name_size;      // buffer of a typed file name
};

// Whether the temperature and every used weight are finite: a net that
// training turned into NaN or infinity is written nowhere, since no reader
// (the weights file's, the C compiler) would take it back.
template <int N> bool weights_finite(const NetState<N>& net);

// Writes the weights file's text to f. False when a write failed.
template <int N> bool write_weights(std::FILE* f, const NetState<N>& net, const WeightsFileForm& form);

// What reading a weights file gave.
struct WeightsRead {
    bool sizes_match;           // the file's sizes are the net's: t and weights were read
    long nx, ny, nh1, nh2;      // the file's sizes; an unreadable size reads as 0
};

// Reads a weights file from f into net when its sizes agree with the net's; a
// temperature other than 1.0 switches the dynamic temperature on.
template <int N> WeightsRead read_weights(std::FILE* f, NetState<N>& net, const WeightsFileForm& form);
