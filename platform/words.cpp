/*
 * Reads words and integers from a stream one character at a time. Both readers skip blanks first
 * and push back the character that ended the item, so the next read begins exactly there.
 */
#include "words.h"

#include <cctype>
#include <climits>

namespace platform {

namespace {

int first_after_blanks(std::FILE* f) {
    int c = std::getc(f);
    while (c != EOF && std::isspace(c)) c = std::getc(f);
    return c;
}

}  // namespace

bool read_word(std::FILE* f, char* buf, std::size_t size) {
    int c = first_after_blanks(f);
    if (c == EOF) return false;
    std::size_t n = 0;
    // Keeps reading when the buffer is full, dropping the excess so that the word is still used
    // up.
    for (; c != EOF && !std::isspace(c); c = std::getc(f))
        if (n + 1 < size) buf[n++] = static_cast<char>(c);
    if (c != EOF) std::ungetc(c, f);
    if (size > 0) buf[n] = '\0';
    return true;
}

bool read_integer(std::FILE* f, long& value) {
    int c = first_after_blanks(f);
    bool negative = c == '-';
    if (c == '-' || c == '+') c = std::getc(f);
    // A sign already read is not pushed back: "-x" fails with the stream at "x".
    if (c == EOF || !std::isdigit(c)) {
        if (c != EOF) std::ungetc(c, f);
        return false;
    }
    // Accumulated towards the sign, so that LONG_MIN itself is reached.
    long v = 0;
    for (; c != EOF && std::isdigit(c); c = std::getc(f)) {
        int d = c - '0';
        // The limit is tested before multiplying, as signed overflow is undefined. Once reached,
        // it holds for further digits.
        if (negative)
            v = v < (LONG_MIN + d) / 10 ? LONG_MIN : v * 10 - d;
        else
            v = v > (LONG_MAX - d) / 10 ? LONG_MAX : v * 10 + d;
    }
    if (c != EOF) std::ungetc(c, f);
    value = v;
    return true;
}

}  // namespace platform
