/*
 * Drives the whole menu dialog with typed answers in a scratch folder, then compares both the
 * prompts and the complete file with expected text, line ends included. matrix_4_2 puts known
 * weights into the global pm, and map_with runs the dialog and returns the file. The frame pieces
 * are shared constants, so each test spells out just its heading values and unit lines. A test
 * that skips matrix_4_2 works on the program-start state, with no units.
 */
#include "imagepair/weight_map.h"

#include <gtest/gtest.h>

#include <string>

#include "imagepair/pelmaro.h"
#include "imagepair/test_support.h"

namespace {

const std::string ruler = "|" + std::string(100, '-') + "> neurons(x)\r\n";
const std::string closing = "|\r\nV neurons(y)\r\n";
const std::string global_heading =
    "GLOBAL-WEIGHT-MAP\r\n\r\n"
    "|---------------------------|\r\n"
    "|01234567890 | -(1234567890)|\r\n"
    "|---------------------------|\r\n"
    "|\x30\x0F\xB2\xBA\xDB\xC5\xDC\xF0\x02\xE9\xFE |   \xF6\xB1\x16\xB0\x04\x24\x3A\xF8\xFA\xF9\x20|\r\n"
    "|---------------------------|\r\n\r\n";

class WeightMap : public ScratchFolder {
protected:
    // 4 IN units by 2 OUT units: the lines of the map run by OUT unit.
    void matrix_4_2() {
        // OUT is 2 x 1 and IN is 2 x 2, giving 2 lines of 4 characters. by_out is written as the
        // map reads, so the copy below swaps its indices.
        set_sizes(2, 1, 2, 2);
        const int16_t by_out[2][4] = {{0, 25, -25, 3}, {-1, 10, -10, -32768}};
        for (int j = 0; j != 2; ++j)
            for (int i = 0; i != 4; ++i) pm.memory_matrix[i][j] = by_out[j][i];
    }
    std::string map_with(const std::string& answers) {
        EXPECT_EQ(dialog("w.map " + answers + "\n", ipm_write_weight_map), expected_prompts(answers));
        return read_file("w.map");
    }
    static std::string expected_prompts(const std::string& answers) {
        std::string p = "NOME FILE OUTPUT:TRESHOLD ?[n]s:";
        // Follows the dialog's own rule that only the first letter decides, so "si" and "sure"
        // also lead to the two threshold questions.
        if (answers[0] == 's' || answers[0] == 'S') p += "TRESHOLD (-100/+100):RELAZIONE (<,>,=):";
        return p;
    }
};

TEST_F(WeightMap, SymbolsShowTheWeightsUpToTen) {
    // The tables are empty until the dialog has run, and weight_symbol reads them directly.
    dialog("w.map n\n", ipm_write_weight_map);  // fills the tables
    const unsigned char positive[] = {0x30, 0x0F, 0xB2, 0xBA, 0xDB, 0xC5, 0xDC, 0xF0, 0x02, 0xE9, 0xFE};
    const unsigned char negative[] = {0xF6, 0xB1, 0x16, 0xB0, 0x04, 0x24, 0x3A, 0xF8, 0xFA, 0xF9};
    for (int w = 0; w <= 10; ++w) EXPECT_EQ(static_cast<unsigned char>(weight_symbol(w)), positive[w]) << w;
    for (int w = 1; w <= 10; ++w) EXPECT_EQ(static_cast<unsigned char>(weight_symbol(-w)), negative[w - 1]) << -w;
    for (int16_t w : {11, 25, 32767}) EXPECT_EQ(weight_symbol(w), weight_symbol(10)) << w;
    for (int16_t w : {-11, -25, -32767, -32768}) EXPECT_EQ(weight_symbol(w), weight_symbol(-10)) << w;
    EXPECT_EQ(positive_symbols[11], '\0');
    EXPECT_EQ(negative_symbols[10], ' ');
    EXPECT_EQ(negative_symbols[11], '\0');
}

TEST_F(WeightMap, TheGlobalMapClampsItsSymbolsAndLeavesTheMatrix) {
    matrix_4_2();
    // First line: 0 gives 30, 25 is clamped to 10 and gives FE, -25 is clamped to -10 and gives
    // F9, 3 gives BA. In the second, -10 and -32768 share F9.
    const std::string want = global_heading + ruler + "|\x30\xFE\xF9\xBA\r\n" + "|\xF6\xFE\xF9\xF9\r\n" + closing;
    // Whatever does not begin with s or S chooses the global form, "y" included.
    for (const char* answer : {"n", "N", "y", "x"}) EXPECT_EQ(map_with(answer), want) << answer;
    EXPECT_EQ(pm.memory_matrix[1][0], 25);
    EXPECT_EQ(pm.memory_matrix[2][0], -25);
    EXPECT_EQ(pm.memory_matrix[3][1], -32768);
}

TEST_F(WeightMap, ThresholdMapsMarkTheWeightsInTheRelation) {
    matrix_4_2();
    // The relation is the first character of its word: "<<" acts as "<", and "equal" tests
    // equality but leaves its "e" in the heading. The comparisons are strict, so with "s 3 >" the
    // weight 3 stays blank and 25 alone is marked on the first line.
    struct Case {
        const char* answers;
        const char* soglia;
        const char* line0;  // weights 0 25 -25 3
        const char* line1;  // weights -1 10 -10 -32768
    } cases[] = {
        {"s 3 >", "> ", " #  ", " #  "},
        {"S 3 <", "< ", "# # ", "# ##"},
        {"si 0 =", "= ", "#   ", "    "},
        {"sure -10 equal", "e ", "    ", "  # "},
        {"s 10 <<", "< ", "# ##", "# ##"},
        {"s -32768 =", "= ", "    ", "   #"},
        {"s 99999999999 <", "< ", "####", "####"},  // the threshold is compared as read
    };
    for (const Case& c : cases) {
        // Cuts the number out of the answers: what stands between the first and the second space.
        const std::string threshold = std::string(c.answers).substr(std::string(c.answers).find(' ') + 1);
        const std::string number = threshold.substr(0, threshold.find(' '));
        // The heading prints the largest 32-bit value, yet all the weights are still marked as
        // below the threshold typed.
        const std::string shown = number == "99999999999" ? "2147483647" : number;
        const std::string want = "TRESHOLD-WEIGHT-MAP\r\nSoglia : " + std::string(c.soglia, 1) + "  " + shown +
                                 "\r\n" + ruler + "|" + c.line0 + "\r\n|" + c.line1 + "\r\n" + closing;
        EXPECT_EQ(map_with(c.answers), want) << c.answers;
    }
}

TEST_F(WeightMap, AThresholdThatIsNoNumberIsZeroAndItsWordTheRelation) {
    matrix_4_2();
    // "<x" is no number, so the threshold stays 0 and the same word is read again as the relation,
    // marking the negative weights.
    EXPECT_EQ(map_with("s <x"), "TRESHOLD-WEIGHT-MAP\r\nSoglia : <  0\r\n" + ruler + "|  # \r\n|# ##\r\n" + closing);
}

TEST_F(WeightMap, NoUnitsGiveOnlyTheFrame) {
    EXPECT_EQ(map_with("n"), global_heading + ruler + closing);
    EXPECT_EQ(map_with("s 0 ="), "TRESHOLD-WEIGHT-MAP\r\nSoglia : =  0\r\n" + ruler + closing);
}

TEST_F(WeightMap, AFileThatCannotBeMadeAsksNothingFurther) {
    EXPECT_EQ(dialog("no_folder/w.map n\n", ipm_write_weight_map), "NOME FILE OUTPUT:NON POSSO CREARE IL FILE\n");
    // This device can be opened but refuses the data, so the failure is reported after the
    // question and not before it.
    if (exists("/dev/full")) {
        EXPECT_EQ(dialog("/dev/full n\n", ipm_write_weight_map),
                  "NOME FILE OUTPUT:TRESHOLD ?[n]s:NON POSSO CREARE IL FILE\n");
    }
}

}  // namespace
