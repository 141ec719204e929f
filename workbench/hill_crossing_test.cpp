#include "hill_crossing.h"

#include <gtest/gtest.h>

#include "test_console.h"
#include "workbench.h"

namespace {

class OptionDialogs : public ScriptedTest {};

const std::string thermo_q = "   DO YOU WANT TERMOSHOCK?[y/n]";
const std::string temp_q = "   DO YOU WANT DINAMIC TEMPERATURE?[y/n]";

TEST_F(OptionDialogs, ThermoshockWithItsStaticEpochs) {
    wb.t = 0.7f;
    type("maybe\nyes\n0\n");
    hill_crossing_dialog(wb);
    EXPECT_EQ(output(), thermo_q + thermo_q + "   MAX STATIC EPOCH NUMBER:   TERMOSHOCK ACTIVED\n");
    EXPECT_EQ(wb.thermoshock_on, 1);
    EXPECT_EQ(wb.stat_epochs, 0);
    EXPECT_EQ(wb.t, 0.7f);
}

TEST_F(OptionDialogs, ThermoshockWhileTheTemperatureIsDynamicConfirmsNothing) {
    wb.dynamic_temp_on = 1;
    type("Y\n32767\n");
    hill_crossing_dialog(wb);
    EXPECT_EQ(output(), thermo_q + "   MAX STATIC EPOCH NUMBER:");
    EXPECT_EQ(wb.thermoshock_on, 1);
    EXPECT_EQ(wb.dynamic_temp_on, 1);
    EXPECT_EQ(wb.stat_epochs, 32767);
}

TEST_F(OptionDialogs, NeitherOptionResetsTheTemperature) {
    wb.thermoshock_on = 1;
    wb.dynamic_temp_on = 1;
    wb.t = 0.3f;
    type("no\nmaybe\nn\n");
    hill_crossing_dialog(wb);
    EXPECT_EQ(output(), thermo_q + temp_q + temp_q);
    EXPECT_EQ(wb.thermoshock_on, 0);
    EXPECT_EQ(wb.dynamic_temp_on, 0);
    EXPECT_EQ(wb.t, 1.0f);
}

TEST_F(OptionDialogs, DynamicTemperatureKeepsT) {
    wb.thermoshock_on = 1;
    wb.t = 0.3f;
    type("N\nyes\n");
    hill_crossing_dialog(wb);
    EXPECT_EQ(output(), thermo_q + temp_q + "   DINAMIC TEMPERATURE ACTIVED\n");
    EXPECT_EQ(wb.thermoshock_on, 0);
    EXPECT_EQ(wb.dynamic_temp_on, 1);
    EXPECT_EQ(wb.t, 0.3f);
}

const std::string acc1_q = "   DO YOU WANT EPSILON f(ERROR)DECREASING?(Y/N):";
const std::string acc2_q = "   DO YOU WANT MOMENTUM IN DELTA RULE?(Y/N):";
const std::string momentum_q = "   MOMENTUM:(0.1-0.9)";

TEST_F(OptionDialogs, AcceleratorsTakeWholeWordsOnly) {
    wb.turbo_ebp1 = 1;
    type("yes\nno\nN\nyes\nY\n0.95\n0.05\n0.3\n");
    accelerator_dialog(wb);
    EXPECT_EQ(output(), acc1_q + acc1_q + acc1_q + "   ACCELERATOR 1 NOT ACTIVED\n" + acc2_q + acc2_q +
                            "   ACCELERATOR 2 ACTIVED\n" + momentum_q + momentum_q + momentum_q);
    EXPECT_EQ(wb.turbo_ebp1, 0);
    EXPECT_EQ(wb.turbo_ebp2, 1);
    EXPECT_EQ(wb.momentum, 0.3f);
}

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
    EXPECT_THROW(accelerator_dialog(wb), platform::EndOfInput);
    EXPECT_EQ(wb.turbo_ebp2, 0);
    EXPECT_EQ(output(), acc1_q + "   ACCELERATOR 1 NOT ACTIVED\n" + acc2_q + "   ACCELERATOR 2 ACTIVED\n" +
                            momentum_q + momentum_q);
}

TEST_F(OptionDialogs, MomentumOff) {
    wb.turbo_ebp2 = 1;
    wb.momentum = 0.7f;
    type("n\nN\n");
    accelerator_dialog(wb);
    EXPECT_EQ(output(), acc1_q + "   ACCELERATOR 1 NOT ACTIVED\n" + acc2_q + "   ACCELERATOR 2 NOT ACTIVED\n");
    EXPECT_EQ(wb.turbo_ebp2, 0);
    EXPECT_EQ(wb.momentum, 0.7f);
}

}  // namespace
