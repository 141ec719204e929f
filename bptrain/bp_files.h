// BPTRAIN's files: net.in and net.out of the execution, and its own weights
// file form, without the temperature line.
#pragma once

#include <cstdint>

// Reads nx inputs from net.in, stopping at the first value that cannot be
// read (the inputs from there keep their values). 1 when net.in was opened,
// 0 (after "ERROR OPENING FILE NET.IN") when it cannot be.
int16_t bp_read_net_in();

// Writes y[0..ny-1] to net.out, one "%f" line each, nothing more.
void bp_write_net_out();

// Flag 0 (menu d) asks the file name; otherwise `name` is used (the automatic save).
void bp_save_weights(int16_t flag, const char* name);

// Menu f: loads a weights file into a net of the same sizes.
void bp_load_weights();

// Menu c: net.in, the forward pass, net.out; nothing shown after.
void bp_execute();
