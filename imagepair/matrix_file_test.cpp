/*
 * Checks the matrix file's exact text, the round trip through the save and load dialogs, and what
 * happens with files that do not fit. Most tests start from matrix_3_4, whose weights differ by
 * place, so a swap of the IN and OUT order would show. The tests share pm, and each compares it
 * with a copy, a table or the expected text.
 */
#include "imagepair/matrix_file.h"

#include <gtest/gtest.h>

#include <string>

#include "imagepair/pelmaro.h"
#include "imagepair/test_support.h"

namespace {

class MatrixFile : public ScratchFolder {
protected:
    // 3 IN and 4 OUT units, element [i][j] = 10 i - j, and the 16-bit ends.
    void matrix_3_4() {
        // OUT is 2 by 2, so 4 units; IN is 1 by 3, so 3 units.
        set_sizes(2, 2, 1, 3);
        for (int i = 0; i != 3; ++i)
            for (int j = 0; j != 4; ++j) pm.memory_matrix[i][j] = static_cast<int16_t>(10 * i - j);
        // These four replace values of the formula, to cover the 16-bit ends and weights that do
        // not fit in one signed byte.
        pm.memory_matrix[0][0] = 32767;
        pm.memory_matrix[2][3] = -32768;
        pm.memory_matrix[1][2] = 200;
        pm.memory_matrix[2][1] = -129;
    }
    // After the counts, each line is one OUT unit: the first holds elements [0][0], [1][0] and
    // [2][0], which are 32767, 10 and 20. Lines end in CR LF in the file.
    static constexpr const char* file_3_4 =
        "3\r\n4\r\n"
        " 32767  10  20 \r\n"
        " -1  9  -129 \r\n"
        " -2  200  18 \r\n"
        " -3  7  -32768 \r\n";
    static void clear_block() {
        for (int i = 0; i != 3; ++i)
            for (int j = 0; j != 4; ++j) pm.memory_matrix[i][j] = 0;
    }
};

TEST_F(MatrixFile, OneLinePerOutUnit) {
    matrix_3_4();
    std::FILE* f = std::tmpfile();
    EXPECT_TRUE(write_matrix(f));
    EXPECT_EQ(platform::file_contents(f), file_3_4);
    std::fclose(f);
}

TEST_F(MatrixFile, SavedAndLoadedBackExactly) {
    matrix_3_4();
    // A copy of the whole state, since the matrix is wiped before loading.
    Pelmaro saved = pm;
    EXPECT_EQ(dialog("m.wts\n", ipm_save_weights), "NOME FILE OUTPUT:");
    EXPECT_EQ(read_file("m.wts"), file_3_4);
    // Without this the comparison would pass even if the load did nothing.
    clear_block();
    EXPECT_EQ(dialog("m.wts\n", ipm_load_weights), "NOME FILE INPUT:");
    for (int i = 0; i != 3; ++i)
        for (int j = 0; j != 4; ++j) EXPECT_EQ(pm.memory_matrix[i][j], saved.memory_matrix[i][j]) << i << "," << j;
}

TEST_F(MatrixFile, ASaveReplacesAFile) {
    matrix_3_4();
    // Longer than the matrix text, so any part of the old file left behind would show.
    write_file("m.wts", std::string(5000, 'x'));
    dialog("m.wts\n", ipm_save_weights);
    EXPECT_EQ(read_file("m.wts"), file_3_4);
}

TEST_F(MatrixFile, AFileThatCannotBeWrittenIsReported) {
    matrix_3_4();
    EXPECT_EQ(dialog("no_folder/m.wts\n", ipm_save_weights), "NOME FILE OUTPUT:ERRORE CREAZIONE FILE\n");
    // Opening succeeds here, so the error can only come from the writing. The test is skipped
    // where the device does not exist.
    if (exists("/dev/full")) {  // opens, but no write reaches it
        EXPECT_EQ(dialog("/dev/full\n", ipm_save_weights), "NOME FILE OUTPUT:ERRORE CREAZIONE FILE\n");
    }
}

// The cases have both counts wrong, one wrong, one missing or none readable. A count that cannot
// be read is reported as 0.
TEST_F(MatrixFile, OtherUnitCountsChangeNothing) {
    matrix_3_4();
    Pelmaro before = pm;
    struct Case {
        const char* text;
        const char* report;
    } cases[] = {
        {"4\r\n3\r\n 1  2  3 \r\n", "IL NUMERO DELLE UNITA` IN E`: 4\nIL NUMERO DELLE UNITA` OUT E`: 3\n"},
        {"3 5 1 2 3", "IL NUMERO DELLE UNITA` IN E`: 3\nIL NUMERO DELLE UNITA` OUT E`: 5\n"},
        // 65539 and 65540 would be 3 and 4 in 16 bits
        {"65539 65540 1 2 3", "IL NUMERO DELLE UNITA` IN E`: 65539\nIL NUMERO DELLE UNITA` OUT E`: 65540\n"},
        {"garbage", "IL NUMERO DELLE UNITA` IN E`: 0\nIL NUMERO DELLE UNITA` OUT E`: 0\n"},
        {"3", "IL NUMERO DELLE UNITA` IN E`: 3\nIL NUMERO DELLE UNITA` OUT E`: 0\n"},
    };
    for (const Case& c : cases) {
        write_file("other.wts", c.text);
        EXPECT_EQ(dialog("other.wts\n", ipm_load_weights), std::string("NOME FILE INPUT:") + c.report) << c.text;
        for (int i = 0; i != 3; ++i)
            for (int j = 0; j != 4; ++j) ASSERT_EQ(pm.memory_matrix[i][j], before.memory_matrix[i][j]) << c.text;
    }
    EXPECT_EQ(dialog("missing.wts\n", ipm_load_weights), "NOME FILE INPUT:FILE NON TROVATO\n");
}

// In the first case the weights stop at 7, which fills the six places from the third OUT unit on.
// In the second, "x" ends the reading, so 4 is repeated and the 6 and 7 after it are ignored.
TEST_F(MatrixFile, WeightsBeyond16BitsAreClampedAndAShortFileRepeatsItsLast) {
    matrix_3_4();
    struct Case {
        const char* text;
        int16_t want[4][3];  // by OUT unit, as the file runs
    } cases[] = {
        {"3 4  1 2 3  4 5 6  7", {{1, 2, 3}, {4, 5, 6}, {7, 7, 7}, {7, 7, 7}}},
        {"3 4  1 -2 3  4 x 6 7", {{1, -2, 3}, {4, 4, 4}, {4, 4, 4}, {4, 4, 4}}},
        {"3 4  65536 -65536 32768 -32769 99999999999999999999 -99999999999999999999 0 1 -1 2 -2 3",
         {{32767, -32768, 32767}, {-32768, 32767, -32768}, {0, 1, -1}, {2, -2, 3}}},
        {"3\r\n4\r\n", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},  // no weight at all
        {"3 4 ?", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    };
    // The matrix carries over from case to case, so the zeros expected in the last two prove that
    // old weights are overwritten.
    for (const Case& c : cases) {
        std::FILE* f = platform::file_holding(c.text);
        MatrixCounts counts{};
        EXPECT_TRUE(read_matrix(f, counts)) << c.text;
        std::fclose(f);
        for (int j = 0; j != 4; ++j)
            for (int i = 0; i != 3; ++i) EXPECT_EQ(pm.memory_matrix[i][j], c.want[j][i]) << c.text << " " << i << "," << j;
    }
}

// With no units the file still has its two counts, and loading it is accepted without a message.
TEST_F(MatrixFile, NoUnitsMakeAFileOfTwoCounts) {
    set_sizes(0, 0, 0, 0);
    dialog("empty.wts\n", ipm_save_weights);
    EXPECT_EQ(read_file("empty.wts"), "0\r\n0\r\n");
    EXPECT_EQ(dialog("empty.wts\n", ipm_load_weights), "NOME FILE INPUT:");
}

}  // namespace
