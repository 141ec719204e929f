// The text screen as a program sees it: the console's own output (cursor,
// colour, glyphs, formatted output) goes to the 80x25 model; standard output
// carries the program's printf texts. The model is drawn only when standard
// output is a terminal, and then, once the screen is in use, whatever the
// program prints on standard output is drawn into the model at the cursor, as
// the old screen showed it. With a pipe or a file no escape and no glyph ever
// reaches standard output.
//
// Frames go out before every read (before_read), at the end (finish, also run
// at exit) and at most about 30 a second in between (tick). The terminal's
// colours, autowrap and cursor are put back on every way out, signals included.
#pragma once

#include "text_screen.h"

namespace platform {

class TextDisplay {
public:
    // `terminal`: draw on standard output (normally: it is a terminal).
    explicit TextDisplay(bool terminal);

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
    void use();          // the first use of the screen on a terminal

    TextScreen screen_;
    bool terminal_;      // draw the model on standard output
    bool in_use_ = false;// the screen was used since start: standard output goes into it
    bool finished_ = false;
};

// The display of the running program, on standard output.
TextDisplay& text_display();
// For tests: a fresh display, drawn on standard output or not.
void reset_text_display(bool terminal);

}  // namespace platform
