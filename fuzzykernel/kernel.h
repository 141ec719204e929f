// The kernel test: the rule base fired once on fuzzy.in into fuzzy.out, and
// the class-strength table editor that follows it.
#pragma once

#include <cstdio>

// Choice 3, first half: reads fuzzy.in, fires the rules, writes fuzzy.out.
void kernel_test();

// Choice 3, second half: fuzzy.out and fuzzy.in as tables, fuzzy.in edited.
void show_fuzzy_tables();

// The three steps on open streams, the tables cleared beforehand.
void read_input_strengths(std::FILE* f);
void fire_rules();
void write_output_strengths(std::FILE* f);
