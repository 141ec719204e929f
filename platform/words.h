// Reading words and whole numbers from a text file, as "%s" and "%d" did, but
// bounded: no word overruns its buffer and no number overflows.
#pragma once

#include <cstddef>
#include <cstdio>

namespace platform {

// The next whitespace-delimited word of `f`, cut to size-1 characters and
// NUL-terminated; the rest of a longer word is used up, so the next read
// starts at the next word. False when the file ends before a word: buf is
// then left as it was.
bool read_word(std::FILE* f, char* buf, std::size_t size);

// One "%d" number: blanks, an optional sign, digits. Values beyond a long
// saturate. False when no digit comes; the stream then stands at the
// character that is no digit, so every later number fails there too.
bool read_integer(std::FILE* f, long& value);

}  // namespace platform
