#include "platform/console.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/terminal_guard.h"

namespace platform {

// ---------------------------------------------------------------------------
// Low-level terminal handling: the key pause's raw mode and the settings kept
// for a child program.
// ---------------------------------------------------------------------------

namespace {

struct termios saved_termios;      // settings at start, restored on every way out
bool termios_saved = false;        // saved_termios holds something
TerminalChange raw_mode;           // the key pause's raw mode while it waits

void save_terminal_once(int fd) {
    if (termios_saved || tcgetattr(fd, &saved_termios) != 0) return;
    termios_saved = true;
    std::atexit(restore_terminal);
}

// The next byte if one comes within `ms` milliseconds.
bool byte_within(int fd, int ms, unsigned char& c) {
    struct pollfd p = {fd, POLLIN, 0};
    int r;
    do {
        r = poll(&p, 1, ms);
    } while (r < 0 && errno == EINTR);
    return r == 1 && ::read(fd, &c, 1) == 1;
}

// A function or arrow key sends ESC and more bytes at once: they belong to the
// one key and must not join the next answer.
void take_rest_of_escape_sequence(int fd) {
    const int ms = 30;
    unsigned char c;
    if (!byte_within(fd, ms, c)) return;  // ESC itself
    if (c == '[') {                        // ESC [ parameters final
        while (byte_within(fd, ms, c))
            if (c >= 0x40 && c <= 0x7e) return;
    } else if (c == 'O') {                 // ESC O final
        byte_within(fd, ms, c);
    }
}

// One key without Enter, echoed or not.
int read_raw_key(int fd, bool echo) {
    save_terminal_once(fd);
    struct termios raw = saved_termios;
    raw.c_lflag &= ~ICANON;
    if (echo)
        raw.c_lflag |= ECHO;
    else
        raw.c_lflag &= ~ECHO;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // Put back at a signal, and raw again when the program goes on after a stop.
    raw_mode.set_settings(saved_termios, &raw);
    raw_mode.engage();
    tcsetattr(fd, TCSANOW, &raw);
    unsigned char c = 0;
    ssize_t n;
    do {
        n = ::read(fd, &c, 1);
    } while (n < 0 && errno == EINTR);
    if (n == 1 && c == 0x1b) take_rest_of_escape_sequence(fd);
    restore_terminal();
    return n == 1 ? c : -1;
}

}  // namespace

void restore_terminal() {
    if (termios_saved && raw_mode.engaged()) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
        raw_mode.release();
    }
}

TerminalState save_terminal_state(int fd) {
    TerminalState s;
    s.valid = tcgetattr(fd, &s.settings) == 0;
    return s;
}

void restore_terminal_state(int fd, const TerminalState& state) {
    if (state.valid) tcsetattr(fd, TCSANOW, &state.settings);
}

bool output_is_terminal() { return isatty(STDOUT_FILENO) == 1; }

// ---------------------------------------------------------------------------

namespace {
ConsoleWatcher* watcher = nullptr;
}

ConsoleWatcher* set_console_watcher(ConsoleWatcher* w) {
    ConsoleWatcher* old = watcher;
    watcher = w;
    return old;
}

Console::Console(int fd, bool terminal) : fd_(fd), terminal_(terminal) {}

int Console::read_byte() {
    if (in_pos_ == in_len_) {
        std::string typed;
        if (watcher && !watcher->wait_for_input(fd_, typed)) return -1;
        ssize_t n = static_cast<ssize_t>(typed.size() < sizeof inbuf_ ? typed.size() : sizeof inbuf_);
        if (n > 0) {
            std::memcpy(inbuf_, typed.data(), static_cast<std::size_t>(n));
        } else {
            if (terminal_) wait_for_terminal_input(fd_);
            do {
                n = ::read(fd_, inbuf_, sizeof inbuf_);
            } while (n < 0 && errno == EINTR);
        }
        if (n <= 0) return -1;
        in_len_ = static_cast<std::size_t>(n);
        in_pos_ = 0;
    }
    return static_cast<unsigned char>(inbuf_[in_pos_++]);
}

bool Console::fill_line() {
    line_.clear();
    pos_ = 0;
    int c;
    if (line_cut_) {
        line_cut_ = false;
        while ((c = read_byte()) != -1 && c != '\n') {
        }
        if (c == -1) return false;
    }
    while ((c = read_byte()) != -1) {
        line_.push_back(static_cast<char>(c));
        if (c == '\n') break;
        if (line_.size() == line_limit) {
            line_cut_ = true;
            break;
        }
    }
    if (line_.empty()) return false;  // a last line without a line end still counts
    if (watcher) watcher->line_read(line_.data(), line_.size());
    return true;
}

static bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void Console::skip_to_word() {
    for (;;) {
        while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
        if (pos_ < line_.size()) return;
        if (!fill_line()) throw EndOfInput{};
    }
}

void Console::word(char* buf, std::size_t size) {
    flush();
    skip_to_word();
    std::size_t n = 0;
    while (pos_ < line_.size() && !is_blank(line_[pos_])) {
        if (n + 1 < size) buf[n++] = line_[pos_];
        ++pos_;
    }
    if (size > 0) buf[n] = '\0';
}

void Console::key(bool echo) {
    flush();
    if (terminal_) {
        if (read_raw_key(fd_, echo) == -1) throw EndOfInput{};
        return;
    }
    // The rest of the current line stays for the next prompts; the next line is the key.
    std::string keep = line_.substr(pos_);
    if (!fill_line()) throw EndOfInput{};
    line_ = keep;
    pos_ = 0;
}

bool Console::number(long& v) {
    flush();
    skip_to_word();
    std::size_t p = pos_;
    bool negative = false;
    if (line_[p] == '+' || line_[p] == '-') negative = line_[p++] == '-';
    if (p == line_.size() || !std::isdigit(static_cast<unsigned char>(line_[p]))) return false;
    // Accumulated towards the sign, so LONG_MIN is reached and nothing overflows.
    long value = 0;
    for (; p < line_.size() && std::isdigit(static_cast<unsigned char>(line_[p])); ++p) {
        int d = line_[p] - '0';
        if (negative)
            value = value < (LONG_MIN + d) / 10 ? LONG_MIN : value * 10 - d;
        else
            value = value > (LONG_MAX - d) / 10 ? LONG_MAX : value * 10 + d;
    }
    pos_ = p;
    v = value;
    return true;
}

std::string formatted(const char* fmt, va_list ap) {
    va_list again;
    va_copy(again, ap);
    int len = std::vsnprintf(nullptr, 0, fmt, ap);
    std::string text(len > 0 ? static_cast<std::size_t>(len) : 0, '\0');
    if (len > 0) std::vsnprintf(text.data(), text.size() + 1, fmt, again);
    va_end(again);
    return text;
}

void Console::print(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    if (!watcher) {
        std::vfprintf(stdout, fmt, ap);
        va_end(ap);
        return;
    }
    std::string text = formatted(fmt, ap);
    va_end(ap);
    if (!watcher->printed(text.data(), text.size()))
        std::fwrite(text.data(), 1, text.size(), stdout);
}

void Console::flush() { std::fflush(stdout); }

namespace {
Console* current = nullptr;
}

Console& console() {
    if (!current) {
        static Console standard(STDIN_FILENO, isatty(STDIN_FILENO) == 1);
        current = &standard;
    }
    return *current;
}

Console* set_console(Console* c) {
    Console* old = current;
    current = c;
    return old;
}

}  // namespace platform
