/*
 * Checks how text is cut into patterns, how ranges are gathered over them and how a pattern is
 * scaled. Texts go through temporary files into the shared som record, and the results are read
 * back from its fields. The fixture resets that record before each test, so fields a test leaves
 * alone start at 0.
 */
#include "screenmap/profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "screenmap/som.h"
#include "screenmap/som_test_support.h"

namespace {

using ProfileTest = SomFolder;

// The caller owns the returned stream and must close it. The rewind is needed both to start at the
// first character and to switch the stream from writing to reading.
std::FILE* file_with(const std::string& text) {
    std::FILE* f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
    return f;
}

// How many patterns one reading of `text` takes, and the first of them.
int patterns_in(const std::string& text, int size, std::vector<float>* first = nullptr) {
    som.pattern_size = static_cast<std::int16_t>(size);
    std::FILE* f = file_with(text);
    int n = 0;
    while (som_read_pattern(f)) {
        // Copied at once, because the next read overwrites som.pattern even when it fails part
        // way: in "0.5 -1e2\n+.25 7\n" the lone 7 replaces component 0 before the end is met.
        if (n == 0 && first) first->assign(som.pattern, som.pattern + size);
        ++n;
    }
    std::fclose(f);
    return n;
}

// Line ends are plain blanks here: a pattern may span several lines, and one line may hold several
// patterns. In "1 2 3 x 5 6" the first pattern stands because the bad word is met only by the
// second reading.
TEST_F(ProfileTest, PatternCountsOnlyWhenTheEndWasNotMet) {
    struct Case {
        const char* text;
        int size;
        int patterns;
    } cases[] = {
        {"1 2 3\n", 3, 1},
        {"1 2 3", 3, 0},           // the last value ends the file: lost
        {"1 2 3 ", 3, 1},
        {"1 2 3\r\n4 5 6\r\n", 3, 2},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n", 5, 2},  // the last 2 values are ignored
        {"1 2 3 4 5 6", 3, 1},
        {"", 1, 0},
        {"\n\n", 1, 0},
        {"1 2 x 4 5 6\n", 3, 0},   // a word that is no number ends the reading
        {"1 2 3 x 5 6\n", 3, 1},
        {"0.5 -1e2 +.25\n", 3, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(patterns_in(c.text, c.size), c.patterns) << c.text;
}

TEST_F(ProfileTest, ValuesComeInFileOrderComponentZeroFirst) {
    std::vector<float> first;
    ASSERT_EQ(patterns_in("0.5 -1e2\n+.25 7\n", 3, &first), 1);
    EXPECT_EQ(first, (std::vector<float>{0.5f, -100.0f, 0.25f}));
    EXPECT_EQ(som.pattern[3], 0.0f);  // beyond the size: never written
}

TEST_F(ProfileTest, RangeScanTakesTheSamePatterns) {
    som.pattern_size = 2;
    // the partial pattern "9" and the word "x" bring no value into the ranges
    std::FILE* f = file_with("0.2 5\n0.8 -1\n0.5 2\n9");
    som_scan_ranges(f);
    std::fclose(f);
    EXPECT_EQ(som.range_min[0], 0.2f);
    EXPECT_EQ(som.range_max[0], 0.8f);
    EXPECT_EQ(som.range_min[1], -1.0f);
    EXPECT_EQ(som.range_max[1], 5.0f);
    // a pattern that meets the end counts in no reading
    f = file_with("3 4\n-7 9");
    som_scan_ranges(f);
    std::fclose(f);
    // The scan before left 0.2 here, so 3 shows that a new scan starts its bounds afresh instead
    // of widening the old ones. The lost second pattern would have given -7.
    EXPECT_EQ(som.range_min[0], 3.0f);
    EXPECT_EQ(som.range_max[1], 4.0f);
}

TEST_F(ProfileTest, NormalisingDividesByTheScannedMaximum) {
    som.pattern_size = 3;
    som.range_min[0] = 0.2f;
    som.range_max[0] = 0.8f;
    som.range_min[1] = -2.0f;
    som.range_max[1] = 0.0f;  // no division by 0: the component reads 0
    som.range_min[2] = 0.0f;
    som.range_max[2] = 0.0f;
    som.pattern[0] = 0.8f;
    som.pattern[1] = -1.0f;
    som.pattern[2] = 0.0f;
    som_normalize_pattern();
    // Repeats the code's mix of double and 32-bit steps so that the results can be equal exactly.
    // The divisor is the maximum, not the width of the range, so the largest value gives 0.6 / 0.8
    // = 0.75 and not 1.
    EXPECT_EQ(som.pattern[0], static_cast<float>((static_cast<double>(0.8f) - 0.2f) / 0.8f));
    EXPECT_NEAR(som.pattern[0], 0.75, 1e-7);
    EXPECT_EQ(som.pattern[1], 0.0f);
    EXPECT_EQ(som.pattern[2], 0.0f);
    som.pattern[0] = 0.2f;
    som_normalize_pattern();
    EXPECT_EQ(som.pattern[0], 0.0f);
}

TEST_F(ProfileTest, StretchingRunsEachPatternFrom0To1) {
    som.pattern_size = 4;
    float values[] = {3.0f, -1.0f, 1.0f, 0.0f};
    std::copy(values, values + 4, som.pattern);
    som_stretch_pattern();
    // The values span -1 to 3, a width of 4: 1 lies 2 above the smallest and gives 2/4, 0 lies 1
    // above it and gives 1/4.
    EXPECT_EQ(som.pattern[0], 1.0f);
    EXPECT_EQ(som.pattern[1], 0.0f);
    EXPECT_EQ(som.pattern[2], 0.5f);
    EXPECT_EQ(som.pattern[3], 0.25f);
    float flat[] = {0.7f, 0.7f, 0.7f, 0.7f};
    std::copy(flat, flat + 4, som.pattern);
    som_stretch_pattern();
    for (int c = 0; c < 4; ++c) EXPECT_EQ(som.pattern[c], 0.0f);
}

TEST_F(ProfileTest, ScalingFollowsTheStretchingAnswer) {
    som.pattern_size = 2;
    som.range_max[0] = som.range_max[1] = 4.0f;
    som.pattern[0] = 2.0f;
    som.pattern[1] = 4.0f;
    som.stretch_on = 0;
    som_scale_pattern();
    EXPECT_EQ(som.pattern[0], 0.5f);
    EXPECT_EQ(som.pattern[1], 1.0f);
    som.stretch_on = 1;
    // This call works on the 0.5 and 1 left by the normalising, which stretch to 0 and 1.
    som_scale_pattern();
    EXPECT_EQ(som.pattern[0], 0.0f);
    EXPECT_EQ(som.pattern[1], 1.0f);
}

}  // namespace
