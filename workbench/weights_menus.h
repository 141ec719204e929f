// KORVALE's weights menus l, m and n on its net and settings, and the
// automatic save of its training runs.
#pragma once

#include <cstdint>

#include "dialogs/entry.h"
#include "dialogs/weights_dialogs.h"
#include "netcore/weights_file.h"
#include "workbench/workbench.h"

// KORVALE's weights files have a temperature line.
inline constexpr WeightsFileForm korvale_weights_form{true, answer_size};

// Menu l (flag 0: the name is asked) and the automatic save (flag 1, `name`).
void wb_save_weights(Workbench& w, int16_t flag, const char* name);
// Menu n; a size report ends with a key pause.
void wb_load_weights(Workbench& w);
// Menu m.
void wb_autosave_dialog(Workbench& w);
// The automatic save's turn after an epoch or a generation.
void wb_autosave_tick(Workbench& w, int16_t& counter);
