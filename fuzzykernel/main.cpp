/*
 * Runs the menu session under the platform's program runner and returns its status.
 */
#include "fuzzykernel/menu.h"
#include "platform/program.h"

int main() { return platform::run_program(moltrave_session); }
