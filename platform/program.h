// The frame every program's main runs its dialogue in, so that all six end alike.
#pragma once

#include <functional>

namespace platform {

// Runs `session` and returns its exit status. When input ends in the middle of
// a dialogue the program ends with a line end and status 1. Output is flushed
// on every way out.
int run_program(const std::function<int()>& session);

}  // namespace platform
