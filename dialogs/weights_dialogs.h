// The weights dialogs every trainer shares: save, load, and the automatic
// save that training does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "netcore/network.h"
#include "netcore/weights_file.h"

// The save dialog: flag 0 asks the file name ("   OUTPUT FILENAME:"),
// otherwise `name` is used. A file that cannot be created or written whole
// gives "   ERROR FILE CREATION".
template <int N>
void save_weights(const NetState<N>& net, const WeightsFileForm& form, int16_t flag, const char* name);

// The load dialog: asks a file name and loads it into a net of the same
// sizes. False when the sizes differ: the file's sizes have been reported
// and nothing changed.
template <int N> bool load_weights(NetState<N>& net, const WeightsFileForm& form);

// The three settings of the automatic save, wherever a program keeps them.
struct AutosaveSettings {
    int16_t& autosave_on;       // automatic save on
    int16_t& autosave_every;    // epochs between automatic saves
    char* save_file_name;       // file every automatic save rewrites
    std::size_t name_size;      // its buffer
};

// The automatic-save dialog: switches the save and asks its period and file.
void automatic_save_dialog(const AutosaveSettings& s);

// One epoch's turn of the automatic save: counts it in `counter` while the
// save is on and, when the count reaches autosave_every, prints
// "   SAVE LEARNED", calls `save` with save_file_name and restarts the count.
void automatic_save_tick(const AutosaveSettings& s, int16_t& counter, const std::function<void(const char*)>& save);
