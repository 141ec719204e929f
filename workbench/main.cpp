/*
 * Runs the menu dialogue inside the platform's program runner and returns its result.
 */
#include "platform/program.h"
#include "workbench/menu.h"

int main() { return platform::run_program(korvale_session); }
