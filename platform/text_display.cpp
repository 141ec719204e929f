/*
 * Collects console output in a TextScreen and, on a terminal, draws it on standard output through
 * one writer shared by the whole process. The console calls pass through use(), whose first call
 * puts the screen in use; from then until finish(), stdout_print() on a terminal lands in the
 * model too. tick() and before_read() draw a frame and then refresh the bytes a signal handler
 * would send. finish() closes the writer once, after which nothing more is drawn.
 */
#include "text_display.h"

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include "console.h"
#include "terminal_writer.h"

namespace platform {

// ---------------------------------------------------------------------------
// The terminal behind the display, and putting it back on every way out.
// ---------------------------------------------------------------------------

namespace {

TerminalWriter writer(STDOUT_FILENO);
std::unique_ptr<TextDisplay> current;

// What a signal handler writes: kept ready, since it may not build strings.
char closing_bytes[64];
// Zero tells the signal handler there is nothing to send, as before the first frame and after
// finish().
volatile sig_atomic_t closing_length = 0;
int rows_ready = -1;  // the terminal height closing_bytes are for

void keep_closing_ready() {
    if (writer.rows_drawn() == rows_ready) return;
    rows_ready = writer.rows_drawn();
    std::string c = writer.closing();
    if (c.size() >= sizeof closing_bytes) return;
    // Zero while the bytes change, so a signal that arrives during the copy sends nothing rather
    // than a half-replaced sequence.
    closing_length = 0;
    std::memcpy(closing_bytes, c.data(), c.size());
    closing_length = static_cast<sig_atomic_t>(c.size());
}

void on_fatal_signal(int sig) {
    if (closing_length > 0 && ::write(STDOUT_FILENO, closing_bytes, closing_length) < 0) {
    }
    restore_terminal();
    // With the default action back, raising the signal again ends the process by that signal, so
    // its parent sees the true cause.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void finish_at_exit() {
    if (current) current->finish();
}

void guard_terminal_once() {
    static bool done = false;
    if (done) return;
    done = true;
    std::atexit(finish_at_exit);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, on_fatal_signal);
}

}  // namespace

// ---------------------------------------------------------------------------

TextDisplay::TextDisplay(bool terminal) : terminal_(terminal) {}

// The writer works on the descriptor, past stdio's buffer, hence the flush before the first frame.
// Without a terminal only the flag changes.
void TextDisplay::use() {
    if (in_use_ || finished_) return;
    in_use_ = true;
    if (terminal_) {
        std::fflush(stdout);  // what was printed before comes first
        guard_terminal_once();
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
    screen_.vprint(fmt, ap);
    va_end(ap);
    tick();
}

// Leaves out use() on purpose of order: printed text alone does not put the screen in use, so it
// stays plain until a console call comes.
void TextDisplay::stdout_print(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    if (terminal_ && in_use_ && !finished_) {
        screen_.vprint(fmt, ap);
        tick();
    } else {
        std::vfprintf(stdout, fmt, ap);
    }
    va_end(ap);
}

void TextDisplay::tick() {
    if (!terminal_ || !in_use_ || finished_) return;
    writer.draw_if_due(screen_);
    keep_closing_ready();
}

void TextDisplay::before_read() {
    if (!terminal_ || !in_use_ || finished_) return;
    writer.draw(screen_, true);
    keep_closing_ready();
}

void TextDisplay::finish() {
    if (finished_) return;
    finished_ = true;
    if (!terminal_ || !in_use_) return;
    writer.close(screen_);
    closing_length = 0;
}

TextDisplay& text_display() {
    if (!current) current = std::make_unique<TextDisplay>(output_is_terminal());
    return *current;
}

void reset_text_display(bool terminal) {
    writer = TerminalWriter(STDOUT_FILENO);
    closing_length = 0;
    // Forgets the height, so the next frame prepares the closing bytes afresh for the new writer.
    rows_ready = -1;
    current = std::make_unique<TextDisplay>(terminal);
}

}  // namespace platform
