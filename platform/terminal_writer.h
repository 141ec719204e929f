// Draws a TextScreen on an ANSI terminal as the difference from what it drew
// last: cursor positions, the 16 CGA colours as foreground SGR codes (30-37,
// 90-97 for the bright half) on a black background (40, set once after the
// terminal is cleared), glyphs in UTF-8.
// Autowrap is off while it draws and it never leaves a pending wrap: after
// writing a terminal's last column it positions the cursor again. No alternate
// screen: the picture stays when the program ends, with the cursor below it.
//
// The picture sits at the top left. A terminal of fewer than 25 rows shows
// the screen's bottom rows, its last row on the terminal's last row, for the
// programs ask and count there (SOMAP's pass line and closing prompt); the
// rows above are cut. A terminal of fewer than 80 columns shows the left
// columns; the cells beyond its right edge are dropped, never wrapped.
#pragma once

#include <chrono>
#include <string>

#include "platform/text_screen.h"

namespace platform {

class TerminalWriter {
public:
    explicit TerminalWriter(int fd) : fd_(fd) {}

    // The escapes that bring a terminal of `columns` x `rows` from what was
    // drawn last to `screen`; the first frame, and one after a change of size,
    // clears the terminal first. With `show_cursor` the terminal's cursor ends
    // visible at the screen's cursor, else hidden. Bells rung on the screen
    // ring here.
    std::string frame(TextScreen& screen, int columns, int rows, bool show_cursor);
    // What puts the terminal back afterwards: colours, autowrap, a visible
    // cursor on the line below the picture. Empty when nothing was drawn.
    std::string closing() const;
    // The next frame redraws every cell, for when something else may have
    // written on the terminal (typed input echoed there).
    void forget();
    // The next frame clears the terminal and draws everything, as the first
    // one did: after a stop, when the terminal was the shell's.
    void restart() { started_ = false; }
    // What the frames keep set: the cursor hidden, autowrap off.
    static constexpr const char* drawing_modes = "\x1b[?25l\x1b[?7l";

    // frame() for the terminal's own size, written out.
    void draw(TextScreen& screen, bool show_cursor);
    // draw() when the last frame is about 1/30 s old, so that a fast loop
    // never waits on the terminal.
    void draw_if_due(TextScreen& screen);
    // The last frame, whole, then closing(), written out; later calls do nothing.
    void close(TextScreen& screen);

    bool started() const { return started_; }
    bool closed() const { return closed_; }
    int rows_drawn() const { return rows_; }
    int columns_drawn() const { return columns_; }

private:
    using Clock = std::chrono::steady_clock;

    int fd_;                           // the terminal
    Cell drawn_[TextScreen::columns * TextScreen::rows];  // what the terminal shows
    bool known_[TextScreen::columns * TextScreen::rows]{}; // drawn_ holds the truth for the cell
    bool started_ = false;             // the terminal was cleared and drawn on
    bool closed_ = false;              // closing() went out
    int columns_ = 0;                  // the terminal's size at the last frame
    int rows_ = 0;
    int cursor_column_ = 0;            // where the terminal's cursor stands, 0: not known
    int cursor_row_ = 0;
    int colour_ = -1;                  // the SGR colour in effect, -1: the terminal's default
    Clock::time_point last_frame_{};   // when the last frame went out
};

}  // namespace platform
