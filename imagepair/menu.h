// PELMARO's main menu: the box, one word, the action of its first letter.
#pragma once

// The menu box and the "comando:" prompt.
void print_menu();

// "PREMERE RETURN PER CONTINUARE", then one key, not shown.
void return_pause();

// Menus h and i: a file opened in the text editor (menu i only an existing one).
void ipm_edit_image_file();
void ipm_edit_weights_file();

// The whole dialogue; returns the exit status.
int pelmaro_session();
