// Weights files: the four layer sizes, the temperature and every used weight,
// output side first, as text; and the automatic save that training does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "network.h"

struct Workbench;

// Writes the weights file's text to f. False when a write failed.
bool write_weights(std::FILE* f, const NetState<100>& net);

// What reading a weights file gave.
struct WeightsRead {
    bool sizes_match;           // the file's sizes are the net's: t and weights were read
    long nx, ny, nh1, nh2;      // the file's sizes; an unreadable size reads as 0
};

// Reads a weights file from f into net when its sizes agree with the net's.
WeightsRead read_weights(std::FILE* f, NetState<100>& net);

// Flag 0 asks the file name ("   OUTPUT FILENAME:"); otherwise `name` is used.
void save_weights(Workbench& w, int16_t flag, const char* name);

// Menu n: asks a file name and loads it into a net of the same sizes.
void load_weights(Workbench& w);

// The three settings of the automatic save, wherever a program keeps them.
struct AutosaveSettings {
    int16_t& autosave_on;       // automatic save on
    int16_t& autosave_every;    // epochs between automatic saves
    char* save_file_name;       // file every automatic save rewrites
    std::size_t name_size;      // its buffer
};

// Menu m: switches the automatic save and asks its period and file.
void automatic_save_dialog(const AutosaveSettings& s);
void automatic_save_dialog(Workbench& w);

// One epoch's turn of the automatic save: counts it in `counter` and, when
// the count reaches autosave_every, saves to save_file_name and restarts it.
void automatic_save_tick(Workbench& w, int16_t& counter);
