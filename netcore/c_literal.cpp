/*
 * Escapes text one character at a time, so with `format` set 5% becomes 5%%, and writes line lists
 * in order.
 */
#include "netcore/c_literal.h"

#include "platform/textfile.h"

std::string c_literal_text(const char* text, bool format) {
    std::string s;
    for (const char* c = text; *c; ++c) {
        if (*c == '"' || *c == '\\') s += '\\';
        if (*c == '%' && format) s += '%';
        s += *c;
    }
    return s;
}

void write_lines(std::FILE* out, const char* const* lines) {
    for (; *lines; ++lines) platform::text_printf(out, *lines, 0);
}
