/*
 * Checks the way through net.in and net.out one step at a time: the values that reach wb.x, the
 * conversions, the exact bytes of net.out and the choice of editors. The tests set the workbench
 * fields by hand and call single steps instead of execute_net, so no forward pass affects the
 * expected numbers. State carried from one part of a test to the next is reset or overwritten
 * where the next part depends on it.
 */
#include "workbench/execution.h"

#include <string>

#include "workbench/test_support.h"

using Execution = ScratchFolder;

TEST_F(Execution, ReadsTheFirstNxNumbersOfNetIn) {
    write_file("net.in", "0.25 0.5\n0.75\n");
    wb.nx = 2;
    EXPECT_EQ(read_net_in(), 1);
    EXPECT_FLOAT_EQ(wb.x[0], 0.25f);
    EXPECT_FLOAT_EQ(wb.x[1], 0.5f);
    EXPECT_FLOAT_EQ(wb.x[2], 0.0f);  // the third number is ignored; the bias slot is not set here

    // Clears the values of the first file, so that what is checked below can come only from the
    // second one or from the 0.9 set by hand.
    reset_workbench();
    wb.nx = 3;
    wb.x[2] = 0.9f;
    write_file("net.in", "1e-1\r\n-2.5 oops 7\r\n");
    EXPECT_EQ(read_net_in(), 1);
    EXPECT_FLOAT_EQ(wb.x[0], 0.1f);
    EXPECT_FLOAT_EQ(wb.x[1], -2.5f);
    EXPECT_FLOAT_EQ(wb.x[2], 0.9f);  // reading stops at the word that is no number
}

TEST_F(Execution, MissingNetInIsReported) {
    wb.nx = 1;
    // The check sits inside the callback because dialog returns the console text, not the result
    // of the call.
    std::string out = dialog("", [] { EXPECT_EQ(read_net_in(), 0); });
    EXPECT_EQ(out, "ERROR OPENING FILE NET.IN\n");
}

TEST_F(Execution, PlainNetOutEndsWithTheClosingLine) {
    wb.ny = 2;
    wb.y[0] = 0.731059f;
    wb.y[1] = 0.268941f;
    // Longer than the new content, so a file overwritten without being cut would show the old
    // tail.
    write_file("net.out", "an older and longer file than the new one\n");
    write_net_out();
    EXPECT_EQ(read_file("net.out"), "0.731059\r\n0.268941\r\n0.000000\r\n");
    wb.ny = 0;
    write_net_out();
    EXPECT_EQ(read_file("net.out"), "0.000000\r\n");
}

TEST_F(Execution, NetOutOnAFullDiskIsReported) {
    wb.ny = 2;
    // On Linux /dev/full can be opened but refuses writes for lack of space. The error thus
    // appears only once buffered text is flushed, and a check of the opening alone would miss it.
    std::filesystem::create_symlink("/dev/full", "net.out");
    EXPECT_EQ(dialog("", write_net_out), "   ERROR OPENING FILE NET.OUT\n");
}

TEST_F(Execution, NormalisationOfInputs) {
    struct Case {
        int16_t square;
        float offset, normak, raw, expected;
    };
    const Case cases[] = {
        {1, 2.0f, 4.0f, 0.0f, 0.25f},  // ((0 + 2) / 4)^2
        {0, 2.0f, 4.0f, 0.0f, 0.5f},
        {1, 0.0f, 5.0f, 1.0f, 0.04f},  // (1 / 5)^2
        {0, 0.0f, 0.0f, 0.3f, 0.3f},   // normak 0 divides by nothing
        {0, 2.0f, 0.0f, -2.0f, 0.0f},
    };
    for (const Case& c : cases) {
        reset_workbench();
        wb.nx = 1;
        wb.normaliz_flag = 1;
        wb.square = c.square;
        wb.offset = c.offset;
        wb.normak = c.normak;
        char text[32];
        std::snprintf(text, sizeof text, "%g\n", static_cast<double>(c.raw));
        write_file("net.in", text);
        read_net_in();
        EXPECT_FLOAT_EQ(wb.x[0], c.expected) << c.raw;
        // The slot after the last input must stay untouched: with offset 2 and normak 4, a loop
        // running one too far would leave 0.25 or 0.5 here.
        EXPECT_FLOAT_EQ(wb.x[1], 0.0f);
    }
}

TEST_F(Execution, DenormalisedOutputsAreWrittenAndKept) {
    wb.ny = 2;
    // square is not set in this half, yet the sums below take a root, so the test relies on the
    // reset value being 1.
    wb.denormaliz_flag = 1;
    wb.offset = 2.0f;
    wb.normak = 4.0f;
    wb.y[0] = 0.5625f;  // sqrt(0.5625) * 4 - 2 = 1
    wb.y[1] = 0.25f;    // 0.5 * 4 - 2 = 0
    write_net_out();
    // The third line is the closing one, not an output.
    EXPECT_EQ(read_file("net.out"), "1.000000\r\n0.000000\r\n0.000000\r\n");
    EXPECT_FLOAT_EQ(wb.y[0], 1.0f);
    wb.square = 0;
    wb.y[0] = 0.5625f;  // 0.5625 * 4 - 2
    output_data_denormalizer();
    EXPECT_FLOAT_EQ(wb.y[0], 0.25f);
    // Still without the square: 0.3 * 4 - 2 = -0.8, and (-0.8 + 2) / 4 = 0.3 again.
    EXPECT_FLOAT_EQ(normalized(denormalized(0.3f)), 0.3f);
}

TEST_F(Execution, ClassStrengthFormsOfBothFiles) {
    wb.ny = 2;
    wb.fuzzy_out_flag = 1;
    // The first index of the bounds is the class, the second the output. Each output has one class
    // from 0 to 1, so 0.5 lies at its centre with strength 1 and 0.0 on its edge with strength 0.
    wb.class_number_o[0] = wb.class_number_o[1] = 1;
    wb.class_max_o[0][0] = wb.class_max_o[0][1] = 1.0f;
    wb.y[0] = 0.5f;
    wb.y[1] = 0.0f;
    write_net_out();
    EXPECT_EQ(read_file("net.out"), "0\r\n1.000000\r\n&\r\n0\r\n0.000000\r\n&\r\n");

    wb.nx = 2;
    wb.defuzzy_in_flag = 1;
    wb.class_number_i[1] = 1;
    wb.class_min_i[0][1] = 0.2f;
    wb.class_max_i[0][1] = 0.4f;
    // Input 0 has strength 0 in the file and must keep this value. Input 1 has strength in its
    // class from 0.2 to 0.4 and takes the centre, 0.3.
    wb.x[0] = 0.7f;
    write_file("net.in", "0\r\n0.000000\r\n&\r\n0\r\n0.5\r\n&\r\n");
    EXPECT_EQ(read_net_in(), 1);
    EXPECT_FLOAT_EQ(wb.x[0], 0.7f);
    EXPECT_FLOAT_EQ(wb.x[1], 0.3f);
}

TEST_F(Execution, BothWaysOnOneSideRunNeither) {
    wb.nx = 1;
    wb.x[0] = 0.7f;
    wb.normaliz_flag = wb.defuzzy_in_flag = 1;
    // Makes a wrong step visible: normalising would turn 0.7 into 0.35, and plain reading would
    // replace it with 0.1.
    wb.normak = 2.0f;
    write_file("net.in", "0.1\n");
    EXPECT_EQ(read_net_in(), 1);
    EXPECT_FLOAT_EQ(wb.x[0], 0.7f);

    wb.ny = 1;
    wb.y[0] = 0.25f;
    wb.denormaliz_flag = wb.fuzzy_out_flag = 1;
    write_net_out();
    // The file is still created, but without even the closing line, since that belongs to the
    // plain form.
    EXPECT_EQ(read_file("net.out"), "");
    EXPECT_FLOAT_EQ(wb.y[0], 0.25f);
}

TEST_F(Execution, TheFuzzyFlagsChooseTheEditors) {
    write_file("net.in", "0\n1\n&\n");
    write_file("net.out", "0\n1\n&\n");
    struct Case {
        int16_t fuzzy_in, fuzzy_out;
        const char* labels;  // the table rules' labels, in the order shown
    };
    const Case cases[] = {{0, 0, "OUT IN "}, {1, 1, "fOUT fIN "}, {0, 1, "fOUT IN "}, {1, 0, "OUT fIN "}};
    for (const Case& c : cases) {
        wb.defuzzy_in_flag = c.fuzzy_in;
        wb.fuzzy_out_flag = c.fuzzy_out;
        std::string out = dialog("n\n", show_net_io);
        std::string labels;
        std::size_t p = 0;
        // Collects what follows each "------|" up to the end of the line. A rule that ends there
        // or goes on with dashes carries no label and is skipped.
        while ((p = out.find("------|", p)) != std::string::npos) {
            p += 7;
            std::size_t end = out.find('\n', p);
            if (end != p && out[p] != '-') labels += out.substr(p, end - p) + " ";
        }
        EXPECT_EQ(labels, c.labels) << c.fuzzy_in << c.fuzzy_out;
        EXPECT_EQ(out.find("INPUT CHANGES"), out.rfind("INPUT CHANGES"));  // one edit question
    }
    // Either flag alone must silence the editors, so this one is cleared before the other is
    // tried.
    wb.denormaliz_flag = 1;
    EXPECT_EQ(dialog("", show_net_io), "");
    wb.denormaliz_flag = 0;
    wb.normaliz_flag = 1;
    EXPECT_EQ(dialog("", show_net_io), "");
}
