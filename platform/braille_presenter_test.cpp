#include "platform/braille_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(Braille, EachTwoByTwoBlockOfPixelsIsOneDot) {
    // A pixel, the cell it falls in and the braille bit of its dot (dots 1-2-3
    // down the left column, 4-5-6 down the right, then 7 and 8 at the bottom).
    struct Case {
        int x, y, row, column;
        unsigned bit;
    } cases[] = {
        {0, 0, 0, 0, 0x01},     {1, 1, 0, 0, 0x01},    {2, 0, 0, 0, 0x08},   {3, 1, 0, 0, 0x08},
        {0, 2, 0, 0, 0x02},     {0, 4, 0, 0, 0x04},    {1, 6, 0, 0, 0x40},   {3, 7, 0, 0, 0x80},
        {2, 5, 0, 0, 0x20},     {3, 2, 0, 0, 0x10},    {4, 0, 0, 1, 0x01},   {0, 8, 1, 0, 0x01},
        {319, 199, 24, 79, 0x80}, {0, 150, 18, 0, 0x40}, {5, 175, 21, 1, 0x40},
    };
    for (const auto& c : cases) {
        GraphicsScreen s;
        s.put_pixel(c.x, c.y, 1);
        for (int r = 0; r < picture_rows; ++r)
            for (int col = 0; col < picture_columns; ++col)
                EXPECT_EQ(braille_dots(s, r, col), r == c.row && col == c.column ? c.bit : 0u)
                    << "pixel " << c.x << "," << c.y << " cell " << r << "," << col;
    }
}

TEST(Braille, AFullCellIsEveryDot) {
    GraphicsScreen s;
    for (int y = 8; y < 16; ++y)
        for (int x = 4; x < 8; ++x) s.put_pixel(x, y, 2);
    EXPECT_EQ(braille_dots(s, 1, 1), 0xFFu);
    EXPECT_EQ(braille_dots(s, 1, 0), 0u);
    EXPECT_EQ(braille_dots(s, 0, 1), 0u);
}

// The characters of picture row r as shown, escapes left out.
std::string shown_row(const std::string& picture, int r) {
    std::string start = "\x1b[" + std::to_string(r + 1) + ";1H";
    std::size_t p = picture.find(start);
    if (p == std::string::npos) return "<no row>";
    p += start.size();
    std::string out;
    while (p < picture.size()) {
        if (picture[p] == '\x1b') {
            std::size_t end = picture.find_first_of("mH", p);
            if (picture[end] == 'H') break;  // the next row
            p = end + 1;
            continue;
        }
        out += picture[p++];
    }
    return out;
}

TEST(Braille, TextStandsInItsCellsAndWinsThemOverThePixels) {
    GraphicsScreen s;
    std::string t = "SCELTA:";
    s.write_text(t.data(), t.size());
    for (int x = 0; x < 8; ++x) s.put_pixel(x, 0, 1);  // under cells (0,0) and (0,1): text wins
    s.put_pixel(40 * 4, 0, 1);                         // cell (0,40): beyond the text layer
    s.put_pixel(28, 0, 1);                             // cell (0,7): no text there,
    s.put_pixel(31, 1, 1);                             // its dots 1 and 4
    std::string picture = braille_picture(s);
    std::string dot1 = "\xe2\xa0\x81";  // U+2801
    std::string dots14 = "\xe2\xa0\x89";  // U+2809
    EXPECT_EQ(shown_row(picture, 0), "SCELTA:" + dots14 + std::string(32, ' ') + dot1 + std::string(39, ' '));
    EXPECT_EQ(shown_row(picture, 1), std::string(80, ' '));
    // The cursor waits right after the prompt, in the text colour.
    EXPECT_EQ(picture.substr(picture.size() - 11), "\x1b[93m\x1b[1;8H");
}

TEST(Braille, EveryRowIsWrittenWholeAndDotsTakeTheirColour) {
    GraphicsScreen s;
    for (int y = 192; y < 200; ++y)
        for (int x = 316; x < 320; ++x) s.put_pixel(x, y, 2);
    std::string picture = braille_picture(s);
    for (int r = 0; r < 24; ++r) EXPECT_EQ(shown_row(picture, r), std::string(80, ' ')) << r;
    EXPECT_EQ(shown_row(picture, 24), std::string(79, ' ') + "\xe2\xa3\xbf");  // U+28FF
    EXPECT_NE(picture.find("\x1b[91m\xe2\xa3\xbf"), std::string::npos);  // light red
}

TEST(Braille, EveryCellStandsOnBlack) {
    GraphicsScreen s;
    std::string picture = braille_picture(s);
    EXPECT_EQ(picture.rfind("\x1b[40m", 0), 0u);
    // no later code gives the cells another background or the terminal's own
    for (const char* other : {"\x1b[0m", "\x1b[49m", ";4"})
        EXPECT_EQ(picture.find(other), std::string::npos) << other;
}

// The rows of a picture for a terminal of `rows` rows, as the terminal shows them.
std::vector<std::string> shown_rows(const std::string& picture, int rows) {
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) out.push_back(shown_row(picture, r));
    return out;
}

TEST(Braille, ASmallerTerminalShowsTheTopRowsDownToTheTextCursorCutAtTheRightEdge) {
    GraphicsScreen s;
    for (int r = 0; r < 25; ++r)
        for (int x = 0; x < 320; ++x) s.put_pixel(x, r * 8, 1);  // dots 1 and 4 in every cell
    const std::string dots = "\xe2\xa0\x89";                    // U+2809
    std::string menu = "(p)=PERIODICA\n(a)=APERIODICA\n(1)=COMPONENTE 1\n(2)=COMPONENTE 2\n(e)=EXIT\nSCELTA:";
    auto row_of = [&](const std::string& text, int columns) {  // a blank of the text shows the dots
        std::string out;
        for (int c = 0; c < columns; ++c)
            out += c < static_cast<int>(text.size()) && text[c] != ' ' ? std::string(1, text[c]) : dots;
        return out;
    };
    struct Case {
        int columns, rows;
        int lines_after_menu;  // line ends typed after the menu (19 at most: the text layer does not scroll)
        int first;             // the picture's row on the terminal's first row
    } cases[] = {{80, 24, 1, 0},  {60, 20, 1, 0}, {80, 24, 18, 0},
                 {80, 24, 19, 1}, {60, 5, 1, 2},  {80, 40, 1, 0}};
    for (const auto& k : cases) {
        GraphicsScreen t = s;
        t.write_text(menu.data(), menu.size());
        for (int i = 0; i < k.lines_after_menu; ++i) t.write_text("\n", 1);
        int rows = k.rows < 25 ? k.rows : 25, columns = k.columns < 80 ? k.columns : 80;
        std::string picture = braille_picture(t, k.columns, k.rows);
        std::vector<std::string> shown = shown_rows(picture, 25);
        const char* texts[] = {"(p)=PERIODICA", "(a)=APERIODICA", "(1)=COMPONENTE 1", "(2)=COMPONENTE 2",
                               "(e)=EXIT", "SCELTA:"};
        for (int r = 0; r < 25; ++r) {
            int row = r + k.first;  // the picture's row
            std::string want = r >= rows ? "<no row>" : row_of(row < 6 ? texts[row] : "", columns);
            EXPECT_EQ(shown[r], want) << k.columns << "x" << k.rows << " row " << r + 1;
        }
        int cursor_row = 5 + k.lines_after_menu - k.first;
        std::string cursor = "\x1b[" + std::to_string(cursor_row + 1) + ";1H";
        EXPECT_EQ(picture.substr(picture.size() - cursor.size()), cursor) << k.columns << "x" << k.rows;
    }
}

}  // namespace
}  // namespace platform
