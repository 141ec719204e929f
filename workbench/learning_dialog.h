// Menu e: the training parameters, the examples file, the optional random
// weights, then the training. Also the examples-file reading that the
// generalisation test shares.
#pragma once

#include <cstdint>
#include <cstdio>

struct Workbench;

void learning_dialog(Workbench& w);

// Asks an examples count into `setting` until `width` values per example fit
// the 10,000 values of a store, printing "   MAX NUMBER OF EXAMPLES = %d" when
// they do not.
void ask_examples_number(const char* prompt, int16_t& setting, int width);

// Reads `number` examples of `width` values from f into dest: missing values
// repeat the last one read, and a file with no readable value at all gives 0.
void read_examples_file(std::FILE* f, float* dest, int number, int width);
