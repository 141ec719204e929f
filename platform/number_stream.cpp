/*
 * Reads decimal reals from a C stream with one character of lookahead. scan_real gathers the text
 * of a number and leaves its conversion to strtof. NumberStream::next repeats the last value once
 * a scan has failed, which lets read_numbers fill its whole target, while read_available_numbers
 * calls scan_real itself and stops there.
 */
#include "number_stream.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

int skip_blanks(std::FILE* f) {
    int c;
    do c = std::getc(f);
    while (c != EOF && std::isspace(c));
    return c;
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

bool scan_real(std::FILE* f, float& value) {
    std::string text;
    int c = skip_blanks(f);
    if (c == '-' || c == '+') {
        text.push_back(static_cast<char>(c));
        c = std::getc(f);
    }
    // Set by a digit on either side of the point, so "5." and ".5" are numbers and "." is not.
    bool digits = false;
    for (; is_digit(c); c = std::getc(f), digits = true) text.push_back(static_cast<char>(c));
    if (c == '.') {
        text.push_back('.');
        for (c = std::getc(f); is_digit(c); c = std::getc(f), digits = true) text.push_back(static_cast<char>(c));
    }
    if (digits && (c == 'e' || c == 'E')) {
        text.push_back('e');
        c = std::getc(f);
        if (c == '-' || c == '+') {
            text.push_back(static_cast<char>(c));
            c = std::getc(f);
        }
        for (; is_digit(c); c = std::getc(f)) text.push_back(static_cast<char>(c));
    }
    // The character that ended the number goes back for the next read: "0x1p-1" gives 0 and leaves
    // the stream at x.
    if (c != EOF) std::ungetc(c, f);
    // value is left untouched on failure.
    if (!digits) return false;
    value = std::strtof(text.c_str(), nullptr);  // an exponent without digits counts for nothing
    return true;
}

float NumberStream::next() {
    if (!ended) {
        float v;
        if (scan_real(f, v)) {
            last = v;
            ++read;
        } else {
            ended = true;  // what follows a failed "%f" is not read any more
        }
    }
    return last;
}

long read_numbers(std::FILE* f, float* dest, long count, float last) {
    NumberStream in{f, last};
    for (long i = 0; i < count; ++i) dest[i] = in.next();  // a count below 0 reads nothing
    return in.read;
}

long read_available_numbers(std::FILE* f, float* dest, long count) {
    long read = 0;
    while (read < count) {
        float v;
        if (!scan_real(f, v)) break;
        dest[read++] = v;
    }
    return read;
}
