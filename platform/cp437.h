// Code page 437, the character set of the old colour text screen, shown on a
// Unicode terminal: one table of our own, each byte to the glyph it drew.
#pragma once

namespace platform {

// The Unicode character that byte `b` shows as (0x00 shows blank, 0x09 as a circle).
char32_t cp437_unicode(unsigned char b);

// The same glyph in UTF-8, NUL-terminated (1 to 3 bytes).
const char* cp437_utf8(unsigned char b);

}  // namespace platform
