// The questions that every program's dialogs ask in the same way: one word
// typed after a prompt, and a file name opened at once.
#pragma once

#include <cstddef>
#include <cstdio>

namespace platform {

// Prints `prompt` and reads one word into buf (cut to its size).
void ask_word(const char* prompt, char* buf, std::size_t size);

enum class FileUse { read, write };

// Asks a file name once, into `name`, and opens it for reading or for
// writing; nullptr after printing `failure` when it cannot be opened.
std::FILE* ask_file(const char* prompt, char* name, std::size_t size, FileUse use, const char* failure);

}  // namespace platform
