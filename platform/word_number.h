// Numbers read out of one typed word, as "%d" would read them, and the
// digit-prefix test that several prompts put in front of the conversion.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// "%d" into a 16-bit integer: the longest leading number, the rest ignored.
// Nothing when the word holds no leading number; a number outside the 16-bit
// range gives nothing too, so every prompt asks again.
std::optional<int16_t> convert_int(const char* word);

// True when the word's first `digits` characters are decimal digits.
bool has_digit_prefix(const char* word, int digits);

// Digit-prefix entry: the word's first `digits` characters must be digits; then
// it is converted with "%d". Returns nothing when the word fails the prefix or
// the conversion, leaving the caller to ask again or to give it a meaning. A
// value beyond 16 bits gives nothing too, or 32767 when `saturate` is set, for
// the answers that store a number without a range or compare it with a bound.
std::optional<int16_t> digit_prefix_value(const char* word, int digits, bool saturate = false);

}  // namespace platform
