/*
 * Holds the one program state that the dialogs share.
 */
#include "imagepair/pelmaro.h"

#include "platform/console.h"

Pelmaro pm;

void reset_pelmaro() { pm = Pelmaro{}; }

void ipm_read_word(char (&buf)[word_size]) { platform::console().word(buf, sizeof buf); }
