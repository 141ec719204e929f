#include "console.h"
#include "scripted_console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// A console reading the given text, as if it came through a pipe.
struct Scripted {
    platform::ScriptedConsole script;
    platform::Console& con;
    explicit Scripted(const std::string& text) : script(text), con(script.console()) {}
    std::string next(std::size_t size = 150) {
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
    Scripted s(std::string(5000, 'w') + " next\n");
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

TEST(Console, EveryReadAfterTheEndReportsIt) {
    Scripted s("");
    EXPECT_THROW(s.next(), platform::EndOfInput);
    EXPECT_THROW(s.next(), platform::EndOfInput);
    EXPECT_THROW(s.con.key(), platform::EndOfInput);
}

}  // namespace
