// The text pager and the file viewer, shared with MOLTRAVE.
#pragma once

#include <cstddef>

// Shows a text file 20 lines a page with Next, Toggle, Home and Quit.
void page_text_file(const char* name);

// Asks for a file name (read into a buffer of `name_buffer` characters) and pages it.
void more_file_dialog(std::size_t name_buffer = 150);
