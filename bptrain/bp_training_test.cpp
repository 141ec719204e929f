/*
 * Checks the learning dialog, the epoch loop and the single back-propagation step against exact
 * console text and exact floats. Most cases prepare bp directly or through the dialog, script the
 * typed words, run, and compare the output with strings built from the prompt constants. A missing
 * prompt or one too many therefore fails a case. StillNet freezes the network so that the error of
 * each epoch is known beforehand.
 */
#include "bptrain/bp_training.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bptrain/bp_test_support.h"
#include "netcore/network.h"

namespace {

class Training : public TrainerFolder {};

const std::string count_q = "   EXAMPLES NUMBER:";
const std::string target_q = "   MAX AMMITTED ERROR[0.001>0.99]:";
const std::string constant_q = "   LEARNING CONSTANT:[0.001>0.99]:";
const std::string step_q = "   NUMBER OF EPOCHS FOR STEP=";
const std::string file_q = "   EXAMPLES FILENAME:";
const std::string random_q = "   WEIGHT RANDOM INITIALIZATION?[Y/(N)]:";
const std::string more_q = "   CONTINUE[Y/N]:";

// Takes an int, so the negative numbers printed after the 16-bit epoch counter wraps can be
// expected too.
std::string epoch_line(int n, double e) {
    char line[80];
    std::snprintf(line, sizeof line, "   EPOCH: %d   ERROR: %.8f\n", n, e);
    return line;
}

std::string times(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i != n; ++i) r += s;
    return r;
}

TEST_F(Training, UndefinedNetReturnsAtOnceWithoutAPause) {
    // All sizes zero first, then each of the four sizes zero in turn with the others defined.
    const int sizes[][4] = {{0, 0, 0, 0}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0}};
    for (const auto& s : sizes) {
        // Called by hand, besides the framework's own call before the body, so that each row
        // starts from a fresh trainer.
        SetUp();
        bp.nx = static_cast<int16_t>(s[0]);
        bp.ny = static_cast<int16_t>(s[1]);
        bp.nh1 = static_cast<int16_t>(s[2]);
        bp.nh2 = static_cast<int16_t>(s[3]);
        // Nothing typed: any question or pause would meet the end of input.
        EXPECT_EQ(dialog("", bp_learning_dialog), "   YOU MUST DEFINE IN/OUT/HIDDEN\n");
        TearDown();
    }
}

TEST_F(Training, AnInputBeyondTheFloatRangeIsWrongData) {
    net(1, 1, 1, 1);
    // 1e39 is above the largest float, about 3.4e38, and becomes infinity. Multiplied by a weight
    // of 0 it gives NaN, which runs through to the error; NaN is not below the target 0.01 either,
    // so the loop gets as far as the data check.
    write_file("ex", "1e39 1");
    type("1 0.01 0.5 10 ex n\n");
    bp_learning_dialog();
    EXPECT_EQ(output(), count_q + target_q + constant_q + step_q + file_q + random_q +
                            "   EPOCH: 1   ERROR: nan\n   ERROR DETECTED IN INPUT DATA\n");
}

TEST_F(Training, EveryAnswerAskedAgainUntilItPasses) {
    net(1, 1, 1, 1);
    write_file("ex", "1 1");
    // Counts refuse letters, '.', '-' and '+'; the reals refuse 0.99 (its float
    // lies above the bound) and 0.0009, letters and signs.
    type("x 1.5 -1 +1 1\n0.99 0.0009 +0.5 -0.5 0.5a 0.98\n0.99 0.0009 0.98\n. 5\nmissing ex no\n");
    bp_learning_dialog();
    // The prompt counts follow the typed words: four counts are refused before 1, five reals
    // before 0.98, two before the second 0.98, and "." before 5. The error of 0.5 is already below
    // the target 0.98, so one epoch ends training with no continue question.
    EXPECT_EQ(output(), times(count_q, 5) + times(target_q, 6) + times(constant_q, 3) + times(step_q, 2) + file_q +
                            "   ERROR OPENING FILE\n" + file_q + random_q + epoch_line(1, 0.5));
    EXPECT_EQ(bp.examples_number, 1);
    EXPECT_EQ(bp.target_error, 0.98f);
    EXPECT_EQ(bp.epsilon, 0.98f);
    EXPECT_EQ(bp.epochs_per_step, 5);
    EXPECT_STREQ(bp.examples_file_name, "ex");
}

// 0.001 stored as a float lies slightly above the double 0.001, so the lower bound itself passes
// the range test.
TEST_F(Training, LowerBoundsOfTheRealsAccepted) {
    net(1, 1, 1, 1);
    write_file("ex", "1 1");
    type("1 0.001 0.001 1 ex n n\n");
    bp_learning_dialog();
    // With a step of 1 the question follows the first epoch, and the second "n" answers it.
    EXPECT_EQ(output(), count_q + target_q + constant_q + step_q + file_q + random_q + epoch_line(1, 0.5) + more_q);
    EXPECT_EQ(bp.target_error, 0.001f);
    EXPECT_EQ(bp.epsilon, 0.001f);
}

TEST_F(Training, CountsBeyondTheStoreAreAnsweredWithTheMaximum) {
    // max is the 5000 values of the store divided by nx + ny, rounded down: 62 for 80 values per
    // example, 2500 for 2, 1666 for 3. refused is how many typed words are turned down before one
    // passes.
    struct Case { int nx, ny; const char* typed; int max; int refused; int16_t want; };
    const Case cases[] = {
        // 410 x 80 wraps in 16 bits; it is refused all the same.
        {40, 40, "410 63 62", 62, 2, 62},
        {1, 1, "2501 2500", 2500, 1, 2500},
        {40, 40, "99999999999 0", 62, 1, 0},
        {2, 1, "1667 1666", 1666, 1, 1666},
    };
    for (const Case& c : cases) {
        SetUp();
        net(c.nx, c.ny, 1, 1);
        std::string refusal = "   MAX NUMBER OF EXAMPLES = " + std::to_string(c.max) + "\n";
        // The input runs out after the accepted count, so the dialog stops at the target question
        // with the count already stored.
        EXPECT_EQ(dialog(c.typed, bp_learning_dialog),
                  times(count_q + refusal, c.refused) + count_q + target_q + "<end of input>")
            << c.typed;
        EXPECT_EQ(bp.examples_number, c.want) << c.typed;
        TearDown();
    }
}

TEST_F(Training, FullStoreIsReadAndNotOverrun) {
    net(40, 40, 1, 1);
    std::string text;
    // More values than the store can hold, so that reading has to stop by the example count and
    // not by the end of the file.
    for (int i = 0; i != 6000; ++i) text += "0.5\n";
    write_file("ex", text);
    bp.save_file_name[0] = 'k';  // the field stored after the examples
    type("62 0.001 0.5 1 ex n n\n");
    bp_learning_dialog();
    // 62 examples of 80 values fill indices 0 to 4959; the remaining 40 places, 4960 to 4999, must
    // still be 0.
    EXPECT_EQ(bp.examples[62 * 80 - 1], 0.5f);
    EXPECT_EQ(bp.examples[62 * 80], 0.0f);
    EXPECT_EQ(bp.examples[bp_examples_capacity - 1], 0.0f);
    EXPECT_EQ(bp.save_file_name[0], 'k');
}

TEST_F(Training, ZeroWeightsKeepTheHiddenUnitsOfALayerEqual) {
    net(2, 1, 3, 3);
    // Two examples of two inputs and one target: 0.3 and 0.9 give 0.8, 1.0 and 0.0 give 0.1.
    const float ex[] = {0.3f, 0.9f, 0.8f, 1.0f, 0.0f, 0.1f};
    for (int i = 0; i != 6; ++i) bp.examples[i] = ex[i];
    bp.examples_number = 2;
    bp.epsilon = 0.5f;
    bp.target_error = 0.001f;
    bp.epochs_per_step = 4;
    type("n\n");
    bp_train_net();
    // From zero weights the first step can move only w3, the second also w2 and the third also w1,
    // since each delta passes through the weight above. Four epochs of two examples make eight
    // steps, enough for w1 to have left 0; without this check the equalities below could hold
    // trivially.
    EXPECT_NE(bp.w1[0][0], 0.0f);
    // Units of a layer that start equal get the same inputs and the same share of the error, so
    // their rows stay equal, including the last column, the bias weight.
    for (int r = 1; r != 3; ++r)
        for (int c = 0; c <= 2; ++c) EXPECT_EQ(bp.w1[r][c], bp.w1[0][c]);
    for (int r = 1; r != 3; ++r)
        for (int c = 0; c <= 3; ++c) EXPECT_EQ(bp.w2[r][c], bp.w2[0][c]);
    EXPECT_EQ(bp.h1[1], bp.h1[0]);
    EXPECT_EQ(bp.h2[2], bp.h2[0]);

    output();

    // After a random initialisation they differ.
    randomize_weights(bp);
    type("n\n");
    bp_train_net();
    EXPECT_NE(bp.w1[1][0], bp.w1[0][0]);
    EXPECT_NE(bp.h1[1], bp.h1[0]);
}

// A 1-1-1-1 net at zero weights with a learning constant of 0 stays at 0.5
// for every unit, so each epoch's error is |target - 0.5|.
class StillNet : public Training {
protected:
    void SetUp() override {
        // Goes first because the reset replaces the whole of bp and would wipe the values set
        // below. epochs_per_step stays 0, so the short cases end before a continue question is
        // due.
        Training::SetUp();
        net(1, 1, 1, 1);
        bp.examples[0] = 0.0f;
        bp.examples[1] = 1.0f;
        bp.examples_number = 1;
        bp.epsilon = 0.0f;
        bp.target_error = 0.001f;
    }
};

TEST_F(StillNet, ContinueQuestionEveryStepEpochs) {
    bp.epochs_per_step = 2;
    // The questions come after epochs 2, 4 and 6: "yes" and "x" both let training go on, and only
    // "N" stops it.
    type("yes x N\n");
    bp_train_net();
    std::string want;
    for (int n = 1; n <= 6; ++n) want += epoch_line(n, 0.5) + (n % 2 == 0 ? more_q : "");
    EXPECT_EQ(output(), want);
}

TEST_F(StillNet, TargetReachedEndsWithoutAWord) {
    // The error of 0.5 is below 0.6 after the first epoch.
    bp.target_error = 0.6f;
    EXPECT_EQ(dialog("", bp_train_net), epoch_line(1, 0.5));
}

TEST_F(StillNet, ErrorAboveOneEndsTraining) {
    // The output stays at 0.5, so a target of 2 gives an error of 1.5, above the limit of 1.
    bp.examples[1] = 2.0f;
    EXPECT_EQ(dialog("", bp_train_net), epoch_line(1, 1.5) + "   ERROR DETECTED IN INPUT DATA\n");
}

TEST_F(StillNet, NoExamplesGiveOneEpochOfErrorZero) {
    bp.examples_number = 0;
    // A stale error from an earlier run; the epoch has to clear it even though no example is
    // visited. The resulting 0 is below the target and ends training.
    bp.epoch_error = 0.7f;
    EXPECT_EQ(dialog("", bp_train_net), epoch_line(1, 0.0));
    EXPECT_EQ(bp.epoch_error, 0.0f);
}

TEST_F(StillNet, AutomaticSaveInTheTrainersFormAndOnWhenItFails) {
    const std::string saved = "   SAVE LEARNED\n";
    const std::string failed = saved + "   ERROR FILE CREATION\n";
    struct Case { const char* file; int16_t every, step; std::string want; };
    const Case cases[] = {
        {"auto.wts", 2, 3, epoch_line(1, 0.5) + saved + epoch_line(2, 0.5) + epoch_line(3, 0.5) + more_q},
        {"no/such/folder", 1, 2, failed + epoch_line(1, 0.5) + failed + epoch_line(2, 0.5) + more_q},
    };
    // The first row saves in epoch 2 only and asks after epoch 3. The second cannot create its
    // file, reports that in both epochs and trains on regardless.
    for (const Case& c : cases) {
        SetUp();
        bp.epochs_per_step = c.step;
        bp.autosave_on = 1;
        bp.autosave_every = c.every;
        std::snprintf(bp.save_file_name, sizeof bp.save_file_name, "%s", path(c.file).c_str());
        type("n\n");
        bp_train_net();
        EXPECT_EQ(output(), c.want) << c.file;
        TearDown();
    }
    SetUp();
    bp.autosave_on = 1;
    bp.autosave_every = 1;
    // Ends training after one epoch, which has already saved because the period is 1.
    bp.target_error = 0.6f;
    std::snprintf(bp.save_file_name, sizeof bp.save_file_name, "%s", path("auto.wts").c_str());
    dialog("", bp_train_net);
    // Four lines of sizes, then one row each for w1, w2 and w3, holding the weight and the bias
    // weight. No temperature line comes between them.
    EXPECT_EQ(read_file("auto.wts"),
              "1\r\n1\r\n1\r\n1\r\n 0.000000  0.000000 \r\n 0.000000  0.000000 \r\n 0.000000  0.000000 \r\n");
}

// A counter that is raised before it is compared with a period of 0 matches only when it has
// wrapped back to 0, which takes 65536 epochs.
TEST_F(StillNet, PeriodsOfZeroComeRoundWhenTheSixteenBitCountersWrap) {
    bp.epochs_per_step = 0;
    bp.autosave_on = 1;
    bp.autosave_every = 0;
    std::snprintf(bp.save_file_name, sizeof bp.save_file_name, "%s", path("auto.wts").c_str());
    type("n\n");
    bp_train_net();
    const std::string out = output();
    EXPECT_EQ(out.substr(0, epoch_line(1, 0.5).size()), epoch_line(1, 0.5));
    EXPECT_NE(out.find(epoch_line(32767, 0.5) + epoch_line(-32768, 0.5)), std::string::npos);
    // The last two epochs are numbered -1 and 0; the save and the question both fall due in the
    // latter.
    const std::string end = epoch_line(-1, 0.5) + "   SAVE LEARNED\n" + epoch_line(0, 0.5) + more_q;
    ASSERT_GE(out.size(), end.size());
    EXPECT_EQ(out.substr(out.size() - end.size()), end);
    // First and last occurrence being the same proves that the save, and below it the question,
    // came exactly once.
    EXPECT_EQ(out.find("SAVE LEARNED"), out.rfind("SAVE LEARNED"));
    EXPECT_EQ(out.find("CONTINUE"), out.rfind("CONTINUE"));
    EXPECT_TRUE(exists("auto.wts"));
}

TEST_F(Training, BackPropagationIsThePlainRuleWithEpsilon) {
    // One step by hand on a 1-1-1-1 net, each layer's delta from the weight
    // above as it stood before the step.
    net(1, 1, 1, 1);
    bp.x[0] = 0.8f;
    bp.w1[0][0] = -0.4f; bp.w1[0][1] = 0.25f;
    bp.w2[0][0] = 0.3f;  bp.w2[0][1] = 0.1f;
    bp.w3[0][0] = 0.5f;  bp.w3[0][1] = -0.2f;
    bp.target_vector[0] = 0.9f;
    bp.epsilon = 0.5f;
    bp.delta_w3[0][0] = 1.0f;  // no momentum: previous changes count for nothing
    bp_forward_pass();
    const double h1 = bp.h1[0], h2 = bp.h2[0], y = bp.y[0], eps = 0.5f;
    // The weighted sum is -0.4 * 0.8 + 0.25 = -0.07, so h1 is about 0.4825. The casts repeat the
    // rounding to float at each stage, without which an exact comparison could fail in the last
    // bit.
    EXPECT_EQ(bp.h1[0], static_cast<float>(1.0 / (std::exp(-static_cast<double>(static_cast<float>(
                                                      static_cast<float>(-0.4f * 0.8f) + 0.25f))) + 1.0)));
    bp_back_propagate();
    const float d3 = static_cast<float>((static_cast<double>(0.9f) - y) * y * (1.0 - y));
    // Uses 0.5, the value of w3 before the update, and not the one the step has just stored.
    const float s2 = static_cast<float>(0.5f * static_cast<double>(d3));
    const float d2 = static_cast<float>(static_cast<double>(s2) * h2 * (1.0 - h2));
    const float s1 = static_cast<float>(0.3f * static_cast<double>(d2));
    const float d1 = static_cast<float>(static_cast<double>(s1) * h1 * (1.0 - h1));
    EXPECT_EQ(bp.example_error, static_cast<float>(static_cast<double>(0.9f) - y));
    EXPECT_EQ(bp.w3[0][0], static_cast<float>(0.5f + h2 * (eps * d3)));
    EXPECT_EQ(bp.w3[0][1], static_cast<float>(-0.2f + 1.0 * (eps * d3)));
    EXPECT_EQ(bp.w2[0][0], static_cast<float>(0.3f + h1 * (eps * d2)));
    EXPECT_EQ(bp.w1[0][0], static_cast<float>(-0.4f + 0.8f * (eps * d1)));
    EXPECT_EQ(bp.w1[0][1], static_cast<float>(0.25f + 1.0 * (eps * d1)));
    // The step neither reads nor overwrites the previous change.
    EXPECT_EQ(bp.delta_w3[0][0], 1.0f);
}

}  // namespace
