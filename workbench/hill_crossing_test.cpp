/*
 * Feeds typed text to both option dialogs and compares the console text, character for character,
 * and the Workbench fields they leave behind. Where one test body runs several cases, it calls
 * SetUp and TearDown around each, so output is compared case by case.
 */
#include "workbench/hill_crossing.h"

#include <gtest/gtest.h>

#include "workbench/test_support.h"
#include "workbench/workbench.h"

namespace {

class OptionDialogs : public ScratchFolder {};

const std::string thermo_q = "   DO YOU WANT TERMOSHOCK?[y/n]";
const std::string temp_q = "   DO YOU WANT DINAMIC TEMPERATURE?[y/n]";

TEST_F(OptionDialogs, HillCrossing) {
    // The four fields the dialog can write, used both as the starting state and as the expected
    // one.
    struct State { int16_t thermoshock_on, stat_epochs, dynamic_temp_on; float t; };
    struct Case { const char* typed; State before; std::string out; State after; };
    const std::string stat_q = "   MAX STATIC EPOCH NUMBER:";
    // In the first case the y inside "maybe" does not count, so the question comes twice before
    // "yes" passes, and 0 is accepted as an epoch count. The starting values differ from the
    // expected ones wherever a write must be proved.
    const Case cases[] = {
        {"maybe\nyes\n0\n", {0, 5, 0, 0.7f}, thermo_q + thermo_q + stat_q + "   TERMOSHOCK ACTIVED\n",
         {1, 0, 0, 0.7f}},
        // Thermoshock while the temperature is dynamic: both on, nothing confirmed.
        {"Y\n32767\n", {0, 0, 1, 0.7f}, thermo_q + stat_q, {1, 32767, 1, 0.7f}},
        // Neither: t back to 1.0, nothing confirmed.
        {"no\nmaybe\nn\n", {1, 2, 1, 0.3f}, thermo_q + temp_q + temp_q, {0, 2, 0, 1.0f}},
        {"N\nyes\n", {1, 2, 0, 0.3f}, thermo_q + temp_q + "   DINAMIC TEMPERATURE ACTIVED\n", {0, 2, 1, 0.3f}},
    };
    for (const Case& c : cases) {
        SetUp();
        wb.thermoshock_on = c.before.thermoshock_on;
        wb.stat_epochs = c.before.stat_epochs;
        wb.dynamic_temp_on = c.before.dynamic_temp_on;
        wb.t = c.before.t;
        type(c.typed);
        hill_crossing_dialog(wb);
        EXPECT_EQ(output(), c.out) << c.typed;
        EXPECT_EQ(wb.thermoshock_on, c.after.thermoshock_on) << c.typed;
        EXPECT_EQ(wb.stat_epochs, c.after.stat_epochs) << c.typed;
        EXPECT_EQ(wb.dynamic_temp_on, c.after.dynamic_temp_on) << c.typed;
        EXPECT_EQ(wb.t, c.after.t) << c.typed;
        TearDown();
    }
}

const std::string acc1_q = "   DO YOU WANT EPSILON f(ERROR)DECREASING?(Y/N):";
const std::string acc2_q = "   DO YOU WANT MOMENTUM IN DELTA RULE?(Y/N):";
const std::string momentum_q = "   MOMENTUM:(0.1-0.9)";

TEST_F(OptionDialogs, AcceleratorsTakeWholeWordsOnly) {
    wb.turbo_ebp1 = 1;
    // "yes" and "no" are refused and N answers the first question; "yes" is refused again and Y
    // answers the second. Then 0.95 and 0.05 fall outside 0.1 to 0.9, and 0.3 is stored.
    type("yes\nno\nN\nyes\nY\n0.95\n0.05\n0.3\n");
    accelerator_dialog(wb);
    EXPECT_EQ(output(), acc1_q + acc1_q + acc1_q + "   ACCELERATOR 1 NOT ACTIVED\n" + acc2_q + acc2_q +
                            "   ACCELERATOR 2 ACTIVED\n" + momentum_q + momentum_q + momentum_q);
    EXPECT_EQ(wb.turbo_ebp1, 0);
    EXPECT_EQ(wb.turbo_ebp2, 1);
    EXPECT_EQ(wb.momentum, 0.3f);
}

// As floats both typed values lie just inside the double bounds: 0.1f is slightly above 0.1, and
// 0.9f slightly below 0.9.
TEST_F(OptionDialogs, MomentumBoundsBothPass) {
    for (const char* typed : {"0.1", "0.9"}) {
        SetUp();
        type(std::string("y y ") + typed + "\n");
        accelerator_dialog(wb);
        EXPECT_EQ(output(), acc1_q + "   ACCELERATOR 1 ACTIVED\n" + acc2_q + "   ACCELERATOR 2 ACTIVED\n" + momentum_q);
        EXPECT_EQ(wb.turbo_ebp1, 1);
        EXPECT_EQ(wb.momentum, std::stof(typed));
        TearDown();
    }
}

TEST_F(OptionDialogs, MomentumOnlyOnceACoefficientPasses) {
    type("n\ny\n0.95\n");  // input ends before a coefficient in range
    // The exception leaves the dialog from inside the momentum question, after the message but
    // before the flag is assigned.
    EXPECT_THROW(accelerator_dialog(wb), platform::EndOfInput);
    EXPECT_EQ(wb.turbo_ebp2, 0);
    EXPECT_EQ(output(), acc1_q + "   ACCELERATOR 1 NOT ACTIVED\n" + acc2_q + "   ACCELERATOR 2 ACTIVED\n" +
                            momentum_q + momentum_q);
}

TEST_F(OptionDialogs, MomentumOff) {
    wb.turbo_ebp2 = 1;
    // A value other than the default range ends shows that declining clears the flag and keeps the
    // coefficient.
    wb.momentum = 0.7f;
    type("n\nN\n");
    accelerator_dialog(wb);
    EXPECT_EQ(output(), acc1_q + "   ACCELERATOR 1 NOT ACTIVED\n" + acc2_q + "   ACCELERATOR 2 NOT ACTIVED\n");
    EXPECT_EQ(wb.turbo_ebp2, 0);
    EXPECT_EQ(wb.momentum, 0.7f);
}

}  // namespace
