// The number stream: decimal reals separated by white space, read one at a
// time with the "%f" conversion.
#pragma once

#include <cstdio>

// One "%f" number in its decimal forms: blanks, an optional sign, digits with
// an optional point, an optional exponent. Anything else ("nan", "inf", a
// hexadecimal form, a word) is no number: false, and the stream stands at it.
// A number or blanks that go on past platform::word_scan_limit are no number either.
bool scan_real(std::FILE* f, float& value);

// Reads a stream value by value. Once the stream ends, or meets something that
// is not a number, no further read is tried and every later value is the last
// one read (`last` as given when none was).
struct NumberStream {
    std::FILE* f;
    float last = 0.0f;   // the value read last
    bool ended = false;  // a read has failed: the rest repeats `last`
    long read = 0;       // values actually read

    float next();
};

// Reads `count` values into dest by the rule above, starting from `last`.
// Returns how many values were actually read.
long read_numbers(std::FILE* f, float* dest, long count, float last);

// Reads up to `count` values into dest and stops at the first place where no
// number can be read (the end of the stream or a word that is not a number);
// the places from there on keep what they held. Returns how many were read.
long read_available_numbers(std::FILE* f, float* dest, long count);
