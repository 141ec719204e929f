// The normalised Hamming distance of two image files of any equal sizes: the
// share of pixels that are on ("*") in exactly one of them.
#pragma once

#include <cstdio>

// The two files' sizes as read.
struct HammingSizes {
    long rows1, rows2;
    long columns1, columns2;
};

// Reads both files; false when their sizes differ. An image of no pixel is
// at distance 0 from its like.
bool hamming_distance(std::FILE* f1, std::FILE* f2, HammingSizes& sizes, float& distance);

// Menu m: asks for the two file names and prints their distance.
void ipm_hamming_distance();
