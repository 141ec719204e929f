// The execution's input file, net.in, as every program that executes a net opens it.
#pragma once

#include <cstdio>

// Opens net.in for reading; nullptr after "ERROR OPENING FILE NET.IN" when it cannot.
std::FILE* open_net_in();
