#include "platform/terminal_writer.h"

#include <cstdio>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/terminal_guard.h"

namespace platform {

namespace {

// CGA colour order (blue, green, red bits) to ANSI order (red, green, blue bits).
int sgr_code(int colour) {
    // Swaps the red and blue bits: colour 4 gives ansi[4] = 1, so 31, and its bright partner 12
    // gives 91.
    static constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return (colour < 8 ? 30 : 90) + ansi[colour & 7];
}

void append_position(std::string& out, int row, int column) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "\x1b[%d;%dH", row, column);
    out += buf;
}

constexpr auto frame_interval = std::chrono::milliseconds(33);

}  // namespace

std::string TerminalWriter::frame(TextScreen& screen, int columns, int rows, bool show_cursor) {
    std::string out;
    if (columns < 1) columns = TextScreen::columns;
    if (rows < 1) rows = TextScreen::rows;
    if (!started_ || columns != columns_ || rows != rows_) {
        // Cursor hidden and autowrap off while drawing, then a clean terminal.
        out += drawing_modes;
        // The black background is set once: the foreground codes leave it be.
        out += "\x1b[0m\x1b[H\x1b[2J\x1b[40m";
        forget();
        colour_ = -1;
        cursor_column_ = cursor_row_ = 1;
        started_ = true;
        columns_ = columns;
        rows_ = rows;
    } else {
        out += "\x1b[?25l";
    }
    int cut = rows < TextScreen::rows ? TextScreen::rows - rows : 0;  // rows above the terminal's top
    int last_column = columns < TextScreen::columns ? columns : TextScreen::columns;
    for (int r = cut + 1; r <= TextScreen::rows; ++r) {
        int shown_row = r - cut;  // on the terminal
        for (int c = 1; c <= last_column; ++c) {
            int i = (r - 1) * TextScreen::columns + (c - 1);
            const Cell& cell = screen.at(c, r);
            if (known_[i] && drawn_[i] == cell) continue;
            if (cursor_row_ != shown_row || cursor_column_ != c) append_position(out, shown_row, c);
            if (colour_ != cell.colour) {
                out += "\x1b[" + std::to_string(sgr_code(cell.colour)) + "m";
                colour_ = cell.colour;
            }
            out += cp437_utf8(cell.glyph);
            drawn_[i] = cell;
            known_[i] = true;
            cursor_row_ = shown_row;
            // At the terminal's last column the cursor is left where nothing
            // is sure of it: the next write positions it again.
            cursor_column_ = c == columns ? 0 : c + 1;
        }
    }
    for (int n = screen.take_bells(); n > 0; --n) out += '\a';
    if (show_cursor && screen.column() <= columns && screen.row() > cut) {
        append_position(out, screen.row() - cut, screen.column());
        cursor_row_ = screen.row() - cut;
        cursor_column_ = screen.column();
        out += "\x1b[?25h";
    }
    return out;
}

std::string TerminalWriter::closing() const {
    if (!started_) return {};
    std::string out = "\x1b[0m\x1b[?7h";
    int last_row = rows_ < TextScreen::rows ? rows_ : TextScreen::rows;
    append_position(out, last_row, 1);
    // A line feed scrolls when the picture ends on the terminal's bottom row; a cursor position
    // could not go below it.
    out += "\r\n\x1b[?25h";
    return out;
}

// The colour is kept, as it is still in effect, and so is started_, so the next frame does not
// clear the terminal.
void TerminalWriter::forget() {
    for (bool& k : known_) k = false;
    cursor_column_ = cursor_row_ = 0;
}

void TerminalWriter::draw(TextScreen& screen, bool show_cursor) {
    if (closed_) return;
    const TerminalSize size = terminal_size(fd_);
    std::string bytes = frame(screen, size.columns, size.rows, show_cursor);
    write_all(fd_, bytes.data(), bytes.size());
    last_frame_ = Clock::now();
}

void TerminalWriter::draw_if_due(TextScreen& screen) {
    // A skipped call loses nothing: the changed cells still differ from drawn_ and go out with a
    // later frame.
    if (!started_ || Clock::now() - last_frame_ >= frame_interval) draw(screen, false);
}

void TerminalWriter::close(TextScreen& screen) {
    if (closed_) return;
    forget();
    draw(screen, false);
    std::string bytes = closing();
    write_all(fd_, bytes.data(), bytes.size());
    closed_ = true;
}

}  // namespace platform
