/*
 * Checks the menu's printed text for the box alone, for one cycle per choice and for a whole
 * session. Where a cycle runs, the expected text is built from box(), the prompt and what the
 * chosen dialogue prints. The box shows the current bp, so the moment when box() is called
 * matters.
 */
#include "bptrain/bp_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "bptrain/bp_test_support.h"

namespace {

class Menu : public TrainerFolder {};

// Returns the box as it prints for the present state of bp, so the tests of whole cycles need not
// spell it out.
std::string box() {
    testing::internal::CaptureStdout();
    bp_print_status_box();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

TEST_F(Menu, FirstBoxShowsEverythingAtZero) {
    // Zero padding, such as 000 from %03d and 00000000 from %08d, keeps the right border in line.
    EXPECT_EQ(box(),
              "   |---------------------------------|-------------------------------------|\n"
              "   |          FUNCTIONS              |               STATUS                |\n"
              "   |---------------------------------|-------------------------------------|\n"
              "   | A) DEFINE INPUT/OUTPUT/HIDDEN   | IN=000    |-------------------|     |\n"
              "   | B) LEARNING                     | OUT=000   |  TARGET=0.000000  |     |\n"
              "   | C) EXECUTION                    | H1=000    |  ERROR= 0.000000  |     |\n"
              "   | D) SAVE WEIGHT ON FILE          | H2=000    |-------------------|     |\n"
              "   | E) AUTOMATIC WEIGHT SAVE ON FILE| EPSILON=0.000000                    |\n"
              "   | F) LOAD WEIGHT FROM FILE        | STEP=00000000                       |\n"
              "   | G) EDITOR                       | EXAMPLES=0000                       |\n"
              "   | H) QUIT FROM PROGRAM            | EXAMPLES FILE:                      |\n"
              "   |                                 | AUTOMATIC SAVE=0 EVERY 000000 EPOCH |\n"
              "   |                                 | SAVE FILE:                          |\n"
              "   |---------------------------------|-------------------------------------|\n");
}

TEST_F(Menu, FileNamesStandRightAlignedInTwelvePlaces) {
    // The 7 characters of two.lrn get 5 blanks in front. The 17 of a_longer_name.wts exceed the
    // width, so the name is printed uncut and the border moves 5 places to the right.
    std::snprintf(bp.examples_file_name, sizeof bp.examples_file_name, "two.lrn");
    std::snprintf(bp.save_file_name, sizeof bp.save_file_name, "a_longer_name.wts");
    const std::string b = box();
    EXPECT_NE(b.find("   | H) QUIT FROM PROGRAM            | EXAMPLES FILE:      two.lrn         |\n"),
              std::string::npos);
    EXPECT_NE(b.find("   |                                 | SAVE FILE: a_longer_name.wts             |\n"),
              std::string::npos);
}

TEST_F(Menu, OnlyLowerCaseLettersSelect) {
    // goes_on is the value the cycle returns, and after_choice is the text printed after the
    // "chose:" prompt.
    struct Case { const char* typed; bool goes_on; std::string after_choice; };
    const Case cases[] = {
        {"A", true, ""},
        {"x", true, ""},
        {"B", true, ""},
        {"h", false, ""},
        {"hello", false, ""},
        {"exit", true, "   DO YOU WANT AUTOMATIC WEIGHT SAVE?[Y/N]:   AUTOMATIC SAVE DISACTIVED\n"},
        {"b", true, "   YOU MUST DEFINE IN/OUT/HIDDEN\n"},
        {"c", true, "ERROR OPENING FILE NET.IN\n"},
        {"d", true, "   OUTPUT FILENAME:"},
        {"f", true, "   INPUT FILENAME:   ERROR OPENING FILE\n"},
        // Without a terminal the edit command starts nothing.
        {"g", true, "   FILENAME:"},
        // Sizes refuse words, 0 and 41 silently.
        {"a", true,
         "   INPUTS NUMBER:   INPUTS NUMBER:   INPUTS NUMBER:   INPUTS NUMBER:   INPUTS NUMBER:   INPUTS NUMBER:"
         "   OUTPUT NUMBER:   HIDDEN1 NEURONS NUMBER:   HIDDEN2 NEURONS NUMBER:"},
    };
    for (const Case& c : cases) {
        SetUp();
        // One line of answers serves all choices, and a dialogue starts reading at "no". Choices
        // d, f and g take it as a file name, and e as a refusal. Choice a turns down no, w.wts,
        // missing.wts, notes.txt and 41 before it accepts 40, hence six prompts for the inputs.
        const std::string answers = std::string(c.typed) + " no w.wts missing.wts notes.txt 41 40 1 2 3";
        bool goes_on = false;
        // Taken before the cycle, because choice a changes the sizes that the box shows.
        const std::string first = box();
        const std::string out = dialog(answers, [&goes_on] { goes_on = bp_menu_cycle(); });
        EXPECT_EQ(goes_on, c.goes_on) << c.typed;
        EXPECT_EQ(out, first + "   chose:" + c.after_choice) << c.typed;
        if (c.typed[0] == 'a') {
            // The four sizes packed into one number: 40 * 1000 + 1 * 100 + 2 * 10 + 3 = 40123.
            EXPECT_EQ(bp.nx * 1000 + bp.ny * 100 + bp.nh1 * 10 + bp.nh2, 40123);
        }
        TearDown();
    }
}

TEST_F(Menu, SessionEndsWithStatusZeroOnH) {
    // Starts at -1 so that the 0 checked below must come from the session.
    int status = -1;
    const std::string out = dialog("A\nhome\n", [&status] { status = bptrain_session(); });
    EXPECT_EQ(status, 0);
    // A selects nothing and home counts as h, so there are two cycles with the same box.
    EXPECT_EQ(out, box() + "   chose:" + box() + "   chose:");
}

}  // namespace
