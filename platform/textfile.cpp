#include "textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <string>

namespace platform {

bool text_printf(std::FILE* f, const char* fmt, ...) {
    char small[256];
    va_list ap;
    va_start(ap, fmt);
    int len = std::vsnprintf(small, sizeof small, fmt, ap);
    va_end(ap);
    if (len < 0) return false;
    std::string big;
    const char* text = small;
    if (static_cast<std::size_t>(len) >= sizeof small) {
        big.resize(static_cast<std::size_t>(len) + 1);
        va_start(ap, fmt);
        std::vsnprintf(big.data(), big.size(), fmt, ap);
        va_end(ap);
        text = big.data();
    }
    bool ok = true;
    for (int i = 0; i < len; ++i) {
        if (text[i] == '\n' && std::fputc('\r', f) == EOF) ok = false;
        if (std::fputc(text[i], f) == EOF) ok = false;
    }
    return ok;
}

std::FILE* open_for_reading(const char* name) {
    // Opened without blocking, so that a FIFO with no writer cannot hang the
    // program in open; reads then block as usual (a FIFO with no writer reads
    // as an empty file).
    int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

bool write_whole_file(const char* name, const std::function<void(std::FILE*)>& write) {
    std::FILE* f = std::fopen(name, "wb");
    if (!f) return false;
    FileCloser closer(f);  // closed on every way out, end of input too
    write(f);
    return closer.close();
}

char* text_gets(char* buf, int n, std::FILE* f) {
    if (n <= 0) return nullptr;
    int i = 0;
    while (i < n - 1) {
        int c = std::getc(f);
        if (c == EOF) break;
        if (c == '\r') {
            int next = std::getc(f);
            if (next == '\n') {
                c = '\n';
            } else if (next != EOF) {
                std::ungetc(next, f);
            }
        }
        buf[i++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    if (i == 0) return nullptr;
    buf[i] = '\0';
    return buf;
}

}  // namespace platform
