/*
 * Tests the validation dialog and the verdict on nets simple enough to work out by hand. With zero
 * weights the input does not matter, and the validation error is the distance of the target from
 * 0.5. Answers are queued with type before a call, and output gives the text printed since. The
 * dialog tests check both the prompts and the workbench fields they leave behind.
 */
#include "workbench/generalization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "workbench/test_support.h"
#include "workbench/workbench.h"

namespace {

// zero_net sets only the sizes and relies on the fixture having reset the weights, so it belongs
// after SetUp.
class Generalization : public ScratchFolder {
protected:
    // A 1-1-1-1 net of zero weights: every output is 0.5.
    void zero_net() { wb.nx = wb.ny = wb.nh1 = wb.nh2 = 1; }
};

const std::string question = "   DO YOU WANT GENERALIZE_POWER TEST[Y/N]:";

TEST_F(Generalization, AnythingButYSwitchesTheTestOff) {
    // Both flags start at 1, so the zeros below must come from the dialog.
    wb.gpt_on = 1;
    wb.net_grown = 1;
    type("no\n");
    generalization_test_dialog(wb);
    EXPECT_EQ(output(), question);
    EXPECT_EQ(wb.gpt_on, 0);
    EXPECT_EQ(wb.net_grown, 0);
}

TEST_F(Generalization, MissingFileSwitchesTheTestOffAndKeepsTheName) {
    wb.gpt_on = 1;
    wb.net_grown = 1;
    type("y\n" + path("missing") + "\n");
    generalization_test_dialog(wb);
    EXPECT_EQ(output(), question + "   VALIDATION_SET FILENAME:    FILE NOT FOUND\n");
    EXPECT_EQ(wb.gpt_on, 0);
    // Unlike the answer no, a missing file does not touch net_grown.
    EXPECT_EQ(wb.net_grown, 1);
    EXPECT_EQ(std::string(wb.valid_set_file_name), path("missing"));
}

TEST_F(Generalization, DialogLoadsTheSetAndTakesTwoPercentages) {
    wb.nx = 2;
    wb.ny = 1;
    write_file("valid", "0.1 0.2 0.3\n0.4\n");
    // An example has 2 + 1 values, so 3334 is one too many and 3333 is taken. 9 and 101 lie just
    // outside the percentage range and are asked again; 10 and 100 are its accepted ends.
    type("Yes\n" + path("valid") + "\n3334\n3333\n9\n101\n10\n100\n");
    generalization_test_dialog(wb);
    EXPECT_EQ(output(), question +
                            "   VALIDATION_SET FILENAME: "
                            "   EXAMPLES NUMBER?    MAX NUMBER OF EXAMPLES = 3333\n   EXAMPLES NUMBER? "
                            "   ENTRY_POINT_VALUE[10-100](target+10%-100%):    ENTRY_POINT_VALUE[10-100](target+10%-100%): "
                            "   ENTRY_POINT_VALUE[10-100](target+10%-100%): "
                            "   DIFF. TRAINING-VALIDATION(10-100(%)): ");
    EXPECT_EQ(wb.gpt_on, 1);
    EXPECT_EQ(wb.valid_set_number, 3333);
    EXPECT_EQ(wb.gpt_entry_percent, 10);
    EXPECT_EQ(wb.gpt_diff_percent, 100);
    EXPECT_EQ(wb.valid_set[3], 0.4f);
    // The last slot in use: 3333 examples of 3 values end at index 9998.
    EXPECT_EQ(wb.valid_set[9998], 0.4f);  // the last value read fills the rest
}

TEST_F(Generalization, ValidationErrorAgainstTheTrainingError) {
    // 0.5 - 0.4136 is 20.9 % of 0.4136 as floats: truncated to 20.
    const float e209 = 0.4136f;
    // Guards the table: its cases with limits 20 and 19 straddle the verdict only if the float
    // arithmetic truncates to exactly 20.
    ASSERT_EQ(std::trunc(static_cast<float>(0.5 - static_cast<double>(e209)) * 100.0 / e209), 20.0);
    struct Case { float target; int16_t count; double e; int16_t diff; int16_t pass; const char* v; bool warned; };
    const Case cases[] = {
        {1.0f, 0, 0.1, 10, 1, "0.00000000", false},   // no examples: error 0
        {1.0f, 1, 0.25, 100, 1, "0.50000000", false},  // exactly twice: no warning, 100 %
        {1.0f, 1, 0.25, 99, 0, "0.50000000", false},
        {1.0f, 1, 0.2, 100, 0, "0.50000000", true},    // over twice
        {0.6f, 1, 0.3, 10, 1, "0.10000002", false},    // below the training error
        {1.0f, 1, e209, 20, 1, "0.50000000", false},
        {1.0f, 1, e209, 19, 0, "0.50000000", false},
        {0.5f, 1, 0.0, 10, 1, "0.00000000", false},    // 0 against 0 passes
    };
    for (const Case& c : cases) {
        // Called by hand, with TearDown at the end of the loop, to give each case a fresh
        // workbench and fresh output. The framework calls the same pair around the whole test, so
        // both must bear being repeated.
        SetUp();
        zero_net();
        wb.valid_set_number = c.count;
        // Slot 0 is the example's input and stays 0; slot 1 is its target.
        wb.valid_set[1] = c.target;
        wb.gpt_diff_percent = c.diff;
        type("");
        EXPECT_EQ(validation_test(wb, c.e), c.pass) << c.target << " " << c.e << " " << c.diff;
        std::string want = std::string("   VALIDATION_ERROR=") + c.v + "\n";
        if (c.warned) want += "   WARNING:validation_err>2*training_err\n   => check data collection of both files!\n";
        EXPECT_EQ(output(), want) << c.target << " " << c.e;
        TearDown();
    }
}

TEST_F(Generalization, LeavesTheLastValidationExampleInTheNet) {
    zero_net();
    wb.valid_set_number = 2;
    // Two examples of input and target. Both targets equal the net's output, so the error is 0 and
    // only the traces of the second example are of interest.
    const float set[] = {0.3f, 0.5f, 0.9f, 0.5f};
    std::copy(std::begin(set), std::end(set), wb.valid_set);
    type("");
    EXPECT_EQ(validation_test(wb, 0.1), 1);
    EXPECT_EQ(wb.x[0], 0.9f);
    EXPECT_EQ(wb.target_vector[0], 0.5f);
    EXPECT_EQ(wb.y[0], 0.5f);
}

TEST_F(Generalization, SizesRedefinedSinceLoadingStayInsideTheStore) {
    wb.nx = wb.ny = 100;
    wb.nh1 = wb.nh2 = 1;
    // At 200 values an example this number would mean 666600 values, so the run depends on the
    // count being cut. The targets are 0, which gives the error of 0.5 expected below.
    wb.valid_set_number = 3333;  // loaded for 3 values an example
    type("");
    EXPECT_EQ(validation_test(wb, 0.5), 1);
    EXPECT_EQ(output(), "   VALIDATION_ERROR=0.50000000\n");
}

}  // namespace
