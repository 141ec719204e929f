// For unit tests: the program state back at its start, a scripted console,
// standard output captured, and a scratch folder for files. A table of cases
// may call TearDown() and SetUp() between its cases.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "random.h"
#include "scripted_console.h"
#include "workbench.h"

class ScriptedTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_workbench();
        platform::random_restart();
        dir_ = std::filesystem::temp_directory_path() /
               ("korvale-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        stop_capture();
        console_.reset();
        std::filesystem::remove_all(dir_);
    }

    // The words the user types, and the start of output capture.
    void type(const std::string& text) {
        console_.reset();  // the console it replaced comes back first
        console_ = std::make_unique<platform::ScriptedConsole>(text);
        ::testing::internal::CaptureStdout();
        capturing_ = true;
    }
    // Everything printed since type().
    std::string output() {
        stop_capture();
        return captured_;
    }

    // A file in the scratch folder.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void write_file(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string read_file(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    void stop_capture() {
        if (!capturing_) return;
        std::fflush(stdout);
        captured_ = ::testing::internal::GetCapturedStdout();
        capturing_ = false;
    }

    std::filesystem::path dir_;
    std::unique_ptr<platform::ScriptedConsole> console_;
    bool capturing_ = false;
    std::string captured_;
};
