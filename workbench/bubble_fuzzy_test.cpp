/*
 * Drives the fuzzy menu and the store and load dialogs with typed answers, then checks three
 * things: the global record wb, the prompts printed, and the table file in the scratch folder. The
 * settings live in wb, so a test sets fields there, runs a dialog and reads the fields back. Typed
 * words are taken in order by one question after another, so a refused word shows as a repeated
 * prompt in the returned text. The expected line positions fix the order of the table file, which
 * store and load have to share.
 */
#include "workbench/bubble_fuzzy.h"

#include <sstream>
#include <string>
#include <vector>

#include "workbench/test_support.h"

namespace {

// Splits at the line feed only, so the carriage return stays as the last character of each line,
// where the layout test looks for it.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Returns what the dialog printed, not the contents of the file it wrote.
std::string store_to(const char* name) {
    return ScratchFolder::dialog(std::string(name) + "\n", store_fuzzy_parameters);
}

}  // namespace

using BubbleFuzzy = ScratchFolder;

TEST_F(BubbleFuzzy, TheTableFileHas426LinesInTheirPlaces) {
    wb.fuzzy_out_flag = 1;
    wb.n_extended_i = 7;
    wb.extend_o = 1;
    wb.class_number_o[9] = 4;
    wb.class_number_i[0] = 10;
    wb.class_min_o[2][3] = 0.125f;
    wb.class_max_o[0][1] = 0.5f;
    wb.class_min_i[9][0] = 0.25f;
    wb.class_max_i[9][9] = 1.0f;
    wb.class_max_i[0][10] = 0.75f;  // column 10 is not stored
    EXPECT_EQ(store_to("table.fz"), "   FILEOUT:");
    std::string text = read_file("table.fz");
    auto lines = lines_of(text);
    // An ASSERT, because the fixed positions used below would index outside a shorter list.
    ASSERT_EQ(lines.size(), 426u);
    for (const auto& l : lines) ASSERT_EQ(l.back(), '\r');
    // Takes line numbers from 1, as the layout counts them, and cuts off the carriage return.
    auto line = [&](int n) { return lines[n - 1].substr(0, lines[n - 1].size() - 1); };
    EXPECT_EQ(line(1), "1");
    EXPECT_EQ(line(2), "0");
    EXPECT_EQ(line(4), "7");
    EXPECT_EQ(line(5), "1");
    EXPECT_EQ(line(16), "4");   // class_number_o[9]
    EXPECT_EQ(line(17), "10");  // class_number_i[0]
    EXPECT_EQ(line(27 + 10 * 2 + 3), "0.125000");
    EXPECT_EQ(line(127 + 1), "0.500000");
    EXPECT_EQ(line(227 + 90), "0.250000");
    EXPECT_EQ(line(426), "1.000000");
    EXPECT_EQ(text.find("0.750000"), std::string::npos);
}

TEST_F(BubbleFuzzy, StoreThenLoadGivesTheSameSettings) {
    wb.fuzzy_out_flag = 1;
    wb.defuzzy_in_flag = 1;
    wb.n_extended_o = 3;
    wb.extend_i = 1;
    for (int c = 0; c != 10; ++c) {
        // The counts run up from 0 to 9 for outputs and down from 10 to 1 for inputs, so both ends
        // of the allowed range make the trip.
        wb.class_number_o[c] = static_cast<int16_t>(c);
        wb.class_number_i[c] = static_cast<int16_t>(10 - c);
        for (int j = 0; j != 10; ++j) {
            // Gives each cell its own value, so swapped indices would show: class 2, column 3
            // holds 0.023 and class 3, column 2 holds 0.032.
            wb.class_min_o[j][c] = static_cast<float>(j * 10 + c) / 1000.0f;
            wb.class_max_o[j][c] = 0.1234567f;
            wb.class_min_i[j][c] = static_cast<float>(c) / 9.0f;
            wb.class_max_i[j][c] = 1.0f;
        }
    }
    store_to("t");
    // A copy by value, which has to be taken before the reset clears wb.
    Workbench saved = wb;
    reset_workbench();
    wb.class_number_i[50] = 3;  // columns 10..99 stay as they are
    wb.class_max_o[4][20] = 0.5f;
    dialog("t\n", load_fuzzy_parameters);
    EXPECT_EQ(wb.fuzzy_out_flag, 1);
    EXPECT_EQ(wb.defuzzy_in_flag, 1);
    EXPECT_EQ(wb.n_extended_o, 3);
    EXPECT_EQ(wb.n_extended_i, 0);
    EXPECT_EQ(wb.extend_o, 0);
    EXPECT_EQ(wb.extend_i, 1);
    for (int c = 0; c != 10; ++c) {
        EXPECT_EQ(wb.class_number_o[c], saved.class_number_o[c]);
        EXPECT_EQ(wb.class_number_i[c], saved.class_number_i[c]);
        for (int j = 0; j != 10; ++j) {
            // Six decimals can move a limit by half a unit of the last place: 4/9 is stored as
            // 0.444444, about 4.4e-7 too low.
            EXPECT_NEAR(wb.class_min_o[j][c], saved.class_min_o[j][c], 5e-7);
            EXPECT_FLOAT_EQ(wb.class_max_o[j][c], 0.123457f);  // six decimals
            EXPECT_NEAR(wb.class_min_i[j][c], saved.class_min_i[j][c], 5e-7);
            EXPECT_EQ(wb.class_max_i[j][c], 1.0f);
        }
    }
    EXPECT_EQ(wb.class_number_i[50], 3);
    EXPECT_EQ(wb.class_max_o[4][20], 0.5f);
}

TEST_F(BubbleFuzzy, LoadingSwitchesNormalisationOffOnAFuzzySide) {
    // Both flags start on, so the one that goes off shows which side it belongs to.
    wb.normaliz_flag = wb.denormaliz_flag = 1;
    write_file("one", "1\n0\n");  // fuzzy output on, fuzzy input off, then the file ends
    dialog("one\n", load_fuzzy_parameters);
    EXPECT_EQ(wb.fuzzy_out_flag, 1);
    EXPECT_EQ(wb.denormaliz_flag, 0);
    EXPECT_EQ(wb.normaliz_flag, 1);
}

TEST_F(BubbleFuzzy, BadTableFiles) {
    // Wild values are brought into the ranges the dialog keeps; "nan" is no
    // number, so the reading ends there and the later limits keep their values.
    std::string text = "7\n-1\n250\n-4\n2\n0\n57\n-3\n";
    // The text so far gives six switches and two class counts; eighteen more fill the twenty
    // counts, so 1.5 is the first limit.
    for (int i = 0; i != 18; ++i) text += "4\n";
    text += "1.5\n-0.5\nnan\n0.25\n";
    // Marks three limits: column 2 meets "nan", column 3 would get the 0.25 after it, and column 4
    // lies past the end of the text.
    wb.class_min_o[0][2] = 0.125f;
    wb.class_min_o[0][3] = 0.5f;
    wb.class_min_o[0][4] = 0.75f;
    write_file("wild", text);
    dialog("wild\n", load_fuzzy_parameters);
    EXPECT_EQ(wb.fuzzy_out_flag, 1);
    EXPECT_EQ(wb.defuzzy_in_flag, 1);
    EXPECT_EQ(wb.n_extended_o, 99);
    EXPECT_EQ(wb.n_extended_i, 0);
    EXPECT_EQ(wb.extend_o, 1);
    EXPECT_EQ(wb.class_number_o[0], 10);
    EXPECT_EQ(wb.class_number_o[1], 0);
    EXPECT_EQ(wb.class_number_i[9], 4);
    EXPECT_EQ(wb.class_min_o[0][0], 1.0f);
    EXPECT_EQ(wb.class_min_o[0][1], 0.0f);
    EXPECT_EQ(wb.class_min_o[0][2], 0.125f);
    EXPECT_EQ(wb.class_min_o[0][3], 0.5f);
    EXPECT_EQ(wb.class_min_o[0][4], 0.75f);

    reset_workbench();
    // Only the last text starts with numbers: 1 and 2 switch both flags on, then "x" ends the
    // reading before the extension column, which stays 0.
    for (const char* bad : {"", "garbage words\n", "1 2 x 4\n"}) {
        write_file("bad", bad);
        dialog("bad\n", load_fuzzy_parameters);
    }
    EXPECT_EQ(wb.fuzzy_out_flag, 1);
    EXPECT_EQ(wb.defuzzy_in_flag, 1);
    EXPECT_EQ(wb.n_extended_o, 0);
    EXPECT_EQ(dialog("missing\n", load_fuzzy_parameters), "   FILEIN:   ERROR OPENING FILE\n");
    EXPECT_EQ(dialog("no/such/folder/x\n", store_fuzzy_parameters), "   FILEOUT:   ERROR OPENING FILE\n");
    // On Linux this device opens but refuses the data written to it, so a failed write must be
    // reported like a failed open.
    EXPECT_EQ(dialog("/dev/full\n", store_fuzzy_parameters), "   FILEOUT:   ERROR OPENING FILE\n");
}

TEST_F(BubbleFuzzy, ChangeDialogAnswers) {
    wb.normaliz_flag = wb.denormaliz_flag = 1;
    // Input side: on, no extension, column 3: count 11 (refused), count 0 (stored), then
    // column 3 with 2 classes; the maximum 0.1 below the minimum asks again only the maximum.
    wb.class_number_i[3] = 5;
    wb.class_min_i[2][3] = 0.9f;
    // After the limits, "no" answers the fuzzy output question, "n" answers the parameters
    // question, and 6 goes to the menu shown again.
    std::string out = dialog(
        "1 y y y N 03 11 03 0 03 2 0.2 0.1 0.4 0.5 0.5 no n 6\n", bubble_fuzzy_menu);
    EXPECT_EQ(wb.defuzzy_in_flag, 1);
    EXPECT_EQ(wb.normaliz_flag, 0);
    EXPECT_EQ(wb.extend_i, 0);
    EXPECT_EQ(wb.n_extended_i, 0);
    EXPECT_EQ(wb.class_number_i[3], 2);
    EXPECT_FLOAT_EQ(wb.class_min_i[0][3], 0.2f);
    EXPECT_FLOAT_EQ(wb.class_max_i[0][3], 0.4f);
    EXPECT_FLOAT_EQ(wb.class_min_i[1][3], 0.5f);
    EXPECT_FLOAT_EQ(wb.class_max_i[1][3], 0.5f);
    EXPECT_FLOAT_EQ(wb.class_min_i[2][3], 0.9f);  // classes past the count keep their limits
    EXPECT_EQ(wb.fuzzy_out_flag, 1);              // "no" is not a whole-word n
    EXPECT_EQ(wb.denormaliz_flag, 0);
    std::string define = "   INPUT NUMBER TO DEFINE(0-99):   NUMBER OF CLASSES_INPUT:";
    // Three column questions in a row show that the refused 11 and the stored 0 both lead back to
    // the choice of a column.
    EXPECT_NE(out.find(define + define + define + "   INPUT_CLASS_0 MIN_VAL:   INPUT_CLASS_0 MAX_VAL:"
                                                  "   INPUT_CLASS_0 MAX_VAL:   INPUT_CLASS_1 MIN_VAL:"),
              std::string::npos);
    EXPECT_NE(out.find("   FUZZY_OUTPUT[Y,N]:   PARAMETERS CHANGE?[Y/N]\n\n\n   |---"), std::string::npos);

    // Extension to column 42 on the output side; "no" switches fuzzy input off.
    out = dialog("1 y no Y y Y 42 0 1 0.3 0.6 x\n", bubble_fuzzy_menu);
    EXPECT_EQ(wb.defuzzy_in_flag, 0);
    EXPECT_EQ(wb.extend_o, 1);
    EXPECT_EQ(wb.n_extended_o, 42);
    // The extension column and the column being defined are separate answers: 42 went to the
    // first, and the class went into column 0.
    EXPECT_EQ(wb.class_number_o[0], 1);
    EXPECT_FLOAT_EQ(wb.class_max_o[0][0], 0.6f);

    // "n" to the confirmation leaves the menu at once.
    out = dialog("1 n\n", bubble_fuzzy_menu);
    // The first and last menu prompts are at the same place, so the menu was not shown a second
    // time.
    EXPECT_EQ(out.find("   choose:"), out.rfind("   choose:"));
    EXPECT_EQ(out.substr(out.size() - 16), "   CONFIRM[Y,N]?");
}

TEST_F(BubbleFuzzy, AnExtensionAnswerWithoutANumberKeepsTheColumn) {
    wb.n_extended_o = 7;
    std::string out = dialog("1 y no Y y Y \" 0 1 0.3 0.6 x\n", bubble_fuzzy_menu);
    EXPECT_EQ(wb.extend_o, 1);
    EXPECT_EQ(wb.n_extended_o, 7);
    // The limits typed after the quote still land in their own questions, so the quote used up
    // just the one answer.
    EXPECT_FLOAT_EQ(wb.class_max_o[0][0], 0.6f);
}

TEST_F(BubbleFuzzy, TypedLimitsAreCheckedAsStoredFloats) {
    // -0.1 is refused by the character set, 1.5 by the range; 0.99 may be typed here.
    std::string out = dialog("1 y y y n 0 1 -0.1 1.5 0.5 abc 0.99 N 6\n", bubble_fuzzy_menu);
    EXPECT_FLOAT_EQ(wb.class_min_i[0][0], 0.5f);
    EXPECT_FLOAT_EQ(wb.class_max_i[0][0], 0.99f);
    EXPECT_EQ(wb.fuzzy_out_flag, 0);
    std::string min = "   INPUT_CLASS_0 MIN_VAL:", max = "   INPUT_CLASS_0 MAX_VAL:";
    // Two refused minima and 0.5 make three prompts; "abc" and 0.99 make two.
    EXPECT_NE(out.find(min + min + min + max + max), std::string::npos);
}
