/*
 * Checks where output ends up with and without a terminal: the bytes that reach standard output,
 * and the cells and cursor of the model. Each test installs a fresh display first, because
 * text_display() hands out one shared object.
 */
#include "text_display.h"

#include <gtest/gtest.h>

#include <string>

#include "scratch_folder.h"

namespace {

using platform::text_display;

class TextDisplayTest : public platform::ScratchFolderBase {
protected:
    // Replaces the display before the base class tears down, so no terminal display with its state
    // is left for the next test.
    void TearDown() override {
        platform::reset_text_display(false);
        ScratchFolderBase::TearDown();
    }
};

std::string row_text(int row, int from, int length) {
    std::string t;
    for (int c = from; c < from + length; ++c) t += static_cast<char>(text_display().screen().at(c, row).glyph);
    return t;
}

// Console calls and printed texts alternate here, so a console byte leaking into standard output
// would show between the two printed parts.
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
    EXPECT_EQ(out.rfind("PROMPT:\x1b[?25l\x1b[?7l\x1b[0m\x1b[H\x1b[2J", 0), 0u);  // cleared at the first draw
    EXPECT_EQ(row_text(25, 10, 12), "ITERAZIONE 3");
    // Twelve characters from column 10 fill columns 10 to 21, which leaves the cursor at 22.
    EXPECT_EQ(d.screen().column(), 22);
    EXPECT_NE(out.find("ITERAZIONE 3"), std::string::npos);  // drawn as glyphs
    EXPECT_NE(out.find("\x1b[25;22H\x1b[?25h"), std::string::npos);  // the cursor shown for the read
    const std::string closing = "\x1b[0m\x1b[?7h\x1b[25;1H\r\n\x1b[?25h";
    ASSERT_GE(out.size(), closing.size() + 5);
    // The 5 is the length of "after": text printed after finish() must follow the closing sequence
    // directly.
    EXPECT_EQ(out.substr(out.size() - closing.size() - 5), closing + "after");
}

}  // namespace
