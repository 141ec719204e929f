/*
 * Sends one dialogue of two questions through run_program, with enough input and with too little,
 * and compares the exit status and the printed text.
 */
#include "platform/program.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "tests/support/scripted_console.h"

namespace {

// Runs `session` through the frame on `input`; returns the status and what it printed.
std::pair<int, std::string> framed(const std::string& input, int (*session)()) {
    platform::ScriptedConsole scripted(input);
    ::testing::internal::CaptureStdout();
    int status = platform::run_program(session);
    return {status, ::testing::internal::GetCapturedStdout()};
}

int ask_twice() {
    char w[10];
    auto& con = platform::console();
    con.print("A:");
    con.word(w, sizeof w);
    con.print("B:");
    con.word(w, sizeof w);
    con.print("done");
    // Differs from 0 and from the frame's own 1 and 2, so it can only come from the session.
    return 7;
}

TEST(ProgramFrame, SessionStatusComesBack) {
    auto [status, out] = framed("x y\n", ask_twice);
    EXPECT_EQ(status, 7);
    EXPECT_EQ(out, "A:B:done");
}

TEST(ProgramFrame, EndOfInputEndsWithALineEndAndStatusOne) {
    // x answers A:, and the second question finds no more input, so "done" is never printed.
    auto [status, out] = framed("x\n", ask_twice);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "A:B:\n");
}

}  // namespace
