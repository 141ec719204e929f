// The console: the one owner of standard input, and the programs' formatted output.
//
// Answers are whitespace-delimited words read a line at a time, so words typed
// ahead on one line answer the following prompts. The key pause reads one key
// straight from the terminal and leaves those words alone; when standard input
// is not a terminal, the next input line stands for the key and is used up.
// At end of input every read throws EndOfInput, which each program's main
// catches to end cleanly.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>

#include <termios.h>

namespace platform {

struct EndOfInput {};

// Something that watches the console, such as a graphics screen that shows
// the dialogue as the old screen did. Set with set_console_watcher.
class ConsoleWatcher {
public:
    virtual ~ConsoleWatcher() = default;
    // Text the program printed; true when it is shown by the watcher and must
    // not also go to standard output.
    virtual bool printed(const char* text, std::size_t n) = 0;
    // A line of input just read (the echo of what was typed), line end included.
    virtual void line_read(const char* text, std::size_t n) = 0;
    // Called before the console blocks on `fd` for more input: returns true
    // once input is there, false when none will ever come (end of input).
    // Lines typed elsewhere (in a window) come back in `typed`, each with its
    // line end, to be read as if they had come on `fd`.
    virtual bool wait_for_input(int fd, std::string& typed) = 0;
};

class Console {
public:
    // Reads from file descriptor `fd`; `terminal` says whether the key pause
    // may put it in raw mode (normally: whether fd is a terminal).
    Console(int fd, bool terminal);

    // The next word, cut to size-1 characters and NUL-terminated. Of a line
    // longer than line_limit only its start answers; the rest is passed over.
    void word(char* buf, std::size_t size);
    // Waits for one key: raw on a terminal, echoed or not, else the next line.
    void key(bool echo = true);
    // A "%d" read: skips blanks across lines, then takes an optional sign and
    // digits and leaves the rest of the word for the next read. A word that
    // starts with no number stays unread and the call returns false. Values
    // beyond a long saturate; callers clamp to their own ranges.
    bool number(long& v);

    // Output to standard output; flushed before every read and at exit.
    void print(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void flush();

    bool is_terminal() const { return terminal_; }

private:
    void skip_to_word();        // to the next word's first character, reading lines as needed
    bool fill_line();           // reads one more line into line_; false at end of input
    int read_byte();            // -1 at end of input

    // The part of an input line that is kept, far more than any answer needs:
    // input without line ends (a device, an endless pipe) must not fill the memory.
    static constexpr std::size_t line_limit = 4096;

    int fd_;                    // where the input comes from
    bool terminal_;             // input is a terminal: the key pause uses raw mode
    std::string line_;          // the line being answered from, at most line_limit bytes
    std::size_t pos_ = 0;       // next unread character of line_
    bool line_cut_ = false;     // line_ is the start of a longer line, whose rest is passed over next
    char inbuf_[4096];          // bytes read from fd_ but not yet taken
    std::size_t in_len_ = 0;    // bytes held in inbuf_
    std::size_t in_pos_ = 0;    // next byte of inbuf_ to take
};

// The console of the running program, on standard input.
Console& console();

// Replaces the program console, for tests; returns the previous one.
Console* set_console(Console* c);

// Installs the console watcher (nullptr: none); returns the previous one.
ConsoleWatcher* set_console_watcher(ConsoleWatcher* w);

// Puts the terminal back as it was at start; safe to call at any time.
void restore_terminal();

// The settings of the terminal on `fd`, to be put back after a child program
// (an editor) that may leave it in any state.
struct TerminalState {
    bool valid = false;        // fd was a terminal when saved
    struct termios settings{};
};
TerminalState save_terminal_state(int fd);
void restore_terminal_state(int fd, const TerminalState& state);

// Whether standard output is a terminal.
bool output_is_terminal();

// The text a printf format and its arguments make.
std::string formatted(const char* fmt, va_list ap);

}  // namespace platform
