/*
 * Checks the trainer's file dialogues against real files, with typed answers fed to the console
 * and the printed text compared whole. The tests set up a small net in the global bp, run a save,
 * a load or an execution, and then look at both bp and the files. Tables of cases call SetUp and
 * TearDown by hand around each row, because the rows share one test body.
 */
#include "bptrain/bp_files.h"

#include <gtest/gtest.h>
#include <unistd.h>  // symlink

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bptrain/bp_test_support.h"
#include "netcore/network.h"

namespace {

class Files : public TrainerFolder {
protected:
    // 2 inputs, 1 output, 2 and 2 hidden units, weights exact in six decimals.
    static void net_2_1_2_2() {
        net(2, 1, 2, 2);
        const float w3[3] = {0.5f, -0.25f, 1.0f};
        const float w2[2][3] = {{0.125f, 0.0f, -1.0f}, {2.0f, -0.5f, 0.75f}};
        const float w1[2][3] = {{1.0f, 2.0f, 3.0f}, {-4.0f, 0.001f, 10.5f}};
        // One output gives w3 a single row; w2 and w1 have two rows each, with two units and the
        // bias as columns.
        for (int c = 0; c != 3; ++c) bp.w3[0][c] = w3[c];
        for (int r = 0; r != 2; ++r)
            for (int c = 0; c != 3; ++c) {
                bp.w2[r][c] = w2[r][c];
                bp.w1[r][c] = w1[r][c];
            }
    }
    // The weights of net_2_1_2_2 as a saved file, so the two must change together. The sizes come
    // first in the order nx, ny, nh1, nh2, then w3, w2 and w1, one line per receiving unit with
    // the bias weight last.
    static constexpr const char* file_2_1_2_2 =
        "2\r\n1\r\n2\r\n2\r\n"
        " 0.500000  -0.250000  1.000000 \r\n"
        " 0.125000  0.000000  -1.000000 \r\n"
        " 2.000000  -0.500000  0.750000 \r\n"
        " 1.000000  2.000000  3.000000 \r\n"
        " -4.000000  0.001000  10.500000 \r\n";

    void load(const std::string& name) {
        // The answer is queued before the call, since the dialogue reads it while it runs.
        type(name + "\n");
        bp_load_weights();
    }
};

TEST_F(Files, WeightsFileHasNoTemperatureLine) {
    net_2_1_2_2();
    type("w\n");
    // Flag 0 takes the typed name w; the name passed in must leave no file behind.
    bp_save_weights(0, "ignored");
    EXPECT_EQ(output(), "   OUTPUT FILENAME:");
    EXPECT_EQ(read_file("w"), file_2_1_2_2);
    EXPECT_FALSE(exists("ignored"));
}

TEST_F(Files, SavedAndLoadedWeightsComeBackToSixDecimals) {
    // With these sizes w3 is 2 by 6, w2 5 by 5 and w1 4 by 4, bias columns included.
    net(3, 2, 4, 5);
    randomize_weights(bp);
    const Trainer saved = bp;
    bp_save_weights(1, "w");
    // Cleared so that a weight the load misses shows up as 0 instead of passing with its old
    // value.
    for (auto* m : {&bp.w1, &bp.w2, &bp.w3})
        for (auto& row : *m)
            for (float& v : row) v = 0.0f;
    load("w");
    EXPECT_EQ(output(), "   INPUT FILENAME:");
    // The file keeps six decimals, so the expected value is the saved one after a trip through
    // text: 0.1234567 comes back as 0.123457.
    auto six_decimals = [](float v) {
        char text[40];
        std::snprintf(text, sizeof text, "%f", static_cast<double>(v));
        return std::strtof(text, nullptr);
    };
    for (int r = 0; r != 2; ++r)
        for (int c = 0; c <= 5; ++c) EXPECT_EQ(bp.w3[r][c], six_decimals(saved.w3[r][c]));
    for (int r = 0; r != 5; ++r)
        for (int c = 0; c <= 4; ++c) EXPECT_EQ(bp.w2[r][c], six_decimals(saved.w2[r][c]));
    for (int r = 0; r != 4; ++r)
        for (int c = 0; c <= 3; ++c) EXPECT_EQ(bp.w1[r][c], six_decimals(saved.w1[r][c]));
    // This is the last weight in the file; a value other than 0 shows that the load went on to the
    // end.
    EXPECT_NE(bp.w1[3][3], 0.0f);
    EXPECT_EQ(bp.dynamic_temp_on, 0);
}

TEST_F(Files, OtherSizesAreReportedWithoutAPause) {
    write_file("w", "3\n1\n2\n2\n 1 2 3 4 \n");
    net_2_1_2_2();
    // Only the name is typed: a pause would meet the end of input.
    EXPECT_EQ(dialog("w", bp_load_weights),
              "   INPUT FILENAME:    ERROR:\n    NUMBER OF UNITS X : 3\n    NUMBER OF UNITS Y : 1\n"
              "    NUMBER OF UNITS H1: 2\n    NUMBER OF UNITS H2: 2\n");
    // A refused file leaves the net alone: these are the first and the last weight in file order.
    EXPECT_EQ(bp.w3[0][0], 0.5f);
    EXPECT_EQ(bp.w1[1][2], 10.5f);
}

TEST_F(Files, WorkbenchFileOfEqualSizesLoadsShiftedByOnePlace) {
    // The fifth line, 1.000000, has no place in this trainer's form and is read as the first
    // weight. Everything after it lands one place late: 0.5 goes to w3[0][1] instead of w3[0][0],
    // and the 1.0 that ends the w3 line opens w2.
    write_file("w",
               "2\r\n1\r\n2\r\n2\r\n1.000000\r\n"
               " 0.500000  -0.250000  1.000000 \r\n"
               " 0.125000  0.000000  -1.000000 \r\n"
               " 2.000000  -0.500000  0.750000 \r\n"
               " 1.000000  2.000000  3.000000 \r\n"
               " -4.000000  0.001000  10.500000 \r\n");
    net(2, 1, 2, 2);
    load("w");
    EXPECT_EQ(bp.w3[0][0], 1.0f);  // the temperature
    EXPECT_EQ(bp.w3[0][1], 0.5f);
    EXPECT_EQ(bp.w3[0][2], -0.25f);
    EXPECT_EQ(bp.w2[0][0], 1.0f);
    EXPECT_EQ(bp.w1[1][1], -4.0f);
    EXPECT_EQ(bp.w1[1][2], 0.001f);  // the file's last weight is left unread
    EXPECT_EQ(bp.t, 1.0f);
    EXPECT_EQ(bp.dynamic_temp_on, 0);
}

TEST_F(Files, UnreadableWeightsRepeatTheLastValueOrGiveZero) {
    struct Case { const char* text; float w3_0, w3_1, w1_last; };
    // Reading stops at the first value that fails, and the last good one fills the places left. In
    // the last row x stops it, so the 9 is not used and -0.75 is repeated as far as w1[1][2].
    const Case cases[] = {
        {"2 1 2 2", 0, 0, 0},  // no weight at all: 0, not what the net held
        {"2 1 2 2 abc 7", 0, 0, 0},
        {"2 1 2 2 0.5", 0.5f, 0.5f, 0.5f},
        {"2 1 2 2 0.5 -0.75 x 9", 0.5f, -0.75f, -0.75f},
    };
    for (const Case& c : cases) {
        SetUp();
        // Puts 10.5 in w1[1][2], so a 0 found there must come from the load.
        net_2_1_2_2();
        write_file("w", c.text);
        load("w");
        EXPECT_EQ(output(), "   INPUT FILENAME:") << c.text;
        EXPECT_EQ(bp.w3[0][0], c.w3_0) << c.text;
        EXPECT_EQ(bp.w3[0][1], c.w3_1) << c.text;
        EXPECT_EQ(bp.w1[1][2], c.w1_last) << c.text;
        TearDown();
    }
}

TEST_F(Files, WeightsFilesThatCannotBeMade) {
    net_2_1_2_2();
    EXPECT_EQ(dialog("no/such/folder", [] { bp_save_weights(0, ""); }), "   OUTPUT FILENAME:   ERROR FILE CREATION\n");
    EXPECT_EQ(dialog("missing", bp_load_weights), "   INPUT FILENAME:   ERROR OPENING FILE\n");
    EXPECT_EQ(bp.w3[0][0], 0.5f);
    // Systems without this device skip the rest. Flag 1 hands the name over directly, so no prompt
    // stands before the error.
    if (!exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // A full disk: the file opens but its writes fail.
    EXPECT_EQ(dialog("", [] { bp_save_weights(1, "/dev/full"); }), "   ERROR FILE CREATION\n");
}

TEST_F(Files, NetOutHoldsOneLinePerOutputAndNothingMore) {
    net(1, 3, 1, 1);
    bp.y[0] = 0.25f;
    bp.y[1] = 0.5f;
    bp.y[2] = 1.0f;
    // One place past ny = 3, so this value must not reach the file.
    bp.y[3] = 9.0f;
    EXPECT_EQ(dialog("", bp_write_net_out), "");
    // The writer's \n arrives in the file as \r\n.
    EXPECT_EQ(read_file("net.out"), "0.250000\r\n0.500000\r\n1.000000\r\n");
}

TEST_F(Files, NetOutThatCannotBeWritten) {
    // A folder with this name keeps the file from being made.
    std::filesystem::create_directory("net.out");
    EXPECT_EQ(dialog("", bp_write_net_out), "   ERROR OPENING FILE NET.OUT\n");
    std::filesystem::remove("net.out");
    if (!exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // With net.out as a link to the full device, the message must be the same as for a name that
    // cannot be opened.
    ASSERT_EQ(symlink("/dev/full", "net.out"), 0);
    net(1, 1, 1, 1);
    EXPECT_EQ(dialog("", bp_write_net_out), "   ERROR OPENING FILE NET.OUT\n");
}

TEST_F(Files, NetInStopsAtTheFirstValueItCannotRead) {
    struct Case { const char* text; float want[3]; };
    // A 9 in the wanted values marks an input that was not read. The 7 is a fourth value for three
    // inputs and stays unread; after abc the 1 is not taken either.
    const Case cases[] = {
        {"0.5 0.25 1 7", {0.5f, 0.25f, 1.0f}},
        {"0.5\r\n0.25\r\n", {0.5f, 0.25f, 9.0f}},  // shorter than the inputs
        {"0.5 abc 1", {0.5f, 9.0f, 9.0f}},
        {"", {9.0f, 9.0f, 9.0f}},
    };
    for (const Case& c : cases) {
        SetUp();
        net(3, 1, 1, 1);
        bp.x[0] = bp.x[1] = bp.x[2] = 9.0f;
        write_file("net.in", c.text);
        EXPECT_EQ(dialog("", [] { EXPECT_EQ(bp_read_net_in(), 1); }), "") << c.text;
        for (int j = 0; j != 3; ++j) EXPECT_EQ(bp.x[j], c.want[j]) << c.text << " input " << j;
        // x[nx] is the bias input and must stay 1, even when the file holds a fourth value.
        EXPECT_EQ(bp.x[3], 1.0f) << c.text;
        TearDown();
    }
}

TEST_F(Files, ExecutionWithoutNetInStopsBeforeTheForwardPass) {
    net(1, 1, 1, 1);
    // The old text shows whether net.out was touched. In the same way y[0] at 0 shows that no
    // forward pass ran, since even zero weights would give 0.5.
    write_file("net.out", "old");
    EXPECT_EQ(dialog("", bp_execute), "ERROR OPENING FILE NET.IN\n");
    EXPECT_EQ(read_file("net.out"), "old");
    EXPECT_EQ(bp.y[0], 0.0f);
}

TEST_F(Files, ExecutionWritesTheOutputsOnly) {
    net(2, 2, 1, 1);
    bp.w1[0][0] = 1.0f;
    bp.w1[0][1] = 1.0f;
    bp.w1[0][2] = 1.0f;
    write_file("net.in", "1 1");
    EXPECT_EQ(dialog("", bp_execute), "   EXECUTING\n");
    // Hidden 1 from three ones (two inputs and the bias); with zero weights
    // after it every further unit is exactly 0.5.
    EXPECT_EQ(bp.h1[0], static_cast<float>(1.0 / (std::exp(-3.0) + 1.0)));
    // The first hidden unit, about 0.953, meets a zero weight, so the next sum is 0 and 1 / (1 +
    // 1) = 0.5 reaches both outputs.
    EXPECT_EQ(read_file("net.out"), "0.500000\r\n0.500000\r\n");
}

TEST_F(Files, ExecutionBeforeAnyDefinitionWritesAnEmptyNetOut) {
    write_file("net.in", "0.5");
    // No net is defined, so nx and ny are 0: no input is read and no line is written, yet the file
    // is made.
    EXPECT_EQ(dialog("", bp_execute), "   EXECUTING\n");
    EXPECT_TRUE(exists("net.out"));
    EXPECT_EQ(read_file("net.out"), "");
}

}  // namespace
