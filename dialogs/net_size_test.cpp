// The net-size dialog on both capacities.
#include "dialogs/net_size.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/scripted_console.h"

namespace {

TEST(DefineNet, AsksTheFourSizesAndSetsOnlyTheBiasUnits) {
    auto net = std::make_unique<NetState<100>>();
    // Non-zero marks: y and w1 must keep theirs, while x[0] must be cleared to 0.
    net->y[0] = 0.25f;
    net->w1[0][0] = 0.75f;
    net->x[0] = 0.5f;
    platform::ScriptedConsole in("3 1 4 4\n");
    testing::internal::CaptureStdout();
    define_net(*net);
    // The prompts run together because the scripted answers are not echoed into the output.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "   INPUTS NUMBER:   OUTPUT NUMBER:   HIDDEN1 NEURONS NUMBER:   HIDDEN2 NEURONS NUMBER:");
    EXPECT_EQ(net->nx, 3);
    EXPECT_EQ(net->ny, 1);
    EXPECT_EQ(net->nh1, 4);
    EXPECT_EQ(net->nh2, 4);
    EXPECT_EQ(net->x[0], 0.0f);
    EXPECT_EQ(net->x[3], 1.0f);
    EXPECT_EQ(net->h1[4], 1.0f);
    EXPECT_EQ(net->h2[4], 1.0f);
    EXPECT_EQ(net->y[0], 0.25f);
    EXPECT_EQ(net->w1[0][0], 0.75f);
}

TEST(DefineNet, SmallCapacityRefusesOneUnitMore) {
    auto net = std::make_unique<NetState<40>>();
    // One past the capacity is tried twice: 41 is refused for the inputs and 40 taken, 1 goes to
    // the outputs, 41 is refused again for the first hidden layer, then 40 and 2 are taken.
    platform::ScriptedConsole in("41 40 1 41 40 2\n");
    testing::internal::CaptureStdout();
    define_net(*net);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(net->nx, 40);
    EXPECT_EQ(net->ny, 1);
    EXPECT_EQ(net->nh1, 40);
    EXPECT_EQ(net->nh2, 2);
}

}  // namespace
