/*
 * Runs the series dialogue and exits with the status run_program returns.
 */
#include "platform/program.h"
#include "series/series.h"

int main() { return platform::run_program(talmero_session); }
