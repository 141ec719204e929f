/*
 * Hands the dialogue to the platform's runner, whose result becomes the exit status.
 */
#include "program.h"
#include "series.h"

int main() { return platform::run_program(talmero_session); }
