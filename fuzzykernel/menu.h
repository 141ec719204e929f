// MOLTRAVE's main menu and its two small actions.
#pragma once

// The menu loop until the exit is confirmed; returns the exit status, 0.
int moltrave_session();

// Choice 7: pages moltrave.hlp from the current folder.
void show_kernel_help();

// Choice 9: asks for a file name and opens it in the text editor.
void edit_file();
