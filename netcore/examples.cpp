/*
 * Limits an examples file to the whole examples its store can hold and reads that many values.
 */
#include "netcore/examples.h"

#include "platform/number_stream.h"

int examples_that_fit(int number, int width, int capacity) {
    if (number <= 0) return 0;
    // Dividing the capacity avoids forming number x width, which could overflow.
    if (width <= 0 || number <= capacity / width) return number;
    return capacity / width;
}

void read_examples_file(std::FILE* f, float* dest, int number, int width, int capacity) {
    long values = static_cast<long>(examples_that_fit(number, width, capacity)) * width;
    read_numbers(f, dest, values, 0.0f);
}
