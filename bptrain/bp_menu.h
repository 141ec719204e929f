// BPTRAIN's main menu: the FUNCTIONS | STATUS box, the choice, and menu g,
// which opens a file in the text editor.
#pragma once

// The whole dialogue: the menu loop until the choice h; returns 0. Run inside
// platform::run_program, which ends it at end of input.
int bptrain_session();

void bp_print_status_box();

// One menu cycle; false when the user chose h.
bool bp_menu_cycle();

// Menu g: asks a file name and opens it in the text editor.
void bp_edit_file();
