/*
 * One read keeps its last value and an ended flag so it can go on filling places; the other simply
 * stops at the first failure.
 */
#include "number_stream.h"

float NumberStream::next() {
    if (!ended) {
        float v;
        if (std::fscanf(f, "%f", &v) == 1) {
            last = v;
            ++read;
        } else {
            ended = true;  // what follows a failed "%f" is not read any more
        }
    }
    return last;
}

// For "1 2 x" and a count of 4, dest becomes 1 2 2 2 and the result is 2.
long read_numbers(std::FILE* f, float* dest, long count, float last) {
    NumberStream in{f, last};
    for (long i = 0; i != count; ++i) dest[i] = in.next();
    return in.read;
}

long read_available_numbers(std::FILE* f, float* dest, long count) {
    long read = 0;
    while (read != count) {
        float v;
        if (std::fscanf(f, "%f", &v) != 1) break;
        dest[read++] = v;
    }
    return read;
}
