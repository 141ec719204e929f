// The frame every program's main runs its dialogue in, so that all six end alike.
#pragma once

#include <functional>

namespace platform {

// The exit status of a session whose standard output could not be written.
constexpr int unwritable_output_status = 2;

// Runs `session` and returns its exit status. When input ends in the middle of
// a dialogue the program ends with a line end and status 1. Output is flushed
// on every way out; when any of it could not be written, a status of 0
// becomes unwritable_output_status.
int run_program(const std::function<int()>& session);

}  // namespace platform
