// The 8x8 font of the graphics screen: printable ASCII (32 to 126).
#pragma once

#include <cstdint>

namespace platform {

constexpr int glyph_size = 8;  // pixels wide and high

// The glyph of `c`, 8 rows from the top, bit 7 of a row the leftmost pixel.
// Characters outside printable ASCII have no glyph: nullptr.
const uint8_t* glyph(char c);

}  // namespace platform
