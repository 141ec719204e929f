// The profile file: a number stream cut from its start into patterns of
// pattern_size values, and the two ways of scaling a pattern.
#pragma once

#include <cstdio>

// Reads the next pattern into som.pattern. It counts (true) only when the end
// of the file was not met while its values were read, so the last pattern is
// lost without a blank or a line end after it. A word that is not a number
// ends the reading as the end of the file does.
bool som_read_pattern(std::FILE* f);

// Smallest and largest value of each component over the file's patterns, read
// from where the file stands (its start).
void som_scan_ranges(std::FILE* f);

// Each component to (v - smallest) / (largest - smallest) of the pattern; all 0
// when the pattern is flat.
void som_stretch_pattern();

// Each component k to (v - range_min[k]) / range_max[k]; 0 where range_max[k] is 0.
void som_normalize_pattern();

// The scaling the run chose.
void som_scale_pattern();
