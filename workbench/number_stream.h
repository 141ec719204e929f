// The number stream: decimal reals separated by white space, read one at a
// time with the "%f" conversion.
#pragma once

#include <cstdio>

// Reads `count` values into dest. Once the stream ends, or meets something that
// is not a number, every remaining place gets the last value read (`last` when
// none was). Returns how many values were actually read.
long read_numbers(std::FILE* f, float* dest, long count, float last);

// Reads up to `count` values into dest and stops at the first place where no
// number can be read (the end of the stream or a word that is not a number);
// the places from there on keep what they held. Returns how many were read.
long read_available_numbers(std::FILE* f, float* dest, long count);
