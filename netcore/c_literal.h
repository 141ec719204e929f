// C source text that the generators emit: names inside string literals, and
// lines written as they stand.
#pragma once

#include <cstdio>
#include <string>

// `text` as it must stand between the double quotes of a C string literal;
// with `format` set, also as printf prints it back ('%' doubled).
std::string c_literal_text(const char* text, bool format = false);

// Writes the lines of a null-ended list. Each is a printf format, so "%%"
// writes one "%" and the C escapes stand for themselves in the emitted text.
void write_lines(std::FILE* out, const char* const* lines);
