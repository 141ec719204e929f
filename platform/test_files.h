// For tests: a file holding given bytes, for the workers that read a stream,
// and what a written stream holds.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// A temporary file holding `bytes`, positioned at its start; the caller closes it.
inline std::FILE* file_holding(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

// Everything the file holds, from its start.
inline std::string file_contents(std::FILE* f) {
    std::rewind(f);
    std::string s;
    for (int c; (c = std::getc(f)) != EOF;) s.push_back(static_cast<char>(c));
    return s;
}

}  // namespace platform
