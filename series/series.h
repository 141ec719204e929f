// TALMERO, the series generator: asks for a number of values and a period,
// then writes one of four sine-based series to its file, one value a line,
// and plots it on the graphics screen.
#pragma once

#include <cstddef>
#include <cstdint>

// The program's state.
struct TalmeroState {
    int16_t n = 0;       // NUMERO GENERAZIONI: the values of every series
    int16_t period = 0;  // PERIODO: the period in samples, never 0
    int driver = 1;      // graphics driver: the CGA driver
    int mode = 0;        // graphics mode 0: 320x200 pixels, four colours
};
extern TalmeroState talmero;

// Word buffers hold 10 characters: a word of up to 9.
constexpr std::size_t word_size = 10;

// v(k) of each series, in the coprocessor's precision, for the period given.
long double periodic_value(int16_t k, int16_t period);
long double aperiodic_value(int16_t k, int16_t period);
long double compon1_value(int16_t k, int16_t period);
long double compon2_value(int16_t k, int16_t period);

// Each writes its series to its file, plots it, then waits for a word.
void periodic(int16_t n, int16_t period);   // "period.lrn"
void aperiodic(int16_t n, int16_t period);  // "aperiod.lrn"
void compon1(int16_t n, int16_t period);    // "compon1"
void compon2(int16_t n, int16_t period);    // "compon2"

// The plot row of a value: rows 100 (value 0) to 200 (value 1).
int plot_row(long double v);

// The whole dialogue; returns the exit status.
int talmero_session();
