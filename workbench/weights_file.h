// Weights files: the four layer sizes, in KORVALE's form the temperature, and
// every used weight, output side first, as text; the save and load dialogs;
// and the automatic save that training does. Written once for any capacity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "entry.h"
#include "network.h"

struct Workbench;

// How a program keeps its weights files. KORVALE's form has a temperature line
// after the four sizes, BPTRAIN's has none; nothing in a file tells them
// apart, so each program reads its own form only.
struct WeightsFileForm {
    bool temperature_line;      // the temperature t after the sizes
    std::size_t name_size;      // buffer of a typed file name
};
inline constexpr WeightsFileForm korvale_weights_form{true, answer_size};

// Writes the weights file's text to f. False when a write failed.
// Whether the temperature and every used weight are finite: a net that
// training turned into NaN or infinity is written nowhere, since no reader
// (the weights file's, the C compiler) would take it back.
template <int N> bool weights_finite(const NetState<N>& net);

template <int N> bool write_weights(std::FILE* f, const NetState<N>& net, const WeightsFileForm& form);

// What reading a weights file gave.
struct WeightsRead {
    bool sizes_match;           // the file's sizes are the net's: t and weights were read
    long nx, ny, nh1, nh2;      // the file's sizes; an unreadable size reads as 0
};

// Reads a weights file from f into net when its sizes agree with the net's; a
// temperature other than 1.0 switches the dynamic temperature on.
template <int N> WeightsRead read_weights(std::FILE* f, NetState<N>& net, const WeightsFileForm& form);

// The save dialog: flag 0 asks the file name ("   OUTPUT FILENAME:"),
// otherwise `name` is used. A file that cannot be created or written whole
// gives "   ERROR FILE CREATION".
template <int N>
void save_weights(const NetState<N>& net, const WeightsFileForm& form, int16_t flag, const char* name);

// The load dialog: asks a file name and loads it into a net of the same
// sizes. False when the sizes differ: the file's sizes have been reported
// and nothing changed.
template <int N> bool load_weights(NetState<N>& net, const WeightsFileForm& form);

// KORVALE's menus l and n; its size report ends with a key pause.
void save_weights(Workbench& w, int16_t flag, const char* name);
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

// One epoch's turn of the automatic save: counts it in `counter` while the
// save is on and, when the count reaches autosave_every, prints
// "   SAVE LEARNED", calls `save` with save_file_name and restarts the count.
void automatic_save_tick(const AutosaveSettings& s, int16_t& counter, const std::function<void(const char*)>& save);
void automatic_save_tick(Workbench& w, int16_t& counter);
