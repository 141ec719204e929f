// The training passes over the profile file and the closing verification pass.
#pragma once

#include <cstdint>
#include <cstdio>

// The rate of the pass after one of rate `rate`: divided by 1.2, kept as a 32-bit real.
float som_next_rate(float rate);

// pass_count passes over the file from its start, the rate falling from 40 by
// 1.2 after each; the file ends at its start.
void som_train(std::int16_t pass_count, std::FILE* f);

// One pass without learning that draws every pattern's winner in its class
// colour, then the bell and the closing prompt, and one word read.
void som_verify(std::FILE* f);
