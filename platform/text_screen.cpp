/*
 * Keeps the cursor and colour, and turns text into cells. Formatted text is built in full by
 * vprint() and passed to write(), which acts on CR, LF and BEL and gives other bytes to
 * put_glyph(). The cursor must stay within 80x25, since put_glyph() indexes the cells with it
 * unchecked.
 */
#include "platform/text_screen.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace platform {

TextScreen::TextScreen() = default;

void TextScreen::move_to(int column, int row) {
    if (column < 1 || column > columns || row < 1 || row > rows) return;
    column_ = column;
    row_ = row;
}

void TextScreen::set_colour(int colour) { colour_ = static_cast<unsigned char>(colour & 15); }

void TextScreen::text_mode() { colour_ = normal_colour; }

void TextScreen::write(const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        switch (b) {
        case '\r':
            column_ = 1;
            break;
        case '\n':
            column_ = 1;
            if (++row_ > rows) row_ = 1;
            break;
        case '\a':
            ++bells_;
            break;
        default:
            put_glyph(b);
        }
    }
}

void TextScreen::print(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vprint(fmt, ap);
    va_end(ap);
}

void TextScreen::vprint(const char* fmt, va_list ap) {
    char small[256];
    va_list again;
    // The first vsnprintf() uses up ap, so a second pass needs its own copy.
    va_copy(again, ap);
    int n = std::vsnprintf(small, sizeof small, fmt, ap);
    // n leaves out the terminating null: 255 characters fit, 256 take the second pass.
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) {
        write(small, static_cast<std::size_t>(n));
    } else if (n > 0) {
        std::string big(static_cast<std::size_t>(n) + 1, '\0');
        std::vsnprintf(big.data(), big.size(), fmt, again);
        write(big.data(), static_cast<std::size_t>(n));
    }
    va_end(again);
}

int TextScreen::take_bells() {
    int n = bells_;
    bells_ = 0;
    return n;
}

}  // namespace platform
