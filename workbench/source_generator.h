// The network source generator: writes the current net out as K&R C source
// (NAME.c, its weights header NAME.h and the empty NAME.in and NAME.out) that
// runs the net outside the workbench, as a program or as a function.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

enum class SourceForm { program, function };

// Buffers of the dialogue: the answer word and the net name.
constexpr std::size_t generator_answer_size = 100;
constexpr std::size_t net_name_size = 96;

// Menu p: the three questions, then the four files.
void generate_net_source();

// Opens NAME.c, NAME.h, NAME.in and NAME.out (each emptied), writes the source
// and the header, closes them. Prints the message of a file that cannot be
// created and returns false.
bool write_net_source_files(const char* name, SourceForm form);

// The whole of NAME.c / NAME.h for the workbench's present state.
void write_net_source(std::FILE* out, const char* name, SourceForm form);
void write_net_header(std::FILE* out);

// Class columns an emitted table holds: every column the emitted conversion
// reads, starting at n_extended and moving on per variable unless extend is set.
int class_table_width(int n_extended, int extend, int variables);
