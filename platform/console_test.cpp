/*
 * Feeds fixed text to a scripted console and checks what word, key and number take from it and
 * what they leave for the next read. Within a test the order of the reads matters, because all
 * three draw on the same input and the line being answered from. Many tests end by expecting
 * EndOfInput, which proves that no word was left over.
 */
#include "platform/console.h"
#include "tests/support/scripted_console.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

// A console reading the given text, as if it came through a pipe.
struct Scripted {
    // Must stay declared before con: members are initialised in declaration order, and con refers
    // to a console obtained from script.
    platform::ScriptedConsole script;
    platform::Console& con;
    explicit Scripted(const std::string& text) : script(text), con(script.console()) {}
    std::string next(std::size_t size = 150) {
        // The filler would show up in the result if word left out its NUL. Returning through
        // c_str() drops whatever follows the NUL.
        std::string buf(size, '#');
        con.word(buf.data(), size);
        return buf.c_str();
    }
};

TEST(Console, WordsComeOneAtATimeAcrossLines) {
    Scripted s("e 10 0.01\n\n  \t 0.5\r\n20\n");
    for (const char* want : {"e", "10", "0.01", "0.5", "20"}) EXPECT_EQ(s.next(), want);
    EXPECT_THROW(s.next(), platform::EndOfInput);
}

TEST(Console, LastLineWithoutLineEndStillAnswers) {
    Scripted s("a\nlast");
    EXPECT_EQ(s.next(), "a");
    EXPECT_EQ(s.next(), "last");
    EXPECT_THROW(s.next(), platform::EndOfInput);
}

TEST(Console, LongWordIsCutToTheBufferAndUsedUpWhole) {
    // The word fits in the kept line but not in the buffer: 149 characters come back and the other
    // 3851 are discarded, not handed out as the next word.
    Scripted s(std::string(4000, 'w') + " next\n");
    EXPECT_EQ(s.next(150), std::string(149, 'w'));
    EXPECT_EQ(s.next(150), "next");
}

TEST(Console, BytesOutsideAsciiAndControlCharactersAreWordCharacters) {
    Scripted s("\xc3\xa9\x01x \x7f\n");
    EXPECT_EQ(s.next(), "\xc3\xa9\x01x");
    EXPECT_EQ(s.next(), "\x7f");
}

TEST(Console, KeyPauseUsesUpTheNextLineAndKeepsWordsTypedAhead) {
    Scripted s("a b\nthis line is the key\nc\n");
    EXPECT_EQ(s.next(), "a");
    // Here "b" is still unread on the first line. The pause must take a fresh line of input rather
    // than the rest of the current one.
    s.con.key();
    EXPECT_EQ(s.next(), "b");
    EXPECT_EQ(s.next(), "c");
}

TEST(Console, KeyPauseOnAnEmptyLineAndAtEndOfInput) {
    Scripted s("\nword\n");
    s.con.key();
    EXPECT_EQ(s.next(), "word");
    EXPECT_THROW(s.con.key(), platform::EndOfInput);
}

TEST(Console, KeyPauseWithoutEchoAlsoUsesUpTheNextLine) {
    Scripted s("a b\npressed\nc\n");
    EXPECT_EQ(s.next(), "a");
    s.con.key(false);
    EXPECT_EQ(s.next(), "b");
    EXPECT_EQ(s.next(), "c");
    EXPECT_THROW(s.con.key(false), platform::EndOfInput);
}

// Of a longer line the console keeps its first 4096 bytes and passes over the rest.
TEST(Console, OnlyTheStartOfAnOverlongLineAnswers) {
    // "c " and the 4094 x's make exactly 4096 bytes, so the cut falls before the first y. The
    // 5000-byte buffer below is larger than that, which shows the limit is the line's and not the
    // buffer's.
    Scripted s("a b\nc " + std::string(4094, 'x') + std::string(10, 'y') + " d e");
    EXPECT_EQ(s.next(), "a");
    EXPECT_EQ(s.next(), "b");
    EXPECT_EQ(s.next(), "c");
    EXPECT_EQ(s.next(5000), std::string(4094, 'x'));
    EXPECT_THROW(s.next(), platform::EndOfInput);  // d and e were passed over
}

TEST(Console, TheLineAfterAnOverlongOneAnswersAsUsual) {
    Scripted s("first " + std::string(3 << 20, 'z') + " lost\n" + std::string(4095, 'w') + "\n" +
               std::string(4096, 'v') + "Z\nlast\n");
    EXPECT_EQ(s.next(), "first");
    EXPECT_EQ(s.next(), std::string(149, 'z'));
    EXPECT_EQ(s.next(5000), std::string(4095, 'w'));  // 4095 characters and the line end fit
    // The v's fill the limit by themselves, so Z and its line end are passed over. The next read
    // must start at "last", not at "Z".
    EXPECT_EQ(s.next(5000), std::string(4096, 'v'));
    EXPECT_EQ(s.next(), "last");
    EXPECT_THROW(s.next(), platform::EndOfInput);
}

TEST(Console, KeyPauseAfterAnOverlongLineTakesTheLineAfterIt) {
    Scripted s("a " + std::string(10000, 'q') + "\nkey\nb\n");
    EXPECT_EQ(s.next(), "a");
    // Only 4094 q's were kept after "a ". The pause first has to get past the other 5906, or they
    // would count as the key and "key" would turn up as a word.
    s.con.key();
    EXPECT_EQ(s.next(), std::string(149, 'q'));
    EXPECT_EQ(s.next(), "b");
    EXPECT_THROW(s.con.key(), platform::EndOfInput);
}

TEST(Console, AnOverlongLastLineEndsTheInputAfterItsStart) {
    // The 4096 bytes kept are all blanks, so the line holds no word and "never" lies in the part
    // passed over.
    Scripted s(std::string(100000, ' ') + "never");
    EXPECT_THROW(s.next(), platform::EndOfInput);
}

struct NumberCase {
    const char* input;
    bool ok;
    long value;          // when ok
    const char* after;   // the next word, or nullptr when input has ended
};

TEST(Console, NumberReadsAsPercentD) {
    // The word after each number shows where reading stopped: "3.5" gives 3 and leaves ".5". A
    // sign without a digit right after it is not used up, so "- 3" fails and "-" is still the next
    // word.
    const NumberCase cases[] = {
        {"42\n", true, 42, nullptr},
        {"5x\n", true, 5, "x"},
        {"  \n\n\t-12 rest\n", true, -12, "rest"},
        {"+7", true, 7, nullptr},
        {"0012 z", true, 12, "z"},
        {"3.5", true, 3, ".5"},
        {"1e5", true, 1, "e5"},
        {"-0", true, 0, nullptr},
        {"99999999999999999999999 z", true, LONG_MAX, "z"},
        {"-99999999999999999999999", true, LONG_MIN, nullptr},
        {"9223372036854775807", true, LONG_MAX, nullptr},
        {"-9223372036854775808", true, LONG_MIN, nullptr},
        {"abc 3", false, 0, "abc"},
        {"- 3", false, 0, "-"},
        {"+x", false, 0, "+x"},
        {"--5", false, 0, "--5"},
        {".5", false, 0, ".5"},
    };
    for (const auto& c : cases) {
        Scripted s(c.input);
        // A value that no case expects, so the check below can tell that a failed read leaves v
        // untouched.
        long v = -777;
        EXPECT_EQ(s.con.number(v), c.ok) << c.input;
        EXPECT_EQ(v, c.ok ? c.value : -777) << c.input;
        if (c.after)
            EXPECT_EQ(s.next(), c.after) << c.input;
        else
            EXPECT_THROW(s.next(), platform::EndOfInput) << c.input;
    }
}

TEST(Console, NumberThatFailsLeavesTheWordForEveryLaterRead) {
    Scripted s("x 8\n");
    long v = 0;
    EXPECT_FALSE(s.con.number(v));
    // Asking again does not get past the word. A caller that retries number has to take the bad
    // word with word first, or it fails forever.
    EXPECT_FALSE(s.con.number(v));
    EXPECT_EQ(s.next(), "x");
    EXPECT_TRUE(s.con.number(v));
    EXPECT_EQ(v, 8);
}

TEST(Console, NumberAtEndOfInputReportsIt) {
    Scripted s("  \n\n");
    long v = 0;
    // Blank lines alone raise the end of input. A false result is kept for a word that is there
    // but is no number.
    EXPECT_THROW(s.con.number(v), platform::EndOfInput);
}

TEST(Console, EveryReadAfterTheEndReportsIt) {
    Scripted s("");
    EXPECT_THROW(s.next(), platform::EndOfInput);
    EXPECT_THROW(s.next(), platform::EndOfInput);
    EXPECT_THROW(s.con.key(), platform::EndOfInput);
}

}  // namespace
