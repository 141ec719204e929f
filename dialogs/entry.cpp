/*
 * Puts questions on the console and turns one-word answers into numbers, choices or an open file.
 * Checked numbers share one path: read_entry_word prints the prompt, leaves the word in the global
 * entry_buffer and applies the forbidden set, after which the caller converts and tests it. The
 * ask_..._into functions write to the caller's setting before testing it; the others return a
 * value only once it has passed. The repeating questions have no limit on tries, so they end with
 * an accepted answer or with an exception from the console.
 */
#include "dialogs/entry.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/console.h"
#include "platform/file_prompt.h"
#include "platform/textfile.h"

const char* const int_forbidden_set =
    "qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM!@#$%^&*()_-|+={[}]:;'~`<,>.?/";
const char* const real_forbidden_set =
    "qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM!@#$%^&*()_-|+={[}]:;'~`<,>?/";
const char* const signed_forbidden_set =
    "qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM!@#$%^&*()_|+={[}]:;'~`<,>?/";

char entry_buffer[entry_buffer_size];

// An empty word has no forbidden character and passes; the conversion that follows has to turn it
// down.
bool has_forbidden(const char* word, const char* set) {
    for (const char* c = word; *c; ++c)
        if (std::strchr(set, *c)) return true;
    return false;
}

std::optional<float> convert_real(const char* word) {
    char* end = nullptr;
    // A number too large for a float comes back as infinity, not as nullopt, so it is the caller's
    // range that must exclude it.
    float v = std::strtof(word, &end);
    if (end == word) return std::nullopt;
    return v;
}

void read_word(char* buf, std::size_t size) { platform::console().word(buf, size); }

namespace {

// One try of a checked numeric entry: the prompt, the word into entry_buffer,
// and whether it passed the forbidden set.
bool read_entry_word(const char* prompt, const char* set) {
    platform::console().print("%s", prompt);
    read_word(entry_buffer, sizeof entry_buffer);
    return !has_forbidden(entry_buffer, set);
}

}  // namespace

int16_t ask_int(const char* prompt, int lo, int hi) {
    for (;;) {
        if (!read_entry_word(prompt, int_forbidden_set)) continue;
        auto v = convert_int(entry_buffer);
        // A number outside 16 bits has no value here and is asked again like one out of range.
        if (v && *v >= lo && *v <= hi) return *v;
    }
}

float ask_real(const char* prompt, const char* set, double lo, double hi) {
    for (;;) {
        if (!read_entry_word(prompt, set)) continue;
        auto v = convert_real(entry_buffer);
        // Compared as doubles after rounding to float: 0.99 becomes slightly more than 0.99 and
        // fails an upper bound of 0.99, while 0.9 becomes slightly less and passes a bound of 0.9.
        if (v && static_cast<double>(*v) >= lo && static_cast<double>(*v) <= hi) return *v;
    }
}

int16_t ask_int_value(const char* prompt, const std::function<bool(long long)>& fits) {
    for (;;) {
        if (!read_entry_word(prompt, int_forbidden_set)) continue;
        char* end = nullptr;
        long long v = std::strtoll(entry_buffer, &end, 10);  // saturates: never wraps into range
        if (end == entry_buffer) continue;
        // fits comes first so that its message also appears for numbers beyond 16 bits, such as
        // 99999999999; the range test then keeps the cast from changing the value.
        if (fits(v) && v >= INT16_MIN && v <= INT16_MAX) return static_cast<int16_t>(v);
    }
}

float ask_bound(const char* prompt) {
    // The float range's ends exclude infinity, which no later reader takes back.
    return ask_real(prompt, signed_forbidden_set, std::numeric_limits<float>::lowest(),
                    std::numeric_limits<float>::max());
}

int16_t ask_two_digit(const char* prompt, int hi) {
    char word[short_answer_size];
    for (;;) {
        platform::console().print("%s", prompt);
        read_word(word, sizeof word);
        // Two leading digits are required but more are converted: "5" is asked again, "05" gives
        // 5, and "123" gives 123, which is left to hi to refuse.
        auto v = digit_prefix_value(word, 2);
        if (v && *v >= 0 && *v <= hi) return *v;
    }
}

std::FILE* ask_input_file(const char* prompt, char* name, std::size_t size) {
    for (;;)
        if (std::FILE* f = platform::ask_file(prompt, name, size, platform::FileUse::read, "   ERROR OPENING FILE\n"))
            return f;
}

void ask_int_setting(const char* prompt, int16_t& setting) {
    // The test matters only for a typed number beyond 16 bits, since a kept setting is within them
    // by its type.
    ask_int_into(prompt, setting, [](long long v) { return v >= INT16_MIN && v <= INT16_MAX; });
}

void ask_int_into(const char* prompt, int16_t& setting, const std::function<bool(long long)>& fits) {
    for (;;) {
        if (!read_entry_word(prompt, int_forbidden_set)) continue;
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(entry_buffer, &end, 10);
        if (end == entry_buffer) {
            // No number typed, so the current setting is tested instead. After a refused value
            // this is that value, already stored, and not the one from before the question.
            v = setting;
        } else if (errno != ERANGE && v >= INT16_MIN && v <= INT16_MAX) {
            setting = static_cast<int16_t>(v);
        }
        // With a setting of 42, typing 70000 leaves 42 in place but passes 70000 to fits, so an
        // unstorable number cannot be accepted on the strength of the old setting.
        if (fits(v)) return;
    }
}

void ask_real_into(const char* prompt, const char* set, float& setting, double lo, double hi) {
    for (;;) {
        if (!read_entry_word(prompt, set)) continue;
        // Stored before the range test, so a refused number stays in the setting until another
        // replaces it.
        if (auto v = convert_real(entry_buffer)) setting = *v;
        double stored = setting;
        if (stored >= lo && stored <= hi) return;
    }
}

bool first_letter_is(const char* word, const char* letters) {
    // The empty word needs its own test because strchr also finds the terminating zero and would
    // report a match.
    return word[0] != '\0' && std::strchr(letters, word[0]) != nullptr;
}

bool ask_letter(const char* prompt, const char* letters) {
    platform::console().print("%s", prompt);
    char answer[answer_size];
    read_word(answer, sizeof answer);
    return first_letter_is(answer, letters);
}

bool ask_yes_no_letter(const char* prompt, const char* yes, const char* no) {
    char answer[answer_size];
    for (;;) {
        platform::console().print("%s", prompt);
        read_word(answer, sizeof answer);
        if (first_letter_is(answer, yes)) return true;
        if (first_letter_is(answer, no)) return false;
    }
}

WordAnswer ask_whole_word(const char* prompt, std::size_t buffer) {
    char answer[answer_size];
    // Keeps a larger size given by the caller from letting the read run past answer.
    if (buffer > sizeof answer) buffer = sizeof answer;
    platform::console().print("%s", prompt);
    read_word(answer, buffer);
    // The whole word must match, so "yes" counts as other.
    if (!std::strcmp(answer, "y") || !std::strcmp(answer, "Y")) return WordAnswer::yes;
    if (!std::strcmp(answer, "n") || !std::strcmp(answer, "N")) return WordAnswer::no;
    return WordAnswer::other;
}

bool ask_yes_no_word(const char* prompt) {
    for (;;) {
        WordAnswer a = ask_whole_word(prompt);
        if (a != WordAnswer::other) return a == WordAnswer::yes;
    }
}

void key_pause(const char* text) {
    platform::console().print("%s", text);
    platform::console().key();
}
