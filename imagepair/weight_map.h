// The matrix map file: a text picture of memory_matrix, one line per OUT unit
// and one character per IN unit, either marking the weights that stand in a
// relation to a threshold or showing each weight by a code-page-437 symbol.
#pragma once

#include <cstdint>
#include <cstdio>

// The global map's symbols (code page 437): positive_symbols[w] for w of 0 to
// 10, negative_symbols[-w - 1] for w of -1 to -10; the negative table's last
// symbol, a blank, stands only in the legend.
extern char positive_symbols[12];
extern char negative_symbols[12];

// Stores the 11 symbols and the terminator in table.
void ipm_set_symbols(char (&table)[12], const char* symbols);

// The symbol of one weight; weights beyond 10 look like 10, below -10 like -10.
char weight_symbol(int16_t w);

// The two forms, whole, from their heading to their last line. `relation` is
// '<', '>' or any other character for equality. False when a write failed.
bool write_threshold_map(std::FILE* f, long threshold, char relation);
bool write_global_map(std::FILE* f);

// Menu l: asks for the file and the form, then writes the map.
void ipm_write_weight_map();
