/*
 * Checks the word and number readers on short texts, at the edge of their byte limit and on
 * sources that never end. Many cases make a second read on the same stream, because where a read
 * leaves the stream matters as much as its value. Buffers and variables start with known contents,
 * so a failed read that wrote to them would show.
 */
#include "platform/words.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/support/test_files.h"

namespace {

using platform::file_holding;

TEST(Words, WordsAreSeparatedByAnyWhiteSpace) {
    std::FILE* f = file_holding("  one\r\ntwo\tthree\n\n\vfour");
    char buf[10] = "";
    for (const char* want : {"one", "two", "three", "four"}) {
        ASSERT_TRUE(platform::read_word(f, buf, sizeof buf));
        EXPECT_STREQ(buf, want);
    }
    std::fclose(f);
}

TEST(Words, ALongWordIsCutAndItsRestUsedUp) {
    std::FILE* f = file_holding(std::string(1000, 'x') + "y next");
    char buf[6] = "";
    // Six bytes hold five characters and the NUL; the other 996 of the 1001 are read and dropped,
    // so the next read starts at "next".
    ASSERT_TRUE(platform::read_word(f, buf, sizeof buf));
    EXPECT_STREQ(buf, "xxxxx");
    ASSERT_TRUE(platform::read_word(f, buf, sizeof buf));
    EXPECT_STREQ(buf, "next");
    std::fclose(f);
}

TEST(Words, TheEndLeavesTheBufferAsItWas) {
    std::FILE* f = file_holding("last \r\n  ");
    char buf[10] = "";
    ASSERT_TRUE(platform::read_word(f, buf, sizeof buf));
    EXPECT_FALSE(platform::read_word(f, buf, sizeof buf));
    EXPECT_STREQ(buf, "last");
    EXPECT_FALSE(platform::read_word(f, buf, sizeof buf));
    std::fclose(f);
}

TEST(Words, IntegersReadAsPercentD) {
    struct Case {
        const char* text;
        bool ok;
        long value;
        const char* rest;  // the word the stream stands at afterwards
    } cases[] = {
        {" 12 x", true, 12, "x"},
        {"\r\n-7\r\n", true, -7, ""},
        {"+3*", true, 3, "*"},
        {"007.5", true, 7, ".5"},
        {"abc 5", false, 0, "abc"},
        {"-x", false, 0, "x"},
        {"", false, 0, ""},
        {"99999999999999999999999", true, LONG_MAX, ""},
        {"-99999999999999999999999", true, LONG_MIN, ""},
        {"65539", true, 65539, ""},
    };
    for (const Case& c : cases) {
        std::FILE* f = file_holding(c.text);
        long v = 0;
        EXPECT_EQ(platform::read_integer(f, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        // Emptied for each case: read_word leaves it alone when nothing follows, so "" stands for
        // the end of the text. For "-x" only the 'x' is given back and the sign is used up.
        char rest[10] = "";
        platform::read_word(f, rest, sizeof rest);
        EXPECT_STREQ(rest, c.rest) << c.text;
        std::fclose(f);
    }
}

TEST(Words, ANumberThatFailsStaysFailing) {
    std::FILE* f = file_holding("1 ? 2");
    long v = 0;
    ASSERT_TRUE(platform::read_integer(f, v));
    EXPECT_FALSE(platform::read_integer(f, v));
    // The '?' is pushed back by each failed read, so the stream never moves on to the 2.
    EXPECT_FALSE(platform::read_integer(f, v));
    EXPECT_EQ(v, 1);
    std::fclose(f);
}

}  // namespace

namespace {

using platform::endless_file;

// Sources that never end, each in a form the readers could wait on for ever.
struct Endless {
    const char* what;
    std::string head, tail;
};
// The zero byte needs the length constructor, as a string made from the literal "\0" would be
// empty. It is no white space, so a run of them is one endless word.
const Endless endless_sources[] = {
    {"zero bytes, as /dev/zero", "", std::string(1, '\0')},
    {"one endless word", "", "x"},
    {"endless digits", "", "7"},
    {"endless blanks", "", " "},
    {"endless empty lines", "", "\r\n"},
    {"a sign and endless digits", "-", "9"},
};

TEST(Words, AnEndlessSourceHasNoMoreWords) {
    for (const Endless& e : endless_sources) {
        std::FILE* f = endless_file(e.head, e.tail);
        char buf[10] = "kept";
        EXPECT_FALSE(platform::read_word(f, buf, sizeof buf)) << e.what;
        EXPECT_STREQ(buf, "kept") << e.what;
        // Each read makes its own WordScan, so this one starts with a full allowance and has to
        // run out, or fail, by itself.
        long v = 5;
        EXPECT_FALSE(platform::read_integer(f, v)) << e.what;
        EXPECT_EQ(v, 5) << e.what;
        std::fclose(f);
    }
}

TEST(Words, WordsBeforeAnEndlessOneAreRead) {
    std::FILE* f = endless_file("first 12 ", "x");
    char buf[10] = "";
    ASSERT_TRUE(platform::read_word(f, buf, sizeof buf));
    EXPECT_STREQ(buf, "first");
    long v = 0;
    ASSERT_TRUE(platform::read_integer(f, v));
    EXPECT_EQ(v, 12);
    // The blank after 12 was given back and is skipped here; the endless word then spends the
    // limit, and buf keeps "first".
    EXPECT_FALSE(platform::read_word(f, buf, sizeof buf));
    EXPECT_STREQ(buf, "first");
    std::fclose(f);
}

TEST(Words, TheDeviceOfZeroBytesHasNoWords) {
    std::FILE* f = std::fopen("/dev/zero", "rb");
    if (!f) GTEST_SKIP() << "no /dev/zero";
    char buf[400] = "";
    EXPECT_FALSE(platform::read_word(f, buf, sizeof buf));
    long v;
    // A zero byte is neither blank nor digit, so this fails at its first byte and v is never
    // assigned.
    EXPECT_FALSE(platform::read_integer(f, v));
    std::fclose(f);
}

TEST(Words, LongWordsAndLongBlankRunsWithinTheLimitStillCount) {
    // That is 65526 bytes, and the limit counts per read: the first takes 65526 blanks, the "a"
    // and the blank that ends it, 65528 in all. The leading zeros before 42 keep the value at 0,
    // so they do not saturate it.
    const std::size_t below = platform::word_scan_limit - 10;
    std::FILE* f = file_holding(std::string(below, ' ') + "a " + std::string(below, 'b') + " c " +
                                std::string(below - 10, '0') + "42 d");
    char buf[4] = "";
    ASSERT_TRUE(platform::read_word(f, buf, sizeof buf));
    EXPECT_STREQ(buf, "a");
    ASSERT_TRUE(platform::read_word(f, buf, sizeof buf));
    EXPECT_STREQ(buf, "bbb");
    ASSERT_TRUE(platform::read_word(f, buf, sizeof buf));
    EXPECT_STREQ(buf, "c");
    long v = 0;
    ASSERT_TRUE(platform::read_integer(f, v));
    EXPECT_EQ(v, 42);
    ASSERT_TRUE(platform::read_word(f, buf, sizeof buf));
    EXPECT_STREQ(buf, "d");
    std::fclose(f);
}

}  // namespace
