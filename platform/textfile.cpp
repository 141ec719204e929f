#include "platform/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <string>

#include "platform/held_signals.h"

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

namespace {

// A FIFO opened without O_NONBLOCK waits in open for its other end; with it,
// reading opens at once and writing fails (ENXIO) when no program reads. The
// flag is cleared once open, so that reads and writes wait as usual.
std::FILE* open_without_waiting(const char* name, int flags, const char* mode) {
    int fd = ::open(name, flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {  // a folder is no file, as on DOS
        ::close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = fdopen(fd, mode);
    if (!f) ::close(fd);
    return f;
}

// The new file that is to replace `name` once whole, created beside it, or
// nothing where `name` is to be written in place. Removed unless renamed.
class Replacement {
public:
    explicit Replacement(const char* name);
    ~Replacement() {
        if (f_) std::fclose(f_);
        if (!temp_.empty()) ::unlink(temp_.c_str());
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    std::FILE* file() const { return f_; }
    // Closes the new file and puts it in the place of `name`: false when a
    // write, the close or the rename failed (the earlier file then stays).
    bool commit(const char* name) {
        FileCloser closer(f_);
        f_ = nullptr;
        bool done = closer.close() && std::rename(temp_.c_str(), name) == 0;
        if (done) temp_.clear();
        return done;
    }

private:
    std::FILE* f_ = nullptr;
    std::string temp_;  // the new file's name while it exists
};

// Whether a new file can stand for the file `name` unnoticed but for its
// bytes: a regular file of one name, one that we may write.
bool replaceable(const char* name, const struct stat& st) {
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1) return false;
    int fd = ::open(name, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

Replacement::Replacement(const char* name) {
    struct stat old;
    bool exists = ::lstat(name, &old) == 0;
    if (exists ? !replaceable(name, old) : errno != ENOENT) return;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt != 10; ++attempt) {
        temp_ = std::string(name) + ".~" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;  // an existing one was left by an earlier run
    }
    if (fd < 0) {
        temp_.clear();
        return;
    }
    // The new file takes the permissions of the old; where it cannot have its
    // owners too, the old file is written in place.
    struct stat made;
    if (exists && (fchmod(fd, old.st_mode & 07777) != 0 || fstat(fd, &made) != 0 || made.st_uid != old.st_uid ||
                   made.st_gid != old.st_gid)) {
        ::close(fd);
        return;
    }
    f_ = fdopen(fd, "wb");
    if (!f_) ::close(fd);
}

}  // namespace

std::FILE* open_for_reading(const char* name) {
    // A FIFO with no writer then reads as an empty file.
    return open_without_waiting(name, O_RDONLY, "rb");
}

std::FILE* open_for_writing(const char* name) {
    return open_without_waiting(name, O_WRONLY | O_CREAT | O_TRUNC, "wb");
}

bool write_whole_file(const char* name, const std::function<void(std::FILE*)>& write) {
    {
        // The signals that end a program (an interrupt, a closed terminal) are
        // held back until the new file is in place or gone: one that comes
        // meanwhile leaves nothing beside it.
        HeldSignals held(signal_set({SIGINT, SIGTERM, SIGHUP, SIGQUIT}));
        Replacement replacement(name);
        if (std::FILE* f = replacement.file()) {
            write(f);
            return replacement.commit(name);
        }
    }
    std::FILE* f = open_for_writing(name);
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
