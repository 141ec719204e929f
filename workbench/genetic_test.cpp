#include "workbench/genetic.h"

#include <string>

#include "platform/random.h"
#include "workbench/test_support.h"

namespace {

void net_1111() {
    wb.nx = wb.ny = wb.nh1 = wb.nh2 = 1;
    wb.x[1] = wb.h1[1] = wb.h2[1] = 1.0f;
}

}  // namespace

using Genetic = ScratchFolder;

TEST_F(Genetic, MutationSignOnDrawPairs) {
    struct Case {
        int a, b;
        int16_t sign;
        const char* what;
    };
    const Case cases[] = {
        {32767, 0, -2, "32767 first: -32768 / 1"},
        {0, 32767, -2, "32767 second: 1 / -32768"},
        {32767, 32767, -2, "both 32767: -32768 / -32768 is 1"},
        {5, 5, -2, "equal draws: 1"},
        {8, 4, -2, "a + 1 = 2 (b + 1) - 1: 9 / 5 is 1"},
        {9, 4, 2, "a + 1 = 2 (b + 1): 10 / 5 is 2"},
        {32766, 0, 2, "32767 / 1"},
        {0, 0, -2, "1 / 1"},
    };
    for (const auto& c : cases) EXPECT_EQ(mutation_sign_from_draws(c.a, c.b), c.sign) << c.what;
}

TEST_F(Genetic, MutationStepInDoubleRoundedOnce) {
    EXPECT_FLOAT_EQ(mutation_step_for(0.0f, 2.5f), 1.476225e-05f);  // 0.3^10 x 2.5
    EXPECT_FLOAT_EQ(mutation_step_for(0.5f, 2.5f), 0.006075f);      // 0.3^5 x 2.5
    EXPECT_EQ(mutation_step_for(1.0f, 2.5f), 2.5f);
    // Here 1 - E or the power kept in a float would give 0x1.fc8522p-11.
    EXPECT_EQ(mutation_step_for(0x1.b1e2d6p-2f, 1.0f), 0x1.fc8516p-11f);
}

TEST_F(Genetic, OneMutationOfAOneUnitNet) {
    net_1111();
    wb.epoch_error = 0.5f;
    wb.mutation_parameter = 1.0f;
    mutate_weights(wb);
    // Draws 16838 5758 10113 17515 | 31051 5627 23010 7419 | ... give s1 - s2 of
    // 4, 0, 4, 0, 0, 4 over w1, w2, w3 (weight, then bias); the step is
    // float(0.3^5) = 0.00243000011.
    const float four_steps = 4 * 0.0024300001095980406f;
    EXPECT_EQ(wb.mutation_step, 0.0024300001095980406f);
    EXPECT_EQ(wb.w1[0][0], four_steps);
    EXPECT_EQ(wb.w1[0][1], 0.0f);
    EXPECT_EQ(wb.w2[0][0], four_steps);
    EXPECT_EQ(wb.w2[0][1], 0.0f);
    EXPECT_EQ(wb.w3[0][0], 0.0f);
    EXPECT_EQ(wb.w3[0][1], four_steps);
    // Each change went into the momentum matrices too.
    EXPECT_EQ(wb.delta_w1[0][0], four_steps);
    EXPECT_EQ(wb.delta_w3[0][0], 0.0f);
    EXPECT_EQ(wb.delta_w3[0][1], four_steps);
    EXPECT_EQ(wb.w1[0][2], 0.0f);  // nothing past the used columns
    EXPECT_EQ(wb.w1[1][0], 0.0f);
}

TEST_F(Genetic, BestWeightsCopiedOverTheUsedExtentsOnly) {
    net_1111();
    wb.w1[0][0] = 1.0f;
    wb.w1[0][1] = 2.0f;
    wb.w1[0][2] = 3.0f;  // past the bias column
    wb.w3[0][1] = 4.0f;
    save_best_weights(wb);
    EXPECT_EQ(wb.best_w1[0][1], 2.0f);
    EXPECT_EQ(wb.best_w1[0][2], 0.0f);
    EXPECT_EQ(wb.best_w3[0][1], 4.0f);
    wb.w1[0][0] = wb.w3[0][1] = 9.0f;
    restore_best_weights(wb);
    EXPECT_EQ(wb.w1[0][0], 1.0f);
    EXPECT_EQ(wb.w3[0][1], 4.0f);
    EXPECT_EQ(wb.w1[0][2], 3.0f);
}

TEST_F(Genetic, EvaluationMovesNoWeight) {
    net_1111();
    wb.examples_number = 2;
    const float examples[] = {1.0f, 1.0f, 0.0f, 0.25f};
    for (int k = 0; k != 4; ++k) wb.examples[k] = examples[k];
    evaluate_generation(wb);
    // Zero weights: every output is 0.5, so the errors are 0.5 and 0.25.
    EXPECT_EQ(wb.epoch_error, 0.5f);
    EXPECT_EQ(wb.w1[0][0], 0.0f);
    EXPECT_EQ(wb.w3[0][1], 0.0f);
}

TEST_F(Genetic, UndefinedNetAndRefusals) {
    EXPECT_EQ(dialog("k\n", [] { genetic_learning_dialog(wb); }),
              "   YOU MUST DEFINE IN/OUT/HIDDEN\n   press return to continue\n");
    net_1111();
    EXPECT_EQ(dialog("n\n", [] { genetic_learning_dialog(wb); }), "   DO YOU WANT GENETIC LEARN?[Y/N]");
    // Straight after start-up no training has set the error: the run is refused,
    // the examples are loaded all the same and the file is closed.
    write_file("ex", "1 1 0 0.25\n");
    const std::string target = "   MAX ADMITTED ERROR[0.0001>0.99]:";
    const std::string mutation = "   MUTATION PARAMETER[0.10-10.0]:";
    std::string out = dialog("y\nn\n2\n0.99\n0.0001\n0.0002\n10.5\n0.09\n10\n5\nmissing\nex\nn\n",
                             [] { genetic_learning_dialog(wb); });
    EXPECT_EQ(out, "   DO YOU WANT GENETIC LEARN?[Y/N]   HYBRID EBP-GENETIC TRAINING?[Y/N]   EXAMPLES NUMBER:" +
                       target + target + target + mutation + mutation + mutation +
                       "   NUMBER OF GENERATION FOR STEP=   EXAMPLES FILENAME:   ERROR OPENING FILE\n"
                       "   EXAMPLES FILENAME:   RANDOM POPULATION GENERATION?[Y/(N)]:"
                       "   GENETIC TRAINING CAN START FROM ERROR<0.5\n");
    EXPECT_EQ(wb.examples[3], 0.25f);
    EXPECT_EQ(wb.target_error, 0.0002f);
    EXPECT_EQ(wb.mutation_parameter, 10.0f);
    EXPECT_EQ(wb.epochs_per_step, 5);
}

TEST_F(Genetic, FailedGeneralisationTestGrowsTheNetAndSaysSoEveryTime) {
    net_1111();
    wb.examples_number = 1;
    wb.examples[0] = 1.0f;
    wb.examples[1] = 1.0f;  // the zero-weight net answers 0.5: error 0.5
    wb.target_error = 0.5f;
    wb.epochs_per_step = 1;
    wb.gpt_on = 1;
    wb.gpt_entry_percent = 101;  // the best error 1.0 lies 100 % above the target
    wb.valid_set_number = 1;
    wb.valid_set[0] = 1.0f;
    wb.valid_set[1] = 5.0f;  // validation error 4.5, above twice the best error
    const std::string failed =
        "   VALIDATION_ERROR=4.50000000\n   WARNING:validation_err>2*training_err\n"
        "   => check data collection of both files!\n   INCREASE NEURONS NUMBER\n   CONTINUE[Y/N]:";
    EXPECT_EQ(dialog("n\n", [] { run_genetic_training(wb); }), failed);
    EXPECT_EQ(wb.nh1, 2);
    EXPECT_EQ(wb.nh2, 2);
    EXPECT_EQ(wb.net_grown, 1);
    EXPECT_EQ(wb.epoch_error, 1.0f);  // n at the pause: the best error so far

    // Both layers full: the message all the same, and nothing grows.
    wb.nh1 = wb.nh2 = max_units;
    EXPECT_EQ(dialog("n\n", [] { run_genetic_training(wb); }), failed);
    EXPECT_EQ(wb.nh1, max_units);
    EXPECT_EQ(wb.nh2, max_units);
}

TEST_F(Genetic, ExamplesFileClosedWhenInputEndsInTheDialog) {
    auto open_files = [] {
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
        return n;
    };
    net_1111();
    write_file("ex", "1 1 0 0.25\n");
    const int before = open_files();
    std::string out = dialog("y\nn\n2\n0.01\n1\n4\nex\n", [] { genetic_learning_dialog(wb); });
    EXPECT_EQ(out.substr(out.size() - 14), "<end of input>");
    EXPECT_EQ(open_files(), before);
}
