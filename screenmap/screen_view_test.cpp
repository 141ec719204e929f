/*
 * Checks the drawing by reading cells, colours and the cursor back from the text screen. Tests set
 * activations and pattern components directly, so no training or profile is needed to choose a
 * winner and its shape. Where a winner is drawn, the field of crosses is filled first, which lets
 * an untouched cell be told from a marked one.
 */
#include "screenmap/screen_view.h"

#include <gtest/gtest.h>

#include "platform/text_display.h"
#include "screenmap/som.h"
#include "screenmap/som_test_support.h"

namespace {

using ScreenViewTest = SomFolder;
using platform::TextScreen;

constexpr unsigned char cross = 0xC5;
constexpr unsigned char circle = 0x09;

TEST_F(ScreenViewTest, FillCoversTheScreenWithWhiteCrosses) {
    // An odd cursor position and another colour show that the fill sets both for itself.
    platform::text_display().move_to(33, 12);
    platform::text_display().set_colour(4);
    som_fill_screen();
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            ASSERT_EQ(screen().at(c, r).glyph, cross) << c << "," << r;
            ASSERT_EQ(screen().at(c, r).colour, 15) << c << "," << r;
        }
    EXPECT_EQ(screen().column(), 1);  // wrapped after the last cell
    EXPECT_EQ(screen().row(), 1);
}

TEST_F(ScreenViewTest, ShapeClasses) {
    // A peak or valley depends only on the middle value against both ends: 0.2, 0.7, 0.0 is a peak
    // although it ends below its start.
    struct Case {
        float p0, p2, p4;
        SomShape shape;
    } cases[] = {
        {0.9f, 0.5f, 0.1f, SomShape::falling}, {0.1f, 0.5f, 0.9f, SomShape::rising},
        {0.1f, 0.9f, 0.5f, SomShape::peak},    {0.5f, 0.1f, 0.9f, SomShape::valley},
        {0.3f, 0.3f, 0.3f, SomShape::flat},    {0.9f, 0.5f, 0.5f, SomShape::none},
        {0.5f, 0.5f, 0.9f, SomShape::none},    {0.2f, 0.7f, 0.0f, SomShape::peak},
    };
    for (const Case& c : cases) EXPECT_EQ(som_shape(c.p0, c.p2, c.p4), c.shape) << c.p0 << " " << c.p2 << " " << c.p4;
}

// The winner made neuron `winner`, the pattern's components 0, 2 and 4 given.
void set_winner(int winner, float p0, float p2, float p4) {
    som.pattern_size = 5;
    som.pattern[0] = p0;
    som.pattern[2] = p2;
    som.pattern[4] = p4;
    // Clearing the others leaves one neuron above 0, so an earlier winner cannot tie with this
    // one.
    for (float& a : som.activation) a = 0.0f;
    som.activation[winner] = 1.0f;
}

TEST_F(ScreenViewTest, VerificationDrawsTheWinnerInItsClassColour) {
    // Winners 0, 79, 1920 and 1999 are the four corner cells, where a slip in the column or row
    // sum would show; 81 is column 2, row 2.
    struct Case {
        int winner;
        float p0, p2, p4;
        int colour;  // -1: not drawn
    } cases[] = {
        {0, 0.9f, 0.5f, 0.1f, 4},    {81, 0.1f, 0.5f, 0.9f, 2}, {1999, 0.1f, 0.9f, 0.5f, 14},
        {79, 0.5f, 0.1f, 0.9f, 1},   {1920, 0.0f, 0.0f, 0.0f, 3}, {1000, 0.9f, 0.5f, 0.5f, -1},
    };
    for (const Case& c : cases) {
        // The fixture is run again by hand so that each case gets a fresh state and screen within
        // one test.
        TearDown();
        SetUp();
        som_fill_screen();
        set_winner(c.winner, c.p0, c.p2, c.p4);
        som_show_winner(0);
        const auto& cell = screen().at(c.winner % 80 + 1, c.winner / 80 + 1);
        // A pattern of no class must leave the cross from the fill as it was.
        if (c.colour < 0) {
            EXPECT_EQ(cell.glyph, cross) << c.winner;
            EXPECT_EQ(cell.colour, 15) << c.winner;
        } else {
            EXPECT_EQ(cell.glyph, circle) << c.winner;
            EXPECT_EQ(cell.colour, c.colour) << c.winner;
        }
        EXPECT_EQ(screen().colour(), TextScreen::normal_colour);
    }
}

TEST_F(ScreenViewTest, TrainingDrawsInTheNormalColour) {
    som_fill_screen();
    // A falling pattern, which verification would draw in colour 4, so the normal colour below
    // shows that training ignores the shape.
    set_winner(85, 0.9f, 0.5f, 0.1f);
    som_show_winner(1);
    EXPECT_EQ(screen().at(6, 2).glyph, circle);
    EXPECT_EQ(screen().at(6, 2).colour, TextScreen::normal_colour);
    EXPECT_EQ(screen().at(7, 2).glyph, cross);  // only the winner's cell
    EXPECT_EQ(screen().column(), 7);            // the glyph advanced the cursor
}

TEST_F(ScreenViewTest, ShortPatternReadsComponentFourAsZero) {
    som_fill_screen();
    // Set by hand because set_winner would make the size 5 and write component 4. With 0.2, 0.6
    // and the untouched 0 the middle is the highest.
    som.pattern_size = 3;
    som.pattern[0] = 0.2f;
    som.pattern[2] = 0.6f;
    som.activation[10] = 1.0f;
    som_show_winner(0);
    EXPECT_EQ(screen().at(11, 1).glyph, circle);
    EXPECT_EQ(screen().at(11, 1).colour, 14);  // a peak: p4 is 0
}

TEST_F(ScreenViewTest, SameWinnerTwiceKeepsTheLaterColour) {
    som_fill_screen();
    set_winner(300, 0.9f, 0.5f, 0.1f);
    som_show_winner(0);
    // The second pattern is a valley, so colour 1 must replace the 4 of the falling one on column
    // 61, row 4.
    set_winner(300, 0.5f, 0.1f, 0.9f);
    som_show_winner(0);
    EXPECT_EQ(screen().at(61, 4).glyph, circle);
    EXPECT_EQ(screen().at(61, 4).colour, 1);
}

}  // namespace
