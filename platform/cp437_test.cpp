/*
 * Checks the code page table through both of its lookups, the code point and the UTF-8 text, first
 * on chosen bytes and then over all 256.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

using platform::cp437_unicode;
using platform::cp437_utf8;

TEST(Cp437, GlyphsOfTheScreenMap) {
    EXPECT_EQ(cp437_unicode(0x09), U'\u25CB');   // the circle of a winner
    EXPECT_STREQ(cp437_utf8(0x09), "\xE2\x97\x8B");
    EXPECT_EQ(cp437_unicode(0xC5), U'\u253C');   // the cross of the field
    EXPECT_STREQ(cp437_utf8(0xC5), "\xE2\x94\xBC");
}

TEST(Cp437, SamplesAcrossTheTable) {
    // The samples cover each UTF-8 length: 0x41 is one byte, 0x80 becomes the two bytes C3 87 and
    // 0xDB the three bytes E2 96 88.
    struct Case {
        unsigned char byte;
        char32_t unicode;
        const char* utf8;
    } cases[] = {
        {0x00, U' ', " "},         {0x01, U'\u263A', "\xE2\x98\xBA"}, {0x20, U' ', " "},
        {0x41, U'A', "A"},         {0x7E, U'~', "~"},                 {0x7F, U'\u2302', "\xE2\x8C\x82"},
        {0x80, U'\u00C7', "\xC3\x87"}, {0x9E, U'\u20A7', "\xE2\x82\xA7"}, {0xB0, U'\u2591', "\xE2\x96\x91"},
        {0xC4, U'\u2500', "\xE2\x94\x80"}, {0xDB, U'\u2588', "\xE2\x96\x88"}, {0xE1, U'\u00DF', "\xC3\x9F"},
        {0xE3, U'\u03C0', "\xCF\x80"}, {0xFE, U'\u25A0', "\xE2\x96\xA0"}, {0xFF, U'\u00A0', "\xC2\xA0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp437_unicode(c.byte), c.unicode) << int(c.byte);
        EXPECT_STREQ(cp437_utf8(c.byte), c.utf8) << int(c.byte);
    }
}

TEST(Cp437, EveryByteShowsAPrintableGlyphOfItsOwn) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        char32_t u = cp437_unicode(static_cast<unsigned char>(b));
        EXPECT_GE(u, U' ') << b;               // no control character reaches the terminal
        // Unicode 0x7F to 0x9F are control characters too. The range stops short of 0xA0, the
        // no-break space that byte 0xFF maps to.
        EXPECT_FALSE(u >= 0x7F && u < 0xA0) << b;
        if (b != 0x00) seen.insert(u);         // 0x00 and 0x20 are both blank
        EXPECT_GE(std::strlen(cp437_utf8(static_cast<unsigned char>(b))), 1u);
    }
    // 256 bytes less the skipped 0x00. Two bytes sharing a glyph would make the set smaller.
    EXPECT_EQ(seen.size(), 255u);
}

}  // namespace
