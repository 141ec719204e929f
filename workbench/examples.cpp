/*
 * Keeps example counts within a store of fixed capacity, both when a count is typed and when a
 * file is read. The width may change between the two, so read_examples_file cuts the count again
 * through examples_that_fit.
 */
#include "examples.h"

#include "console.h"
#include "entry.h"
#include "number_stream.h"
#include "workbench.h"

int examples_that_fit(int number, int width, int capacity) {
    if (number <= 0) return 0;
    // Testing the width first keeps the division from ever seeing a zero.
    if (width <= 0 || number <= capacity / width) return number;
    return capacity / width;
}

void ask_examples_number(const char* prompt, int16_t& setting, int width, int capacity) {
    ask_int_into(prompt, setting, [width, capacity](long long v) {
        // Compared by division so that no product can overflow.
        if (width == 0 || v <= capacity / width) return true;
        platform::console().print("   MAX NUMBER OF EXAMPLES = %d\n", capacity / width);
        return false;
    });
}

void ask_examples_number(const char* prompt, int16_t& setting, int width) {
    ask_examples_number(prompt, setting, width, examples_capacity);
}

void read_examples_file(std::FILE* f, float* dest, int number, int width, int capacity) {
    // Whole examples only: 10000 values at width 3 hold 3333 examples, so at most 9999 values are
    // read.
    long values = static_cast<long>(examples_that_fit(number, width, capacity)) * width;
    read_numbers(f, dest, values, 0.0f);
}

void read_examples_file(std::FILE* f, float* dest, int number, int width) {
    read_examples_file(f, dest, number, width, examples_capacity);
}
