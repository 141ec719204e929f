// Menus f and d: the hill-crossing aid (thermoshock or dynamic temperature)
// and the two accelerators (adaptive learning constant, momentum).
#pragma once

struct Workbench;

void hill_crossing_dialog(Workbench& w);
void accelerator_dialog(Workbench& w);
