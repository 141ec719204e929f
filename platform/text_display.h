// The text screen as a program sees it: the console's own output (cursor,
// colour, glyphs, formatted output) goes to the 80x25 model; standard output
// carries the program's printf texts. The model is drawn only when standard
// output is a terminal, and then, once the screen is in use, whatever the
// program prints on standard output is drawn into the model at the cursor, as
// the old screen showed it. With a pipe or a file no escape and no glyph ever
// reaches standard output; the console's formatted output (the texts that ask
// for an answer) then goes, as plain text, to the terminal the user types on,
// when standard input is one.
//
// Frames go out before every read (before_read), at the end (finish, also run
// at exit) and at most about 30 a second in between (tick). The terminal's
// colours, autowrap and cursor are put back on every way out, signals and
// stops included; after a stop or a resize the next frame is drawn whole. A
// terminal smaller than the screen shows a part of it (see terminal_writer.h),
// and a line on standard error says so at the end.
#pragma once

#include <unistd.h>

#include "platform/terminal_guard.h"
#include "platform/terminal_writer.h"
#include "platform/text_screen.h"

namespace platform {

class TextDisplay {
public:
    // `terminal`: draw on standard output (normally: it is a terminal).
    // `console_fd`: where the console's formatted output goes as plain text
    // when the model is not drawn (-1: nowhere); the display closes it.
    explicit TextDisplay(bool terminal, int console_fd = -1);
    ~TextDisplay();
    TextDisplay(const TextDisplay&) = delete;
    TextDisplay& operator=(const TextDisplay&) = delete;

    TextScreen& screen() { return screen_; }

    // The console's output, into the model.
    void move_to(int column, int row);
    void set_colour(int colour);
    void text_mode();
    void put_glyph(unsigned char glyph);
    void print(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // Standard output: printed there, or drawn into the model while the screen
    // is in use on a terminal.
    void stdout_print(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    void tick();         // a frame when one is due
    void before_read();  // a frame now, the cursor shown where the next text goes
    void finish();       // the last frame, the terminal put back; later output goes to stdout as text

private:
    void use();                       // the first use of the screen on a terminal
    bool drawing() const { return terminal_ && in_use_ && !finished_; }
    void draw(bool show_cursor, bool when_due);
    void after_frame();               // keeps what a signal writes up to date

    TextScreen screen_;
    TerminalWriter writer_{STDOUT_FILENO};
    TerminalChange modes_;            // the frames' modes, put back at a signal or a stop
    bool terminal_;                   // draw the model on standard output
    int console_fd_;                  // the console's texts as plain text, when not drawn
    bool in_use_ = false;             // the screen was used since start: standard output goes into it
    bool finished_ = false;
    int repaints_seen_ = 0;           // the guard's count of repaints at the last frame
    int rows_ready_ = -1;             // the terminal height modes_ is set for
    int fewest_rows_ = TextScreen::rows;       // the smallest terminal drawn on
    int fewest_columns_ = TextScreen::columns;
};

// The display of the running program, on standard output.
TextDisplay& text_display();
// For tests: a fresh display, drawn on standard output or not.
void reset_text_display(bool terminal, int console_fd = -1);

}  // namespace platform
