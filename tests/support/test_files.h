// For tests: a file holding given bytes, for the workers that read a stream,
// a stream that never ends, and what a written stream holds.
#pragma once

#include <cstdio>
#include <string>

#include <sys/types.h>

namespace platform {

// A temporary file holding `bytes`, positioned at its start; the caller closes it.
inline std::FILE* file_holding(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

// A stream that never ends, as /dev/zero or a pipe whose writer goes on for
// ever: `head`, then `tail` (not empty) again and again; the caller closes it.
// `given`, when set, counts the bytes the stream handed out.
inline std::FILE* endless_file(const std::string& head, const std::string& tail, std::size_t* given = nullptr) {
    struct Source {
        std::string head, tail;
        std::size_t* given;
        std::size_t pos = 0;  // bytes given so far
    };
    cookie_io_functions_t io{};
    io.read = [](void* cookie, char* buf, std::size_t n) -> ssize_t {
        auto* s = static_cast<Source*>(cookie);
        for (std::size_t i = 0; i != n; ++i, ++s->pos)
            buf[i] = s->pos < s->head.size() ? s->head[s->pos] : s->tail[(s->pos - s->head.size()) % s->tail.size()];
        if (s->given) *s->given = s->pos;
        return static_cast<ssize_t>(n);
    };
    io.close = [](void* cookie) {
        delete static_cast<Source*>(cookie);
        return 0;
    };
    return fopencookie(new Source{head, tail, given}, "r", io);
}

// Everything the file holds, from its start.
inline std::string file_contents(std::FILE* f) {
    std::rewind(f);
    std::string s;
    for (int c; (c = std::getc(f)) != EOF;) s.push_back(static_cast<char>(c));
    return s;
}

}  // namespace platform
