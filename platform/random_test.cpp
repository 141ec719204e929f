/*
 * Checks that the generator repeats its sequence after a restart and follows its rule, by working
 * out the same numbers independently. Its state is global, so each test restarts it first.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(Random, SequenceIsTheSameAfterEveryRestartAndStaysInRange) {
    platform::random_restart();
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        int v = platform::random_draw();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
        first.push_back(v);
    }
    platform::random_restart();
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(platform::random_draw(), first[i]);
}

TEST(Random, FollowsTheLinearCongruentialRule) {
    // state' = state * 1103515245 + 12345 (mod 2^32), value = (state' / 65536) mod 32768, state 1 at start.
    platform::random_restart();
    std::uint64_t state = 1;
    for (int i = 0; i < 5; ++i) {
        // Worked in 64 bits, where the product of two factors below 2^32 cannot overflow; the
        // reduction modulo 2^32 is then explicit.
        state = (state * 1103515245u + 12345u) % 4294967296u;
        EXPECT_EQ(platform::random_draw(), static_cast<int>((state / 65536) % 32768));
    }
    platform::random_restart();
    EXPECT_EQ(platform::random_draw(), 16838);  // (1103515245 + 12345) / 65536, rounded down
}

}  // namespace
