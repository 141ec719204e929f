// 16-bit counters that wrap as the programs' counters did.
#pragma once

#include <cstdint>

// The next value of a 16-bit counter, wrapping from 32767 to -32768.
inline int16_t next_count(int16_t c) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(c) + 1u));
}
