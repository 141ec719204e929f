/*
 * Checks the screen model by itself, with no terminal involved. Each test builds its own
 * TextScreen, moves and writes through the public calls, then reads back cells, cursor and colour.
 * The cases centre on the edges: the last column, the bottom row, and text too long for the first
 * formatting buffer.
 */
#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::TextScreen;

// Returns all 80 glyphs of a row, so column c is at index c - 1.
std::string row_text(const TextScreen& s, int row) {
    std::string t;
    for (int c = 1; c <= TextScreen::columns; ++c) t += static_cast<char>(s.at(c, row).glyph);
    return t;
}

TEST(TextScreen, StartsBlankInTheNormalColourAtTheTopLeft) {
    TextScreen s;
    EXPECT_EQ(s.column(), 1);
    EXPECT_EQ(s.row(), 1);
    EXPECT_EQ(s.colour(), 7);
    EXPECT_EQ(s.at(80, 25).glyph, ' ');
    EXPECT_EQ(s.at(80, 25).colour, 7);
}

TEST(TextScreen, MovesOutsideTheScreenAreIgnored) {
    TextScreen s;
    // Starting away from (1,1) shows that a bad move leaves the cursor alone rather than resetting
    // it.
    s.move_to(80, 25);
    const int outside[][2] = {{0, 5}, {81, 5}, {5, 0}, {5, 26}, {-1, -1}, {100, 100}};
    for (const auto& p : outside) {
        s.move_to(p[0], p[1]);
        EXPECT_EQ(s.column(), 80) << p[0] << "," << p[1];
        EXPECT_EQ(s.row(), 25) << p[0] << "," << p[1];
    }
    s.move_to(1, 25);
    EXPECT_EQ(s.column(), 1);
}

TEST(TextScreen, GlyphsAdvanceRowByRowAndWrapAfterTheLastCell) {
    TextScreen s;
    s.move_to(79, 1);
    s.set_colour(12);
    s.put_glyph('a');
    s.put_glyph('b');
    EXPECT_EQ(s.column(), 1);
    EXPECT_EQ(s.row(), 2);
    EXPECT_EQ(s.at(80, 1).glyph, 'b');
    EXPECT_EQ(s.at(80, 1).colour, 12);
    s.move_to(80, 25);
    s.put_glyph('z');
    EXPECT_EQ(s.column(), 1);  // never scrolls: back to the top left
    EXPECT_EQ(s.row(), 1);
    EXPECT_EQ(s.at(80, 25).glyph, 'z');
    EXPECT_EQ(s.at(79, 1).glyph, 'a');  // nothing moved up
}

TEST(TextScreen, ColourKeepsItsLowFourBitsAndTextModeRestoresTheNormalOne) {
    TextScreen s;
    s.set_colour(15);
    EXPECT_EQ(s.colour(), 15);
    // 0x8E & 15 is 14.
    s.set_colour(0x8E);  // the blink bit and beyond are no text colour
    EXPECT_EQ(s.colour(), 14);
    s.put_glyph('x');
    s.text_mode();
    EXPECT_EQ(s.colour(), TextScreen::normal_colour);
    EXPECT_EQ(s.at(1, 1).glyph, 'x');  // the cells stay
    EXPECT_EQ(s.at(1, 1).colour, 14);
}

TEST(TextScreen, FormattedOutputAtTheCursor) {
    TextScreen s;
    s.move_to(10, 25);
    s.print("ITERAZIONE %d", 42);
    EXPECT_EQ(row_text(s, 25).substr(9, 13), "ITERAZIONE 42");
    EXPECT_EQ(s.column(), 23);
    s.move_to(78, 3);
    // Columns 78 to 80 take "abc", then the cursor wraps to column 1 of row 4 for 'd'.
    s.print("abcd");  // runs on into the next row
    EXPECT_EQ(row_text(s, 3).substr(77), "abc");
    EXPECT_EQ(s.at(1, 4).glyph, 'd');
}

TEST(TextScreen, LineEndsAndTheBell) {
    TextScreen s;
    s.move_to(5, 2);
    // After "cd" the carriage return goes back to column 1 of row 3, so 'e' replaces 'c' and
    // leaves "ed"; the bell takes no cell.
    s.print("ab\ncd\re\a");
    EXPECT_EQ(row_text(s, 2).substr(4, 2), "ab");
    EXPECT_EQ(row_text(s, 3).substr(0, 2), "ed");
    EXPECT_EQ(s.take_bells(), 1);
    EXPECT_EQ(s.take_bells(), 0);
    s.move_to(3, 25);
    s.print("\n");
    EXPECT_EQ(s.row(), 1);  // the bottom row wraps, as glyphs do
    EXPECT_EQ(s.column(), 1);
}

TEST(TextScreen, LongFormattedOutput) {
    TextScreen s;
    // With the '!' this makes 301 characters, more than the 256-byte buffer holds, so the text is
    // formatted a second time. 300 is 3 * 80 + 60, hence row 4, column 60.
    std::string text(300, 'q');
    s.print("%s!", text.c_str());
    EXPECT_EQ(s.at(60, 4).glyph, 'q');   // the 300th cell of the screen
    EXPECT_EQ(s.at(61, 4).glyph, '!');
}

}  // namespace
