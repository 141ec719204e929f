/*
 * Exercises the screen model on its own first (pixels, text layer, composition) and then the
 * graphics mode as the console drives it. The mode tests script the terminal's input, capture
 * standard output and compare both with the text layer; most of them install a recording
 * presenter, which has to happen before init_graphics. The mode, its screen and the presenter are
 * global to the process, so the fixture resets the mode and the presenter choice after each test.
 * The screen itself can still be read once the mode is off, and several tests look at it only
 * then.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/font8x8.h"
#include "tests/support/scripted_console.h"

namespace platform {
namespace {

// Counts stored pixels of a colour other than 0. Text lives in its own layer and adds nothing
// here.
int lit_pixels(const GraphicsScreen& s) {
    int n = 0;
    for (auto& row : s.pixels)
        for (auto p : row) n += p != 0;
    return n;
}

std::string text_row(const GraphicsScreen& s, int r) {
    // A text row has no terminating zero, so its length is passed explicitly.
    std::string row(s.text[r], text_columns);
    // Trailing blanks are cut. For a blank row find_last_not_of gives npos, npos + 1 wraps to 0,
    // and the result is an empty string.
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

TEST(GraphicsScreen, PixelsOnTheEdgesAreSetAndThoseOffTheScreenDropped) {
    // (320, 0) would be the same address as (0, 1) if rows were simply laid end to end, so a
    // missing range check on x would light a wrong pixel instead of failing visibly.
    struct Case {
        int x, y;
        bool drawn;
    } cases[] = {{0, 0, true},      {319, 0, true},   {0, 199, true},  {319, 199, true},
                 {320, 0, false},   {0, 200, false},  {320, 199, false}, {319, 200, false},
                 {-1, 0, false},    {0, -1, false},   {-1, -1, false}, {32767, 150, false},
                 {150, -32768, false}};
    for (const auto& c : cases) {
        // A fresh screen for each case makes the count exact: 1 also shows that no second pixel
        // was touched, and 0 that a dropped pixel did not land elsewhere.
        GraphicsScreen s;
        s.put_pixel(c.x, c.y, 1);
        EXPECT_EQ(lit_pixels(s), c.drawn ? 1 : 0) << c.x << "," << c.y;
        if (c.drawn) {
            EXPECT_EQ(s.pixels[c.y][c.x], 1) << c.x << "," << c.y;
        }
    }
}

TEST(GraphicsScreen, ColoursAreTakenModuloFour) {
    GraphicsScreen s;
    s.put_pixel(5, 5, 2);
    // 7 modulo 4 is 3. The second write to (5, 5) then has to replace the 2 set there before.
    s.put_pixel(6, 5, 7);
    s.put_pixel(5, 5, 3);
    EXPECT_EQ(s.pixels[5][5], 3);
    EXPECT_EQ(s.pixels[5][6], 3);
}

TEST(GraphicsScreen, TextRunsFromTheTopLeftWrapsAtFortyColumnsAndScrolls) {
    GraphicsScreen s;
    // The line end also returns to column 0, so C stands first in row 1; '\r' goes back to it and
    // D overwrites it, leaving the cursor at column 1.
    std::string t = "AB\nC\rD";
    s.write_text(t.data(), t.size());
    EXPECT_EQ(text_row(s, 0), "AB");
    EXPECT_EQ(text_row(s, 1), "D");
    EXPECT_EQ(s.cursor_row, 1);
    EXPECT_EQ(s.cursor_column, 1);

    s = GraphicsScreen();
    // 45 characters are one full row of 40 and 5 more on the next.
    std::string long_line(45, 'x');
    s.write_text(long_line.data(), long_line.size());
    EXPECT_EQ(text_row(s, 0), std::string(40, 'x'));
    EXPECT_EQ(text_row(s, 1), "xxxxx");

    s = GraphicsScreen();
    for (int i = 0; i < 26; ++i) {
        std::string line = "ROW" + std::to_string(i) + "\n";
        s.write_text(line.data(), line.size());
    }
    // 26 line ends from row 0: rows 0 and 1 have scrolled off.
    EXPECT_EQ(text_row(s, 0), "ROW2");
    // ROW25 was written in row 24, and its own line end pushed it up to row 23. The bottom row is
    // left blank for the cursor.
    EXPECT_EQ(text_row(s, 23), "ROW25");
    EXPECT_EQ(text_row(s, 24), "");
    EXPECT_EQ(s.cursor_row, 24);
    EXPECT_EQ(s.cursor_column, 0);
}

TEST(GraphicsScreen, BytesOutsidePrintableAsciiShowNothing) {
    GraphicsScreen s;
    // The literal is split before "b" because b is a hexadecimal digit and would be taken into the
    // escape \xa8. The four dropped bytes do not move the cursor: a and b fill columns 0 and 1,
    // and the tab then goes to column 8.
    std::string t = "a\x01\x7f\xc3\xa8" "b\tc";
    s.write_text(t.data(), t.size());
    EXPECT_EQ(text_row(s, 0), "ab      c");
}

TEST(GraphicsScreen, ComposeDrawsEachCharacterCellOverThePixels) {
    GraphicsScreen s;
    s.put_pixel(8, 8, 1);     // under the text cell (1, 1)
    s.put_pixel(300, 150, 2); // far from any text
    // The line end and the blank bring L to row 1, column 1, which covers pixels 8 to 15 both
    // ways.
    std::string t = "\n L";
    s.write_text(t.data(), t.size());
    static uint8_t out[screen_height][screen_width];
    s.compose(out);
    // Bit 7 of a glyph row is its leftmost pixel. A cell pixel is either the text colour or 0, so
    // the colour 1 stored at (8, 8) must not show through.
    const uint8_t* g = glyph('L');
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(out[8 + y][8 + x], (g[y] >> (7 - x)) & 1 ? text_colour : 0) << x << "," << y;
    EXPECT_EQ(out[150][300], 2);
    EXPECT_EQ(out[0][0], 0);
}

// A presenter that records what it is asked.
struct FakePresenter : Presenter {
    bool takes = false;          // takes the program's texts off standard output
    bool input_comes = true;     // what wait_for_input answers
    // The counts are kept through pointers because the test gives the presenter away and reads
    // them from its own variables.
    int* waits;                  // counts the waits
    int* destroyed;              // counts the destructions
    std::vector<std::string> typed;          // keys typed into it, one batch a wait, before input comes
    std::vector<std::string>* shown_rows{};  // the first text row of each screen shown while waiting
    FakePresenter(int* w, int* d) : waits(w), destroyed(d) {}
    ~FakePresenter() override { ++*destroyed; }
    bool takes_output() const override { return takes; }
    void show(const GraphicsScreen&) override {}
    bool wait_for_input(int, const GraphicsScreen& screen, std::string& keys) override {
        ++*waits;
        if (shown_rows) shown_rows->push_back(text_row(screen, 0));
        // The count has just gone up, so wait number n hands over batch n - 1. With the batches
        // used up no keys are delivered, and input_comes decides whether the console goes on to
        // the terminal.
        if (*waits <= static_cast<int>(typed.size())) {
            keys = typed[*waits - 1];
            return true;
        }
        return input_comes;
    }
};

class GraphicsMode : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so neither a mode left on nor an installed presenter
    // carries over into the next test.
    void TearDown() override {
        restore_text_mode();
        use_presenter_for_tests(nullptr);
    }
    int driver = 1, mode = 0;
};

TEST_F(GraphicsMode, TextsAndEchoedLinesLandOnTheScreenWhileTheModeIsOn) {
    ScriptedConsole typed("first answer\nsecond\n");
    auto& con = console();
    char word[20];
    ::testing::internal::CaptureStdout();
    con.print("BEFORE\n");
    init_graphics(&driver, &mode, "");
    con.print("ASK:");
    con.word(word, sizeof word);
    con.print("%d%%\n", 42);
    restore_text_mode();
    con.print("AFTER");
    con.word(word, sizeof word);
    std::fflush(stdout);
    // Without a presenter standard output holds every text, nothing more.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "BEFORE\nASK:42%\nAFTER");
    // BEFORE was printed before the mode came on and AFTER once it was off, so neither may appear
    // on the screen.
    const auto& s = graphics_screen();
    // The whole input line is echoed, not just the word taken from it. Its line end is echoed too,
    // which is why 42% starts on row 1.
    EXPECT_EQ(text_row(s, 0), "ASK:first answer");
    EXPECT_EQ(text_row(s, 1), "42%");
    EXPECT_EQ(text_row(s, 2), "");  // the line read after text mode came back
    EXPECT_FALSE(graphics_mode_on());
}

TEST_F(GraphicsMode, InitClearsTheScreenAndHomesTheCursorAndKeepsThePresenter) {
    int waits = 0, destroyed = 0;
    use_presenter_for_tests(std::make_unique<FakePresenter>(&waits, &destroyed));
    ScriptedConsole typed("");
    ::testing::internal::CaptureStdout();
    init_graphics(&driver, &mode, "");
    put_pixel(10, 10, 1);
    console().print("XY\nZ");
    // A second call while the mode is on: the pixel and both text rows must go, but not the
    // presenter.
    init_graphics(&driver, &mode, "");
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(lit_pixels(graphics_screen()), 0);
    EXPECT_EQ(text_row(graphics_screen(), 0), "");
    EXPECT_EQ(graphics_screen().cursor_row, 0);
    EXPECT_EQ(graphics_screen().cursor_column, 0);
    // Still 0 after the second init, and 1 straight after restore_text_mode: the presenter's life
    // follows the mode, not the calls to init_graphics.
    EXPECT_EQ(destroyed, 0);
    restore_text_mode();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(GraphicsMode, APictureThatTakesTheTextsKeepsThemOffStandardOutput) {
    int waits = 0, destroyed = 0;
    auto p = std::make_unique<FakePresenter>(&waits, &destroyed);
    // Set before the move below, after which p no longer points to the presenter.
    p->takes = true;
    use_presenter_for_tests(std::move(p));
    ScriptedConsole typed("w\n");
    char word[4];
    ::testing::internal::CaptureStdout();
    init_graphics(&driver, &mode, "");
    console().print("SCELTA:");
    console().word(word, sizeof word);
    restore_text_mode();
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // Both the prompt and the echoed answer reach the screen, although standard output got
    // neither.
    EXPECT_EQ(text_row(graphics_screen(), 0), "SCELTA:w");
    EXPECT_GE(waits, 1);  // it was shown before the console waited
}

TEST_F(GraphicsMode, WhenThePresenterSaysNoInputWillComeTheInputEnds) {
    int waits = 0, destroyed = 0;
    auto p = std::make_unique<FakePresenter>(&waits, &destroyed);
    p->input_comes = false;  // the window was closed
    use_presenter_for_tests(std::move(p));
    // A complete line is ready in the terminal, so the EndOfInput below can come only from the
    // presenter's answer.
    ScriptedConsole typed("never read\n");
    char word[20];
    ::testing::internal::CaptureStdout();
    init_graphics(&driver, &mode, "");
    EXPECT_THROW(console().word(word, sizeof word), EndOfInput);
    ::testing::internal::GetCapturedStdout();
}

TEST_F(GraphicsMode, KeysTypedIntoThePresenterAreEditedEchoedAndReadAsATerminalLine) {
    int waits = 0, destroyed = 0;
    std::vector<std::string> shown;
    auto p = std::make_unique<FakePresenter>(&waits, &destroyed);
    // One batch a wait makes four waits. The row is recorded before each batch is handed over, so
    // it shows the effect of the batches before it: the prompt, x added, x erased, p added.
    p->typed = {"x", "\b", "p", "\n"};
    p->shown_rows = &shown;
    use_presenter_for_tests(std::move(p));
    ScriptedConsole terminal("from the terminal\n");
    char word[20];
    ::testing::internal::CaptureStdout();
    init_graphics(&driver, &mode, "");
    console().print("SCELTA:");
    console().word(word, sizeof word);
    EXPECT_STREQ(word, "p");
    // The echo while typing, on the shown screen only; then the line read, as a terminal's.
    EXPECT_EQ(shown, (std::vector<std::string>{"SCELTA:", "SCELTA:x", "SCELTA:", "SCELTA:p"}));
    EXPECT_EQ(text_row(graphics_screen(), 0), "SCELTA:p");
    // Return was echoed as a line end once the line was complete.
    EXPECT_EQ(graphics_screen().cursor_row, 1);
    // The four batches are spent, so the next wait returns true without keys and the scripted
    // terminal supplies the line.
    console().word(word, sizeof word);  // the terminal answers too
    EXPECT_STREQ(word, "from");
    restore_text_mode();
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "SCELTA:");  // a pipe's output gets no echo
}

TEST_F(GraphicsMode, TypedLinesAnswerInTurnBackspaceTakesWholeCharactersAndLongLinesAreCut) {
    int waits = 0, destroyed = 0;
    auto p = std::make_unique<FakePresenter>(&waits, &destroyed);
    // \xc3\xa8 is a single character of two bytes in UTF-8, with two Backspaces after it; the line
    // must come out as just ab. The batch also holds a second complete line, which has to be kept
    // until it is asked for.
    p->typed = {"\xc3\xa8\b\bab\ncd\n", std::string(300, 'w') + "\n"};
    use_presenter_for_tests(std::move(p));
    ScriptedConsole terminal("");
    char word[400];
    ::testing::internal::CaptureStdout();
    init_graphics(&driver, &mode, "");
    console().word(word, sizeof word);
    EXPECT_STREQ(word, "ab");
    console().word(word, sizeof word);
    EXPECT_STREQ(word, "cd");
    EXPECT_EQ(waits, 1);  // both lines came with one wait
    console().word(word, sizeof word);
    // word has room for 400 bytes, so the cut at 255 comes from the input line and not from the
    // caller's buffer.
    EXPECT_EQ(std::string(word), std::string(255, 'w'));
    // The 45 characters cut off must not turn up as another word. No batch is left and the
    // terminal is empty, so input ends here.
    EXPECT_THROW(console().word(word, sizeof word), EndOfInput);
    ::testing::internal::GetCapturedStdout();
}

}  // namespace
}  // namespace platform
