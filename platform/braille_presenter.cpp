/*
 * Turns the 320x200 screen and its text layer into one string of escape sequences and characters,
 * and sends it straight to the terminal. braille_picture walks the cells, taking text first, then
 * the dots from braille_dots in the colour from cell_colour. The presenter's lifetime brackets the
 * alternate screen, and its signal handlers leave that screen if the program is killed meanwhile.
 * Output bypasses stdio, so stdout is flushed before each direct write outside the handler to keep
 * the two in order.
 */
#include "braille_presenter.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// The SGR foreground of each colour; black cells are blank.
constexpr int colour_sgr[4] = {39, 92, 91, 93};

// Switches to the alternate screen, homes the cursor and clears.
constexpr char enter_picture[] = "\x1b[?1049h\x1b[H\x1b[2J";
constexpr char leave_picture[] = "\x1b[0m\x1b[?1049l";

// Continues after a short write and retries when a signal interrupts; any other failure drops the
// rest silently. It uses only write(), which a signal handler may call, because leave_on_signal
// depends on it.
void write_all(const char* s, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(STDOUT_FILENO, s, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        s += w;
        n -= static_cast<std::size_t>(w);
    }
}

// U+2801 takes the three-byte branch and becomes E2 A0 81.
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
    // The highest colour index wins, so one pixel of colour 2 turns a whole cell of colour 1 into
    // colour 2: a cell has a single foreground.
    int colour = 0;
    for (int y = row * 8; y < row * 8 + 8; ++y)
        for (int x = column * 4; x < column * 4 + 4; ++x)
            if (screen.pixels[y][x] > colour) colour = screen.pixels[y][x];
    return colour;
}

// A signal that ends the program must not leave the terminal in the picture.
constexpr int fatal_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Entry i belongs to fatal_signals[i]; the two arrays must keep the same order and length.
struct sigaction previous_actions[4];

void leave_on_signal(int sig) {
    write_all(leave_picture, sizeof leave_picture - 1);
    for (int i = 0; i < 4; ++i)
        if (fatal_signals[i] == sig) sigaction(sig, &previous_actions[i], nullptr);
    // The signal is blocked while its handler runs, so this one stays pending until the return and
    // then meets the action just put back.
    raise(sig);
}

}  // namespace

unsigned braille_dots(const GraphicsScreen& screen, int row, int column) {
    // Braille dots 1-2-3 run down the left column, 4-5-6 down the right, 7 and 8 below.
    static constexpr unsigned bit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    unsigned dots = 0;
    for (int dy = 0; dy < 4; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            // Pixel (5,175) lies in cell (21,1): with dx 0 and dy 3 the block starts at x 4, y
            // 174, and its dot is bit 0x40.
            int x = (column * 2 + dx) * 2, y = (row * 4 + dy) * 2;
            if (screen.pixels[y][x] | screen.pixels[y][x + 1] | screen.pixels[y + 1][x] |
                screen.pixels[y + 1][x + 1])
                dots |= bit[dy][dx];
        }
    }
    return dots;
}

std::string braille_picture(const GraphicsScreen& screen) {
    std::string out;
    char position[32];
    int sgr = -1;  // the colour in effect, -1 before the first
    auto colour = [&](int want) {
        // Skips the escape when the colour is already in effect, which keeps the picture short.
        if (want == sgr) return;
        std::snprintf(position, sizeof position, "\x1b[%dm", want);
        out += position;
        sgr = want;
    };
    for (int r = 0; r < picture_rows; ++r) {
        // Each row is placed explicitly, so nothing depends on how the terminal wraps after the
        // last column.
        std::snprintf(position, sizeof position, "\x1b[%d;1H", r + 1);
        out += position;
        for (int c = 0; c < picture_columns; ++c) {
            // The text layer is narrower than the picture, so the column test must come before
            // text is indexed.
            if (c < text_columns && screen.text[r][c] != ' ') {
                colour(colour_sgr[text_colour]);
                out += screen.text[r][c];
                continue;
            }
            unsigned dots = braille_dots(screen, r, c);
            if (dots == 0) {
                // The blank must be written, since the screen is not cleared between pictures and
                // an old dot would remain.
                out += ' ';
                continue;
            }
            colour(colour_sgr[cell_colour(screen, r, c)]);
            append_utf8(out, 0x2800 + dots);
        }
    }
    // What the user types next is echoed in the text colour, at the text cursor.
    colour(colour_sgr[text_colour]);
    // Terminal positions count from 1, so cursor row 0, column 7 becomes 1;8H.
    std::snprintf(position, sizeof position, "\x1b[%d;%dH", screen.cursor_row + 1,
                  screen.cursor_column + 1);
    out += position;
    return out;
}

BraillePresenter::BraillePresenter() {
    std::fflush(stdout);
    struct sigaction leave {};
    leave.sa_handler = leave_on_signal;
    sigemptyset(&leave.sa_mask);
    // The handlers go in before the alternate screen is entered, and the destructor removes them
    // only after leaving it, so no signal falls into a gap between.
    for (int i = 0; i < 4; ++i) sigaction(fatal_signals[i], &leave, &previous_actions[i]);
    write_all(enter_picture, sizeof enter_picture - 1);
}

BraillePresenter::~BraillePresenter() {
    std::fflush(stdout);
    write_all(leave_picture, sizeof leave_picture - 1);
    for (int i = 0; i < 4; ++i) sigaction(fatal_signals[i], &previous_actions[i], nullptr);
}

void BraillePresenter::show(const GraphicsScreen& screen) {
    std::fflush(stdout);
    std::string picture = braille_picture(screen);
    write_all(picture.data(), picture.size());
}

// Draws but does not wait: blocking and noticing the end of input are left to whoever reads the
// descriptor.
bool BraillePresenter::wait_for_input(int, const GraphicsScreen& screen) {
    show(screen);
    return true;
}

}  // namespace platform
