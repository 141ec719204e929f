/*
 * Feeds the number readers short texts and sources that never end, and checks the values, the
 * count and, for single numbers, where the stream is left. In the bulk tests the destination
 * starts out as 9 and the fallback value is -5 or 0, so a place left alone can be told from one
 * that was filled.
 */
#include "platform/number_stream.h"

#include <gtest/gtest.h>

#include "tests/support/test_files.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::file_holding;

// What the first number of `text` reads as, and the character the stream then stands at.
struct Scanned {
    std::optional<float> value;
    int next;
};

Scanned scan_first(const std::string& text) {
    std::FILE* f = file_holding(text);
    float v = -99.0f;
    // Initialisers in braces are evaluated left to right, so getc runs after scan_real and sees
    // the character it stopped at. The -99 never gets out, as a failed scan becomes nullopt.
    Scanned s{scan_real(f, v) ? std::optional<float>(v) : std::nullopt, std::getc(f)};
    std::fclose(f);
    return s;
}

TEST(NumberStream, RealsInTheirDecimalFormsOnly) {
    struct Case { const char* text; std::optional<float> value; int next; };
    for (Case c : std::initializer_list<Case>{
             {"0.5 ", 0.5f, ' '}, {"-1\n", -1.0f, '\n'}, {"2", 2.0f, EOF}, {"1e-3 ", 0.001f, ' '},
             {"+3.25x", 3.25f, 'x'}, {".5", 0.5f, EOF}, {"5.", 5.0f, EOF}, {"  \r\n\t7", 7.0f, EOF},
             {"1E+2,", 100.0f, ','}, {"0x1p-1", 0.0f, 'x'}, {"nan", std::nullopt, 'n'},
             {"inf", std::nullopt, 'i'}, {"$", std::nullopt, '$'}, {"", std::nullopt, EOF}}) {
        Scanned s = scan_first(c.text);
        EXPECT_EQ(s.value, c.value) << c.text;
        EXPECT_EQ(s.next, c.next) << c.text;
    }
}

TEST(NumberStream, TheLastValueReadFillsThePlacesAfterTheStreamStops) {
    struct Case { const char* text; std::vector<float> values; long read; };
    // 0x1p-1 reads as 0 and stops at x. The next read fails there, so 0.7 is never reached and the
    // last place repeats the 0: three values read, four places filled.
    for (Case c : std::initializer_list<Case>{{"0.3 0.4 0x1p-1 0.7", {0.3f, 0.4f, 0.0f, 0.0f}, 3},
                                              {"1 2", {1, 2, 2, 2}, 2},
                                              {"1 nan 3 4", {1, 1, 1, 1}, 1},
                                              {"", {-5, -5, -5, -5}, 0},
                                              {"1\r\n2\r\n3\r\n4\r\n5", {1, 2, 3, 4}, 4}}) {
        std::FILE* f = file_holding(c.text);
        std::vector<float> dest(4, 9.0f);
        EXPECT_EQ(read_numbers(f, dest.data(), 4, -5.0f), c.read) << c.text;
        EXPECT_EQ(dest, c.values) << c.text;
        std::fclose(f);
    }
}

}  // namespace

TEST(NumberStream, ACountBelowZeroReadsNothing) {
    std::FILE* f = file_holding("1 2 3");
    float dest[2] = {9.0f, 9.0f};
    EXPECT_EQ(read_numbers(f, dest, -5, 0.0f), 0);
    // Works on the same stream as the call before; neither may touch dest.
    EXPECT_EQ(read_available_numbers(f, dest, -5), 0);
    EXPECT_EQ(dest[0], 9.0f);
    std::fclose(f);
}

TEST(NumberStream, AnEndlessSourceEndsTheStream) {
    struct Case { const char* what; std::string head, tail; std::vector<float> values; long read; };
    // Every case has to come to an end although its source does not. Digits already seen do not
    // save a number that runs on too long: endless decimals after "0." give the fallback, not
    // 0.555. Values completed earlier still count, so "1 2 " before endless digits gives two and
    // then repeats the 2.
    for (const Case& c : std::initializer_list<Case>{
             {"zero bytes", "", std::string(1, '\0'), {-5, -5, -5}, 0},
             {"endless digits", "", "1", {-5, -5, -5}, 0},
             {"endless decimals", "0.", "5", {-5, -5, -5}, 0},
             {"an endless exponent", "1e", "0", {-5, -5, -5}, 0},
             {"endless blanks after a number", "0.25", "\r\n", {0.25f, 0.25f, 0.25f}, 1},
             {"numbers, then endless digits", "1 2 ", "3", {1, 2, 2}, 2}}) {
        std::FILE* f = platform::endless_file(c.head, c.tail);
        std::vector<float> dest(3, 9.0f);
        EXPECT_EQ(read_numbers(f, dest.data(), 3, -5.0f), c.read) << c.what;
        EXPECT_EQ(dest, c.values) << c.what;
        std::fclose(f);
    }
}
