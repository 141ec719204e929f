/*
 * Checks text files in both directions: line ends expanded when written and folded when read, long
 * lines split by the buffer size, byte positions, and which names can be opened for reading. The
 * stream tests use temporary files, compared byte for byte where writing is tested. The FIFO test
 * makes a folder of its own and removes it at the end.
 */
#include "textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "test_files.h"

namespace {

using platform::file_holding;
using platform::file_contents;

TEST(TextFile, PrintfWritesEveryLineEndAsCrLf) {
    std::FILE* f = std::tmpfile();
    EXPECT_TRUE(platform::text_printf(f, "%d\n%f\n", 3, 0.5));
    // A thousand characters do not fit text_printf()'s 256-byte buffer, so this takes the path
    // that formats a second time into a larger string.
    EXPECT_TRUE(platform::text_printf(f, "%s", std::string(1000, 'x').c_str()));
    EXPECT_EQ(file_contents(f), "3\r\n0.500000\r\n" + std::string(1000, 'x'));
    std::fclose(f);
}

TEST(TextFile, GetsReadsCrLfAndLfAsOneLineEnd) {
    std::FILE* f = file_holding("one\r\ntwo\nthree\rx\r\n");
    char buf[100];
    ASSERT_TRUE(platform::text_gets(buf, sizeof buf, f));
    EXPECT_STREQ(buf, "one\n");
    ASSERT_TRUE(platform::text_gets(buf, sizeof buf, f));
    EXPECT_STREQ(buf, "two\n");
    ASSERT_TRUE(platform::text_gets(buf, sizeof buf, f));
    EXPECT_STREQ(buf, "three\rx\n");  // a lone CR is an ordinary character
    // text_gets() stops at the LF without looking further, so the end-of-file indicator is set
    // only by the next call, which finds no character.
    EXPECT_FALSE(std::feof(f));       // the last line end does not meet the end
    EXPECT_EQ(platform::text_gets(buf, sizeof buf, f), nullptr);
    EXPECT_TRUE(std::feof(f));
    std::fclose(f);
}

// A 100-byte buffer leaves room for 99 characters besides the terminator. The 98 "a" and their
// line end fill it exactly, while the 99 "b" fill it before the CR is read.
TEST(TextFile, GetsTakesLongLinesInPiecesAndCountsCrLfAsOneCharacter) {
    // 98 characters and CR LF fit one read of 99; 99 characters leave the line end for the next.
    std::FILE* f = file_holding(std::string(98, 'a') + "\r\n" + std::string(99, 'b') + "\r\n");
    char buf[100];
    ASSERT_TRUE(platform::text_gets(buf, sizeof buf, f));
    EXPECT_EQ(std::string(buf), std::string(98, 'a') + "\n");
    ASSERT_TRUE(platform::text_gets(buf, sizeof buf, f));
    EXPECT_EQ(std::string(buf), std::string(99, 'b'));
    ASSERT_TRUE(platform::text_gets(buf, sizeof buf, f));
    EXPECT_STREQ(buf, "\n");
    std::fclose(f);
}

TEST(TextFile, PositionsAreByteOffsetsForRepositioning) {
    std::FILE* f = file_holding("ab\r\ncd\r\n");
    char buf[100];
    platform::text_gets(buf, sizeof buf, f);
    long second = std::ftell(f);
    // "ab" and CR LF are four bytes in the file though the caller received three characters, so
    // positions must come from ftell(), not from string lengths.
    EXPECT_EQ(second, 4);
    platform::text_gets(buf, sizeof buf, f);
    std::fseek(f, second, SEEK_SET);
    ASSERT_TRUE(platform::text_gets(buf, sizeof buf, f));
    EXPECT_STREQ(buf, "cd\n");
    std::fclose(f);
}

}  // namespace

namespace {

// A plain read-only open() succeeds on a folder; it is the file type check after it that turns "."
// and "/" away.
TEST(TextFile, AFolderCannotBeOpenedForReading) {
    EXPECT_EQ(platform::open_for_reading("."), nullptr);
    EXPECT_EQ(platform::open_for_reading("/"), nullptr);
    EXPECT_EQ(platform::open_for_reading("/no/such/file"), nullptr);
    std::FILE* f = platform::open_for_reading("/proc/self/status");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

}  // namespace

TEST(TextFile, AFifoOpensWithoutWaitingForAWriter) {
    // A writable array, since mkdtemp() replaces the X characters in place.
    char dir[] = "/tmp/fifo_test_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string name = std::string(dir) + "/fifo";
    ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
    std::FILE* f = platform::open_for_reading(name.c_str());  // would block for ever in a plain open
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::getc(f), EOF);  // no writer: an empty file
    std::fclose(f);

    // A writer that comes later is read as usual.
    f = platform::open_for_reading(name.c_str());
    ASSERT_NE(f, nullptr);
    // Opening for writing does not wait, because f already holds the reading end. The four bytes
    // stay in the pipe after the writer closes, so one thread can play both sides.
    std::FILE* w = std::fopen(name.c_str(), "wb");
    ASSERT_NE(w, nullptr);
    std::fputs("1.5\n", w);
    std::fclose(w);
    char buf[16] = {};
    EXPECT_NE(std::fgets(buf, sizeof buf, f), nullptr);
    EXPECT_STREQ(buf, "1.5\n");
    std::fclose(f);
    // The FIFO goes first: rmdir() removes only an empty folder.
    std::remove(name.c_str());
    rmdir(dir);
}
