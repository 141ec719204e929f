// KORVALE's main menu: the title, the FUNCTIONS | STATUS box and the dispatch.
#pragma once

// The whole program: title, key pause, menu loop until a confirmed quit.
// Returns the exit status: 0 after the quit, 1 when standard input ends.
int korvale_main();

void print_title();
void print_status_box();
void show_help();
void data_preprocessing_menu();

// Runs one menu cycle; false when the user confirmed the quit.
bool main_menu_cycle();
