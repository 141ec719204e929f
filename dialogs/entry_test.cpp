/*
 * Checks the forbidden sets, the conversions and the questions built on them. The question tests
 * feed typed words through a scripted console and capture standard output; since a refused word
 * brings the prompt back, the number of prompts shows how many words were turned down. Conversion
 * cases are tables of a word and its expected value, with nullopt for a word that yields none.
 */
#include "dialogs/entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/scripted_console.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

TEST(ForbiddenSets, HoldExactlyTheLettersAndPunctuationOfEachSet) {
    std::string letters = "qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM";
    std::string punctuation;
    for (int code : {33, 64, 35, 36, 37, 94, 38, 42, 40, 41, 95, 45, 124, 43, 61, 123, 91, 125, 93, 58, 59, 39, 126,
                     96, 60, 44, 62, 46, 63, 47})
        punctuation.push_back(static_cast<char>(code));
    std::string integer = letters + punctuation;
    // 52 letters and 30 punctuation characters make 82; the set for reals drops '.', and the
    // signed one drops '-' as well.
    EXPECT_EQ(std::strlen(int_forbidden_set), 82u);
    EXPECT_EQ(std::strlen(real_forbidden_set), 81u);
    EXPECT_EQ(std::strlen(signed_forbidden_set), 80u);
    // Starts at 1 because strchr finds the terminating zero in any string, so code 0 would seem to
    // belong to each set.
    for (int c = 1; c < 256; ++c) {
        bool in_integer = integer.find(static_cast<char>(c)) != std::string::npos;
        char ch = static_cast<char>(c);
        EXPECT_EQ(std::strchr(int_forbidden_set, ch) != nullptr, in_integer) << c;
        EXPECT_EQ(std::strchr(real_forbidden_set, ch) != nullptr, in_integer && c != '.') << c;
        EXPECT_EQ(std::strchr(signed_forbidden_set, ch) != nullptr, in_integer && c != '.' && c != '-') << c;
    }
}

TEST(ForbiddenSets, DigitsQuotesBackslashAndNonAsciiPassEverySet) {
    for (const char* set : {int_forbidden_set, real_forbidden_set, signed_forbidden_set})
        EXPECT_FALSE(has_forbidden("0123456789\"\\\xc3\xa9\x01", set));
    // The letter e is forbidden, which rules out exponents although the conversion itself would
    // accept them.
    EXPECT_TRUE(has_forbidden("1e2", real_forbidden_set));
    EXPECT_TRUE(has_forbidden("+1", signed_forbidden_set));
    EXPECT_FALSE(has_forbidden("-1.5", signed_forbidden_set));
}

TEST(Conversion, IntegerTakesTheLongestLeadingNumberInSixteenBits) {
    struct Case { const char* word; std::optional<int16_t> value; };
    // Conversion stops at the first character that cannot continue the number, so "1.5" gives 1.
    // 32768 is one beyond the 16-bit range and gives no value instead of wrapping to -32768.
    for (Case c : std::initializer_list<Case>{{"7", 7}, {"007", 7}, {"12\"", 12}, {"12\\x", 12}, {"1.5", 1},
                                              {"-32768", -32768}, {"32767", 32767}, {"32768", std::nullopt},
                                              {"99999999999999999999", std::nullopt}, {"abc", std::nullopt},
                                              {"\"", std::nullopt}, {"", std::nullopt}})
        EXPECT_EQ(convert_int(c.word), c.value) << c.word;
}

TEST(Conversion, RealTakesTheLongestLeadingNumber) {
    struct Case { const char* word; std::optional<float> value; };
    // "1.5.3" ends at the second point, while "." and "-" have no digit and so are not numbers.
    for (Case c : std::initializer_list<Case>{{"1.5.3", 1.5f}, {"0.99", 0.99f}, {"-0.5", -0.5f}, {"12\"", 12.0f},
                                              {".5", 0.5f}, {".", std::nullopt}, {"-", std::nullopt},
                                              {"\\1", std::nullopt}})
        EXPECT_EQ(convert_real(c.word), c.value) << c.word;
}

TEST(CheckedEntry, SizePromptRefusesUntilAValueInRange) {
    // 0 and 101 miss the range, "-5", "5.0", "1e2" and "abc" hold forbidden characters, and 40000
    // does not fit 16 bits. With the accepted 100 that makes eight prompts.
    platform::ScriptedConsole in("0\n101\n-5\n5.0\n1e2\nabc\n40000\n100\n");
    CaptureStdout();
    EXPECT_EQ(ask_int("   INPUTS NUMBER:", 1, 100), 100);
    EXPECT_EQ(GetCapturedStdout(), repeat("   INPUTS NUMBER:", 8));
}

TEST(CheckedEntry, RealBoundsCompareTheStoredFloat) {
    // 0.99 as a float lies just above 0.99; 0.9 and 0.1 lie on the inside of their bounds.
    platform::ScriptedConsole in("0.99 -0.5 0.001\n0.9\n0.1\n");
    CaptureStdout();
    // Three prompts: 0.99 is too high once stored, "-0.5" has a forbidden sign, and 0.001 passes.
    EXPECT_EQ(ask_real("   LEARNING CONSTANT:[0.001>0.99]:", real_forbidden_set, 0.001, 0.99), 0.001f);
    EXPECT_EQ(ask_real("   MOMENTUM:(0.1-0.9)", real_forbidden_set, 0.1, 0.9), 0.9f);
    EXPECT_EQ(ask_real("   MOMENTUM:(0.1-0.9)", real_forbidden_set, 0.1, 0.9), 0.1f);
    EXPECT_EQ(GetCapturedStdout(),
              repeat("   LEARNING CONSTANT:[0.001>0.99]:", 3) + repeat("   MOMENTUM:(0.1-0.9)", 2));
}

TEST(CheckedEntry, SettingWithoutRangeKeepsItsValueWhenNoNumberIsTyped) {
    // The lone quote is in no forbidden set and yet is no number, which is the way to reach the
    // branch that keeps the setting.
    platform::ScriptedConsole in("\"\nabc 70000 12\n");
    int16_t setting = 42;
    CaptureStdout();
    ask_int_setting("   STEP=", setting);
    EXPECT_EQ(setting, 42);
    ask_int_setting("   STEP=", setting);  // abc refused, 70000 out of 16 bits asked again
    EXPECT_EQ(setting, 12);
    // One prompt for the first call and three for the second.
    EXPECT_EQ(GetCapturedStdout(), repeat("   STEP=", 4));
}

TEST(DigitPrefix, NeedsItsLeadingDigitsThenConvertsTheWholeWord) {
    struct Case { const char* word; int digits; std::optional<int16_t> value; };
    // The digit count is a minimum, not a length: "123" with 2 gives 123, and "12abc" gives 12
    // because the rest is ignored, but "07" with 3 is refused.
    for (Case c : std::initializer_list<Case>{{"05", 2, 5}, {"5", 2, std::nullopt}, {"055", 2, 55}, {"123", 2, 123},
                                              {"x1", 1, std::nullopt}, {"007", 3, 7}, {"07", 3, std::nullopt},
                                              {"", 1, std::nullopt}, {"12abc", 2, 12}})
        EXPECT_EQ(digit_prefix_value(c.word, c.digits), c.value) << c.word;
}

TEST(DigitPrefix, ValueBeyondSixteenBitsSaturatesOnlyWhenAsked) {
    // Without the third argument a value beyond 16 bits gives nothing; with it the value becomes
    // 32767, however many digits were typed.
    EXPECT_EQ(digit_prefix_value("99999", 3), std::nullopt);
    EXPECT_EQ(digit_prefix_value("99999", 3, true), 32767);
    EXPECT_EQ(digit_prefix_value("123456789012345678901234567890", 3, true), 32767);
    EXPECT_EQ(digit_prefix_value("32767", 3, true), 32767);
    EXPECT_EQ(digit_prefix_value("1000", 3, true), 1000);
    // Saturation does not relax the prefix: the third character is no digit, so the word is
    // refused.
    EXPECT_EQ(digit_prefix_value("12x", 3, true), std::nullopt);
}

TEST(Answers, FirstLetterAndWholeWord) {
    EXPECT_TRUE(first_letter_is("yes", "yY"));
    EXPECT_TRUE(first_letter_is("Yes", "yY"));
    EXPECT_FALSE(first_letter_is("no", "yY"));
    EXPECT_FALSE(first_letter_is("", "yY"));

    // "maybe" begins with neither letter and is asked again before "n" gives false. "yes" fails
    // the whole-word question, which accepts only the "Y" after it.
    platform::ScriptedConsole in("maybe n\nyes Y\n");
    CaptureStdout();
    EXPECT_FALSE(ask_yes_no_letter("   DO YOU WANT TERMOSHOCK?[y/n]", "yY", "nN"));
    EXPECT_TRUE(ask_yes_no_word("   DO YOU WANT MOMENTUM IN DELTA RULE?(Y/N):"));
    EXPECT_EQ(GetCapturedStdout(), repeat("   DO YOU WANT TERMOSHOCK?[y/n]", 2) +
                                       repeat("   DO YOU WANT MOMENTUM IN DELTA RULE?(Y/N):", 2));
}

TEST(Answers, EndOfInputStopsEveryQuestion) {
    // Neither word is a whole-word answer, so the first question uses up both and meets the end of
    // input; the second finds nothing left to read.
    platform::ScriptedConsole in("yes maybe\n");
    CaptureStdout();
    EXPECT_THROW(ask_yes_no_word("?"), platform::EndOfInput);
    EXPECT_THROW(ask_int("?", 1, 100), platform::EndOfInput);
    // Ends the capture; the prompts printed before the exceptions are not compared.
    GetCapturedStdout();
}

}  // namespace
