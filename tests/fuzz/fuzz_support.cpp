/*
 * Gives the fuzz targets their input streams, an in-memory sink for writers, and process setup. A
 * target calls start() first, then joins its bytes with a tail from endless_tail(): an empty tail
 * leads to a plain memory stream, any other to platform::endless_file. Names given to write_file
 * are relative, so they land in the scratch folder only after start(true). fail() reports on
 * stderr because start() points stdout at /dev/null.
 */
#include "tests/fuzz/fuzz_support.h"

#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "tests/support/test_files.h"

namespace fuzz {

std::FILE* stream_of(const std::uint8_t* data, std::size_t size) {
    // fmemopen refuses an empty buffer on some C libraries: an empty file then.
    if (size == 0) return std::fopen("/dev/null", "rb");
    return fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
}

std::FILE* stream_of(const std::string& bytes) {
    return stream_of(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string endless_tail(FuzzedDataProvider& in) {
    static const char bytes[] = {' ', '\n', '\0', '7', 'x', '*', '.', '$'};
    auto pick = in.ConsumeIntegral<std::uint8_t>();
    // 192 of the 256 values mean no tail; the other 64 share the eight bytes evenly, so 200 gives
    // 200 % 8 = 0, a blank.
    if (pick < 192) return "";
    return std::string(1, bytes[pick % sizeof bytes]);
}

std::FILE* stream_of(const std::string& bytes, const std::string& tail) {
    return tail.empty() ? stream_of(bytes) : platform::endless_file(bytes, tail);
}

Written::Written() : f_(open_memstream(&buffer_, &size_)) {
    if (!f_) std::abort();
}

Written::~Written() {
    // Closing flushes and may still move the buffer, so it comes before the free.
    std::fclose(f_);
    std::free(buffer_);
}

std::string Written::text() {
    // open_memstream brings buffer_ and size_ up to date only on a flush or close.
    std::fflush(f_);
    return std::string(buffer_, size_);
}

void write_file(const char* name, const std::string& bytes) {
    std::FILE* f = std::fopen(name, "wb");
    if (!f) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void start(bool scratch_folder) {
    static bool started = false;
    // The first call decides: a later start(true) gets no scratch folder.
    if (started) return;
    started = true;
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        std::fflush(stdout);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    if (!scratch_folder) return;
    // In memory where the machine has it: these targets write a file each run.
    std::string dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm/korvale_fuzz_XXXXXX" : "/tmp/korvale_fuzz_XXXXXX";
    if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0) std::abort();
    // Static, because the exit handler captures nothing and runs after dir is gone.
    static std::string folder = dir;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
}

void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz property broken: %s (%s:%d)\n", what, file, line);
    std::abort();
}

}  // namespace fuzz
