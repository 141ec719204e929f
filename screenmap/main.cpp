#include "platform/program.h"
#include "screenmap/session.h"

// The process exits with whatever run_program returns for the session.
int main() { return platform::run_program(som_session); }
