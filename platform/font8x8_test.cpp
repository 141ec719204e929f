/*
 * Checks the glyph table for shape, uniqueness and range, then compares one letter bit by bit.
 */
#include "platform/font8x8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace platform {
namespace {

TEST(Font, EveryPrintableCharacterHasItsOwnGlyphWithinItsColumns) {
    std::set<std::string> seen;
    // Starts after the space, whose blank glyph would fail the check for lit rows.
    for (int c = 33; c <= 126; ++c) {
        const uint8_t* g = glyph(static_cast<char>(c));
        ASSERT_NE(g, nullptr) << c;
        int lit = 0;
        for (int y = 0; y < glyph_size; ++y) {
            lit += g[y] != 0;
            // 0x7C is 01111100: with bit 7 as column 0, columns 0, 6 and 7 stay dark.
            EXPECT_EQ(g[y] & ~0x7C, 0) << "character " << c << " leaves columns 1 to 5 in row " << y;
        }
        EXPECT_GT(lit, 0) << c;
        // The length is given because a blank row is a zero byte, which would end a C string
        // early.
        EXPECT_TRUE(seen.insert(std::string(reinterpret_cast<const char*>(g), glyph_size)).second)
            << "character " << static_cast<char>(c) << " looks like another";
    }
}

TEST(Font, SpaceIsBlankAndNonPrintablesHaveNoGlyph) {
    const uint8_t* space = glyph(' ');
    ASSERT_NE(space, nullptr);
    for (int y = 0; y < glyph_size; ++y) EXPECT_EQ(space[y], 0);
    // Where char is signed, 128, 200 and 255 arrive as negative values and must still give
    // nullptr.
    for (int c : {0, 9, 10, 31, 127, 128, 200, 255}) EXPECT_EQ(glyph(static_cast<char>(c)), nullptr) << c;
}

TEST(Font, ALetterAsDrawn) {
    // L: the left column for seven rows, the foot along the bottom row.
    const uint8_t expected[8] = {0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x7C, 0x00};
    EXPECT_EQ(std::memcmp(glyph('L'), expected, 8), 0);
}

}  // namespace
}  // namespace platform
