/*
 * Saves and loads weights files through the menu functions and checks the exact file text, the
 * console output and the resulting global net. A net of 2 inputs, 1 output and hidden layers of 3
 * and 2 is shared by many tests, with its text kept as a constant. Input is typed ahead before a
 * menu function runs, and output is read afterwards. Loading needs a net whose sizes already
 * agree, so the fixture can also define one without weights.
 */
#include "netcore/weights_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "workbench/test_support.h"
#include "workbench/weights_menus.h"
#include "workbench/workbench.h"

namespace {

class WeightsFile : public ScratchFolder {
protected:
    // 2 inputs, 1 output, 3 and 2 hidden units, with weights that are exact in
    // six decimals.
    void net_2_1_3_2() {
        wb.nx = 2;
        wb.ny = 1;
        wb.nh1 = 3;
        wb.nh2 = 2;
        const float w3[3] = {0.123456f, -0.5f, 1.0f};
        const float w2[2][4] = {{0.25f, 0, -1, 2}, {-0.125f, 0.5f, 3, -4}};
        const float w1[3][3] = {{1, 2, 3}, {-0.75f, 0.375f, 0}, {10.5f, -20.25f, 0.001f}};
        for (int c = 0; c < 3; ++c) wb.w3[0][c] = w3[c];
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) wb.w2[r][c] = w2[r][c];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) wb.w1[r][c] = w1[r][c];
    }
    // Sizes come in the order x, y, h1, h2, then the temperature, then w3, w2 and w1 with one line
    // per receiving unit and its bias last: 5 + 1 + 2 + 3 = 11 lines.
    static constexpr const char* file_2_1_3_2 =
        "2\r\n1\r\n3\r\n2\r\n1.000000\r\n"
        " 0.123456  -0.500000  1.000000 \r\n"
        " 0.250000  0.000000  -1.000000  2.000000 \r\n"
        " -0.125000  0.500000  3.000000  -4.000000 \r\n"
        " 1.000000  2.000000  3.000000 \r\n"
        " -0.750000  0.375000  0.000000 \r\n"
        " 10.500000  -20.250000  0.001000 \r\n";

    // The same sizes with every weight 0, as a freshly defined net.
    void empty_2_1_3_2() {
        // The reset zeroes the weights, so nonzero values found after a later load came from the
        // file.
        reset_workbench();
        wb.nx = 2;
        wb.ny = 1;
        wb.nh1 = 3;
        wb.nh2 = 2;
    }
    void load(const std::string& name) {
        type(path(name) + "\n");
        wb_load_weights(wb);
    }
};

const std::string size_report_of_file_3_1_3_2 =
    "   INPUT FILENAME:"
    "    ERROR:\n"
    "    NUMBER OF UNITS X : 3\n"
    "    NUMBER OF UNITS Y : 1\n"
    "    NUMBER OF UNITS H1: 3\n"
    "    NUMBER OF UNITS H2: 2\n"
    "    press return to continue\n";

TEST_F(WeightsFile, ElevenLinesOfA_2_1_3_2_Net) {
    net_2_1_3_2();
    type(path("w") + "\n");
    wb_save_weights(wb, 0, "");
    EXPECT_EQ(output(), "   OUTPUT FILENAME:");
    EXPECT_EQ(read_file("w"), file_2_1_3_2);
}

TEST_F(WeightsFile, WeightsThatAreNoNumberAreNotWritten) {
    struct Case {
        const char* what;
        void (*spoil)();
    };
    // Each entry spoils one value that would be saved; w1's column 2 is the bias of a net with 2
    // inputs.
    const Case cases[] = {
        {"NaN in w1's bias column", [] { wb.w1[0][2] = std::nanf(""); }},
        {"infinity in w3", [] { wb.w3[0][0] = INFINITY; }},
        {"NaN temperature", [] { wb.t = std::nanf(""); }},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        net_2_1_3_2();
        write_file("w", "the earlier file");
        c.spoil();
        type(path("w") + "\n");
        wb_save_weights(wb, 0, "");
        EXPECT_EQ(output(), "   OUTPUT FILENAME:   ERROR FILE CREATION\n") << c.what;
        // The earlier contents survive, so the check for finite values has to come before the file
        // is opened for writing.
        EXPECT_EQ(read_file("w"), "the earlier file") << c.what;
    }
    // Past the used extent a NaN is never written and does not count.
    TearDown();
    SetUp();
    net_2_1_3_2();
    // With nx 2 the used columns are 0 to 2; column 3 is beyond them.
    wb.w1[0][3] = std::nanf("");
    EXPECT_TRUE(weights_finite(wb));
}

TEST_F(WeightsFile, RoundTrip) {
    net_2_1_3_2();
    wb.t = 0.5f;
    wb_save_weights(wb, 1, path("w").c_str());
    Workbench saved = wb;
    empty_2_1_3_2();
    load("w");
    EXPECT_EQ(output(), "   INPUT FILENAME:");
    EXPECT_EQ(wb.t, 0.5f);
    EXPECT_EQ(wb.dynamic_temp_on, 1);
    // The bound is inclusive to take in the bias column.
    for (int c = 0; c <= 2; ++c) EXPECT_EQ(wb.w3[0][c], saved.w3[0][c]);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c <= 3; ++c) EXPECT_EQ(wb.w2[r][c], saved.w2[r][c]);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c <= 2; ++c) EXPECT_EQ(wb.w1[r][c], saved.w1[r][c]);
}

TEST_F(WeightsFile, TemperatureOfOneLeavesTheDynamicSwitch) {
    for (int16_t dynamic : {0, 1}) {
        SetUp();
        write_file("w", file_2_1_3_2);
        empty_2_1_3_2();
        wb.dynamic_temp_on = dynamic;
        // Starting from 0.25 proves that the file's 1 was read, while the switch must keep either
        // starting value.
        wb.t = 0.25f;
        load("w");
        EXPECT_EQ(wb.t, 1.0f);
        EXPECT_EQ(wb.dynamic_temp_on, dynamic);
        EXPECT_EQ(wb.w1[2][1], -20.25f);
        TearDown();
    }
}

TEST_F(WeightsFile, OtherSizesGiveTheFilesSizesAndChangeNothing) {
    // Only nx differs, 3 against 2, and that alone must keep the 0.5 and the weights from being
    // taken over; the second typed line answers the key pause.
    write_file("w", "3\n1\n3\n2\n0.5\n 1 2 3 \n");
    net_2_1_3_2();
    Workbench before = wb;
    type(path("w") + "\nkey\n");
    wb_load_weights(wb);
    EXPECT_EQ(output(), size_report_of_file_3_1_3_2);
    EXPECT_EQ(wb.t, 1.0f);
    EXPECT_EQ(wb.dynamic_temp_on, 0);
    EXPECT_EQ(wb.w3[0][0], before.w3[0][0]);
    EXPECT_EQ(wb.w1[2][2], before.w1[2][2]);
}

TEST_F(WeightsFile, TrainerFormShiftsEveryWeightByOne) {
    // The trainer's form lacks the temperature line.
    write_file("w",
               "2\r\n1\r\n3\r\n2\r\n"
               " 0.123456  -0.500000  1.000000 \r\n"
               " 0.250000  0.000000  -1.000000  2.000000 \r\n"
               " -0.125000  0.500000  3.000000  -4.000000 \r\n"
               " 1.000000  2.000000  3.000000 \r\n"
               " -0.750000  0.375000  0.000000 \r\n"
               " 10.500000  -20.250000  0.001000 \r\n");
    empty_2_1_3_2();
    load("w");
    EXPECT_EQ(output(), "   INPUT FILENAME:");
    EXPECT_EQ(wb.t, 0.123456f);
    EXPECT_EQ(wb.dynamic_temp_on, 1);
    EXPECT_EQ(wb.w3[0][0], -0.5f);
    EXPECT_EQ(wb.w3[0][2], 0.25f);
    EXPECT_EQ(wb.w2[0][0], 0.0f);
    EXPECT_EQ(wb.w1[2][1], 0.001f);
    EXPECT_EQ(wb.w1[2][2], 0.001f);  // nothing left: the last value again
}

TEST_F(WeightsFile, BeforeAnyNetIsDefined) {
    wb_save_weights(wb, 1, path("w").c_str());
    // Without units there are no weight lines, and sizes of 0 agree with an equally empty net on
    // loading.
    EXPECT_EQ(read_file("w"), "0\r\n0\r\n0\r\n0\r\n1.000000\r\n");
    write_file("w", "0\n0\n0\n0\n0.750000\n");
    load("w");
    EXPECT_EQ(wb.t, 0.75f);
    EXPECT_EQ(wb.dynamic_temp_on, 1);
}

TEST_F(WeightsFile, ShortAndBrokenFiles) {
    struct Case { const char* text; bool match; long x; float t; float w3_0, w1_22; };
    // The 7 after abc is not used, because reading weights gets no further than the first text
    // that is no number. The last value read fills the slots left, so 0.25 shows up in both
    // w3[0][0] and w1[2][2]. The overlong size is reported as 2147483647.
    const Case cases[] = {
        // Sizes only: the temperature stays, no weight was readable: 0.
        {"2 1 3 2", true, 2, 1.0f, 0, 0},
        {"2 1 3 2 0.5 abc 7", true, 2, 0.5f, 0, 0},
        {"2 1 3 2 0.5 0.25", true, 2, 0.5f, 0.25f, 0.25f},
        {"2 1 3 2 1e40 -2", true, 2, INFINITY, -2, -2},
        {"", false, 0, 1.0f, 0.123456f, 0.001f},
        {"\x01\x7f\xfe binary", false, 0, 1.0f, 0.123456f, 0.001f},
        {"2 x 3 2 0.5", false, 2, 1.0f, 0.123456f, 0.001f},
        {"99999999999999999999999 1 3 2", false, 2147483647, 1.0f, 0.123456f, 0.001f},
        {"-2 1 3 2", false, -2, 1.0f, 0.123456f, 0.001f},
    };
    for (const Case& c : cases) {
        SetUp();
        write_file("w", c.text);
        // Refused files must leave this net's 0.123456 and 0.001 in place. It sets no temperature,
        // so the expected 1 depends on the fixture restoring it between cases.
        net_2_1_3_2();
        type(path("w") + "\nkey\n");
        wb_load_weights(wb);
        std::string out = output();
        EXPECT_EQ(out == "   INPUT FILENAME:", c.match) << c.text << out;
        if (!c.match) {
            char line[80];
            std::snprintf(line, sizeof line, "    NUMBER OF UNITS X : %ld\n", c.x);
            EXPECT_NE(out.find(line), std::string::npos) << c.text << out;
        }
        EXPECT_EQ(wb.t, c.t) << c.text;
        EXPECT_EQ(wb.w3[0][0], c.w3_0) << c.text;
        EXPECT_EQ(wb.w1[2][2], c.w1_22) << c.text;
        TearDown();
    }
}

TEST_F(WeightsFile, FilesThatCannotBeOpened) {
    type(path("no/such/folder") + "\n");
    wb_save_weights(wb, 0, "");
    EXPECT_EQ(output(), "   OUTPUT FILENAME:   ERROR FILE CREATION\n");
    TearDown();
    SetUp();
    type(path("missing") + "\n");
    // A file that cannot be opened is no size mismatch, so no key pause follows the message.
    wb_load_weights(wb);
    EXPECT_EQ(output(), "   INPUT FILENAME:   ERROR OPENING FILE\n");
}

TEST_F(WeightsFile, AutomaticSaveDialogOnAnyOtherProgramsSettings) {
    struct Case { const char* typed; int16_t on, every; const char* name; const char* out; };
    // Declining clears the switch alone and keeps the period 7 and the name "old"; "ok" counts as
    // no, and a period of 0 is accepted.
    const Case cases[] = {
        {"yes 25 net.wts", 1, 25, "net.wts",
         "   NUMBER OF EPOCHS FOR ANY SAVE ?   AUTOMATIC WEIGHT SAVE OF 25 EPOCHS ACTIVED\n   OUTPUT FILENAME:"},
        {"Yes 0 a", 1, 0, "a",
         "   NUMBER OF EPOCHS FOR ANY SAVE ?   AUTOMATIC WEIGHT SAVE OF 0 EPOCHS ACTIVED\n   OUTPUT FILENAME:"},
        {"no", 0, 7, "old", "   AUTOMATIC SAVE DISACTIVED\n"},
        {"ok", 0, 7, "old", "   AUTOMATIC SAVE DISACTIVED\n"},
    };
    for (const Case& c : cases) {
        SetUp();
        // These settings live outside a Workbench; the dialog changes them through the references
        // and the pointer in AutosaveSettings.
        struct { int16_t on = 1, every = 7; char name[100] = "old"; } other;
        type(std::string(c.typed) + "\n");
        automatic_save_dialog(AutosaveSettings{other.on, other.every, other.name, sizeof other.name});
        EXPECT_EQ(output(), std::string("   DO YOU WANT AUTOMATIC WEIGHT SAVE?[Y/N]:") + c.out) << c.typed;
        EXPECT_EQ(other.on, c.on);
        EXPECT_EQ(other.every, c.every);
        EXPECT_STREQ(other.name, c.name);
        TearDown();
    }
}

}  // namespace
