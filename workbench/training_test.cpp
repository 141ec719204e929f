/*
 * Checks the training loop, its options and its helpers on the one global wb, against expected
 * values worked out by hand or recomputed in double and rounded to float. The loop tests set
 * fields of wb, script the user's answers with type(), run the training and compare the text from
 * output(), so the order of messages within an epoch is checked too. Small nets of zero weights
 * give 0.5 at every unit, which makes the error known beforehand. Tests outside the fixture that
 * use wb call reset_workbench() themselves, because wb outlives each test.
 */
#include "workbench/training.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "dialogs/learning_dialog.h"
#include "netcore/counters.h"
#include "workbench/test_support.h"
#include "workbench/workbench.h"

namespace {

// Rounds once, after the whole expression is computed in double, as the training code does when it
// stores a value; the exact EXPECT_EQ comparisons depend on that.
float f(double v) { return static_cast<float>(v); }

// The epoch is a signed number here because the printed 16-bit counter turns negative after 32767.
std::string epoch_line(int epoch, double error) {
    char line[80];
    std::snprintf(line, sizeof line, "   EPOCH: %d   ERROR: %.8f\n", epoch, error);
    return line;
}

// Each test sets only the fields it needs; the rest, such as an epsilon of 0.5 and periods of 0,
// keep their program-start values.
class TrainNet : public ScratchFolder {
protected:
    // A 1-1-1-1 net of zero weights and one example.
    void one_unit_net(float input, float target) {
        wb.nx = wb.ny = wb.nh1 = wb.nh2 = 1;
        // Examples lie one after another in the store, inputs first and then targets, so with nx =
        // ny = 1 the pair fills entries 0 and 1.
        wb.examples_number = 1;
        wb.examples[0] = input;
        wb.examples[1] = target;
        wb.target_error = 0.01f;
    }
};

TEST_F(TrainNet, ShortTrainingPrintsEachEpochsLargestError) {
    one_unit_net(1.0f, 1.0f);
    wb.epochs_per_step = 2;
    type("n\n");
    train_net(wb);
    // Epoch 1: every unit 0.5, error 0.5; the output delta 0.125 moves only
    // w3 (the hidden deltas come from the zero weights of before).
    const double g = 0.5 * 0.125;
    // With g = 0.0625, w30 becomes 0.03125 (the sending unit h2 is 0.5) and w31 becomes 0.0625
    // (the bias sends 1).
    const float w30 = f(0.0 + 0.5 * g), w31 = f(0.0 + 1.0 * g);
    // Epoch 2: the output's sum over h2 = 0.5 and the bias.
    const float s = f(f(0.0 + static_cast<double>(w30) * 0.5) + static_cast<double>(w31) * 1.0);
    // s is 0.015625 + 0.0625 = 0.078125, so y is about 0.5195 and the second error about 0.4805.
    const float y = f(1.0 / (std::exp(-static_cast<double>(s)) + 1.0));
    const float error2 = f(1.0 - y);
    EXPECT_EQ(output(), epoch_line(1, 0.5) + epoch_line(2, error2) + "   CONTINUE[Y/N]:");
    EXPECT_EQ(wb.epoch_error, error2);
    // train_net shifts the error history before it asks at the pause, so on return prev_error
    // already equals epoch_error and epoch 1's 0.5 has moved on to prev_prev_error.
    EXPECT_EQ(wb.prev_error, error2);
    EXPECT_EQ(wb.prev_prev_error, 0.5f);
}

TEST_F(TrainNet, EpochErrorIsTheLargestOverTheExamples) {
    wb.nx = wb.ny = wb.nh1 = wb.nh2 = 1;
    wb.epsilon = 0.0f;  // weights stay zero: every output is 0.5
    wb.examples_number = 3;
    // Against outputs of 0.5 the errors are 0.1, 0.4 and 0.2; the largest stands in the middle, so
    // keeping just the first or the last error would fail.
    const float examples[] = {0, 0.6f, 0, 0.1f, 0, 0.7f};
    std::copy(std::begin(examples), std::end(examples), wb.examples);
    train_epoch(wb);
    EXPECT_EQ(wb.epoch_error, f(0.5 - 0.1f));
}

TEST_F(TrainNet, NoExamplesEndAfterOneEpoch) {
    wb.nx = wb.ny = wb.nh1 = wb.nh2 = 1;
    wb.target_error = 0.1f;
    // No answer is needed: the error stays 0, below the target, and a pause period of 0 does not
    // come round after one epoch.
    type("");
    train_net(wb);
    EXPECT_EQ(output(), epoch_line(1, 0));
}

TEST_F(TrainNet, TargetsOutsideZeroToOneStopTraining) {
    // The output is 0.5, so the error is 2 - 0.5 = 1.5, above the limit of 1.0 that training_ends
    // accepts.
    one_unit_net(0.0f, 2.0f);
    type("");
    train_net(wb);
    EXPECT_EQ(output(), epoch_line(1, 1.5) + "   ERROR DETECTED IN INPUT DATA\n");
}

TEST_F(TrainNet, AnInputBeyondTheFloatRangeStopsTrainingAsWrongData) {
    // 1e39 reads as infinity: the sums become NaN and so does the error, which
    // must not pass for 0 and a reached target.
    wb.nx = wb.ny = wb.nh1 = wb.nh2 = 1;
    write_file("ex", "1e39 1\n");
    type("1\n0.01\n0.5\n10\nex\nn\n");
    learning_dialog(wb);
    std::string out = output();
    const std::string end = "   EPOCH: 1   ERROR: nan\n   ERROR DETECTED IN INPUT DATA\n";
    // Without this check a shorter output would make the unsigned subtraction below wrap and
    // substr throw. Only the tail is compared, since the dialog prints before the training does.
    ASSERT_GE(out.size(), end.size());
    EXPECT_EQ(out.substr(out.size() - end.size()), end);
    EXPECT_TRUE(std::isnan(wb.epoch_error));
}

TEST_F(TrainNet, AnErrorThatIsNoNumberIsWrongData) {
    // NaN makes every comparison false and infinity is above 1.0, so both fail the test for an
    // error of at most 1.0.
    for (float error : {std::nanf(""), INFINITY}) {
        wb.epoch_error = error;
        wb.target_error = 0.01f;
        type("");
        EXPECT_TRUE(training_ends(wb));
        EXPECT_EQ(output(), "   ERROR DETECTED IN INPUT DATA\n");
    }
}

TEST_F(TrainNet, PauseEveryStepEpochs) {
    one_unit_net(0.0f, 1.0f);
    wb.epsilon = 0.0f;  // the error stays 0.5
    wb.epochs_per_step = 3;
    // The answer "x" after epoch 3 lets training go on; "no" after epoch 6 ends it.
    type("x\nno\n");
    train_net(wb);
    std::string want;
    for (int e = 1; e <= 6; ++e) {
        want += epoch_line(e, 0.5);
        if (e % 3 == 0) want += "   CONTINUE[Y/N]:";
    }
    EXPECT_EQ(output(), want);
}

TEST_F(TrainNet, PauseOnTheEpochThatReachesTheTargetStillAsks) {
    wb.nx = wb.ny = wb.nh1 = wb.nh2 = 1;
    wb.target_error = 0.1f;
    wb.epochs_per_step = 1;
    // The pause comes before the stop tests, so the question appears although the error 0 is below
    // 0.1. After "yes", training_ends stops the loop and no second answer is read.
    type("yes\n");
    train_net(wb);
    EXPECT_EQ(output(), epoch_line(1, 0) + "   CONTINUE[Y/N]:");
}

TEST_F(TrainNet, ThermoshockAfterThreeEqualEpochErrors) {
    // 2 inputs, 2 and 1 hidden units, 1 output; zero weights never move.
    wb.nx = 2;
    wb.nh1 = 2;
    wb.nh2 = 1;
    wb.ny = 1;
    wb.examples_number = 1;
    // Two inputs come first, so entry 2 is the target.
    wb.examples[2] = 1.0f;
    wb.target_error = 0.01f;
    wb.epsilon = 0.0f;
    wb.thermoshock_on = 1;
    // Epoch 1's error of 0.5 differs from the initial history of 0, so the count stays 0. Epoch 2
    // makes it 1, which is not above 1; epoch 3 makes it 2 and the shock follows, printed before
    // that epoch's own line.
    wb.stat_epochs = 1;
    wb.epochs_per_step = 3;
    type("n\n");
    train_net(wb);
    EXPECT_EQ(output(), epoch_line(1, 0.5) + epoch_line(2, 0.5) + "   TERMOSHOCK!\n" + epoch_line(3, 0.5) +
                            "   CONTINUE[Y/N]:");
    EXPECT_EQ(wb.static_count, 0);

    // The jolt walks each matrix column by column, two draws per weight.
    platform::random_restart();
    // The restarted generator repeats the draws the shock used, which works because nothing else
    // drew in between. The matrices must be checked in the order w1, w2, w3, as they share one
    // sequence.
    auto expect_jolt = [](float (&m)[max_units][max_units + 1], int rows, int sending, double step) {
        for (int c = 0; c <= sending; ++c)
            for (int r = 0; r != rows; ++r) {
                // Declarators are initialised from left to right, so a gets the first draw and b
                // the second.
                int a = platform::random_draw(), b = platform::random_draw();
                // The same rule as the whole-number a / b > 1, without a division: draws 5 and 3
                // go up (5 / 3 is 1), 6 and 3 go down, and b = 0 goes down. The weights were 0, so
                // the step itself is what remains.
                float want = f(b != 0 && a < 2 * b ? step : -step);
                EXPECT_EQ(m[r][c], want) << "row " << r << " column " << c;
            }
    };
    expect_jolt(wb.w1, 2, 2, 0.1);
    expect_jolt(wb.w2, 1, 2, 0.2);
    expect_jolt(wb.w3, 1, 1, 0.3);
}

TEST_F(TrainNet, ThermoshockCountsStaticEpochs) {
    // High enough that a count of 1 sets off no shock, which would put the count back to 0.
    wb.stat_epochs = 5;
    wb.epoch_error = 0.3f;
    wb.prev_error = 0.2f;
    wb.prev_prev_error = 0.3f;  // equal to the one before last counts too
    thermoshock(wb);
    EXPECT_EQ(wb.static_count, 1);
    wb.prev_prev_error = 0.1f;
    thermoshock(wb);
    EXPECT_EQ(wb.static_count, 0);
}

TEST_F(TrainNet, AutomaticSaveEverySoManyEpochs) {
    one_unit_net(0.0f, 1.0f);
    wb.epsilon = 0.0f;
    wb.epochs_per_step = 5;
    wb.autosave_on = 1;
    wb.autosave_every = 2;
    std::snprintf(wb.save_file_name, sizeof wb.save_file_name, "%s", path("auto.wts").c_str());
    type("n\n");
    train_net(wb);
    // The save runs before the epoch line is printed, so its message stands above the lines of
    // epochs 2 and 4.
    EXPECT_EQ(output(), epoch_line(1, 0.5) + "   SAVE LEARNED\n" + epoch_line(2, 0.5) + epoch_line(3, 0.5) +
                            "   SAVE LEARNED\n" + epoch_line(4, 0.5) + epoch_line(5, 0.5) + "   CONTINUE[Y/N]:");
    // Four lines of "1", each ending in CR LF, make the 12 characters compared.
    EXPECT_EQ(read_file("auto.wts").substr(0, 12), "1\r\n1\r\n1\r\n1\r\n");
}

TEST_F(TrainNet, AutomaticSaveThatCannotCreateItsFileGoesOn) {
    one_unit_net(0.0f, 1.0f);
    wb.epsilon = 0.0f;
    wb.epochs_per_step = 2;
    wb.autosave_on = 1;
    wb.autosave_every = 1;
    // The parent folders do not exist, so the file cannot be created; the failure is reported at
    // each epoch and training continues to the pause.
    std::snprintf(wb.save_file_name, sizeof wb.save_file_name, "%s", path("no/such/folder").c_str());
    type("n\n");
    train_net(wb);
    const std::string failed = "   SAVE LEARNED\n   ERROR FILE CREATION\n";
    EXPECT_EQ(output(), failed + epoch_line(1, 0.5) + failed + epoch_line(2, 0.5) + "   CONTINUE[Y/N]:");
}

TEST_F(TrainNet, PeriodsOfZeroComeRoundWhenTheCountersWrap) {
    // Both periods stay 0 here. The error of 0.5 never reaches the target, so the loop runs 65536
    // epochs until the counters are back at 0.
    one_unit_net(0.0f, 1.0f);
    wb.epsilon = 0.0f;
    wb.autosave_on = 1;
    std::snprintf(wb.save_file_name, sizeof wb.save_file_name, "%s", path("auto.wts").c_str());
    type("n\n");
    train_net(wb);
    const std::string out = output();
    // Epoch 32768 prints as -32768, epoch 65536 as 0; only there do the save
    // and the pause come.
    EXPECT_NE(out.find(epoch_line(32767, 0.5) + epoch_line(-32768, 0.5)), std::string::npos);
    const std::string end = "   SAVE LEARNED\n" + epoch_line(0, 0.5) + "   CONTINUE[Y/N]:";
    ASSERT_GE(out.size(), end.size());
    EXPECT_EQ(out.substr(out.size() - end.size()), end);
    // First and last occurrence coincide, so there was exactly one save.
    EXPECT_EQ(out.find("SAVE LEARNED"), out.rfind("SAVE LEARNED"));
}

TEST_F(TrainNet, FailedGeneralisationTestGrowsTheNetAndTrainsOnBelowTheTarget) {
    one_unit_net(0.0f, 0.5f);  // zero weights give 0.5: training error 0
    wb.target_error = 0.1f;
    wb.gpt_on = 1;
    wb.gpt_entry_percent = 10;
    wb.gpt_diff_percent = 10;
    wb.valid_set_number = 1;
    wb.valid_set[1] = 1.0f;  // validation error 0.5
    wb.stat_epochs = 100;
    wb.epochs_per_step = 2;
    type("n\n");
    train_net(wb);
    const std::string failed_test =
        "   VALIDATION_ERROR=0.50000000\n"
        "   WARNING:validation_err>2*training_err\n"
        "   => check data collection of both files!\n"
        "   INCREASE NEURONS NUMBER\n";
    // After epoch 1 the grown net keeps training_ends from stopping and it prints the target
    // message. After epoch 2 the "n" at the pause returns before training_ends, so that message is
    // missing the second time.
    EXPECT_EQ(output(), epoch_line(1, 0) + failed_test +
                            "   TARGET ERROR REACHED ,TRY REACHING GENERALIZATION POWER\n" + epoch_line(2, 0) +
                            failed_test + "   CONTINUE[Y/N]:");
    EXPECT_EQ(wb.nh1, 3);
    EXPECT_EQ(wb.nh2, 3);
    EXPECT_EQ(wb.net_grown, 1);
    EXPECT_EQ(wb.static_count, 2);  // each growth's thermoshock counted the epoch
}

TEST_F(TrainNet, GrowthStopsAtOneHundredUnits) {
    struct Case { int16_t nh1, nh2, want_nh1, want_nh2, want_grown; };
    // net_grown follows nh2 alone, so the second case sets it although nh1 is already full.
    for (Case c : {Case{5, 7, 6, 8, 1}, Case{100, 40, 100, 41, 1}, Case{100, 100, 100, 100, 0}}) {
        reset_workbench();
        wb.nh1 = c.nh1;
        wb.nh2 = c.nh2;
        // With 0 here the count of 1 would exceed it, and the shock would reset static_count to 0.
        wb.stat_epochs = 10;
        grow_hidden_layers(wb);
        EXPECT_EQ(wb.nh1, c.want_nh1);
        EXPECT_EQ(wb.nh2, c.want_nh2);
        EXPECT_EQ(wb.net_grown, c.want_grown);
        EXPECT_EQ(wb.static_count, 1);  // the thermoshock ran: 0 == 0 counts as static
    }
}

TEST_F(TrainNet, BothLayersFullPrintNothingAndGrowNothing) {
    wb.nx = wb.ny = 1;
    wb.nh1 = wb.nh2 = 100;
    wb.examples_number = 1;
    wb.examples[1] = 0.5f;
    wb.target_error = 0.1f;
    wb.gpt_on = 1;
    wb.gpt_entry_percent = 10;
    wb.gpt_diff_percent = 10;
    wb.valid_set_number = 1;
    wb.valid_set[1] = 1.0f;
    wb.stat_epochs = 100;
    // With both layers at 100 the announcement is left out, yet grow_hidden_layers still runs its
    // thermoshock, hence a static_count of 1. net_grown stays 0, so the reached target ends
    // training without a pause.
    type("");
    train_net(wb);  // the test fails, nothing grows, the target ends training
    EXPECT_EQ(output(), epoch_line(1, 0) +
                            "   VALIDATION_ERROR=0.50000000\n"
                            "   WARNING:validation_err>2*training_err\n"
                            "   => check data collection of both files!\n");
    EXPECT_EQ(wb.net_grown, 0);
    EXPECT_EQ(wb.nh1, 100);
    EXPECT_EQ(wb.static_count, 1);
}

TEST(GptEntry, PercentAboveTheTargetTruncatedTowardZero) {
    struct Case { float target, error; int16_t entry; bool enters; };
    // The last case is exact: 0.2f is twice 0.1f in binary, so the quotient is 100 with no
    // rounding error.
    const Case cases[] = {
        {0.1f, 0.115f, 20, true},     // 15 %
        {0.1f, 0.125f, 20, false},    // 25 %
        {0.0001f, 0.5f, 100, false},  // 499,900 %
        {0.001f, 0.5f, 100, false},   // 49,900 %
        {0.1f, 0.1099f, 10, true},    // 9.9 % truncates to 9
        {0.1f, 0.05f, 10, true},      // below the target: negative
        {0.1f, 0.2f, 100, false},     // exactly 100 % is not less than 100
    };
    for (const Case& c : cases) {
        reset_workbench();
        wb.target_error = c.target;
        wb.gpt_entry_percent = c.entry;
        EXPECT_EQ(gpt_entry_reached(wb, c.error), c.enters) << c.target << " " << c.error;
    }
}

TEST(AdaptEpsilon, MovesAgainstTheTrendWithinItsClamps) {
    struct Case { float epsilon, error, prev, want; };
    // The clamped cases would otherwise give -0.05 and 0.95. In the last case the history is still
    // 0, so a positive first error counts as rising and epsilon drops to 0.4.
    const Case cases[] = {
        {0.05f, 0.6f, 0.5f, 0.01f},               // rising, clamped below
        {0.85f, 0.4f, 0.5f, 0.9f},                // falling, clamped above
        {0.5f, 0.6f, 0.5f, f(0.5 - 0.1)},         // rising
        {0.5f, 0.4f, 0.5f, f(0.5 + 0.1)},         // falling
        {0.5f, 0.5f, 0.5f, 0.5f},                 // level
        {0.5f, 0.3f, 0.0f, f(0.5 - 0.1)},         // first epoch of a run
    };
    for (const Case& c : cases) {
        reset_workbench();
        wb.epsilon = c.epsilon;
        wb.epoch_error = c.error;
        wb.prev_error = c.prev;
        adapt_epsilon(wb);
        EXPECT_EQ(wb.epsilon, c.want) << c.epsilon << " " << c.error << " " << c.prev;
    }
}

TEST(Temperature, FollowsTheErrorSoFarInTheEpoch) {
    reset_workbench();
    wb.target_error = 0.1f;
    wb.epoch_error = 0.0f;
    update_temperature(wb);
    EXPECT_EQ(wb.t, f(std::exp(0.0 - static_cast<double>(0.1f)) * 0.5));

    // Two examples: the temperature before the second comes from the first's
    // error, 0.5 (a zero-weight net gives 0.5 at any temperature).
    reset_workbench();
    wb.nx = wb.ny = wb.nh1 = wb.nh2 = 1;
    wb.dynamic_temp_on = 1;
    wb.target_error = 0.1f;
    wb.examples_number = 2;
    const float examples[] = {1, 1, 1, 1};
    std::copy(std::begin(examples), std::end(examples), wb.examples);
    train_epoch(wb);
    // The second example's own error does not enter, because the temperature is set before its
    // forward pass: e^0.4 x 0.5, about 0.746.
    EXPECT_EQ(wb.t, f(std::exp(0.5 - static_cast<double>(0.1f)) * 0.5));
}

TEST(Counters, SixteenBitsWrapExplicitly) {
    EXPECT_EQ(next_count(0), 1);
    EXPECT_EQ(next_count(32767), -32768);
    EXPECT_EQ(next_count(-1), 0);
    // A period of 0 comes round once the counter has wrapped.
    int16_t c = 0;
    long steps = 0;
    // The body must run before the test, since c starts at 0. It climbs to 32767, jumps to -32768
    // and climbs back to 0.
    do {
        c = next_count(c);
        ++steps;
    } while (c != 0);
    EXPECT_EQ(steps, 65536);
}

TEST(ExamplesThatFit, AllUnlessTheSizesOutgrewTheStore) {
    // 2000 x 5 fills the store exactly; 3333 x 200 does not fit, leaving 10000 / 200 = 50. A
    // negative number gives 0, and a width of 0 returns the number unchanged.
    EXPECT_EQ(examples_that_fit(2000, 5, 10000), 2000);
    EXPECT_EQ(examples_that_fit(3333, 200, 10000), 50);
    EXPECT_EQ(examples_that_fit(0, 5, 10000), 0);
    EXPECT_EQ(examples_that_fit(-3, 5, 10000), 0);
    EXPECT_EQ(examples_that_fit(7, 0, 10000), 7);
}

}  // namespace
