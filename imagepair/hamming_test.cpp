/*
 * Checks hamming_distance on open streams, and the menu dialog ipm_hamming_distance on named
 * files. The table pairs two file texts with the equal-sizes answer and the share of differing
 * pixels expected. Two further tests cover a row word without end and the sizes handed back on a
 * refusal.
 */
#include "imagepair/hamming.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "imagepair/test_support.h"
#include "platform/words.h"

namespace {

// Only the dialog test opens files by name, so only it needs the scratch folder.
class Hamming : public ScratchFolder {};

// In the 2 by 5 case the first rows differ at column 0 and the second at columns 0 and 3, so 3 of
// 10 pixels give 0.3. In "missing rows" the row "*." stands for three rows against "**", so 3 of 6
// differ.
TEST(HammingDistance, ComparesTheFilesOfATable) {
    const std::string big(500, '*'), dots(500, '.');
    struct Case {
        const char* what;
        std::string file1, file2;
        bool equal_sizes;
        float distance;
    } cases[] = {
        {"equal files", "2 3 *.* .*.", "2\r\n3\r\n*.*\r\n.*.\r\n", true, 0.0f},
        {"all on against all off", "2 2 ** **", "2 2 .. ..", true, 1.0f},
        {"2 by 5, three pixels apart", "2 5 *.*.* .....", "2 5 ..*.* *..*.", true, 0.3f},
        {"3 by 5, row by row", "3 5 ***** ..... *.*.*", "3 5 ****. *.... *.*.*", true, 2.0f / 15},
        {"only the star is on", "1 4 *.?x", "1 4 *x..", true, 0.0f},
        {"characters past the columns are ignored", "1 2 ***", "1 2 **.", true, 0.0f},
        {"past a short word's end a pixel is off", "1 5 **", "1 5 *****", true, 0.6f},
        {"a short word after a long one", "2 5 ***** *", "2 5 ***** *....", true, 0.0f},
        {"missing rows repeat the last", "3 2 *.", "3 2 ** ** **", true, 0.5f},
        {"a file with no row word", "2 2", "2 2 ** *.", true, 0.75f},
        {"no pixel: 0 by 0", "0 0", "0 0", true, 0.0f},
        {"no pixel: 3 by 0", "3 0 * * *", "3 0 . . .", true, 0.0f},
        {"no pixel: negative sizes", "-2 3 *** ***", "-2 3 ... ...", true, 0.0f},
        {"no readable size in either", "x", "", true, 0.0f},
        {"65539 rows of one column", "65539 1 *", "65539 1 .", true, 1.0f},
        {"rows beyond every range", "99999999999999999999 1 * .", "99999999999999999999 1 *", true, 1.0f},
        {"columns beyond the row buffer count as off", "1 500 " + big, "1 500 " + dots, true, 399.0f / 500},
        {"rows differ", "2 3 *** ***", "3 3 *** *** ***", false, 0.0f},
        {"columns differ", "2 3", "2 4", false, 0.0f},
        {"65539 is no 3", "65539 2", "3 2", false, 0.0f},
    };
    for (const Case& c : cases) {
        std::FILE* f1 = platform::file_holding(c.file1);
        std::FILE* f2 = platform::file_holding(c.file2);
        HammingSizes sizes{};
        // No case expects -1, so a distance left unset fails the comparison.
        float distance = -1.0f;
        EXPECT_EQ(hamming_distance(f1, f2, sizes, distance), c.equal_sizes) << c.what;
        // The 0.0f in the refused cases is only filler and is not compared.
        if (c.equal_sizes) {
            EXPECT_FLOAT_EQ(distance, c.distance) << c.what;
        }
        std::fclose(f1);
        std::fclose(f2);
    }
}

// Repeating "*" against 20000 rows of "." gives 1. If the endless "x" word counted as a row it
// would be off like the dots, and the distance would drop to 1/20000.
TEST(HammingDistance, AFileWhoseRowWordNeverEndsIsReadOnce) {
    // Its last row stands for every row after it, as in a file that ends early.
    std::size_t given = 0;
    std::FILE* f1 = platform::endless_file("20000 1 * ", "x", &given);
    std::string dots;
    for (int r = 0; r != 20000; ++r) dots += " .";
    std::FILE* f2 = platform::file_holding("20000 1" + dots);
    HammingSizes sizes{};
    float distance = -1.0f;
    EXPECT_TRUE(hamming_distance(f1, f2, sizes, distance));
    EXPECT_FLOAT_EQ(distance, 1.0f);
    // The bound leaves no room for scanning the endless word again for each later row.
    EXPECT_LT(given, 2 * static_cast<std::size_t>(platform::word_scan_limit));
    std::fclose(f1);
    std::fclose(f2);
}

// 65539 is 65536 + 3, so sizes held in 16 bits would make the row counts look equal. Both files'
// sizes must come back although the answer is false.
TEST(HammingDistance, ReturnsTheSizesItRead) {
    std::FILE* f1 = platform::file_holding("65539 7");
    std::FILE* f2 = platform::file_holding("3 -1");
    HammingSizes sizes{};
    float distance;
    EXPECT_FALSE(hamming_distance(f1, f2, sizes, distance));
    EXPECT_EQ(sizes.rows1, 65539);
    EXPECT_EQ(sizes.columns1, 7);
    EXPECT_EQ(sizes.rows2, 3);
    EXPECT_EQ(sizes.columns2, -1);
    std::fclose(f1);
    std::fclose(f2);
}

TEST_F(Hamming, TheDistanceIsPrintedWithSixDecimals) {
    write_file("a", "2 5 *.*.* .....");
    write_file("b", "2 5 ..*.* *..*.");
    write_file("c", "3 5");
    const std::string prompts = "FILE 1:FILE 2:";
    // Both names are asked for before a missing file is reported, so the two prompts come first in
    // every outcome.
    EXPECT_EQ(dialog("a b\n", ipm_hamming_distance), prompts + "LA DISTANAZA DI HAMMING E`: 0.300000\n");
    EXPECT_EQ(dialog("a a\n", ipm_hamming_distance), prompts + "LA DISTANAZA DI HAMMING E`: 0.000000\n");
    EXPECT_EQ(dialog("a c\n", ipm_hamming_distance), prompts + "LE IMMAGINI HANNO DIMENSIONI DIFFERENTI\n");
    EXPECT_EQ(dialog("x b\n", ipm_hamming_distance), prompts + "FILE x NON TROVATO\n");
    EXPECT_EQ(dialog("a y\n", ipm_hamming_distance), prompts + "FILE y NON TROVATO\n");
}

}  // namespace
