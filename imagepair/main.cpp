/*
 * Runs the whole menu dialogue under platform::run_program and returns its result as exit status.
 */
#include "menu.h"
#include "program.h"

int main() { return platform::run_program(pelmaro_session); }
