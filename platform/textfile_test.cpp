/*
 * Exercises the text-file routines on real files, FIFOs, links and devices, checking the bytes
 * that arrive as well as the results returned. The first tests read and write open streams; the
 * later ones use relative names in the fixture's folder, where a listing shows whether a
 * replacement left its temporary file behind. A call counter in the worker tells a target that
 * could not be opened from a write that failed afterwards. Some tests change process-wide state, a
 * signal handler or a resource limit, and put it back before their checks end.
 */
#include "platform/textfile.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/console.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"

namespace {

using platform::file_holding;
using platform::file_contents;

TEST(TextFile, PrintfWritesEveryLineEndAsCrLf) {
    std::FILE* f = std::tmpfile();
    EXPECT_TRUE(platform::text_printf(f, "%d\n%f\n", 3, 0.5));
    // 1000 characters do not fit text_printf's 256-byte local buffer, so this call goes through
    // the second formatting pass into a heap string.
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
    // At the CR after "three" text_gets reads one byte ahead, finds 'x' and pushes it back, so the
    // 'x' is still there as the next character.
    ASSERT_TRUE(platform::text_gets(buf, sizeof buf, f));
    EXPECT_STREQ(buf, "three\rx\n");  // a lone CR is an ordinary character
    EXPECT_FALSE(std::feof(f));       // the last line end does not meet the end
    EXPECT_EQ(platform::text_gets(buf, sizeof buf, f), nullptr);
    EXPECT_TRUE(std::feof(f));
    std::fclose(f);
}

TEST(TextFile, GetsTakesLongLinesInPiecesAndCountsCrLfAsOneCharacter) {
    // 98 characters and CR LF fit one read of 99; 99 characters leave the line end for the next.
    std::FILE* f = file_holding(std::string(98, 'a') + "\r\n" + std::string(99, 'b') + "\r\n");
    char buf[100];
    ASSERT_TRUE(platform::text_gets(buf, sizeof buf, f));
    EXPECT_EQ(std::string(buf), std::string(98, 'a') + "\n");
    ASSERT_TRUE(platform::text_gets(buf, sizeof buf, f));
    EXPECT_EQ(std::string(buf), std::string(99, 'b'));
    // The previous call stopped at 99 stored characters, before it looked at the CR, so the pair
    // is still whole and comes back here as one '\n'.
    ASSERT_TRUE(platform::text_gets(buf, sizeof buf, f));
    EXPECT_STREQ(buf, "\n");
    std::fclose(f);
}

TEST(TextFile, PositionsAreByteOffsetsForRepositioning) {
    std::FILE* f = file_holding("ab\r\ncd\r\n");
    char buf[100];
    platform::text_gets(buf, sizeof buf, f);
    long second = std::ftell(f);
    // "ab\r\n" takes four bytes although text_gets returned three characters; ftell counts the
    // bytes, which is what makes the offset fit for fseek.
    EXPECT_EQ(second, 4);
    platform::text_gets(buf, sizeof buf, f);
    std::fseek(f, second, SEEK_SET);
    ASSERT_TRUE(platform::text_gets(buf, sizeof buf, f));
    EXPECT_STREQ(buf, "cd\n");
    std::fclose(f);
}

}  // namespace

namespace {

TEST(TextFile, AFolderCannotBeOpenedForReading) {
    // A plain open with O_RDONLY succeeds on a folder, so the nullptr here comes from the S_ISDIR
    // test after it; the missing path below fails in open itself.
    EXPECT_EQ(platform::open_for_reading("."), nullptr);
    EXPECT_EQ(platform::open_for_reading("/"), nullptr);
    EXPECT_EQ(platform::open_for_reading("/no/such/file"), nullptr);
    std::FILE* f = platform::open_for_reading("/proc/self/status");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

}  // namespace

TEST(TextFile, AFifoOpensWithoutWaitingForAWriter) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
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
    // The read end is already open in f, so this ordinary fopen for writing does not wait.
    std::FILE* w = std::fopen(name.c_str(), "wb");
    ASSERT_NE(w, nullptr);
    std::fputs("1.5\n", w);
    std::fclose(w);
    char buf[16] = {};
    // The four bytes stay in the pipe after the writer has closed, as long as the read end is
    // open.
    EXPECT_NE(std::fgets(buf, sizeof buf, f), nullptr);
    EXPECT_STREQ(buf, "1.5\n");
    std::fclose(f);
    std::remove(name.c_str());
    rmdir(dir);
}

namespace {

// Writing: one routine opens every file to write, and the whole-file writer
// replaces a file only once the new one is whole.
class WritingFiles : public platform::ScratchFolderBase {
protected:
    // The names in the folder, sorted, one a line.
    static std::string listing() {
        std::vector<std::string> names;
        // directory_iterator promises no order, hence the sort below. It does return names that
        // begin with a dot, and a leftover ".~" temporary would show up as well.
        for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string s;
        for (const auto& n : names) s += n + "\n";
        return s;
    }
    // Writes `text` through write_whole_file, counting the calls of the worker.
    static bool write_text(const char* name, const std::string& text, int& calls) {
        // The lambda may capture by reference because write_whole_file runs it before returning.
        // The result of fputs is not looked at: a failed write is found by FileCloser::close,
        // through ferror or fclose.
        return platform::write_whole_file(name, [&](std::FILE* f) {
            ++calls;
            std::fputs(text.c_str(), f);
        });
    }
    static mode_t mode_of(const char* name) {
        struct stat st;
        EXPECT_EQ(::stat(name, &st), 0) << name;
        // The mask drops the file type and keeps the permission, set-id and sticky bits, so the
        // result compares directly with a number such as 0640.
        return st.st_mode & 07777;
    }
};

TEST_F(WritingFiles, AFifoThatNoProgramReadsCannotBeCreated) {
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    // Cleared so that the ENXIO checked below has to come from this open.
    errno = 0;
    EXPECT_EQ(platform::open_for_writing("fifo"), nullptr);  // a plain open would wait here for ever
    EXPECT_EQ(errno, ENXIO);
    int calls = 0;
    // A FIFO is not replaceable, so write_whole_file falls back to open_for_writing, which fails
    // before the worker can be called.
    EXPECT_FALSE(write_text("fifo", "lost", calls));
    EXPECT_EQ(calls, 0);
}

TEST_F(WritingFiles, AFifoWithAReaderIsWrittenThrough) {
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    // With O_NONBLOCK the read end opens at once without a writer; its presence is what lets the
    // non-blocking open for writing succeed.
    int reader = ::open("fifo", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    int calls = 0;
    EXPECT_TRUE(write_text("fifo", "1.5\r\n", calls));
    EXPECT_EQ(calls, 1);
    char buf[16] = {};
    EXPECT_EQ(::read(reader, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "1.5\r\n");
    ::close(reader);
    EXPECT_EQ(listing(), "fifo\n");
}

TEST_F(WritingFiles, ARegularFileIsReplacedWithItsPermissions) {
    write_file("kept", "old contents, longer than the new\n");
    // Under the common umask 022 a new file would get 0644, so 0640 survives only because the
    // replacement copies the old mode with fchmod.
    ASSERT_EQ(chmod("kept", 0640), 0);
    int calls = 0;
    EXPECT_TRUE(write_text("kept", "new\n", calls));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(read_file("kept"), "new\n");
    EXPECT_EQ(mode_of("kept"), 0640u);
    EXPECT_EQ(listing(), "kept\n");  // nothing left beside it
}

TEST_F(WritingFiles, ANewFileHasTheModeOfAnyNewFile) {
    // fopen asks for 0666 less the umask, as the temporary file's open does. Comparing with such a
    // neighbour keeps the test independent of the umask in force.
    std::FILE* plain = std::fopen("plain", "wb");
    ASSERT_NE(plain, nullptr);
    std::fclose(plain);
    int calls = 0;
    EXPECT_TRUE(write_text("new", "text", calls));
    EXPECT_EQ(read_file("new"), "text");
    EXPECT_EQ(mode_of("new"), mode_of("plain"));
    EXPECT_EQ(listing(), "new\nplain\n");
}

TEST_F(WritingFiles, AWriteThatFailsLeavesTheEarlierFileWhole) {
    // A limit on the size of files stands for a full disk.
    write_file("kept", "old\n");
    struct rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going past the limit raises SIGXFSZ, which ends the process by default; while it is ignored,
    // the write fails with an error instead and the stream records it.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // Only the soft limit is lowered: an unprivileged process may raise it again up to the hard
    // limit, but could not restore a lowered hard one.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int calls = 0;
    bool written = write_text("kept", std::string(100000, 'x'), calls);
    // The limit holds for the whole process, so it is lifted before the checks below run and
    // report.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(read_file("kept"), "old\n");
    EXPECT_EQ(listing(), "kept\n");
}

TEST_F(WritingFiles, AWorkerThatEndsByAnExceptionLeavesTheEarlierFile) {
    write_file("kept", "old\n");
    EXPECT_THROW(platform::write_whole_file("kept",
                                            [](std::FILE* f) {
                                                // This text goes to the temporary file. The
                                                // exception skips commit, and unwinding runs the
                                                // Replacement destructor, which closes and unlinks
                                                // that file, so "kept" is never touched.
                                                std::fputs("half", f);
                                                throw platform::EndOfInput{};
                                            }),
                 platform::EndOfInput);
    EXPECT_EQ(read_file("kept"), "old\n");
    EXPECT_EQ(listing(), "kept\n");
}

// What a handler of SIGTERM found of the file "kept" when the signal came.
volatile sig_atomic_t term_seen = 0;
char seen_in_kept[64];

TEST_F(WritingFiles, ASignalDuringAReplacementTakesEffectOnceTheNewFileIsInPlace) {
    write_file("kept", "old\n");
    // std::signal takes a plain function pointer, so the lambda captures nothing and reports
    // through globals. It keeps to open, read and close, which POSIX allows inside a signal
    // handler.
    auto old_handler = std::signal(SIGTERM, [](int) {
        term_seen = 1;
        int fd = ::open("kept", O_RDONLY);
        // One byte is kept back for the NUL; a failed open or read ends up as an empty string.
        ssize_t n = fd >= 0 ? ::read(fd, seen_in_kept, sizeof seen_in_kept - 1) : -1;
        seen_in_kept[n > 0 ? n : 0] = '\0';
        if (fd >= 0) ::close(fd);
    });
    term_seen = 0;
    bool written = platform::write_whole_file("kept", [](std::FILE* f) {
        std::fputs("new, ", f);
        std::raise(SIGTERM);
        EXPECT_EQ(term_seen, 0);  // held back while the file is being written
        std::fputs("whole\n", f);
    });
    EXPECT_TRUE(written);
    // In write_whole_file the held signals are declared before the replacement and so released
    // after it: the pending SIGTERM arrives once the rename is done, and the handler reads the
    // whole new text.
    EXPECT_EQ(term_seen, 1);
    EXPECT_STREQ(seen_in_kept, "new, whole\n");
    std::signal(SIGTERM, old_handler);
    EXPECT_EQ(listing(), "kept\n");
}

TEST_F(WritingFiles, LinksAndDevicesAreWrittenInPlace) {
    write_file("target", "old\n");
    std::filesystem::create_symlink("target", "link");
    std::filesystem::create_hard_link("target", "second");
    int calls = 0;
    // lstat sees the link itself, which is no regular file, so the write goes through it to the
    // target.
    EXPECT_TRUE(write_text("link", "through the link\n", calls));
    EXPECT_TRUE(std::filesystem::is_symlink("link"));
    // "second" is another name of the target's inode, so it shows the new text only if that inode
    // was written and not replaced.
    EXPECT_EQ(read_file("second"), "through the link\n");
    // This one is a regular file, but its link count of 2 rules out a rename, which would part the
    // two names.
    EXPECT_TRUE(write_text("second", "through the second name\n", calls));
    EXPECT_EQ(read_file("target"), "through the second name\n");
    EXPECT_EQ(listing(), "link\nsecond\ntarget\n");
    if (std::filesystem::exists("/dev/full")) {
        std::filesystem::create_symlink("/dev/full", "full");
        // Writes to /dev/full fail with ENOSPC. The worker runs all the same, since the device
        // opens; the short text may fail only when the close flushes it.
        EXPECT_FALSE(write_text("full", "lost\n", calls));
        EXPECT_FALSE(write_text("/dev/full", "lost\n", calls));
        EXPECT_EQ(calls, 4);
    }
    EXPECT_TRUE(write_text("/dev/null", "gone\n", calls));
}

TEST_F(WritingFiles, NamesThatCannotBeCreatedFailWithoutCallingTheWorker) {
    std::filesystem::create_directory("folder");
    int calls = 0;
    // The existing folder is not replaceable and cannot be opened for writing. Under the missing
    // parent lstat gives ENOENT, so a temporary is tried first, and its open fails as well.
    for (const char* name : {"folder", "no/such/folder/file", "folder/"}) {
        EXPECT_FALSE(write_text(name, "x", calls)) << name;
        EXPECT_EQ(platform::open_for_writing(name), nullptr) << name;
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(listing(), "folder\n");
}

TEST_F(WritingFiles, OpenForWritingEmptiesTheFileInPlace) {
    write_file("kept", "old contents\n");
    std::filesystem::create_hard_link("kept", "second");
    std::FILE* f = platform::open_for_writing("kept");
    ASSERT_NE(f, nullptr);
    // The file is empty as soon as it is opened, before any write, and the other name shows it
    // because the inode is the same.
    EXPECT_EQ(read_file("second"), "");
    std::fputs("new", f);
    std::fclose(f);
    EXPECT_EQ(read_file("second"), "new");
}

}  // namespace
