#include "series/series.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/textfile.h"
#include "platform/word_number.h"

TalmeroState talmero;

namespace {

// One full turn in radians, a 64-bit constant taken into the wider arithmetic.
constexpr long double turn = 6.28;

// The sine takes a 64-bit argument; the rest of each expression stays wide.
long double sine(long double x) { return std::sin(static_cast<double>(x)); }
long double root(long double x) { return std::sqrt(static_cast<double>(x)); }

using SeriesValue = long double (*)(int16_t k, int16_t period);

// The menu has no message for a series that did not reach its file: one line
// on the error output, naming the file and the cause.
void report_failure(const char* name, int cause) {
    std::fprintf(stderr, "talmero: %s: %s\n", name, std::strerror(cause));
}

void write_series(const char* name, int16_t n, int16_t period, SeriesValue value) {
    std::FILE* f = platform::open_for_writing(name);
    if (!f) return;  // silently: no plot and no pause
    // Closed on every way out, end of input at the pause too.
    platform::FileCloser closer(f);
    int failure = 0;  // the cause of the first write that failed
    for (int16_t k = 0; k != n; ++k) {
        long double v = value(k, period);
        if (!platform::text_printf(f, "%f\n", static_cast<double>(v)) && !failure) failure = errno;
        platform::put_pixel(k, plot_row(v), 1);
    }
    // The file reaches the disk whole before the pause, where a signal or a
    // closed terminal may end the program; a full disk is told there too.
    if (std::fflush(f) != 0 && !failure) failure = errno;
    if (failure) report_failure(name, failure);
    auto& con = platform::console();
    con.print("press any character and return\n");
    char answer[word_size];
    con.word(answer, sizeof answer);
    if (!closer.close() && !failure) report_failure(name, errno);
}

// A count typed as a word whose first three characters are digits. Words
// longer than the buffer, numbers beyond 16 bits and, where it would divide by
// zero, 0 are refused like any other word: the prompt comes again.
int16_t ask_count(const char* prompt, bool zero_allowed) {
    auto& con = platform::console();
    char word[word_size + 1];  // one more, to see a word too long
    for (;;) {
        con.print("%s", prompt);
        con.word(word, sizeof word);
        if (std::strlen(word) >= word_size) continue;
        auto v = platform::digit_prefix_value(word, 3);
        if (v && (zero_allowed || *v != 0)) return *v;
    }
}

}  // namespace

long double periodic_value(int16_t k, int16_t period) {
    return (sine(turn * k / period) + sine(turn * k / (period * 2.5L)) + 2) / 4;
}

long double aperiodic_value(int16_t k, int16_t period) {
    return (sine(root(turn * k) / period) + sine(turn * k / period) + 2) / 4;
}

long double compon1_value(int16_t k, int16_t period) { return (sine(turn * k / period) + 1) / 2; }

long double compon2_value(int16_t k, int16_t period) { return (sine(root(turn * k) / period) + 1) / 2; }

int plot_row(long double v) { return static_cast<int>(100 * v + 100); }

void periodic(int16_t n, int16_t period) { write_series("period.lrn", n, period, periodic_value); }
void aperiodic(int16_t n, int16_t period) { write_series("aperiod.lrn", n, period, aperiodic_value); }
void compon1(int16_t n, int16_t period) { write_series("compon1", n, period, compon1_value); }
void compon2(int16_t n, int16_t period) { write_series("compon2", n, period, compon2_value); }

int talmero_session() {
    auto& con = platform::console();
    talmero.n = ask_count("NUMERO GENERAZIONI[001-999]:", true);
    talmero.period = ask_count("PERIODO[001-999]:", false);
    char string[word_size];
    for (;;) {
        platform::init_graphics(&talmero.driver, &talmero.mode, "");
        con.print("(p)=PERIODICA\n");
        con.print("(a)=APERIODICA\n");
        con.print("(1)=COMPONENTE 1\n");
        con.print("(2)=COMPONENTE 2\n");
        con.print("(e)=EXIT\n");
        con.print("SCELTA:");
        con.word(string, sizeof string);
        // Every letter is compared; only the first character counts, so one matches at most.
        if (string[0] == 'a' || string[0] == 'A') aperiodic(talmero.n, talmero.period);
        if (string[0] == '1') compon1(talmero.n, talmero.period);
        if (string[0] == '2') compon2(talmero.n, talmero.period);
        if (string[0] == 'p' || string[0] == 'P') periodic(talmero.n, talmero.period);
        if (string[0] == 'e' || string[0] == 'E') {
            platform::restore_text_mode();
            return 0;
        }
    }
}
