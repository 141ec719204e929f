// Execution of the net through net.in and net.out (menu k): inputs read,
// optionally normalised or taken from class strengths; outputs written,
// optionally de-normalised or written as class strengths; then both files
// shown in the table editors.
#pragma once

#include <cstdint>
#include <cstdio>

// The normalisation of one raw value with the workbench's offset, normak and
// square: ((v + offset) / normak), squared when square is 1; and its inverse.
// A normak of 0 (a data range of one point) divides by 1 instead of 0.
float normalized(float v);
float denormalized(float v);

// 1 when net.in was opened (whatever it held), 0 when it cannot be opened.
int16_t read_net_in();
void write_net_out();
void input_data_normalizer();
void output_data_denormalizer();
// The table editors chosen by the fuzzy flags; nothing while a normalisation flag is on.
void show_net_io();

// Menu k: read, execute, write, show.
void execute_net();
