// Reading words and whole numbers from a text file, as "%s" and "%d" did, but
// bounded: no word overruns its buffer, no number overflows, and no file or
// device, however long its word or its run of blanks, keeps a read going for
// ever.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdio>

namespace platform {

// The bytes one read may take, the blanks before its word included. No word
// of the programs' files comes near it; a file whose word or blanks go on
// past it (/dev/zero, a pipe that never ends) has no more words.
constexpr long word_scan_limit = 1L << 16;

// One read's bytes of a stream, at most word_scan_limit of them.
class WordScan {
public:
    explicit WordScan(std::FILE* f) : f_(f) {}
    // The next byte; EOF at the end of the file and once the limit is spent.
    int get();
    // The first byte that is no blank.
    int after_blanks();
    // Gives back `c`, the last byte taken, unless it is EOF.
    void unget(int c);
    // The read wanted more bytes than the limit allows.
    bool spent() const { return spent_; }

private:
    std::FILE* f_;
    long left_ = word_scan_limit;
    bool spent_ = false;
};

// The next whitespace-delimited word of `f`, cut to size-1 characters and
// NUL-terminated; the rest of a longer word is used up, so the next read
// starts at the next word. False when the file ends before a word, or when
// the word or the blanks before it do not end within the limit: buf is then
// left as it was.
bool read_word(std::FILE* f, char* buf, std::size_t size);

// One "%d" number: blanks, an optional sign, digits. Values beyond a long
// saturate. False when no digit comes; the stream then stands at the
// character that is no digit, so every later number fails there too. False
// as well when the number does not end within the limit.
bool read_integer(std::FILE* f, long& value);

// An integer read from a file, for printing with "%d": beyond the int range it
// prints as the nearest end.
inline int printable(long v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

}  // namespace platform
