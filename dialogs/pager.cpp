/*
 * Shows a text file page by page and moves through it by file offsets. Each turn of the loop notes
 * where its page starts, prints it and lets the answer choose the next position. The dialog only
 * adds the question for the name.
 */
#include "dialogs/pager.h"

#include <cstdio>

#include "dialogs/entry.h"
#include "platform/console.h"
#include "platform/file_prompt.h"
#include "platform/textfile.h"

namespace {

constexpr int page_lines = 20;
constexpr int line_buffer_size = 100;
const char* const rule =
    "--------------------------------------------------------------------------------\n";

}  // namespace

void page_text_file(const char* name) {
    auto& con = platform::console();
    std::FILE* f = platform::open_for_reading(name);
    if (!f) {
        con.print("   ERROR OPENING FILE\n");
        return;
    }
    platform::FileCloser closer(f);
    char line[line_buffer_size];
    long current_start = 0;
    long previous_start = 0;
    for (;;) {
        // Toggling swaps two pages: with starts 0 and 900, T on the second seeks to 0, and these
        // lines then hold 900 as previous, so another T returns there.
        previous_start = current_start;
        current_start = std::ftell(f);
        con.print("%s", rule);
        for (int16_t count = 0; count != page_lines; ++count)
            if (platform::text_gets(line, sizeof line, f)) con.print("    %s", line);
        con.print("%s", rule);
        con.print("                 Next         Toggle        Home          Quit \n");
        read_word(line, sizeof line);
        switch (line[0]) {
        case 'Q': case 'q':
            return;
        case 'H': case 'h':
            std::fseek(f, 0, SEEK_SET);
            break;
        case 'T': case 't':
            std::fseek(f, previous_start, SEEK_SET);
            break;
        default:
            // Home and Toggle can still leave the last page, since fseek clears the end-of-file
            // mark.
            if (std::feof(f)) return;
        }
    }
}

void more_file_dialog(std::size_t name_buffer) {
    char name[answer_size];
    if (name_buffer > sizeof name) name_buffer = sizeof name;
    platform::ask_word("   FILENAME:", name, name_buffer);
    page_text_file(name);
}
