/*
 * Hands the BPTRAIN session to the platform's runner and returns its result.
 */
#include "bptrain/bp_menu.h"
#include "platform/program.h"

int main() { return platform::run_program(bptrain_session); }
