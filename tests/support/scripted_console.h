// For tests: makes the program console read a given text, as if piped in,
// for as long as the object lives.
#pragma once

#include <cstdio>
#include <string>

#include "platform/console.h"

namespace platform {

class ScriptedConsole {
public:
    explicit ScriptedConsole(const std::string& text);
    ~ScriptedConsole();
    ScriptedConsole(const ScriptedConsole&) = delete;
    ScriptedConsole& operator=(const ScriptedConsole&) = delete;

    Console& console() { return con_; }

private:
    static int prepare(std::FILE* f, const std::string& text);

    std::FILE* file_;   // holds the text
    Console con_;       // reads it
    Console* previous_; // the console to put back
};

}  // namespace platform
