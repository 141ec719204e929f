// The normalisation dialog (data preprocessing choice 1): input normalisation
// and output de-normalisation switched on or off, their constants derived from
// the data's minimum and maximum, and whole number files normalised.
#pragma once

#include <cstdio>

void normalization_dialog();

// Writes every number of `in` normalised to `out`, one "%f" a line, and stops
// at the end or at the first word that is not a number.
void normalize_number_file(std::FILE* in, std::FILE* out);
