/*
 * Checks the learning dialog from its first question to the training's closing line. Some tests
 * call a single step, the count question or the reading of the examples file, while others run the
 * whole dialog on typed answers. Those write the examples file beforehand, since the dialog asks
 * for its name until it opens. Nets with one unit per layer and zero or one example keep the
 * expected error easy to state.
 */
#include "dialogs/learning_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "workbench/test_support.h"
#include "workbench/training.h"
#include "workbench/workbench.h"

namespace {

class LearningDialog : public ScratchFolder {};

const char* const examples_prompt = "   EXAMPLES NUMBER:";

TEST_F(LearningDialog, ExamplesLimitOfTenThousandValues) {
    struct Case { int width; const char* typed; const char* want_output; int16_t want; };
    // The limit is the capacity divided by the values per example: 10000 / 5 gives 2000 and 10000
    // / 200 gives 50. The limit itself passes, one more is refused.
    const Case cases[] = {
        {5, "2001\n2000\n", "   EXAMPLES NUMBER:   MAX NUMBER OF EXAMPLES = 2000\n   EXAMPLES NUMBER:", 2000},
        {200, "51\n50\n", "   EXAMPLES NUMBER:   MAX NUMBER OF EXAMPLES = 50\n   EXAMPLES NUMBER:", 50},
        // 1000 x 200 lies beyond 16 bits: refused all the same.
        {200, "1000\n0\n", "   EXAMPLES NUMBER:   MAX NUMBER OF EXAMPLES = 50\n   EXAMPLES NUMBER:", 0},
        // Beyond 16 bits as typed.
        {200, "99999999999999999999999\n7\n",
         "   EXAMPLES NUMBER:   MAX NUMBER OF EXAMPLES = 50\n   EXAMPLES NUMBER:", 7},
        // Forbidden characters are refused silently.
        {5, "-5\n12x\n3\n", "   EXAMPLES NUMBER:   EXAMPLES NUMBER:   EXAMPLES NUMBER:", 3},
    };
    for (const Case& c : cases) {
        SetUp();
        type(c.typed);
        // 9 is none of the wanted results, so a match proves that the number was written.
        int16_t number = 9;
        ask_examples_number(examples_prompt, number, c.width, examples_capacity);
        EXPECT_EQ(output(), c.want_output) << c.typed;
        EXPECT_EQ(number, c.want) << c.typed;
        TearDown();
    }
}

TEST_F(LearningDialog, UndefinedNetIsRefused) {
    wb.nx = wb.ny = wb.nh1 = 3;  // hidden 2 still 0
    // The empty line answers the pause after the refusal.
    type("\n");
    learning_dialog(wb);
    EXPECT_EQ(output(), "   YOU MUST DEFINE IN/OUT/HIDDEN\n   press return to continue\n");
}

TEST_F(LearningDialog, AsksUntilEachValuePassesThenTrains) {
    wb.nx = wb.ny = wb.nh1 = wb.nh2 = 1;
    write_file("ex", "");
    // 0.99 and 0.0001 lie outside the target's bounds as floats; the missing
    // file is asked again; 0 examples train one epoch of error 0.
    type("0\n0.99\n0.0001\n0.5\n0.99\n0.001\n7\n" + path("missing") + "\n" + path("ex") + "\nn\n");
    learning_dialog(wb);
    EXPECT_EQ(output(),
              "   EXAMPLES NUMBER:"
              "   MAX ADMITTED ERROR[0.0001>0.99]:   MAX ADMITTED ERROR[0.0001>0.99]:"
              "   MAX ADMITTED ERROR[0.0001>0.99]:"
              "   LEARNING CONSTANT:[0.001>0.99]:   LEARNING CONSTANT:[0.001>0.99]:"
              "   NUMBER OF EPOCHS FOR STEP="
              "   EXAMPLES FILENAME:   ERROR OPENING FILE\n   EXAMPLES FILENAME:"
              "   WEIGHT RANDOM INITIALIZATION?[Y/(N)]:"
              "   EPOCH: 1   ERROR: 0.00000000\n");
    EXPECT_EQ(wb.examples_number, 0);
    EXPECT_EQ(wb.target_error, 0.5f);
    // The lower bound itself passes here because 0.001f lies slightly above 0.001, whereas 0.0001f
    // lies slightly below 0.0001 and was refused as a target.
    EXPECT_EQ(wb.epsilon, 0.001f);
    EXPECT_EQ(wb.epochs_per_step, 7);
    EXPECT_EQ(std::string(wb.examples_file_name), path("ex"));
    EXPECT_EQ(wb.w3[0][0], 0.0f);  // no random weights
}

TEST_F(LearningDialog, RandomInitialisationOnlyOnY) {
    for (const char* answer : {"yes", "Y", "n", "no", "ok"}) {
        SetUp();
        wb.nx = wb.ny = wb.nh1 = wb.nh2 = 1;
        write_file("ex", "");
        // The words answer, in order, the count, the target error, the learning constant, the
        // epochs per step, the file name and the random weights question.
        type(std::string("0 0.5 0.5 0 ") + path("ex") + " " + answer + "\n");
        learning_dialog(wb);
        // The first letter decides, so "yes" draws just as "Y" does.
        bool drawn = answer[0] == 'y' || answer[0] == 'Y';
        // Restarting the generator replays the draws the dialog used. The expected weight is the
        // smaller of the first two over the larger, negative unless the first is larger: 4 and 2
        // give 0.5, 2 and 4 give -0.5. With no examples, training leaves it unchanged.
        platform::random_restart();
        float a = static_cast<float>(platform::random_draw()), b = static_cast<float>(platform::random_draw());
        float first = a > b ? b / a : -a / b;
        EXPECT_EQ(wb.w3[0][0], drawn ? first : 0.0f) << answer;
        TearDown();
    }
}

TEST_F(LearningDialog, MissingValuesRepeatTheLastOneRead) {
    struct Case { const char* text; float want[4]; };
    const Case cases[] = {
        {"1 0 1", {1, 0, 1, 1}},
        {"1\r\n0\r\n1\r\n", {1, 0, 1, 1}},
        {"0.5 -1 2e-1 3 9 9", {0.5f, -1, 0.2f, 3}},
        {"0.5 x 7 8", {0.5f, 0.5f, 0.5f, 0.5f}},  // text stops the reading
        {"", {0, 0, 0, 0}},                       // nothing readable gives 0
        {"abc 1 2", {0, 0, 0, 0}},
        {"\x01\xff\x00\x7f", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        write_file("ex", c.text);
        std::FILE* f = std::fopen(path("ex").c_str(), "rb");
        ASSERT_TRUE(f);
        // Two examples of two values fill four entries; the 9s behind them show whether the
        // reading went too far.
        float dest[6] = {9, 9, 9, 9, 9, 9};
        read_examples_file(f, dest, 2, 2, examples_capacity);
        std::fclose(f);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(dest[i], c.want[i]) << c.text << " value " << i;
        EXPECT_EQ(dest[4], 9.0f);  // nothing beyond the examples asked for
    }
}

TEST_F(LearningDialog, TypedAheadOnOneLine) {
    wb.nx = wb.ny = wb.nh1 = wb.nh2 = 1;
    write_file("ex", "1 1");
    // Each question takes the next word of the line, so nothing is lost between prompts: one
    // example, target 0.9, constant 0.5, 20 epochs per step.
    type("1 0.9 0.5 20 " + path("ex") + " n\n");
    learning_dialog(wb);
    EXPECT_EQ(wb.examples_number, 1);
    EXPECT_EQ(wb.examples[0], 1.0f);
    EXPECT_EQ(wb.examples[1], 1.0f);
    // At zero weights the one example's error is 0.5, below the target 0.9.
    EXPECT_EQ(output().substr(output().rfind("   EPOCH")), "   EPOCH: 1   ERROR: 0.50000000\n");
}

}  // namespace
