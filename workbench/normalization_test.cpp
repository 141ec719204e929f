/*
 * Feeds the normalization dialog scripted answers in a scratch folder and checks what it prints,
 * what it leaves in wb and what it writes to files. The expected output is built by joining the
 * prompts in the order they should appear, so a question asked twice, skipped or misplaced fails
 * the comparison. The last test alternates this dialog with the fuzzy menu, because both switch
 * the flags of the same two sides.
 */
#include "workbench/normalization.h"

#include <string>

#include "workbench/bubble_fuzzy.h"
#include "workbench/test_support.h"

namespace {

const std::string in_q = "   DO YOU WANT INPUT NORMALIZATION?(Y/N)";
const std::string out_q = "   DO YOU WANT OUTPUT DENORMALIZATION?(Y/N)";
const std::string min_q = "   MINIMUM VALUE:";
const std::string max_q = "   MAXIMUM VALUE:";
const std::string square_q = "   QUADRATIC NORMALIZATION[y]? ";
const std::string file_q = "   LEARNING FILE NORMALIZATION(Y/N)";
const std::string names = "   INPUT FILENAME:   OUTPUT FILENAME:";
const std::string another_q = "   DO YOU WANT NORMALIZE ANOTHER FILE(Y/N)";

}  // namespace

using Normalization = ScratchFolder;

// With the range -2..2 the offset is 2 and normak 4, so 0 becomes (0 + 2) / 4 = 0.5, and 0.25 when
// squared. With 1..5 the minimum is not negative, so the offset is 0 and normak is the maximum 5:
// 1 gives 0.2 squared, 0.04. Values outside the range are not clamped, as 6 giving 1.44 shows.
TEST_F(Normalization, ConstantsAndFilesOfTheTwoRanges) {
    struct Case {
        const char *min, *max, *square, *data;
        float offset, normak;
        int16_t squared;
        const char* expected;
    };
    const Case cases[] = {
        {"-2", "2", "y", "0\n", 2.0f, 4.0f, 1, "0.250000\r\n"},
        {"-2", "2", "N", "0", 2.0f, 4.0f, 0, "0.500000\r\n"},
        {"1", "5", "no", "1 -4\t6\n", 0.0f, 5.0f, 1, "0.040000\r\n0.640000\r\n1.440000\r\n"},
        {"0", "0", "n", "3\n", 0.0f, 0.0f, 0, "3.000000\r\n"},  // normak 0 divides by nothing
    };
    for (const Case& c : cases) {
        reset_workbench();
        write_file("data", c.data);
        // The answers follow the order of the dialog: two switches, two bounds, the square, then y
        // with two file names, and n to end the files.
        std::string input = std::string("n n ") + c.min + " " + c.max + " " + c.square + " y data out n\n";
        std::string out = dialog(input, normalization_dialog);
        EXPECT_EQ(out, in_q + out_q + min_q + max_q + square_q + file_q + names + another_q);
        EXPECT_FLOAT_EQ(wb.offset, c.offset) << c.min;
        EXPECT_FLOAT_EQ(wb.normak, c.normak) << c.min;
        EXPECT_EQ(wb.square, c.squared) << c.square;
        EXPECT_EQ(read_file("out"), c.expected) << c.min;
    }
}

// On Linux /dev/full can be opened but refuses the data, so the error shows only while writing or
// closing. The dialog must then end without asking for another file.
TEST_F(Normalization, OutputFileOnAFullDiskEndsTheFiles) {
    write_file("data", "1 2 3\n");
    std::string out = dialog("n n 0 1 y y data /dev/full\n", normalization_dialog);
    EXPECT_EQ(out, in_q + out_q + min_q + max_q + square_q + file_q + names + "   ERROR OPENING OUTPUT FILE\n");
}

TEST_F(Normalization, FlagAnswersAreWholeWords) {
    wb.normaliz_flag = 1;
    wb.defuzzy_in_flag = 0;
    wb.fuzzy_out_flag = 1;
    dialog("yes y 0 1 y n\n", normalization_dialog);
    EXPECT_EQ(wb.normaliz_flag, 1);  // "yes" changes nothing
    EXPECT_EQ(wb.denormaliz_flag, 1);
    EXPECT_EQ(wb.fuzzy_out_flag, 0);
    wb.defuzzy_in_flag = 0;
    dialog("Y N 0 1 y n\n", normalization_dialog);
    EXPECT_EQ(wb.normaliz_flag, 1);
    EXPECT_EQ(wb.denormaliz_flag, 0);
    // Starts with fuzzy input on, so that y has to do both things: switch normalization on and the
    // fuzzy flag off.
    wb.defuzzy_in_flag = 1;
    wb.normaliz_flag = 0;
    dialog("y x 0 1 y n\n", normalization_dialog);
    EXPECT_EQ(wb.normaliz_flag, 1);
    EXPECT_EQ(wb.defuzzy_in_flag, 0);
}

TEST_F(Normalization, BoundsRefusedAndFileQuestionAnswers) {
    // Letters, '+' and a word without a number are refused; '-3.5' passes.
    std::string out = dialog("n n abc 1e2 +1 - -3.5 0.5 y maybe N\n", normalization_dialog);
    // abc, 1e2, +1 and the lone minus each bring the minimum question back, hence five of them.
    // The bounds -3.5 and 0.5 then give offset 3.5 and normak 0.5 + 3.5 = 4. "maybe" is neither
    // yes nor no: it normalizes no file, yet still leads to the question about another one.
    EXPECT_EQ(out, in_q + out_q + min_q + min_q + min_q + min_q + min_q + max_q + square_q + file_q + another_q);
    EXPECT_FLOAT_EQ(wb.offset, 3.5f);
    EXPECT_FLOAT_EQ(wb.normak, 4.0f);
    // A plain n to the learning file question leaves the dialog at once, so that prompt is the
    // last output.
    out = dialog("n n 0 1 y n\n", normalization_dialog);
    EXPECT_EQ(out.substr(out.size() - file_q.size()), file_q);
}

TEST_F(Normalization, FilesOfEveryKind) {
    write_file("empty", "");
    write_file("garbage", "1 2\nabc 3\n");
    write_file("keep", "0.5\n");
    // One dialog handles three files until the missing input ends it. The input is opened before
    // the output, so x.out is never created.
    std::string out = dialog("n n 0 2 n y empty e.out y garbage g.out y missing x.out\n", normalization_dialog);
    EXPECT_EQ(out, in_q + out_q + min_q + max_q + square_q + file_q + names + another_q + names + another_q + names +
                       "   ERROR OPENING INPUT FILE\n");
    EXPECT_EQ(read_file("e.out"), "");
    EXPECT_EQ(read_file("g.out"), "0.500000\r\n1.000000\r\n");  // reading ends at the word
    EXPECT_FALSE(exists("x.out"));

    out = dialog("n n 0 2 n y keep no/such/dir/out\n", normalization_dialog);
    EXPECT_EQ(out, in_q + out_q + min_q + max_q + square_q + file_q + names + "   ERROR OPENING OUTPUT FILE\n");
    // ./keep is a different spelling of the same file; the dialog compares the files themselves,
    // not the names.
    out = dialog("n n 0 2 n y keep ./keep\n", normalization_dialog);
    EXPECT_EQ(out, in_q + out_q + min_q + max_q + square_q + file_q + names + "   ERROR OPENING OUTPUT FILE\n");
    EXPECT_EQ(read_file("keep"), "0.5\n");  // the input is not destroyed
}

// Whatever the two dialogs and the loading do, no side has both ways on.
TEST_F(Normalization, NoSideEverHasNormalisationAndFuzzyClassesTogether) {
    write_file("both_fuzzy", "1\n1\n");
    write_file("no_fuzzy", "0\n0\n");
    struct Step {
        bool fuzzy_menu;  // else the normalisation dialog
        const char* input;
        int16_t normaliz, denormaliz, defuzzy_in, fuzzy_out;
    };
    // The steps run on one wb without a reset, so each expected row also depends on the rows
    // before it. In the third, y clears fuzzy input, while n leaves the fuzzy output that the
    // second had switched on.
    const Step steps[] = {
        {false, "y y 0 1 y n\n", 1, 1, 0, 0},
        {true, "1 y y n y n 6\n", 0, 0, 1, 1},   // both fuzzy sides on
        {false, "y n 0 1 y n\n", 1, 0, 0, 1},
        {true, "1 y n no n 6\n", 1, 0, 0, 1},    // "no" switches fuzzy output on
        {false, "n y 0 1 y n\n", 0, 1, 0, 0},
        {true, "4 both_fuzzy 6\n", 0, 0, 1, 1},  // loading
        {false, "y y 0 1 y n\n", 1, 1, 0, 0},
        {true, "4 no_fuzzy 6\n", 1, 1, 0, 0},
    };
    int i = 0;
    for (const Step& step : steps) {
        dialog(step.input, step.fuzzy_menu ? bubble_fuzzy_menu : normalization_dialog);
        EXPECT_EQ(wb.normaliz_flag, step.normaliz) << "step " << i;
        EXPECT_EQ(wb.denormaliz_flag, step.denormaliz) << "step " << i;
        EXPECT_EQ(wb.defuzzy_in_flag, step.defuzzy_in) << "step " << i;
        EXPECT_EQ(wb.fuzzy_out_flag, step.fuzzy_out) << "step " << i;
        // Checked apart from the table, so a mistaken row cannot hide a broken rule. The generated
        // input() depends on it: with both input flags set it would neither read plain numbers nor
        // defuzzify.
        EXPECT_FALSE(wb.normaliz_flag == 1 && wb.defuzzy_in_flag == 1) << "step " << i;
        EXPECT_FALSE(wb.denormaliz_flag == 1 && wb.fuzzy_out_flag == 1) << "step " << i;
        ++i;
    }
}
