// The bounded word and number readers: of files (platform/words), of one typed
// word (platform/word_number, the workbench's real conversion), and the
// console's word, number and key on scripted input.
#include <cctype>
#include <climits>
#include <cstring>
#include <string>

#include "dialogs/entry.h"
#include "platform/console.h"
#include "platform/word_number.h"
#include "platform/words.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/scripted_console.h"

namespace {

// Whether a 16-bit conversion agrees with a "%d" read worked out here: blanks,
// a sign, digits; nothing unless the value fits 16 bits.
void check_int16(const char* word, std::optional<int16_t> got) {
    const char* p = word;
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    long value = 0;
    bool digits = false;
    // Stops adding digits once value is above 100000, so a long word cannot overflow: "99999999"
    // stays at 999999, already far outside 16 bits.
    for (; *p >= '0' && *p <= '9'; ++p, digits = true)
        if (value <= 100000) value = value * 10 + (*p - '0');
    // Negated before the range test, so "-32768" is accepted while "32768" must give nothing.
    if (negative) value = -value;
    if (!digits || value < INT16_MIN || value > INT16_MAX)
        FUZZ_CHECK(!got);
    else
        FUZZ_CHECK(got && *got == value);
}

// Mixes word and integer reads on one stream, two words to each integer. The turn limit matters
// for endless tails, which never reach end of file.
void file_readers(FuzzedDataProvider& in) {
    std::size_t size = in.ConsumeIntegralInRange<std::size_t>(1, 500);
    std::string tail = fuzz::endless_tail(in);
    std::string text = in.ConsumeRandomLengthString(4000);
    std::FILE* f = fuzz::stream_of(text, tail);
    // The 16 extra bytes are guards: a write past size would replace a '#'.
    std::string buf(size + 16, '#');
    for (int turn = 0; turn != 2000; ++turn) {
        if (turn % 3 == 2) {
            long v;
            // A failed integer read does not end the loop; the next two turns read words, and a
            // failed word read does end it.
            if (!platform::read_integer(f, v)) continue;
        } else {
            // Filled afresh each turn, so that the guard test speaks for this read alone.
            buf.assign(size + 16, '#');
            if (!platform::read_word(f, buf.data(), size)) break;
            std::size_t len = std::strlen(buf.c_str());
            FUZZ_CHECK(len < size);
            FUZZ_CHECK(buf[size] == '#');  // nothing written past the buffer
        }
        if (std::feof(f)) break;
    }
    std::fclose(f);
}

// Checks the conversions of one word against models worked out here, and against each other where
// two of them must agree.
void word_conversions(FuzzedDataProvider& in) {
    std::string word = in.ConsumeRandomLengthString(60);
    const char* w = word.c_str();
    check_int16(w, platform::convert_int(w));
    int digits = in.ConsumeIntegralInRange<int>(0, 4);
    bool prefix = platform::has_digit_prefix(w, digits);
    bool model = true;
    // For "12a" the model holds for 2 digits but not for 3; for 0 digits it holds for any word.
    // The size test comes first, so w is not read past its end.
    for (int i = 0; i != digits; ++i) model = model && i < static_cast<int>(word.size()) && w[i] >= '0' && w[i] <= '9';
    FUZZ_CHECK(prefix == model);
    auto value = platform::digit_prefix_value(w, digits, false);
    // One way only: a digit prefix may still give no value.
    if (value) FUZZ_CHECK(prefix);
    auto saturated = platform::digit_prefix_value(w, digits, true);
    // Saturation may change the result only where the plain call gives none.
    if (value) FUZZ_CHECK(saturated && *saturated == *value);
    // No result is expected of these two calls; they only have to return.
    if (auto r = convert_real(w)) (void)*r;
    (void)has_forbidden(w, "abc.,");
}

void console_reads(FuzzedDataProvider& in) {
    std::string script = in.ConsumeRandomLengthString(4000);
    platform::ScriptedConsole scripted(script);
    auto& con = platform::console();
    std::string buf;
    try {
        // An exhausted provider keeps returning the lowest value, which would repeat case 0, so
        // the loop stops when the bytes run out. The script may run out earlier, which ends it
        // through EndOfInput.
        for (int turn = 0; turn != 2000 && in.remaining_bytes(); ++turn) {
            switch (in.ConsumeIntegralInRange<int>(0, 3)) {
            case 0: {
                std::size_t size = in.ConsumeIntegralInRange<std::size_t>(1, 400);
                buf.assign(size + 16, '#');
                con.word(buf.data(), size);
                FUZZ_CHECK(std::strlen(buf.c_str()) < size);
                FUZZ_CHECK(buf[size] == '#');
                break;
            }
            case 1: {
                long v;
                if (!con.number(v)) {  // the word stays: take it as a word
                    char word[8];
                    con.word(word, sizeof word);
                }
                break;
            }
            case 2:
                con.key(in.ConsumeBool());
                break;
            default: {
                char word[100];
                // The free read_word, not the platform::read_word that file_readers uses.
                read_word(word, sizeof word);
                break;
            }
            }
        }
    } catch (const platform::EndOfInput&) {
    }
}

}  // namespace

// The first draw picks one group of readers, and the rest of the input belongs to that group
// alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start();
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: file_readers(in); break;
    case 1: word_conversions(in); break;
    default: console_reads(in); break;
    }
    return 0;
}
