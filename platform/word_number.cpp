#include "platform/word_number.h"

#include <cerrno>
#include <cstdlib>

namespace platform {

std::optional<int16_t> convert_int(const char* word) {
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(word, &end, 10);
    if (end == word) return std::nullopt;
    if (errno == ERANGE || v < INT16_MIN || v > INT16_MAX) return std::nullopt;
    return static_cast<int16_t>(v);
}

bool has_digit_prefix(const char* word, int digits) {
    for (int i = 0; i < digits; ++i)
        if (word[i] < '0' || word[i] > '9') return false;
    return true;
}

std::optional<int16_t> digit_prefix_value(const char* word, int digits, bool saturate) {
    if (!has_digit_prefix(word, digits)) return std::nullopt;
    auto v = convert_int(word);
    // The digits come first, so only the top of the range can be passed.
    if (!v && saturate) return INT16_MAX;
    return v;
}

}  // namespace platform
