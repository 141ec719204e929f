// KORVALE's main menu: the title, the FUNCTIONS | STATUS box and the dispatch.
#pragma once

// The whole dialogue: title, key pause, menu loop until a confirmed quit;
// returns 0. Run inside platform::run_program, which ends it at end of input.
int korvale_session();

void print_title();
void print_status_box();
void show_help();
void data_preprocessing_menu();

// Runs one menu cycle; false when the user confirmed the quit.
bool main_menu_cycle();
