/*
 * Holds the one global state, its reset, and two small helpers for typed words and printed counts.
 */
#include "pelmaro.h"

#include <climits>

#include "console.h"

Pelmaro pm;

void reset_pelmaro() { pm = Pelmaro{}; }

void ipm_read_word(char (&buf)[word_size]) { platform::console().word(buf, sizeof buf); }

// Where long has 64 bits, 3000000000 is shown as 2147483647 instead of wrapping to a negative
// number.
int printable(long v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }
