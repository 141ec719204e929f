/*
 * Checks the status box by capturing standard output, and the menu dispatch by feeding one
 * scripted line to a cycle. The tests write straight into the global wb, so it is reset before and
 * after each of them to keep values from leaking into the next.
 */
#include "workbench/menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scripted_console.h"
#include "workbench/workbench.h"

namespace {

// std::getline drops the line ends, so the sizes compared with 76 count only the characters of the
// row.
std::vector<std::string> box_lines() {
    testing::internal::CaptureStdout();
    print_status_box();
    std::istringstream out(testing::internal::GetCapturedStdout());
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    return lines;
}

class StatusBox : public testing::Test {
protected:
    void SetUp() override { reset_workbench(); }
    void TearDown() override { reset_workbench(); }
};

TEST_F(StatusBox, EveryLineIs76CharactersAtTheDefaults) {
    auto lines = box_lines();
    ASSERT_EQ(lines.size(), 23u);
    for (const auto& line : lines) EXPECT_EQ(line.size(), 76u) << line;
}

TEST_F(StatusBox, FileNamesAreCutOrPaddedToTheirFields) {
    std::strcpy(wb.examples_file_name, "abcdefghijklmnopqrstuvwxyz0123");
    std::strcpy(wb.valid_set_file_name, "valid.lrn");
    std::strcpy(wb.save_file_name, "saved_weights_of_the_long_training_run");
    auto lines = box_lines();
    for (const auto& line : lines) EXPECT_EQ(line.size(), 76u) << line;
    EXPECT_EQ(lines[16], "   | m) AUTOMATIC WEIGHTS SAVE       | EXAMPLES FILE:abcdefghijklmnopqrstuv|");
    EXPECT_EQ(lines[17], "   | n) LOAD WEIGHTS FROM FILE       | VALID_SET FILE:valid.lrn            |");
    EXPECT_EQ(lines[21], "   | r) QUIT FROM KORVALE            | SAVE FILE:saved_weights_of_the_long_|");
}

// 12.500000 needs 9 characters where the default needs 8, so that row grows by one. The sign
// counts towards the width of 8, so -1 prints as -0000001 and its row keeps its length.
TEST_F(StatusBox, AWiderValueWidensItsLine) {
    wb.epoch_error = 12.5f;
    wb.epochs_per_step = -1;
    auto lines = box_lines();
    EXPECT_EQ(lines[7], "   | c) BUBBLE FUZZY IN/OUT          | H1=000    |  ERROR= 12.500000  |     |");
    EXPECT_EQ(lines[14], "   | k) EXECUTE (TEST)               | STEP=-0000001                       |");
}

// The a of "abc" opens the size dialog, and 2 1 3 4 become inputs, outputs, hidden1 and hidden2.
TEST(Menu, OnlyTheFirstCharacterChoosesAndOnlyOnce) {
    reset_workbench();
    platform::ScriptedConsole in("abc 2 1 3 4\n");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(main_menu_cycle());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(wb.nx, 2);
    EXPECT_EQ(wb.nh2, 4);
    reset_workbench();
}

}  // namespace
