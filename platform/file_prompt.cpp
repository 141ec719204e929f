/*
 * Prints a prompt on the program console, reads one word as the answer and, for a file, tries once
 * to open it.
 */
#include "platform/file_prompt.h"

#include "platform/console.h"
#include "platform/textfile.h"

namespace platform {

void ask_word(const char* prompt, char* buf, std::size_t size) {
    // Passed through "%s", so a percent sign in the prompt prints as itself.
    console().print("%s", prompt);
    console().word(buf, size);
}

std::FILE* ask_file(const char* prompt, char* name, std::size_t size, FileUse use, const char* failure) {
    ask_word(prompt, name, size);
    std::FILE* f = use == FileUse::read ? open_for_reading(name) : open_for_writing(name);
    if (!f) console().print("%s", failure);
    return f;
}

}  // namespace platform
