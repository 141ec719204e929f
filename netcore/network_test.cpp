/*
 * Checks the forward pass, the activations and the drawing of random weights on nets of capacity
 * 100. A net test builds a small net, sets the few weights and inputs that matter, runs the
 * function and reads the fields it left in the net. Floats are compared exactly but for one
 * decimal check, so expected values are built with matching double and float steps. The random
 * generator is shared state and is restarted before each replay of its sequence.
 */
#include "netcore/network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/random.h"

namespace {

using Net = NetState<100>;

// The logistic function the way the net must compute it: e^-a in double, 1/(e + 1), stored as float.
float logistic_of(float a) { return static_cast<float>(1.0 / (std::exp(-static_cast<double>(a)) + 1.0)); }

// On the heap, because the six 100 x 101 matrices alone take 242400 bytes. make_unique also
// initialises the net: weights and inputs start at 0, the temperature at 1 and switched off.
std::unique_ptr<Net> net_of(int nx, int ny, int nh1, int nh2) {
    auto net = std::make_unique<Net>();
    net->nx = static_cast<int16_t>(nx);
    net->ny = static_cast<int16_t>(ny);
    net->nh1 = static_cast<int16_t>(nh1);
    net->nh2 = static_cast<int16_t>(nh2);
    return net;
}

// Fills unused rows and columns too but leaves the delta matrices alone; the random weight test
// relies on both.
void fill_weights(Net& net, float value) {
    for (auto* w : {&net.w1, &net.w2, &net.w3})
        for (auto& row : *w)
            for (float& v : row) v = value;
}

TEST(ForwardPass, ZeroWeightsGiveOneHalfEverywhere) {
    auto net = net_of(3, 2, 4, 5);
    net->x[0] = 0.7f;
    net->x[1] = -3.0f;
    forward_pass(*net);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(net->h1[k], 0.5f);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(net->h2[k], 0.5f);
    for (int k = 0; k < 2; ++k) EXPECT_EQ(net->y[k], 0.5f);
    EXPECT_EQ(net->h1[4], 1.0f);
    EXPECT_EQ(net->h2[5], 1.0f);
    EXPECT_EQ(net->x[3], 1.0f);
}

TEST(ForwardPass, AllOnesNetFollowsLayerByLayer) {
    auto net = net_of(2, 1, 2, 2);
    fill_weights(*net, 1.0f);
    net->x[0] = net->x[1] = 1.0f;
    forward_pass(*net);
    float h1 = logistic_of(3.0f);  // two inputs and the bias
    EXPECT_EQ(net->h1[0], h1);
    EXPECT_EQ(net->h1[1], h1);
    // Each sum is rounded to float after every addition, in column order.
    float s = static_cast<float>(0.0 + h1);
    // A sum kept in double could differ in the last bit and fail the exact comparison.
    s = static_cast<float>(static_cast<double>(s) + h1);
    s = static_cast<float>(static_cast<double>(s) + 1.0);
    float h2 = logistic_of(s);
    EXPECT_EQ(net->h2[0], h2);
    EXPECT_EQ(net->h2[1], h2);
    float o = static_cast<float>(0.0 + h2);
    o = static_cast<float>(static_cast<double>(o) + h2);
    o = static_cast<float>(static_cast<double>(o) + 1.0);
    EXPECT_EQ(net->y[0], logistic_of(o));
    EXPECT_NEAR(net->h1[0], 0.952574, 1e-6);
}

TEST(ForwardPass, DynamicTemperatureDividesTheSum) {
    auto net = net_of(1, 1, 1, 1);
    // The sum 2 divided by 4 is 0.5, so h1[0] is about 0.622; undivided it would be about 0.881.
    net->w1[0][0] = 2.0f;  // h1 = f(2 / t) with the bias weight 0
    net->dynamic_temp_on = 1;
    net->t = 4.0f;
    net->x[0] = 1.0f;
    forward_pass(*net);
    EXPECT_EQ(net->h1[0], static_cast<float>(1.0 / (std::exp(-2.0 / 4.0) + 1.0)));
    EXPECT_EQ(net->h2[0], 0.5f);
}

TEST(ForwardPass, FullInputLayerKeepsItsBiasInTheLastSlot) {
    auto net = net_of(100, 1, 1, 1);
    net->w1[0][100] = 2.0f;
    // Cleared first, so the 1 found below must come from forward_pass.
    net->x[100] = 0.0f;
    forward_pass(*net);
    EXPECT_EQ(net->x[100], 1.0f);
    EXPECT_EQ(net->h1[0], logistic_of(2.0f));
    EXPECT_EQ(net->h1[1], 1.0f);
}

TEST(Activation, ExponentOverflowIsReportedAndGivesZero) {
    auto net = net_of(1, 1, 1, 1);
    testing::internal::CaptureStderr();
    // The exponent is -a, here 1000; e^x leaves the double range above about 709.8.
    sigmoid(*net, -1000.0f);
    EXPECT_EQ(net->func_res, 0.0f);
    sigmoid_with_temperature(*net, -800.0f, 1.0f);
    EXPECT_EQ(net->func_res, 0.0f);
    sigmoid(*net, -700.0f);  // inside the double range: no message, though the float underflows
    EXPECT_EQ(net->func_res, 0.0f);
    sigmoid(*net, -80.0f);
    EXPECT_GT(net->func_res, 0.0f);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "exp: OVERFLOW error\nexp: OVERFLOW error\n");
}

TEST(Activation, TemperatureZeroIsAStepThroughOneHalf) {
    auto net = net_of(1, 1, 1, 1);
    struct Case { float a; float want; };
    for (Case c : {Case{3.0f, 1.0f}, Case{-3.0f, 0.0f}, Case{0.0f, 0.5f}, Case{1e-30f, 1.0f}}) {
        sigmoid_with_temperature(*net, c.a, 0.0f);
        EXPECT_EQ(net->func_res, c.want) << c.a;
    }
}

TEST(RandomWeights, PairsOfDrawsGiveTheQuotient) {
    struct Case { float a, b, want; };
    // Equal draws take the second branch and give -1. Two zeros are expected to do the same,
    // though a plain 0/0 would be NaN.
    for (Case c : {Case{2, 1, 0.5f}, Case{1, 2, -0.5f}, Case{3, 3, -1.0f}, Case{5, 0, 0.0f}, Case{0, 0, -1.0f},
                   Case{3, 7, static_cast<float>(-3.0 / 7.0)}})
        EXPECT_EQ(weight_from_draws(c.a, c.b), c.want) << c.a << "," << c.b;
}

TEST(RandomWeights, DrawnInTheOrderW3W2W1RowByRowBiasIncluded) {
    auto net = net_of(2, 2, 3, 1);
    // 9 lies outside [-1, 1], so a slot that still holds it was not drawn.
    fill_weights(*net, 9.0f);
    platform::random_restart();
    randomize_weights(*net);

    platform::random_restart();
    auto next = [] {
        // Two statements, since C++ does not fix the order in which function arguments are
        // evaluated, and swapped draws change the weight.
        float a = static_cast<float>(platform::random_draw());
        float b = static_cast<float>(platform::random_draw());
        return weight_from_draws(a, b);
    };
    // The sizes give 4 weights in w3, 4 in w2 and 9 in w1, so 34 draws; one draw too many would
    // shift all that follow.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c <= 1; ++c) EXPECT_EQ(net->w3[r][c], next()) << "w3 " << r << c;
    for (int c = 0; c <= 3; ++c) EXPECT_EQ(net->w2[0][c], next()) << "w2 " << c;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c <= 2; ++c) EXPECT_EQ(net->w1[r][c], next()) << "w1 " << r << c;
    // Outside the used part nothing is touched.
    EXPECT_EQ(net->w3[0][2], 9.0f);
    EXPECT_EQ(net->w3[2][0], 9.0f);
    EXPECT_EQ(net->w1[0][3], 9.0f);
    EXPECT_EQ(net->delta_w1[0][0], 0.0f);
    for (auto* w : {&net->w1, &net->w2, &net->w3})
        for (float v : (*w)[0]) EXPECT_TRUE(v == 9.0f || (v >= -1.0f && v <= 1.0f));
}

TEST(RandomWeights, FirstWeightComesFromTheFirstTwoDraws) {
    auto net = net_of(1, 1, 1, 1);
    platform::random_restart();
    float a = static_cast<float>(platform::random_draw());
    float b = static_cast<float>(platform::random_draw());
    platform::random_restart();
    randomize_weights(*net);
    // Written out without weight_from_draws, to check the formula independently.
    EXPECT_EQ(net->w3[0][0], a > b ? b / a : -a / b);
}

}  // namespace
