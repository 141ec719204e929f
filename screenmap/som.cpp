/*
 * Holds the single state record that the map's code shares.
 */
#include "screenmap/som.h"

SomState som{};

void reset_som() { som = SomState{}; }
