/*
 * Turns the graphics screen into one string of escape codes, text and braille characters and
 * writes it to the terminal. show keeps a copy of the screen and draw renders that copy at the
 * terminal's current size, so a repaint needs nothing from the caller. The pictures go straight to
 * the descriptor, past stdio, so show, the constructor and the destructor flush stdout first to
 * keep the order.
 */
#include "platform/braille_presenter.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// The SGR foreground of each colour; black cells are blank.
constexpr int colour_sgr[4] = {39, 92, 91, 93};

constexpr char enter_picture[] = "\x1b[?1049h\x1b[H\x1b[2J";
constexpr char leave_picture[] = "\x1b[0m\x1b[?1049l";

// U+2801 becomes E2 A0 81; braille characters always take the three-byte branch.
void append_utf8(std::string& out, unsigned code) {  // code below 0x10000
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The brightest colour among the cell's pixels, for the dots' colour.
int cell_colour(const GraphicsScreen& screen, int row, int column) {
    int colour = 0;
    for (int y = row * 8; y < row * 8 + 8; ++y)
        for (int x = column * 4; x < column * 4 + 4; ++x)
            if (screen.pixels[y][x] > colour) colour = screen.pixels[y][x];
    return colour;
}

}  // namespace

unsigned braille_dots(const GraphicsScreen& screen, int row, int column) {
    // Braille dots 1-2-3 run down the left column, 4-5-6 down the right, 7 and 8 below.
    static constexpr unsigned bit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    unsigned dots = 0;
    for (int dy = 0; dy < 4; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            // For the lower right dot of cell (24, 79), x = (158 + 1) * 2 = 318 and y = (96 + 3) *
            // 2 = 198, the last 2x2 block of the screen.
            int x = (column * 2 + dx) * 2, y = (row * 4 + dy) * 2;
            if (screen.pixels[y][x] | screen.pixels[y][x + 1] | screen.pixels[y + 1][x] |
                screen.pixels[y + 1][x + 1])
                dots |= bit[dy][dx];
        }
    }
    return dots;
}

std::string braille_picture(const GraphicsScreen& screen, int columns, int rows) {
    if (columns < 1 || columns > picture_columns) columns = picture_columns;
    if (rows < 1 || rows > picture_rows) rows = picture_rows;
    // With the cursor in row 6 and room for 5 rows, first is 2 and rows 2 to 6 are shown.
    int first = screen.cursor_row - rows + 1;  // the top row shown
    if (first < 0) first = 0;
    std::string out = "\x1b[40m";  // every cell on black
    char position[32];
    int sgr = -1;  // the foreground in effect, -1 before the first
    auto colour = [&](int want) {
        if (want == sgr) return;
        std::snprintf(position, sizeof position, "\x1b[%dm", want);
        out += position;
        sgr = want;
    };
    for (int r = first; r < first + rows; ++r) {
        // Each row is placed by its own cursor move, counted from 1; a line end in the bottom row
        // could scroll the picture.
        std::snprintf(position, sizeof position, "\x1b[%d;1H", r - first + 1);
        out += position;
        for (int c = 0; c < columns; ++c) {
            if (c < text_columns && screen.text[r][c] != ' ') {
                colour(colour_sgr[text_colour]);
                out += screen.text[r][c];
                continue;
            }
            unsigned dots = braille_dots(screen, r, c);
            if (dots == 0) {
                // Written rather than skipped, so that it erases what the cell showed before.
                out += ' ';
                continue;
            }
            colour(colour_sgr[cell_colour(screen, r, c)]);
            append_utf8(out, 0x2800 + dots);
        }
    }
    // What the user types next is echoed in the text colour, at the text cursor.
    colour(colour_sgr[text_colour]);
    std::snprintf(position, sizeof position, "\x1b[%d;%dH", screen.cursor_row - first + 1,
                  screen.cursor_column + 1);
    out += position;
    return out;
}

BraillePresenter::BraillePresenter() {
    std::fflush(stdout);
    // The bytes and the repaint are set before engage, and engage comes before the write, so an
    // interruption in between finds them ready.
    alternate_screen_.set_bytes(leave_picture, enter_picture);
    alternate_screen_.repaint = [this] { draw(); };
    alternate_screen_.engage();
    write_all(STDOUT_FILENO, enter_picture, sizeof enter_picture - 1);
}

BraillePresenter::~BraillePresenter() {
    std::fflush(stdout);
    alternate_screen_.release();
    write_all(STDOUT_FILENO, leave_picture, sizeof leave_picture - 1);
}

void BraillePresenter::show(const GraphicsScreen& screen) {
    std::fflush(stdout);
    // A copy, because a repaint can come after the caller's screen has changed.
    shown_ = screen;
    draw();
}

void BraillePresenter::draw() {
    TerminalSize size = terminal_size(STDOUT_FILENO);
    bool known = size.columns > 0 && size.rows > 0;
    int columns = known ? size.columns : picture_columns;
    int rows = known ? size.rows : picture_rows;
    std::string picture;
    // columns_ and rows_ start at 0, so the first picture clears too. The colour reset goes first,
    // or the clear could fill with the picture's black.
    if (columns != columns_ || rows != rows_) picture = "\x1b[0m\x1b[2J";  // nothing left of another size
    columns_ = columns;
    rows_ = rows;
    picture += braille_picture(shown_, columns, rows);
    write_all(STDOUT_FILENO, picture.data(), picture.size());
}

// Returns at once with nothing added to the keys; reading the descriptor is left to the caller.
bool BraillePresenter::wait_for_input(int, const GraphicsScreen& screen, std::string&) {
    show(screen);
    return true;
}

}  // namespace platform
