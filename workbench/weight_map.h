// Menu o: a text picture of the three weight matrices, '#' where a weight
// stands in the chosen relation ('<', '>' or '=') to a threshold.
#pragma once

#include <cstdio>

#include "netcore/network.h"
#include "workbench/workbench.h"

void write_weight_map();

// Writes the map of `net` to f; false on a write error.
bool write_weight_map_file(std::FILE* f, const NetState<max_units>& net, float threshold, char relation);
