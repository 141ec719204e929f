// Unit-test fixture shared by every program's tests: each test runs in a fresh
// empty folder, from the program-start state, with typed input fed to the
// console and standard output captured. A program's tests derive from it and
// put their program's state back in reset_program(). A table of cases may call
// TearDown() and SetUp() between its cases.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>  // mkdtemp

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/random.h"
#include "tests/support/scripted_console.h"

namespace platform {

// A text as a DOS text file holds it: every '\n' as CR LF.
inline std::string dos(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c == '\n') r += '\r';
        r += c;
    }
    return r;
}

class ScratchFolderBase : public ::testing::Test {
public:
    void SetUp() override {
        reset_program();
        random_restart();
        old_ = std::filesystem::current_path();
        char pattern[] = "/tmp/program_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        stop_capture();
        console_.reset();
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }

    static void write_file(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string read_file(const std::string& name) {
        std::ifstream f(name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    static bool exists(const std::string& name) { return std::filesystem::exists(name); }
    // The whitespace-separated words of a text, as the programs' readers take them.
    static std::vector<std::string> words(const std::string& text) {
        std::istringstream in(text);
        std::vector<std::string> w;
        for (std::string s; in >> s;) w.push_back(s);
        return w;
    }
    // The full name of a file in the scratch folder.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // The words the user types, for the rest of the test, and the start of output capture.
    void type(const std::string& text) {
        console_.reset();  // the console it replaced comes back first
        console_ = std::make_unique<ScriptedConsole>(text);
        ::testing::internal::CaptureStdout();
        capturing_ = true;
    }
    // Everything printed since type().
    std::string output() {
        stop_capture();
        return captured_;
    }

    // Runs `action` with `input` as the typed words; returns what it printed.
    // Input that runs out ends the action as at the program's end of input.
    static std::string dialog(const std::string& input, const std::function<void()>& action) {
        ScriptedConsole scripted(input);
        ::testing::internal::CaptureStdout();
        try {
            action();
        } catch (const EndOfInput&) {
            std::printf("<end of input>");
        }
        std::fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }

protected:
    // Puts the program's global state back as at its start.
    virtual void reset_program() {}

private:
    void stop_capture() {
        if (!capturing_) return;
        std::fflush(stdout);
        captured_ = ::testing::internal::GetCapturedStdout();
        capturing_ = false;
    }

    std::filesystem::path old_;
    std::filesystem::path dir_;
    std::unique_ptr<ScriptedConsole> console_;
    bool capturing_ = false;
    std::string captured_;
};

}  // namespace platform
