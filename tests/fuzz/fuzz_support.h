// Shared by the fuzz targets: the fuzzer's bytes as a stream, a scratch folder
// for the readers that open a file by name, standard output silenced, and the
// check that ends a run as a finding.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

namespace fuzz {

// A read-only stream over the bytes, which must outlive it; the caller closes it.
std::FILE* stream_of(const std::string& bytes);
std::FILE* stream_of(const std::uint8_t* data, std::size_t size);

// What comes after a file's bytes: for most runs nothing (the file ends), for
// some one byte again and again for ever, as from /dev/zero or a pipe that
// never ends: a blank, a NUL, a digit, a letter or a separator. No reader may
// then read for ever.
std::string endless_tail(FuzzedDataProvider& in);
// The bytes, then the tail for ever (or the end, when the tail is empty).
std::FILE* stream_of(const std::string& bytes, const std::string& tail);

// A stream in memory for a writer to write into, seekable as a file is.
class Written {
public:
    Written();
    ~Written();
    Written(const Written&) = delete;
    Written& operator=(const Written&) = delete;
    std::FILE* stream() const { return f_; }
    // What has been written so far.
    std::string text();

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* f_;
};

// Writes `bytes` as the file `name` of the scratch folder (the working folder).
void write_file(const char* name, const std::string& bytes);

// Once per process: silences standard output (the dialogues print there) and,
// for the readers that open files by name, moves into a fresh scratch folder
// of its own (so a run must be given its corpus folders by absolute names).
void start(bool scratch_folder = false);

// A property broken: prints it and aborts, which libFuzzer records as a crash.
[[noreturn]] void fail(const char* what, const char* file, int line);

}  // namespace fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? (void)0 : fuzz::fail(#condition, __FILE__, __LINE__))
