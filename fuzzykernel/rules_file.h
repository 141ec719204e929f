// The rules file: the three counts and all 1000 slots, one "%d" a line.
#pragma once

#include <cstdio>

// Choice 5: asks for the name and writes the rule base.
void store_rules();
// Choice 6: asks for the name and reads a rule base back.
void load_rules();

// Writes the counts and every slot; false when a write fails.
bool write_rules(std::FILE* f);
// Reads the values in file order until one is no integer (or the file ends);
// the values not reached keep their contents. The counts are then clamped
// into the tables' ranges, a value beyond 16 bits counting as the nearest
// 16-bit one.
void read_rules(std::FILE* f);
