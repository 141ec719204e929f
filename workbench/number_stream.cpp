#include "number_stream.h"

long read_numbers(std::FILE* f, float* dest, long count, float last) {
    long read = 0;
    bool ended = false;
    for (long i = 0; i != count; ++i) {
        if (!ended) {
            float v;
            if (std::fscanf(f, "%f", &v) == 1) {
                last = v;
                ++read;
            } else {
                ended = true;  // a failed "%f" consumes nothing: every later read fails too
            }
        }
        dest[i] = last;
    }
    return read;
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
