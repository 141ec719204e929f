#include "platform/text_display.h"

#include <fcntl.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/console.h"

namespace platform {

namespace {

std::unique_ptr<TextDisplay> current;

void finish_at_exit() {
    if (current) current->finish();
}

// The terminal the user types on, for the console's texts when standard
// output goes elsewhere; -1 when there is none.
int console_terminal() {
    if (output_is_terminal() || isatty(STDIN_FILENO) != 1) return -1;
    return ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

}  // namespace

TextDisplay::TextDisplay(bool terminal, int console_fd) : terminal_(terminal), console_fd_(console_fd) {
    // After a stop or a resize while the program waits for an answer: the
    // whole frame, the cursor where the answer is typed.
    modes_.repaint = [this] {
        writer_.restart();
        draw(true, false);
    };
}

TextDisplay::~TextDisplay() {
    if (console_fd_ >= 0) ::close(console_fd_);
}

void TextDisplay::use() {
    if (in_use_ || finished_) return;
    in_use_ = true;
    if (terminal_) {
        std::fflush(stdout);  // what was printed before comes first
        static bool at_exit = false;
        if (!at_exit) std::atexit(finish_at_exit);
        at_exit = true;
    }
}

void TextDisplay::move_to(int column, int row) {
    use();
    screen_.move_to(column, row);
}

void TextDisplay::set_colour(int colour) {
    use();
    screen_.set_colour(colour);
}

void TextDisplay::text_mode() {
    use();
    screen_.text_mode();
}

void TextDisplay::put_glyph(unsigned char glyph) {
    use();
    screen_.put_glyph(glyph);
}

void TextDisplay::print(const char* fmt, ...) {
    use();
    va_list ap;
    va_start(ap, fmt);
    std::string text = formatted(fmt, ap);
    va_end(ap);
    if (!terminal_ && console_fd_ >= 0) {
        // On the line the user types on, from the cursor's column, as the
        // screen's row would show it.
        std::string line = "\r";
        line.append(static_cast<std::size_t>(screen_.column() - 1), ' ');
        line += text;
        write_all(console_fd_, line.data(), line.size());
    }
    screen_.write(text.data(), text.size());
    tick();
}

void TextDisplay::stdout_print(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    if (drawing()) {
        screen_.vprint(fmt, ap);
        tick();
    } else {
        std::vfprintf(stdout, fmt, ap);
    }
    va_end(ap);
}

void TextDisplay::draw(bool show_cursor, bool when_due) {
    if (terminal_repaints() != repaints_seen_) {
        repaints_seen_ = terminal_repaints();
        writer_.restart();  // back from a stop, or at a new size
    }
    if (when_due)
        writer_.draw_if_due(screen_);
    else
        writer_.draw(screen_, show_cursor);
    after_frame();
}

void TextDisplay::after_frame() {
    if (!writer_.started()) return;
    if (writer_.rows_drawn() != rows_ready_) {
        rows_ready_ = writer_.rows_drawn();
        modes_.set_bytes(writer_.closing(), TerminalWriter::drawing_modes);
        modes_.engage();
    }
    if (writer_.rows_drawn() < fewest_rows_) fewest_rows_ = writer_.rows_drawn();
    if (writer_.columns_drawn() < fewest_columns_) fewest_columns_ = writer_.columns_drawn();
}

void TextDisplay::tick() {
    if (drawing()) draw(false, true);
}

void TextDisplay::before_read() {
    if (drawing()) draw(true, false);
}

void TextDisplay::finish() {
    if (finished_) return;
    finished_ = true;
    if (!terminal_ || !in_use_) return;
    writer_.close(screen_);
    modes_.release();
    if (fewest_rows_ < TextScreen::rows || fewest_columns_ < TextScreen::columns)
        std::fprintf(stderr, "(the terminal showed rows %d-%d, columns 1-%d of the %dx%d screen)\n",
                     TextScreen::rows - fewest_rows_ + 1, TextScreen::rows, fewest_columns_,
                     TextScreen::columns, TextScreen::rows);
}

TextDisplay& text_display() {
    if (!current) current = std::make_unique<TextDisplay>(output_is_terminal(), console_terminal());
    return *current;
}

void reset_text_display(bool terminal, int console_fd) {
    current = std::make_unique<TextDisplay>(terminal, console_fd);
}

}  // namespace platform
