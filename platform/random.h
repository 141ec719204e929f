// The programs' pseudo-random generator: whole numbers 0..32767, never seeded,
// so every run draws the same sequence on every machine.
#pragma once

namespace platform {

int random_draw();     // the next number of the sequence, 0..32767
void random_restart(); // back to the first number, as at program start

}  // namespace platform
