// The bubble fuzzy menu (main menu c): fuzzy input and output switched on or
// off, the class columns of inputs and outputs chosen and their classes
// entered, shown, stored to and loaded from a fuzzy class table file.
#pragma once

#include <cstdio>

void bubble_fuzzy_menu();
void store_fuzzy_parameters();
void load_fuzzy_parameters();

// The fuzzy class table file, 426 values one a line: the switches, the class
// counts and the limits of class columns 0..9, output side first.
void write_fuzzy_table(std::FILE* f);
// Reads the same values in the same order as words. Reading stops at the first
// value that cannot be read, the rest keeping what they held; values no dialog
// could give are brought into range (switches to 0/1, columns to 0..99, class
// counts to 0..10, limits to 0..1). Then the normalisation flag of a side whose
// fuzzy flag is on goes off.
void read_fuzzy_table(std::FILE* f);
