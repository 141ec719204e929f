// The 80x25 colour text screen as a model in memory: each cell a code-page-437
// byte and a colour 0..15, a cursor counted from 1 as the console counts, the
// current text colour and the normal one (the colour at program start).
//
// It never scrolls: after the bottom-right cell the cursor wraps to (1,1).
// Nothing here touches a terminal; terminal_writer.h draws the model.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace platform {

struct Cell {
    unsigned char glyph = ' ';  // code-page-437 byte
    unsigned char colour = 7;   // 0..15, the CGA text colours
    bool operator==(const Cell&) const = default;
};

class TextScreen {
public:
    static constexpr int columns = 80;
    static constexpr int rows = 25;
    static constexpr unsigned char normal_colour = 7;  // light grey, as at start

    // Blank cells in the normal colour, the cursor at (1,1).
    TextScreen();

    // Places the cursor; a place outside the screen is ignored.
    void move_to(int column, int row);
    // The text colour for what is written next (its low four bits).
    void set_colour(int colour);
    // Back to the colour text mode, which it already is in: the colour returns
    // to the normal one and the cells stay.
    void text_mode();
    // Writes one glyph at the cursor in the current colour and advances.
    void put_glyph(unsigned char glyph) {
        cells_[(row_ - 1) * columns + (column_ - 1)] = Cell{glyph, colour_};
        if (++column_ > columns) {
            column_ = 1;
            if (++row_ > rows) row_ = 1;
        }
    }
    // Writes text at the cursor: each byte a glyph, except CR (to column 1),
    // LF (to column 1 of the next row) and BEL (rings, writes nothing).
    void write(const char* text, std::size_t length);
    // Formatted output at the cursor, through write().
    void print(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void vprint(const char* fmt, va_list ap);

    int column() const { return column_; }
    int row() const { return row_; }
    unsigned char colour() const { return colour_; }
    // The cell at a column and row counted from 1 (both must lie on the screen).
    const Cell& at(int column, int row) const { return cells_[(row - 1) * columns + (column - 1)]; }
    // Bells rung since the last call, which takes them.
    int take_bells();

private:
    Cell cells_[columns * rows];
    int column_ = 1;                       // cursor, 1..80
    int row_ = 1;                          // cursor, 1..25
    unsigned char colour_ = normal_colour; // current text colour
    int bells_ = 0;                        // rung and not yet taken
};

}  // namespace platform
