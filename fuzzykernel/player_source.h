// The rules player source generator: the rule base written out as K&R C that
// reads NAME.in, fires the rules as the kernel test does and writes NAME.out.
#pragma once

#include <cstddef>
#include <cstdio>

enum class PlayerForm { program, function };

// Room for the base name: ".out" and the end still fit in 100 characters.
constexpr std::size_t player_name_size = 96;

// Choice 4: the three questions, then NAME.c and the empty NAME.in and NAME.out.
void generate_player_source();

// Creates the three files and writes the source; prints the message of a file
// that cannot be created and returns false.
bool write_player_files(const char* name, PlayerForm form);

// The whole of NAME.c for the present rule base.
void write_player_source(std::FILE* out, const char* name, PlayerForm form);
