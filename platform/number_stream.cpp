/*
 * Collects the characters of a decimal number one by one, converts them with strtof, and builds
 * two bulk readers on that. read_numbers goes through NumberStream, which remembers a failure and
 * repeats its last value; read_available_numbers calls scan_real directly and stops at the first
 * failure. Each scan carries on where the one before left the stream.
 */
#include "platform/number_stream.h"

#include <cstdlib>
#include <string>

#include "platform/words.h"

namespace {

bool is_digit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

bool scan_real(std::FILE* f, float& value) {
    platform::WordScan in(f);
    std::string text;
    int c = in.after_blanks();
    if (c == '-' || c == '+') {
        text.push_back(static_cast<char>(c));
        c = in.get();
    }
    bool digits = false;
    for (; is_digit(c); c = in.get(), digits = true) text.push_back(static_cast<char>(c));
    if (c == '.') {
        text.push_back('.');
        for (c = in.get(); is_digit(c); c = in.get(), digits = true) text.push_back(static_cast<char>(c));
    }
    // An e counts only after a digit, but is then consumed whatever follows: "1e+x" gives 1 and
    // leaves the stream at x.
    if (digits && (c == 'e' || c == 'E')) {
        text.push_back('e');
        c = in.get();
        if (c == '-' || c == '+') {
            text.push_back(static_cast<char>(c));
            c = in.get();
        }
        for (; is_digit(c); c = in.get()) text.push_back(static_cast<char>(c));
    }
    if (in.spent()) return false;
    // The character that ended the scan goes back before the digits test, so a word stays readable
    // after a failure. A sign in front of it stays consumed: "-x" leaves the stream at x.
    in.unget(c);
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
