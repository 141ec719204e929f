/*
 * Runs BPTRAIN's session through the platform's runner, whose result becomes the exit status.
 */
#include "bp_menu.h"
#include "program.h"

int main() { return platform::run_program(bptrain_session); }
