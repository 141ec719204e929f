/*
 * Feeds a text to the program console through a rewound temporary file and, on destruction, puts
 * the previous console back before closing that file.
 */
#include "tests/support/scripted_console.h"

namespace platform {

ScriptedConsole::ScriptedConsole(const std::string& text)
    : file_(std::tmpfile()), con_(prepare(file_, text), false), previous_(set_console(&con_)) {}

ScriptedConsole::~ScriptedConsole() {
    set_console(previous_);
    if (file_) std::fclose(file_);
}

int ScriptedConsole::prepare(std::FILE* f, const std::string& text) {
    if (!f) return -1;
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return fileno(f);
}

}  // namespace platform
