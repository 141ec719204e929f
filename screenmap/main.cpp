/*
 * Runs som_session through platform::run_program, whose result becomes the exit status.
 */
#include "program.h"
#include "session.h"

int main() { return platform::run_program(som_session); }
