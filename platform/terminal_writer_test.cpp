#include "platform/terminal_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using platform::TerminalWriter;
using platform::TextScreen;

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The bytes of a frame with the cursor-hiding prefix every frame starts with taken off.
std::string body(const std::string& frame) {
    const std::string hide = "\x1b[?25l";
    EXPECT_EQ(frame.rfind(hide, 0), 0u);
    // What is left is empty when nothing changed, which makes "no output" easy to test.
    return frame.substr(hide.size());
}

TEST(TerminalWriter, FirstFrameClearsWithAutowrapOffThenDrawsEveryCell) {
    TextScreen s;
    s.set_colour(15);
    for (int i = 0; i < 2000; ++i) s.put_glyph(0xC5);
    TerminalWriter w(-1);
    std::string f = w.frame(s, 80, 25, false);
    EXPECT_EQ(f.rfind("\x1b[?25l\x1b[?7l\x1b[0m\x1b[H\x1b[2J\x1b[40m", 0), 0u);  // then all on black
    std::string cross = "\xE2\x94\xBC";
    std::size_t n = 0;
    for (std::size_t p = f.find(cross); p != std::string::npos; p = f.find(cross, p + 1)) ++n;
    EXPECT_EQ(n, 2000u);
    EXPECT_EQ(f.find("\x1b[97m"), f.find("\x1b[40m") + 5);  // white once, first
    EXPECT_FALSE(contains(f, "\x1b[?25h"));
}

TEST(TerminalWriter, LaterFramesDrawOnlyTheDifference) {
    TextScreen s;
    TerminalWriter w(-1);
    w.frame(s, 80, 25, false);
    EXPECT_EQ(body(w.frame(s, 80, 25, false)), "");
    s.move_to(10, 3);
    s.set_colour(4);
    s.put_glyph(0x09);
    s.put_glyph('A');
    // move_to takes column then row, the escape row then column. Colour 4 becomes code 31, and
    // glyph 0x09 is drawn as a circle, not sent as a tab. The literal is split before "A" because
    // A is a hex digit and would be read as part of the \x8B escape.
    EXPECT_EQ(body(w.frame(s, 80, 25, false)), "\x1b[3;10H\x1b[31m\xE2\x97\x8B" "A");
    s.move_to(12, 3);  // the cursor is already there after 'A': no position needed
    s.put_glyph('B');
    EXPECT_EQ(body(w.frame(s, 80, 25, false)), "B");
}

TEST(TerminalWriter, SixteenColoursAsSgrCodesOnBlack) {
    const int codes[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    for (int c = 0; c < 16; ++c) {
        TextScreen s;
        TerminalWriter w(-1);
        w.frame(s, 80, 25, false);
        s.set_colour(c);
        s.put_glyph('x');
        // the blanks of the first frame left the normal colour's code in effect;
        // no code changes the background again
        std::string code = c == 7 ? "" : "\x1b[" + std::to_string(codes[c]) + "m";
        EXPECT_EQ(body(w.frame(s, 80, 25, false)), "\x1b[1;1H" + code + "x") << c;
    }
}

TEST(TerminalWriter, NoPendingWrapAfterTheLastColumn) {
    TextScreen s;
    TerminalWriter w(-1);
    w.frame(s, 80, 25, false);
    s.move_to(80, 4);
    s.put_glyph('a');  // the last column, then the next row's first cell
    s.put_glyph('b');
    // Although b directly follows a on the screen, it gets its own position, because the cursor
    // counts as unknown after column 80.
    EXPECT_EQ(body(w.frame(s, 80, 25, false)), "\x1b[4;80Ha\x1b[5;1Hb");
    // the bottom-right cell: the terminal's cursor is placed again before anything else
    s.move_to(80, 25);
    s.put_glyph('c');
    EXPECT_EQ(body(w.frame(s, 80, 25, false)), "\x1b[25;80Hc");
    s.put_glyph('d');  // wrapped to (1,1)
    s.put_glyph('e');
    // Only d needs a position; e follows it within the row.
    EXPECT_EQ(body(w.frame(s, 80, 25, false)), "\x1b[1;1Hde");
}

// The glyphs a frame writes on each terminal row, read back by following its
// cursor positions (a glyph written past the right edge would be a fault).
std::vector<std::string> shown_rows(const std::string& frame, int columns, int rows) {
    std::vector<std::string> shown(rows, std::string(columns, '.'));
    int r = 1, c = 1;
    for (std::size_t i = 0; i < frame.size();) {
        if (frame[i] == '\x1b') {
            std::size_t end = frame.find_first_of("HJKlhm", i + 2);
            if (frame[end] == 'H' && frame[i + 2] != 'H')
                std::sscanf(frame.c_str() + i, "\x1b[%d;%dH", &r, &c);
            i = end + 1;
            continue;
        }
        if (r < 1 || r > rows || c < 1 || c > columns) {
            ADD_FAILURE() << "a glyph written outside the terminal at " << r << "," << c;
            return shown;
        }
        shown[r - 1][c - 1] = frame[i++];
        ++c;
    }
    return shown;
}

TEST(TerminalWriter, ASmallerTerminalShowsTheBottomRowsAndTheLeftColumns) {
    // Each screen row holds its number's last digit, row 25 the pass line.
    TextScreen s;
    for (int r = 1; r <= 24; ++r) {
        s.move_to(1, r);
        for (int c = 0; c < 80; ++c) s.put_glyph(static_cast<unsigned char>('0' + r % 10));
    }
    s.move_to(1, 25);
    s.print("%-80s", "PASS 7");
    s.move_to(8, 25);
    struct Case {
        int columns, rows;
        int first_row;  // the screen row on the terminal's first row
    } cases[] = {{80, 24, 2}, {60, 20, 6}, {80, 25, 1}, {40, 10, 16}, {1, 1, 25}, {100, 30, 1}};
    for (const auto& k : cases) {
        TerminalWriter w(-1);
        std::string f = w.frame(s, k.columns, k.rows, true);
        int rows = k.rows < 25 ? k.rows : 25, columns = k.columns < 80 ? k.columns : 80;
        std::vector<std::string> shown = shown_rows(f, k.columns, k.rows);
        for (int t = 1; t <= rows; ++t) {
            int r = k.first_row + t - 1;
            std::string want = r == 25 ? std::string("PASS 7").append(74, ' ').substr(0, columns)
                                       : std::string(columns, static_cast<char>('0' + r % 10));
            EXPECT_EQ(shown[t - 1].substr(0, columns), want) << k.columns << "x" << k.rows << " row " << t;
        }
        // The cursor waits on the terminal's last screen row, where the prompt is.
        std::string cursor = "\x1b[" + std::to_string(rows) + ";8H\x1b[?25h";
        if (k.columns >= 8) {
            EXPECT_EQ(f.substr(f.size() - cursor.size()), cursor) << k.columns << "x" << k.rows;
        }
        EXPECT_EQ(w.closing(), "\x1b[0m\x1b[?7h\x1b[" + std::to_string(rows) + ";1H\r\n\x1b[?25h");
    }
}

TEST(TerminalWriter, ChangesOutsideASmallerTerminalSendNothing) {
    TextScreen s;
    TerminalWriter w(-1);
    w.frame(s, 40, 10, false);
    s.move_to(50, 20);  // beyond the right edge
    s.put_glyph('x');
    s.move_to(1, 15);   // above the terminal's top: rows 16 to 25 show
    s.put_glyph('y');
    EXPECT_EQ(body(w.frame(s, 40, 10, false)), "");
    s.move_to(40, 16);
    s.put_glyph('z');
    EXPECT_EQ(body(w.frame(s, 40, 10, false)), "\x1b[1;40Hz");
}

TEST(TerminalWriter, ARestartClearsAndDrawsEverythingAgain) {
    TextScreen s;
    TerminalWriter w(-1);
    w.frame(s, 80, 25, false);
    EXPECT_EQ(body(w.frame(s, 80, 25, false)), "");
    w.restart();
    std::string f = w.frame(s, 80, 25, false);
    EXPECT_EQ(f.rfind("\x1b[?25l\x1b[?7l\x1b[0m\x1b[H\x1b[2J\x1b[40m", 0), 0u);
    std::size_t n = 0;
    for (char c : f) n += c == ' ';
    EXPECT_EQ(n, 2000u);
}

TEST(TerminalWriter, LargerTerminalKeepsThePictureTopLeft) {
    TextScreen s;
    for (int i = 0; i < 2000; ++i) s.put_glyph('#');
    TerminalWriter w(-1);
    std::string f = w.frame(s, 100, 40, false);
    std::size_t n = 0;
    for (char c : f) n += c == '#';
    EXPECT_EQ(n, 2000u);
    // row 1 ends at column 80; row 2 needs an explicit position
    EXPECT_TRUE(contains(f, "\x1b[2;1H"));
    // The closing position is the picture's last row, 25, not the terminal's, 40.
    EXPECT_EQ(w.closing(), "\x1b[0m\x1b[?7h\x1b[25;1H\r\n\x1b[?25h");
}

TEST(TerminalWriter, ANewSizeRedrawsEverything) {
    TextScreen s;
    TerminalWriter w(-1);
    w.frame(s, 80, 25, false);
    std::string f = w.frame(s, 80, 30, false);
    EXPECT_TRUE(contains(f, "\x1b[2J"));
    EXPECT_EQ(w.closing(), "\x1b[0m\x1b[?7h\x1b[25;1H\r\n\x1b[?25h");
    w.frame(s, 80, 20, false);
    // On a terminal of 20 rows the picture is cut off, so the closing position moves up to row 20.
    EXPECT_EQ(w.closing(), "\x1b[0m\x1b[?7h\x1b[20;1H\r\n\x1b[?25h");
}

TEST(TerminalWriter, CursorShownAtTheScreenCursorAndBellsRung) {
    TextScreen s;
    TerminalWriter w(-1);
    w.frame(s, 80, 25, false);
    s.move_to(58, 25);
    s.write("\a", 1);
    // The bell comes before the position and the cursor is made visible last, once it stands in
    // its place.
    EXPECT_EQ(body(w.frame(s, 80, 25, true)), "\a\x1b[25;58H\x1b[?25h");
    EXPECT_EQ(body(w.frame(s, 80, 25, false)), "");  // rung once only
}

TEST(TerminalWriter, ForgetRedrawsEveryCellWithoutClearing) {
    TextScreen s;
    TerminalWriter w(-1);
    w.frame(s, 80, 25, false);
    w.forget();
    std::string f = w.frame(s, 80, 25, false);
    EXPECT_FALSE(contains(f, "\x1b[2J"));
    std::size_t n = 0;
    for (char c : f) n += c == ' ';
    // A blank screen is sent as 2000 spaces, and the escapes contain none, so counting spaces
    // counts redrawn cells.
    EXPECT_EQ(n, 2000u);
}

TEST(TerminalWriter, NothingToPutBackWhenNothingWasDrawn) {
    TerminalWriter w(-1);
    // Without a first frame autowrap and colours were left alone, so there are no escapes to send.
    EXPECT_EQ(w.closing(), "");
}

}  // namespace
