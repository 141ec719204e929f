// Typed entry: every answer is one word; numbers are guarded by a forbidden
// character set, converted as "%d" or "%f" would and range-checked, and the
// question repeats until a word passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>

#include "platform/word_number.h"

// The three forbidden character sets.
extern const char* const int_forbidden_set;     // integers: letters and punctuation
extern const char* const real_forbidden_set;    // positive reals: as above, '.' allowed
extern const char* const signed_forbidden_set;  // signed reals: '.' and '-' allowed

// The buffer into which every checked numeric entry reads its word.
constexpr std::size_t entry_buffer_size = 150;
extern char entry_buffer[entry_buffer_size];

// Buffer sizes of the workbench's answers.
constexpr std::size_t answer_size = 150;
constexpr std::size_t short_answer_size = 100;

bool has_forbidden(const char* word, const char* set);

// "%d" conversion and the digit-prefix test live in the platform, shared with
// the programs that do not link the workbench.
using platform::convert_int;
using platform::digit_prefix_value;
using platform::has_digit_prefix;

// "%f" into a 32-bit float: the longest leading number, the rest ignored.
std::optional<float> convert_real(const char* word);

// Reads one answer word.
void read_word(char* buf, std::size_t size);

// Checked numeric entry with a range lo..hi (reals compared as stored floats
// against the double bounds). Asks until a word passes.
int16_t ask_int(const char* prompt, int lo, int hi);
float ask_real(const char* prompt, const char* set, double lo, double hi);

// Checked numeric entry of a value of the call, asked until `fits` accepts: a
// word with no leading number is refused, and a number beyond 16 bits is handed
// to `fits` as typed. `fits` may print a message before the question comes again.
int16_t ask_int_value(const char* prompt, const std::function<bool(long long)>& fits);

// A signed real of any finite size (a value of the call).
float ask_bound(const char* prompt);

// Digit-prefix entry of two digits with the value in 0..hi.
int16_t ask_two_digit(const char* prompt, int hi);

// A file name read into `name` until the file opens for reading; each failure
// prints "   ERROR OPENING FILE". The caller closes the file.
std::FILE* ask_input_file(const char* prompt, char* name, std::size_t size);

// Checked numeric entry without a range into a setting: a word with no leading
// number leaves the setting as it was.
void ask_int_setting(const char* prompt, int16_t& setting);

// Checked numeric entry straight into a setting, asked until `fits` accepts:
// each typed value is stored at once, also when `fits` then refuses it, and a
// word with no leading number keeps the setting, which is tested in turn. A
// number outside 16 bits is handed to `fits` as typed but never stored. `fits`
// may print a message before the question comes again.
void ask_int_into(const char* prompt, int16_t& setting, const std::function<bool(long long)>& fits);
// The same for a real, with the range lo..hi and no message.
void ask_real_into(const char* prompt, const char* set, float& setting, double lo, double hi);

// First-letter answer: true when the word begins with one of `letters`.
bool first_letter_is(const char* word, const char* letters);

// Asks `prompt` once: true when the answer begins with one of `letters`.
bool ask_letter(const char* prompt, const char* letters);

// Asks `prompt` until the answer's first letter is one of `yes` or `no`.
bool ask_yes_no_letter(const char* prompt, const char* yes, const char* no);

// Whole-word answer asked once: only "y", "Y", "n" and "N" count.
enum class WordAnswer { yes, no, other };
WordAnswer ask_whole_word(const char* prompt, std::size_t buffer = answer_size);

// Asks `prompt` until the whole answer is "y", "Y", "n" or "N".
bool ask_yes_no_word(const char* prompt);

// Key pause: prints `text`, then waits for one key.
void key_pause(const char* text);
