// The in/out table editors shown after an execution: a plain file as a grid
// of 100 values, a class-strength file as 10 variables by 10 classes. The
// output file is only shown; one value of the input file is changed at a
// time, and every change rewrites the input file.
#pragma once

// show_in: show the input file and offer the edit; show_out: show the output file.
void show_value_tables(int show_in, int show_out, const char* in_name = "net.in",
                       const char* out_name = "net.out");
void show_strength_tables(int show_in, int show_out, const char* in_name = "net.in",
                          const char* out_name = "net.out");
