/*
 * Runs pelmaro_session as the program and returns run_program's result.
 */
#include "imagepair/menu.h"
#include "platform/program.h"

int main() { return platform::run_program(pelmaro_session); }
