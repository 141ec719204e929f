/*
 * Reads words and numbers through a WordScan that counts each byte taken, so an endless source
 * runs into word_scan_limit and the read fails. Both readers store their result only once the word
 * or number has ended. The byte that ended it goes back to the stream for the next read.
 */
#include "platform/words.h"

#include <cctype>
#include <climits>
#include <string>

namespace platform {

int WordScan::get() {
    if (left_ == 0) {
        spent_ = true;
        return EOF;
    }
    --left_;
    return std::getc(f_);
}

int WordScan::after_blanks() {
    int c = get();
    while (c != EOF && std::isspace(c)) c = get();
    return c;
}

void WordScan::unget(int c) {
    if (c != EOF) std::ungetc(c, f_);
}

bool read_word(std::FILE* f, char* buf, std::size_t size) {
    WordScan in(f);
    int c = in.after_blanks();
    if (c == EOF) return false;
    // Kept aside until the word is known to end: a word given up leaves buf alone.
    std::string word;
    for (; c != EOF && !std::isspace(c); c = in.get())
        if (word.size() + 1 < size) word.push_back(static_cast<char>(c));
    // EOF from the limit means failure, whereas a word ended by the real end of the file counts.
    if (in.spent()) return false;
    in.unget(c);
    if (size > 0) {
        word.copy(buf, word.size());
        buf[word.size()] = '\0';
    }
    return true;
}

bool read_integer(std::FILE* f, long& value) {
    WordScan in(f);
    int c = in.after_blanks();
    bool negative = c == '-';
    if (c == '-' || c == '+') c = in.get();
    if (c == EOF || !std::isdigit(c)) {
        in.unget(c);
        return false;
    }
    // Accumulated towards the sign, so that LONG_MIN itself is reached.
    long v = 0;
    for (; c != EOF && std::isdigit(c); c = in.get()) {
        int d = c - '0';
        // Tested before multiplying, since signed overflow is undefined. With a 64-bit long and v
        // at 922337203685477580, a 7 gives LONG_MAX exactly and an 8 saturates.
        if (negative)
            v = v < (LONG_MIN + d) / 10 ? LONG_MIN : v * 10 - d;
        else
            v = v > (LONG_MAX - d) / 10 ? LONG_MAX : v * 10 + d;
    }
    if (in.spent()) return false;
    in.unget(c);
    value = v;
    return true;
}

}  // namespace platform
