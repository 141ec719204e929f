// DOS text files: every line end written as CR LF, CR LF or LF read as one line end.
#pragma once

#include <cstdio>
#include <functional>

namespace platform {

// printf to a text file, each '\n' written as CR LF. Returns false on a write error.
bool text_printf(std::FILE* f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// fgets for a text file: at most n-1 characters up to and including the line end,
// a CR LF pair counting as the one character '\n'. Returns nullptr when no
// character was left, setting the stream's end-of-file indicator as fgets does.
char* text_gets(char* buf, int n, std::FILE* f);

// Opens a file for reading (binary: the readers see CR LF themselves). A
// folder is no file: it cannot be opened, as on DOS. nullptr on failure.
std::FILE* open_for_reading(const char* name);

// Creates the file `name`, or empties it, for writing in place: every writer
// opens its file here. Never waits: a FIFO that no program reads is a file
// that cannot be created (a FIFO with a reader is written as usual). nullptr
// on failure.
std::FILE* open_for_writing(const char* name);

// Creates the file `name` (replacing it) and hands it to `write`. True when
// the file could be created and all that `write` wrote reached it: a failed
// write, or a full disk that shows only when the file is closed, gives false.
// A regular file, or a name still free, is written under a name of its own
// beside it and renamed over `name` only once whole, so that a signal, a
// crash or a full disk leaves the earlier file or the new one, never a part
// of it; `write` then runs with the signals that end the program held back,
// so it must only write (read nothing that may keep it waiting). A device, a
// FIFO, a link, a file of several names and one of another owner are written
// in place, by open_for_writing.
bool write_whole_file(const char* name, const std::function<void(std::FILE*)>& write);

// Closes a file on leaving a scope, on every path.
struct FileCloser {
    std::FILE* f;
    explicit FileCloser(std::FILE* file) : f(file) {}
    ~FileCloser() { if (f) std::fclose(f); }
    // Closes now: false when a write failed, or the close, which writes what
    // is still buffered (a full disk shows here).
    bool close() {
        std::FILE* g = f;
        f = nullptr;
        if (!g) return false;
        bool written = !std::ferror(g);
        return std::fclose(g) == 0 && written;
    }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;
};

}  // namespace platform
