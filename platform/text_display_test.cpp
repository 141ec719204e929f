/*
 * Runs the process-wide display through its public calls and checks two results: the bytes that
 * leave the program and the cells left in the model. Each test first installs a fresh display with
 * reset_text_display(), whose flag decides whether frames are drawn on standard output. A pipe can
 * stand in for the terminal that receives the console's texts as plain text. Since text_display()
 * returns whichever display was installed last, the reference a test holds is dead once it resets
 * again.
 */
#include "platform/text_display.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <string>

#include "tests/support/scratch_folder.h"

namespace {

using platform::text_display;

class TextDisplayTest : public platform::ScratchFolderBase {
protected:
    // The display put in place here never draws, so the finish() that runs at exit writes nothing
    // after the tests.
    void TearDown() override {
        platform::reset_text_display(false);
        ScratchFolderBase::TearDown();
    }
};

// Columns count from 1, and the range must stay on the screen because at() does no bounds check:
// (25, 10, 9) reads columns 10 to 18 of row 25.
std::string row_text(int row, int from, int length) {
    std::string t;
    for (int c = from; c < from + length; ++c) t += static_cast<char>(text_display().screen().at(c, row).glyph);
    return t;
}

TEST_F(TextDisplayTest, WithoutATerminalStandardOutputCarriesOnlyThePrintedTexts) {
    platform::reset_text_display(false);
    type("");
    auto& d = text_display();
    d.stdout_print("PROMPT:");
    d.move_to(10, 25);
    d.set_colour(15);
    d.put_glyph(0xC5);
    d.print("VERIFICA");
    d.stdout_print(" ITERAZIONE %d ", 3);
    // Without a terminal the bell is an ordinary byte on standard output; when drawing, the model
    // would count it instead.
    d.stdout_print("\a");
    d.before_read();
    d.finish();
    EXPECT_EQ(output(), "PROMPT: ITERAZIONE 3 \a");
    EXPECT_EQ(row_text(25, 10, 9), "\xC5VERIFICA");  // the console's output is in the model
    EXPECT_EQ(d.screen().at(11, 25).colour, 15);
}

TEST_F(TextDisplayTest, OnATerminalStandardOutputIsDrawnIntoTheScreenOnceItIsInUse) {
    platform::reset_text_display(true);
    type("");
    auto& d = text_display();
    d.stdout_print("PROMPT:");  // before the screen is used: plain text
    d.move_to(10, 25);
    d.stdout_print("ITERAZIONE %d", 3);
    d.before_read();
    d.finish();
    d.stdout_print("after");
    std::string out = output();
    // The plain text leads because the first use of the screen flushes stdout before any frame
    // goes out.
    EXPECT_EQ(out.rfind("PROMPT:\x1b[?25l\x1b[?7l\x1b[0m\x1b[H\x1b[2J", 0), 0u);  // cleared at the first draw
    EXPECT_EQ(row_text(25, 10, 12), "ITERAZIONE 3");
    // Twelve characters from column 10 leave the cursor at 22, which is where the read's cursor
    // sequence must point.
    EXPECT_EQ(d.screen().column(), 22);
    EXPECT_NE(out.find("ITERAZIONE 3"), std::string::npos);  // drawn as glyphs
    EXPECT_NE(out.find("\x1b[25;22H\x1b[?25h"), std::string::npos);  // the cursor shown for the read
    const std::string closing = "\x1b[0m\x1b[?7h\x1b[25;1H\r\n\x1b[?25h";
    // The 5 is the length of "after"; this must hold first, or the unsigned subtraction below
    // would wrap.
    ASSERT_GE(out.size(), closing.size() + 5);
    EXPECT_EQ(out.substr(out.size() - closing.size() - 5), closing + "after");
}

// A pipe standing for the terminal the user types on.
struct TypedOn {
    // The write end, fds[1], belongs to the display it is given to, so the destructor closes only
    // the read end.
    int fds[2] = {-1, -1};
    TypedOn() { EXPECT_EQ(pipe(fds), 0); }
    ~TypedOn() {
        if (fds[0] >= 0) close(fds[0]);
    }
    // Everything written to it; the display must have closed its end.
    std::string shown() {
        std::string got;
        char buf[256];
        // read() returns 0 only once the write end is closed; before that it would block, hence
        // the display reset ahead of each call.
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
            got.append(buf, static_cast<std::size_t>(n));
        return got;
    }
};

TEST_F(TextDisplayTest, WithoutATerminalTheConsolesTextsShowOnTheTerminalTypedOnAtTheirColumns) {
    TypedOn tty;
    platform::reset_text_display(false, tty.fds[1]);
    type("");
    auto& d = text_display();
    d.stdout_print("PROMPT:");
    d.move_to(20, 25);
    d.print("%s", "  VERIFICA  ");
    d.put_glyph(0xC5);  // the map is not shown there
    d.stdout_print(" ITERAZIONE %d ", 1);
    d.move_to(20, 25);
    d.print("PREMERE UN CARATTERE+RETURN PER USCIRE");
    d.move_to(1, 3);
    d.print("X");
    d.before_read();
    d.finish();
    platform::reset_text_display(false);  // closes the pipe's end
    EXPECT_EQ(output(), "PROMPT: ITERAZIONE 1 ");
    // Column 20 becomes a carriage return and 19 spaces, column 1 a carriage return alone. Glyphs
    // and the stdout_print texts are absent.
    EXPECT_EQ(tty.shown(), "\r" + std::string(19, ' ') + "  VERIFICA  " + "\r" + std::string(19, ' ') +
                               "PREMERE UN CARATTERE+RETURN PER USCIRE" + "\rX");
}

TEST_F(TextDisplayTest, DrawnOnATerminalTheConsolesTextsGoNowhereElse) {
    TypedOn tty;
    platform::reset_text_display(true, tty.fds[1]);
    type("");
    auto& d = text_display();
    d.move_to(20, 25);
    d.print("VERIFICA");
    d.finish();
    platform::reset_text_display(false);
    EXPECT_NE(output().find("VERIFICA"), std::string::npos);
    EXPECT_EQ(tty.shown(), "");
}

TEST_F(TextDisplayTest, AfterAResizeTheNextFrameClearsAndDrawsEveryCell) {
    platform::reset_text_display(true);
    type("");
    auto& d = text_display();
    d.move_to(1, 1);
    d.put_glyph('A');
    d.before_read();  // the first frame: cleared, every cell
    d.before_read();  // nothing new
    std::string before = output();
    type("");
    // The frames drawn above come first because the display engages its terminal modes only after
    // a frame; the next draw then sees a new repaint count and restarts the writer.
    raise(SIGWINCH);
    d.before_read();
    d.finish();
    std::string after = output();
    std::size_t clear = after.find("\x1b[2J");
    ASSERT_NE(clear, std::string::npos);
    EXPECT_EQ(before.find("\x1b[2J"), before.rfind("\x1b[2J"));  // once only, before the resize
    std::size_t blanks = 0;
    for (std::size_t i = clear; i < after.size(); ++i) blanks += after[i] == ' ';
    // 2000 cells less the one holding 'A' make 1999; it is a minimum because output from finish()
    // is counted too.
    EXPECT_GE(blanks, 1999u);
    EXPECT_NE(after.find("A", clear), std::string::npos);
}

}  // namespace
