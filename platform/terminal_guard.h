// The terminal's guard: the one place that handles the signals that concern
// the terminal. Whatever changes the terminal while the program runs (the key
// pause's raw mode, the text screen's modes, the terminal picture's alternate
// screen, the settings an editor may leave) registers a TerminalChange saying
// how to put the terminal back and how to make the change again, and engages
// it while it is in effect. The guard then acts for every engaged change:
//
//   SIGINT, SIGTERM, SIGHUP, SIGQUIT   put back, newest first; then the program
//                                      ends by the signal, as it would unguarded
//   SIGTSTP                            put back (the changes that allow it), the
//                                      program stops; made again when continued
//   SIGCONT, SIGWINCH                  the screens are repainted whole, at the
//                                      terminal's size, at their next frame
//
// The handlers only set line settings and write bytes prepared beforehand.
// They are installed at the first engagement, so a program that never changes
// its terminal keeps the signals' usual actions; a signal ignored at that
// moment (nohup, a background job) stays ignored.
#pragma once

#include <csignal>
#include <functional>
#include <string_view>

#include <termios.h>

namespace platform {

class TerminalChange {
public:
    // `around_stops`: put back at a stop and made again after it; else only at
    // the program's end by a signal (an editor stops and goes on by itself).
    explicit TerminalChange(bool around_stops = true) : around_stops_(around_stops) {}
    ~TerminalChange() { release(); }
    TerminalChange(const TerminalChange&) = delete;
    TerminalChange& operator=(const TerminalChange&) = delete;

    // Bytes for standard output: `undo` puts the terminal back, `redo` makes
    // the change again after a stop. Longer than max_bytes: none.
    static constexpr std::size_t max_bytes = 63;
    void set_bytes(std::string_view undo, std::string_view redo);
    // Line settings of standard input: `undo` puts them back, `redo` (when
    // given) sets them again after a stop.
    void set_settings(const struct termios& undo, const struct termios* redo);

    // In effect from now until release().
    void engage();
    void release();
    bool engaged() const { return engaged_; }

    // Outside any handler, while the program waits for input after a stop or a
    // resize: shows whatever the change draws again, whole.
    std::function<void()> repaint;

    // What the handlers do.
    void undo() const;
    void redo() const;
    bool around_stops() const { return around_stops_; }

private:
    bool around_stops_;
    bool engaged_ = false;
    char undo_bytes_[max_bytes + 1] = {};
    char redo_bytes_[max_bytes + 1] = {};
    std::size_t undo_length_ = 0;
    std::size_t redo_length_ = 0;
    struct termios undo_settings_ {};
    struct termios redo_settings_ {};
    bool has_undo_settings_ = false;
    bool has_redo_settings_ = false;
};

// Goes up at every continue after a stop and at every change of the
// terminal's size: a screen drawn at another count repaints whole.
int terminal_repaints();

// Writes all `n` bytes to `fd`, going on after an interruption, stopping
// where the terminal is gone. Safe in a signal handler.
void write_all(int fd, const char* bytes, std::size_t n);

// The size of the terminal on `fd`, in cells; 0 x 0 where it tells none.
struct TerminalSize {
    int columns = 0;
    int rows = 0;
};
TerminalSize terminal_size(int fd);

// Waits until `fd` can be read (or has ended), running the repaints of the
// engaged changes whenever the terminal comes back from a stop or changes its
// size meanwhile.
void wait_for_terminal_input(int fd);

}  // namespace platform
