#include "netcore/backprop.h"

#include <gtest/gtest.h>

#include "workbench/training.h"
#include "workbench/workbench.h"

namespace {

float f(double v) { return static_cast<float>(v); }

// A 1-1-1-1 net with hand-set activations, as a forward pass might leave them.
void small_net() {
    reset_workbench();
    wb.nx = wb.ny = wb.nh1 = wb.nh2 = 1;
    wb.x[0] = 0.8f;  wb.x[1] = 1.0f;
    wb.h1[0] = 0.6f; wb.h1[1] = 1.0f;
    wb.h2[0] = 0.7f; wb.h2[1] = 1.0f;
    wb.y[0] = 0.4f;
    wb.target_vector[0] = 0.9f;
    wb.w3[0][0] = 0.5f;  wb.w3[0][1] = -0.2f;
    wb.w2[0][0] = 0.3f;  wb.w2[0][1] = 0.1f;
    wb.w1[0][0] = -0.4f; wb.w1[0][1] = 0.25f;
    wb.epsilon = 0.5f;
}

// The changes one step makes by hand, each layer's delta from the weight above
// as it stood before the step.
struct Step {
    float d3, d2, d1;
    float w3[2], w2[2], w1[2];
};

Step plain_step() {
    Step s;
    const double eps = 0.5f;
    s.d3 = f((static_cast<double>(0.9f) - 0.4f) * 0.4f * (1.0 - 0.4f));
    float sum2 = f(0.0 + static_cast<double>(0.5f) * s.d3);
    s.w3[0] = f(0.5f + 0.7f * (eps * s.d3));
    s.w3[1] = f(-0.2f + 1.0 * (eps * s.d3));
    s.d2 = f(static_cast<double>(sum2) * 0.7f * (1.0 - 0.7f));
    float sum1 = f(0.0 + static_cast<double>(0.3f) * s.d2);
    s.w2[0] = f(0.3f + 0.6f * (eps * s.d2));
    s.w2[1] = f(0.1f + 1.0 * (eps * s.d2));
    s.d1 = f(static_cast<double>(sum1) * 0.6f * (1.0 - 0.6f));
    s.w1[0] = f(-0.4f + 0.8f * (eps * s.d1));
    s.w1[1] = f(0.25f + 1.0 * (eps * s.d1));
    return s;
}

TEST(BackPropagate, PlainRuleChangesEveryWeightFromTheWeightsOfBefore) {
    small_net();
    Step s = plain_step();
    wb_back_propagate(wb);
    EXPECT_EQ(wb.w3[0][0], s.w3[0]);
    EXPECT_EQ(wb.w3[0][1], s.w3[1]);
    EXPECT_EQ(wb.w2[0][0], s.w2[0]);
    EXPECT_EQ(wb.w2[0][1], s.w2[1]);
    EXPECT_EQ(wb.w1[0][0], s.w1[0]);
    EXPECT_EQ(wb.w1[0][1], s.w1[1]);
    EXPECT_EQ(wb.example_error, f(static_cast<double>(0.9f) - 0.4f));
    // The plain rule leaves the momentum matrices alone.
    EXPECT_EQ(wb.delta_w3[0][0], 0.0f);
    EXPECT_EQ(wb.delta_w1[0][1], 0.0f);
}

TEST(BackPropagate, MomentumFirstStepIsThePlainOneAndTheSecondAddsItsShare) {
    small_net();
    wb.turbo_ebp2 = 1;
    wb.momentum = 0.5f;
    Step s = plain_step();
    wb_back_propagate(wb);
    EXPECT_EQ(wb.w3[0][0], s.w3[0]);
    EXPECT_EQ(wb.w2[0][1], s.w2[1]);
    EXPECT_EQ(wb.w1[0][0], s.w1[0]);
    const double eps = 0.5f;
    const float dw3 = f(0.7f * (eps * s.d3));  // the change, as 0 x momentum + a x g
    EXPECT_EQ(wb.delta_w3[0][0], dw3);
    EXPECT_EQ(wb.delta_w3[0][1], f(1.0 * (eps * s.d3)));
    EXPECT_EQ(wb.delta_w2[0][0], f(0.6f * (eps * s.d2)));
    EXPECT_EQ(wb.delta_w1[0][0], f(0.8f * (eps * s.d1)));

    // The same example again: the output delta is the same, so each output
    // weight moves by the plain change plus momentum times the last change.
    wb.y[0] = 0.4f;
    const float before = wb.w3[0][0];
    wb_back_propagate(wb);
    const double change = 0.7f * (eps * s.d3);
    EXPECT_EQ(wb.w3[0][0], f((before + change) + static_cast<double>(dw3) * 0.5f));
    EXPECT_EQ(wb.delta_w3[0][0], f(static_cast<double>(dw3) * 0.5f + change));
}

TEST(BackPropagate, ZeroSendingActivation) {
    small_net();
    wb.x[0] = 0.0f;
    wb_back_propagate(wb);
    EXPECT_EQ(wb.w1[0][0], -0.4f);  // plain rule: no change

    small_net();
    wb.x[0] = 0.0f;
    wb.turbo_ebp2 = 1;
    wb.momentum = 0.5f;
    wb.delta_w1[0][0] = 0.2f;
    wb_back_propagate(wb);
    EXPECT_EQ(wb.w1[0][0], f(-0.4f + static_cast<double>(0.2f) * 0.5f));
    EXPECT_EQ(wb.delta_w1[0][0], f(static_cast<double>(0.2f) * 0.5f));
}

TEST(BackPropagate, OutputsOnTargetChangeNothing) {
    small_net();
    wb.y[0] = wb.target_vector[0];
    wb_back_propagate(wb);
    EXPECT_EQ(wb.example_error, 0.0f);
    EXPECT_EQ(wb.w3[0][0], 0.5f);
    EXPECT_EQ(wb.w3[0][1], -0.2f);
    EXPECT_EQ(wb.w2[0][0], 0.3f);
    EXPECT_EQ(wb.w1[0][0], -0.4f);
    EXPECT_EQ(wb.w1[0][1], 0.25f);
}

TEST(BackPropagate, ExampleErrorIsTheLargestOutputError) {
    small_net();
    wb.ny = 2;
    wb.y[0] = 0.2f;
    wb.y[1] = 0.9f;
    wb.target_vector[0] = 0.0f;
    wb.target_vector[1] = 1.0f;
    wb.example_error = 5.0f;  // whatever the last example left
    wb_back_propagate(wb);
    EXPECT_EQ(wb.example_error, 0.2f);
}

TEST(ExampleError, RoundsAndComparesAbsoluteValues) {
    NetState<40> net;
    net.example_error = 0.25f;
    EXPECT_EQ(exceeds_example_error(net, -0.3), 1);
    EXPECT_EQ(exceeds_example_error(net, 0.25), 0);
    EXPECT_EQ(exceeds_example_error(net, -0.2), 0);
    set_example_error(net, -0.3);
    EXPECT_EQ(net.example_error, 0.3f);

    NetState<100> big;
    // Rounded to float before the comparison: a double just above the stored
    // float does not count as greater.
    big.example_error = 0.1f;
    EXPECT_EQ(exceeds_example_error(big, static_cast<double>(0.1f) + 1e-12), 0);
}

}  // namespace
