#include "platform/random.h"

#include <cstdint>

namespace platform {

namespace {
// The classic portable linear congruential generator, kept in 32 unsigned bits
// so that its wrap is defined.
std::uint32_t state = 1;
}

int random_draw() {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state / 65536u) % 32768u);
}

void random_restart() { state = 1; }

}  // namespace platform
