/*
 * Hands the KORVALE menu session to the platform's runner, whose result becomes the exit status.
 */
#include "menu.h"
#include "program.h"

int main() { return platform::run_program(korvale_session); }
