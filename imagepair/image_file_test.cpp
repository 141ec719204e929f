/*
 * Checks the pixel codes, the image reader and the dialogs that read, show and resize images.
 * Reader tests call read_image on streams with a local array, while the ImageFiles tests type
 * answers, compare the printed text exactly and then look at pm. Most of those first call
 * set_sizes, whose arguments run OUT rows, OUT columns, IN rows, IN columns. Later checks in a
 * test often depend on the state its earlier dialogs left.
 */
#include "imagepair/image_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imagepair/pelmaro.h"
#include "imagepair/test_support.h"
#include "platform/console.h"

namespace {

// The four prompts run together because the dialog prints no line break of its own between them.
// OUT comes before IN, the order in which answers are given.
const std::string size_prompts =
    "NUMERO PIXELS VERTICALI  DELL'IMMAGINE OUT:"
    "NUMERO PIXELS ORIZZONTALI DELL'IMMAGINE OUT:"
    "NUMERO PIXELS VERTICALI  DELL'IMMAGINE IN:"
    "NUMERO PIXELS ORIZZONTALI DELL'IMMAGINE IN:";
const std::string size_refusal = "NUMERO MAX PIXELS VERT.: 10\nNUMERO MAX PIXELS ORIZZ.: 10\n";

TEST(PixelCodes, StarIsOnPointIsOffAnythingElseUndetermined) {
    EXPECT_EQ(ipm_pixel_from_char('*'), 1);
    EXPECT_EQ(ipm_pixel_from_char('.'), -1);
    // The end mark and a character outside ASCII are included, since a file may hold either.
    for (char c : {'?', 'o', ' ', '\0', '0', '\xdb'}) EXPECT_EQ(ipm_pixel_from_char(c), 0) << int(c);
    EXPECT_EQ(ipm_char_from_pixel(1), '*');
    EXPECT_EQ(ipm_char_from_pixel(-1), '.');
    // Neighbours of the two codes and the 16-bit ends must not be taken for on or off.
    for (int16_t p : {0, 2, -2, 32767, -32768}) EXPECT_EQ(ipm_char_from_pixel(p), '?') << p;
}

// The refused cases also fix which sizes are reported: with "2" and then "***" the row count is
// read, the column count is not, and 2 and 0 come back. In "1 3*.?" the number ends at the star,
// so the rest of that word is the first row.
TEST(ImageReader, ReadsTheFilesOfATable) {
    // 7 is no pixel code, so a unit still holding it was not written.
    const int16_t untouched = 7;
    struct Case {
        const char* what;
        std::string text;
        int16_t vert, horiz;
        bool accepted;
        long rows, columns;            // the sizes the file gives
        std::vector<int16_t> pixels;   // when accepted
    } cases[] = {
        {"CR LF lines, a long and a short row", "2\r\n3\r\n*.*xyz\r\n.*\r\n", 2, 3, true, 2, 3, {1, -1, 1, -1, 1, 0}},
        {"tabs between everything", "2\t3\t*..\t..*", 2, 3, true, 2, 3, {1, -1, -1, -1, -1, 1}},
        {"a row far beyond the buffer is cut, its rest used up",
         "2 3 " + std::string(1000, '*') + ".. .*.", 2, 3, true, 2, 3, {1, 1, 1, -1, 1, -1}},
        {"past a short word's end after a long one", "2 3 *** .", 2, 3, true, 2, 3, {1, 1, 1, -1, 0, 0}},
        {"a missing row repeats the last", "3 2 .*\r\n*.\r\n", 3, 2, true, 3, 2, {-1, 1, 1, -1, 1, -1}},
        {"no row word at all", "2 3\r\n", 2, 3, true, 2, 3, {0, 0, 0, 0, 0, 0}},
        {"a row glued to the column count", "1 3*.?", 1, 3, true, 1, 3, {1, -1, 0}},
        {"sizes of 0: only the two numbers", "0\r\n0\r\n", 0, 0, true, 0, 0, {}},
        {"other sizes", "3 2 .. .. ..", 2, 3, false, 3, 2, {}},
        {"no numbers", "abc\r\n", 2, 3, false, 1, 0, {}},
        {"an empty file", "", 2, 3, false, 1, 0, {}},
        {"only the row count", "2\r\n***\r\n", 2, 3, false, 2, 0, {}},
        {"65539 rows is no 3", "65539\r\n3\r\n...\r\n...\r\n...\r\n", 3, 3, false, 65539, 3, {}},
        {"-65533 columns is no 3", "3 -65533 ... ... ...", 3, 3, false, 3, -65533, {}},
        {"no numbers, where 1 and 0 are the sizes", "junk", 1, 0, true, 1, 0, {}},
    };
    for (const Case& c : cases) {
        // The array has the largest image size, so writes past the units of a small image can be
        // seen too.
        int16_t image[max_image_units];
        for (int16_t& p : image) p = untouched;
        std::FILE* f = platform::file_holding(c.text);
        ImageSizes sizes{};
        EXPECT_EQ(read_image(f, c.vert, c.horiz, image, sizes), c.accepted) << c.what;
        std::fclose(f);
        EXPECT_EQ(sizes.rows, c.rows) << c.what;
        EXPECT_EQ(sizes.columns, c.columns) << c.what;
        // A refused file must leave all units as they were, so the check below starts at unit 0.
        const size_t changed = c.accepted ? c.pixels.size() : 0;
        for (size_t u = 0; u != changed; ++u) EXPECT_EQ(image[u], c.pixels[u]) << c.what << ", unit " << u;
        for (size_t u = changed; u != max_image_units; ++u) ASSERT_EQ(image[u], untouched) << c.what << ", unit " << u;
    }
}

// A word without end is dropped whole and counts as not read. The first row then stays empty and
// gives zeros, while a second row repeats the first: "*." gives 1, -1 twice.
TEST(ImageReader, ARowWordThatNeverEndsIsNoRow) {
    struct Case {
        const char* what;
        std::string head, tail;
        int16_t vert, horiz;
        std::vector<int16_t> pixels;
    } cases[] = {
        {"zero bytes where 1 and 0 are the sizes", "", std::string(1, '\0'), 1, 0, {}},
        {"an endless first row", "1 3 ", "*", 1, 3, {0, 0, 0}},
        {"an endless second row repeats the first", "2 2 *. ", ".", 2, 2, {1, -1, 1, -1}},
    };
    for (const Case& c : cases) {
        int16_t image[max_image_units] = {};
        std::FILE* f = platform::endless_file(c.head, c.tail);
        ImageSizes sizes{};
        EXPECT_TRUE(read_image(f, c.vert, c.horiz, image, sizes)) << c.what;
        std::fclose(f);
        for (size_t u = 0; u != c.pixels.size(); ++u) EXPECT_EQ(image[u], c.pixels[u]) << c.what << ", unit " << u;
    }
}

class ImageFiles : public ScratchFolder {};

// Reading must end although the device never does. With sizes 1 x 0 the file is accepted, one row
// word is tried and no pixel is stored, so only the prompt is printed.
TEST_F(ImageFiles, TheDeviceOfZeroBytesIsAnImageOfNoPixels) {
    // No number can be read from it, so it stands for the sizes 1 x 0.
    set_sizes(1, 0, 1, 0);
    EXPECT_EQ(dialog("/dev/zero\n", [] { EXPECT_EQ(ipm_read_image_in(), 1); }), "NOME FILE IN:");
    EXPECT_EQ(dialog("/dev/zero\n", [] { EXPECT_EQ(ipm_read_image_out(), 1); }), "NOME FILE OUT:");
}

// The four sizes, then the two unit counts, as the state holds them.
std::vector<int> sizes_held() {
    return {pm.vert_out, pm.horiz_out, pm.vert_in, pm.horiz_in, pm.units_out, pm.units_in};
}

TEST_F(ImageFiles, TheReadersSayWhyAFileIsNotRead) {
    // The file "big" is 3 by 4, which fits neither the OUT size 1 by 2 nor the IN size 2 by 3, so
    // one file serves both refusals.
    set_sizes(1, 2, 2, 3);
    write_file("big", "3\r\n4\r\n");
    EXPECT_EQ(dialog("missing\n", [] { EXPECT_EQ(ipm_read_image_in(), 0); }), "NOME FILE IN:FILE NON TROVATO\n");
    EXPECT_EQ(dialog(path("") + "\n", [] { EXPECT_EQ(ipm_read_image_in(), 0); }),
              "NOME FILE IN:FILE NON TROVATO\n");  // a folder is no file
    EXPECT_EQ(dialog("big\n", [] { EXPECT_EQ(ipm_read_image_in(), 0); }),
              "NOME FILE IN:IL FILE X HA DIMENSIONI VERT:3,ORIZZ:4\n");
    EXPECT_EQ(dialog("big\n", [] { EXPECT_EQ(ipm_read_image_out(), 0); }),
              "NOME FILE OUT:IL FILE OUT HA DIMENSIONI VERT:3,ORIZZ:4\n");
    // Sizes beyond the range of int are printed as its nearest end, not wrapped into a believable
    // small number.
    write_file("huge", "99999999999999999999 -99999999999999999999");
    EXPECT_EQ(dialog("huge\n", [] { EXPECT_EQ(ipm_read_image_out(), 0); }),
              "NOME FILE OUT:IL FILE OUT HA DIMENSIONI VERT:2147483647,ORIZZ:-2147483648\n");
    // The 2 by 3 IN image has 6 units, and none of the failed reads above may have changed them.
    for (int u = 0; u != 6; ++u) EXPECT_EQ(pm.image_in[u], 0);
}

// The IN row "*.*.*." is cut to its first 3 characters. The row ".*" is one short, so its last
// pixel is undetermined and shown as "?".
TEST_F(ImageFiles, ReadAndShown) {
    set_sizes(1, 2, 2, 3);
    write_file("in", "2\r\n3\r\n*.*.*.\r\n.*\r\n");
    write_file("out", "1 2 *?");
    EXPECT_EQ(dialog("in\n", [] { EXPECT_EQ(ipm_read_image_in(), 1); }), "NOME FILE IN:");
    EXPECT_EQ(dialog("out\n", [] { EXPECT_EQ(ipm_read_image_out(), 1); }), "NOME FILE OUT:");
    EXPECT_EQ(dialog("", ipm_show_image_in), "*.*\n.*?\n");
    EXPECT_EQ(dialog("", ipm_show_image_out), "*?\n");
}

TEST_F(ImageFiles, SizesOfNoUnitsShowOneEmptyLinePerRow) {
    // 0 is an accepted size. OUT has no rows and prints nothing, while IN has 3 rows of no columns
    // and prints 3 line ends.
    set_sizes(0, 4, 3, 0);
    EXPECT_EQ(pm.sizes_set, 1);
    EXPECT_EQ(dialog("", ipm_show_image_in), "\n\n\n");
    EXPECT_EQ(dialog("", ipm_show_image_out), "");
}

TEST_F(ImageFiles, AnAcceptedSettingForgetsImagesAndPairs) {
    // The answers are split over two lines to show that numbers are read across line ends.
    EXPECT_EQ(dialog("2 3\n1 4\n", ipm_set_image_sizes), size_prompts);
    // 2 by 3 makes 6 OUT units and 1 by 4 makes 4 IN units.
    EXPECT_EQ(sizes_held(), (std::vector<int>{2, 3, 1, 4, 6, 4}));
    EXPECT_EQ(pm.sizes_set, 1);
    for (int i = 0; i != 4; ++i) {
        pm.image_in[i] = 1;
        for (int j = 0; j != 6; ++j) pm.memory_matrix[i][j] = static_cast<int16_t>(i - j);
    }
    for (int j = 0; j != 6; ++j) pm.image_out[j] = -1;

    // The same sizes are given again, so the clearing cannot depend on a change of size.
    EXPECT_EQ(dialog("2 3 1 4\n", ipm_set_image_sizes), size_prompts);
    for (int i = 0; i != 4; ++i) {
        EXPECT_EQ(pm.image_in[i], 0);
        for (int j = 0; j != 6; ++j) EXPECT_EQ(pm.memory_matrix[i][j], 0);
    }
    for (int j = 0; j != 6; ++j) EXPECT_EQ(pm.image_out[j], 0);
}

TEST_F(ImageFiles, ARefusedSettingKeepsTheLastAcceptedOne) {
    set_sizes(1, 2, 3, 4);
    // The last element in use, with 12 IN and 2 OUT units. A refusal that cleared the block would
    // lose it.
    pm.memory_matrix[11][1] = 5;
    pm.image_in[0] = 1;
    // The bound is tested after all four answers; a negative size is refused alike,
    // and so is a size that would wrap into range in 16 bits.
    for (const char* answers : {"2 3 11 4\n", "11 1 1 1\n", "-1 2 3 4\n", "1 1 1 -3\n", "65537 1 1 1\n",
                                "99999999999999999999 1 1 1\n"}) {
        EXPECT_EQ(dialog(answers, ipm_set_image_sizes), size_prompts + size_refusal) << answers;
        // Answers before the bad one must not be stored either: "2 3 11 4" still leaves 1, 2, 3,
        // 4. 65537 would be 1 in 16 bits, so the bound has to be tested on the wide value.
        EXPECT_EQ(sizes_held(), (std::vector<int>{1, 2, 3, 4, 2, 12})) << answers;
        EXPECT_EQ(pm.memory_matrix[11][1], 5);
        EXPECT_EQ(pm.image_in[0], 1);
    }
}

// Only the last answer is too large, yet the three valid ones are dropped as well and the state
// keeps its initial zeros.
TEST_F(ImageFiles, ARefusalBeforeAnySettingLeavesTheLettersRefused) {
    EXPECT_EQ(dialog("10 10 10 11\n", ipm_set_image_sizes), size_prompts + size_refusal);
    EXPECT_EQ(pm.sizes_set, 0);
    EXPECT_EQ(pm.vert_in, 0);
    EXPECT_EQ(pm.units_in, 0);
}

TEST_F(ImageFiles, AnAnswerThatIsNoNumberStaysForWhatFollows) {
    struct Case {
        const char* typed;
        const char* left;    // the word the menu reads next
        std::vector<int> sizes;  // vert_out, horiz_out, vert_in, horiz_in, units_out, units_in afterwards
    } cases[] = {
        // "3" sets the first size; "x9" answers the other three prompts in turn,
        // keeping their sizes, then stays for the menu.
        {"3 x9\n", "x9", {3, 5, 6, 7, 15, 42}},
        {"2a\n", "a", {2, 5, 6, 7, 10, 42}},  // a number glued to a word leaves the word's rest
        {"1 2 -\n", "-", {1, 2, 6, 7, 2, 42}},
    };
    for (const Case& c : cases) {
        // Four distinct sizes let a kept value be traced to its place. After "3 x9" the first
        // becomes 3, so OUT has 3 * 5 = 15 units and IN keeps 6 * 7 = 42.
        set_sizes(4, 5, 6, 7);
        type(c.typed);
        ipm_set_image_sizes();
        char next[word_size];
        // Reads on from where the dialog stopped, as the menu would, to show that the unread word
        // was not used up.
        ipm_read_word(next);
        // All four prompts appear even when one word blocks the later answers, and no refusal
        // follows.
        EXPECT_EQ(output(), size_prompts) << c.typed;
        EXPECT_STREQ(next, c.left) << c.typed;
        EXPECT_EQ(sizes_held(), c.sizes) << c.typed;
    }
}

}  // namespace
