#include "screenmap/map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "platform/random.h"
#include "screenmap/reference_step.h"
#include "screenmap/som.h"
#include "screenmap/som_test_support.h"

namespace {

using MapTest = SomFolder;

// --- start weights -------------------------------------------------------------

TEST_F(MapTest, StartWeightOfOnePairOfDraws) {
    struct Case {
        int a, b, weight;
    } cases[] = {
        {2, 5, 40},          // float(0.4) lies above the double 0.4: kept, and 40.0000006 truncates to 40
        {5, 2, 40},          // the smaller over the larger either way
        {3, 5, -1},          // float(0.6) lies above 0.6: not strictly below, drawn again
        {1, 2, 50},
        {59, 100, 58},       // float(0.59) x 100 is 58.99999...
        {10113, 17515, 57},  // the generator's second pair
        {16838, 5758, -1},   // its first pair, 0.342
        {7, 7, -1},          // equal draws give 1
        {0, 0, -1},          // 0/0 is NaN: drawn again, never kept
        {0, 9, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(som_start_weight(c.a, c.b), c.weight) << c.a << "/" << c.b;
}

// The generator modelled here on its own: the portable rand of old C libraries.
struct ModelRand {
    std::uint32_t state = 1;
    int next() {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

TEST_F(MapTest, StartWeightsDrawNeuronByNeuronThenComponentByComponent) {
    som.pattern_size = 3;
    som_init_weights();
    EXPECT_EQ(som.neuron_weights[0][0], 57);  // worked by hand: the first pair is refused
    ModelRand rand;
    for (int n = 0; n < som_neurons; ++n) {
        for (int c = 0; c < 3; ++c) {
            int w = -1;
            while (w < 0) {
                double a = rand.next(), b = rand.next();
                float r = static_cast<float>(a > b ? b / a : a / b);
                if (r > 0.4 && r < 0.6) w = static_cast<int>(r * 100.0);
            }
            ASSERT_EQ(som.neuron_weights[c][n], w) << "neuron " << n << " component " << c;
        }
    }
    for (int c = 3; c < som_max_components; ++c) EXPECT_EQ(som.neuron_weights[c][0], 0);
}

TEST_F(MapTest, EveryStartWeightLiesFrom40To59) {
    som.pattern_size = 20;
    som_init_weights();
    for (int c = 0; c < 20; ++c)
        for (int n = 0; n < som_neurons; ++n) {
            ASSERT_GE(som.neuron_weights[c][n], 40);
            ASSERT_LE(som.neuron_weights[c][n], 59);
        }
}

// --- activations -----------------------------------------------------------------

TEST_F(MapTest, DistanceTermIsTheAbsoluteValuePlusAHundredth) {
    som_distance_term(-0.3);
    EXPECT_EQ(som.distance_term, 0.31f);
    som_distance_term(0.0);
    EXPECT_EQ(som.distance_term, 0.01f);
    // x is rounded to a 32-bit real before the hundredth is added
    som_distance_term(0.1 + 1e-12);
    EXPECT_EQ(som.distance_term, static_cast<float>(static_cast<double>(0.1f) + 0.01));
}

TEST_F(MapTest, ActivationOfAnExactMatchAndOfAMiss) {
    som.pattern_size = 2;
    som.pattern[0] = 0.5f;
    som.pattern[1] = 0.3f;
    som.neuron_weights[0][7] = 50;   // matches: 1/0.01f
    som.neuron_weights[1][7] = 50;   // misses by 0.2: 1/0.21f
    som_activations();
    float first = static_cast<float>(1.0 / static_cast<double>(0.01f));
    float sum = static_cast<float>(first + 1.0 / static_cast<double>(0.21f));
    EXPECT_EQ(som.activation[7], sum);
    EXPECT_NEAR(som.activation[7], 100 + 1 / 0.21, 1e-3);
    // Neuron 0's weights are 0: misses of 0.5 and 0.3
    float zero = static_cast<float>(static_cast<float>(1.0 / static_cast<double>(0.51f)) + 1.0 / static_cast<double>(0.31f));
    EXPECT_EQ(som.activation[0], zero);
}

TEST_F(MapTest, FastActivationsEqualThePlainFormBitForBit) {
    ModelRand rand;
    float plain[som_neurons];
    for (int round = 0; round < 40; ++round) {
        som.pattern_size = static_cast<std::int16_t>(round % 20 + 1);
        for (int c = 0; c < som.pattern_size; ++c) {
            for (int n = 0; n < som_neurons; ++n)
                som.neuron_weights[c][n] = static_cast<std::int8_t>(rand.next() & 0xFF);  // every byte
            // values over and beyond the weights' range, some exact hundredths
            int r = rand.next();
            som.pattern[c] = r % 3 == 0 ? static_cast<float>(r % 256 - 128) / 100.0f
                                        : static_cast<float>((r - 16384) / 8000.0);
        }
        som_activations();
        som_activations_plain(som, plain);
        ASSERT_EQ(std::memcmp(plain, som.activation, sizeof plain), 0) << "round " << round;
    }
}

// --- winner and anti-winner -------------------------------------------------------

TEST_F(MapTest, FirstStrictMaximumWins) {
    som.activation[5] = 3.0f;
    som.activation[9] = 3.0f;
    som.activation[1999] = 2.5f;
    EXPECT_EQ(som_winner(), 5);
    som.activation[1999] = 3.5f;
    EXPECT_EQ(som_winner(), 1999);
    reset_som();
    EXPECT_EQ(som_winner(), 0);  // all equal: the first
    som.activation[0] = NAN;     // nothing compares greater than NaN, nothing goes wrong
    som.activation[3] = 1.0f;
    EXPECT_EQ(som_winner(), 0);
}

TEST_F(MapTest, AntiWinnerLiesAThousandOrFifteenHundredAway) {
    const int pairs[][2] = {{0, 1500},    {499, 1999}, {500, 1500}, {999, 1999},
                            {1000, 0},    {1500, 500}, {1501, 1},   {1999, 499}};
    for (const auto& p : pairs) EXPECT_EQ(som_anti_winner(p[0]), p[1]) << p[0];
}

// --- steps --------------------------------------------------------------------------

TEST_F(MapTest, StepWrapsInEightBits) {
    EXPECT_EQ(som_add_step(120, 20.0, false), -116);
    EXPECT_EQ(som_add_step(-128, 1.0, true), 127);
    EXPECT_EQ(som_add_step(25, 19.99, false), 44);   // truncated towards zero
    EXPECT_EQ(som_add_step(25, -0.99, false), 25);   // a step below one hundredth moves nothing
    EXPECT_EQ(som_add_step(25, -19.99, false), 6);
    EXPECT_EQ(som_add_step(25, 60.0, true), -35);
    EXPECT_EQ(som_add_step(0, 300.7, false), 44);    // 300 is 44 past a wrap
}

TEST_F(MapTest, HugeAndNonFiniteSteps) {
    double big = std::ldexp(1.0, 40) + 300.7;        // 2^40 is a whole number of wraps
    EXPECT_EQ(som_add_step(0, big, false), 44);
    EXPECT_EQ(som_add_step(0, -big, false), -44);
    EXPECT_EQ(som_add_step(10, 1e30, false), 10);     // that double is a multiple of 2^47
    EXPECT_EQ(som_add_step(10, 1e300, true), 10);
    EXPECT_EQ(som_add_step(10, NAN, false), 10);
    EXPECT_EQ(som_add_step(10, INFINITY, false), 10);
    EXPECT_EQ(som_add_step(10, -INFINITY, true), 10);
}

TEST_F(MapTest, StepEqualsTheIntegerWrapForOrdinarySteps) {
    for (int w = -128; w < 128; w += 5)
        for (double step = -700.0; step <= 700.0; step += 0.37) {
            long t = static_cast<long>(step);  // truncated towards zero
            auto plus = static_cast<std::int8_t>(static_cast<std::uint8_t>((w + t) & 0xFF));
            auto minus = static_cast<std::int8_t>(static_cast<std::uint8_t>((w - t) & 0xFF));
            ASSERT_EQ(som_add_step(static_cast<std::int8_t>(w), step, false), plus) << w << " " << step;
            ASSERT_EQ(som_add_step(static_cast<std::int8_t>(w), step, true), minus) << w << " " << step;
        }
}

// --- the update ---------------------------------------------------------------------

// Every weight of component 0 at 25, the pattern 0.75, `winner` the winner.
void set_up_update(int winner, int size = 1) {
    som.pattern_size = static_cast<std::int16_t>(size);
    for (int c = 0; c < size; ++c) {
        std::memset(som.neuron_weights[c], 25, som_neurons);
        som.pattern[c] = 0.75f;
    }
    for (float& a : som.activation) a = 1.0f;
    som.activation[winner] = 2.0f;
}

std::set<int> moved_neurons() {
    std::set<int> moved;
    for (int n = 0; n < som_neurons; ++n)
        if (som.neuron_weights[0][n] != 25) moved.insert(n);
    return moved;
}

TEST_F(MapTest, OneUpdateAtRate40) {
    set_up_update(1000);
    type("");
    som_update_weights(40.0f, 0, 4);  // near and far neighbours move in pass 0 of 4
    const auto* w = som.neuron_weights[0];
    EXPECT_EQ(w[1000], 45);  // 0.5 x 40
    for (int k : {999, 1001, 920, 1080}) EXPECT_EQ(w[k], 85) << k;  // 0.5 x 120
    for (int k : {998, 1002, 840, 1160}) EXPECT_EQ(w[k], 65) << k;  // 0.5 x 80
    EXPECT_EQ(w[0], -35);    // the anti-winner, pushed away by 0.5 x 120
    EXPECT_EQ(moved_neurons().size(), 10u);
}

TEST_F(MapTest, NeighboursAtTheMapsEdgesAndRowEnds) {
    struct Case {
        int winner;
        std::set<int> moved;
    } cases[] = {
        {0, {0, 1, 2, 80, 160, 1500}},
        {79, {79, 78, 77, 80, 81, 159, 239, 1579}},     // the row runs on into the next
        {80, {80, 79, 78, 81, 82, 0, 160, 240, 1580}},
        {1999, {1999, 1998, 1997, 1919, 1839, 499}},
        {1841, {1841, 1840, 1839, 1842, 1843, 1761, 1681, 1921, 341}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        set_up_update(c.winner);
        type("");
        som_update_weights(40.0f, 0, 4);
        EXPECT_EQ(moved_neurons(), c.moved) << "winner " << c.winner;
    }
}

TEST_F(MapTest, NeighbourhoodShrinksWithThePasses) {
    struct Case {
        int pass, pass_count;
        std::size_t moved;  // the winner, the anti-winner and the neighbours
    } cases[] = {
        {0, 1, 2}, {0, 3, 6}, {1, 3, 2}, {1, 9, 10}, {2, 9, 6}, {3, 9, 6}, {4, 9, 2}, {8, 9, 2},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        set_up_update(1000);
        type("");
        som_update_weights(40.0f, static_cast<std::int16_t>(c.pass), static_cast<std::int16_t>(c.pass_count));
        EXPECT_EQ(moved_neurons().size(), c.moved) << c.pass << " of " << c.pass_count;
    }
}

TEST_F(MapTest, PassLineAfterEveryComponent) {
    set_up_update(1000, 3);
    type("");
    som_update_weights(40.0f, 7, 9);
    std::string line = "                     ITERAZIONE 7                       ";
    EXPECT_EQ(output(), line + line + line);
    EXPECT_EQ(screen().column(), 10);  // the cursor was put at (10,25) for it
    EXPECT_EQ(screen().row(), 25);
}

TEST_F(MapTest, EachComponentMovesOnItsOwnValue) {
    set_up_update(500, 2);
    som.pattern[1] = 0.25f;  // on the weight: no step
    type("");
    som_update_weights(40.0f, 0, 1);
    EXPECT_EQ(som.neuron_weights[0][500], 45);
    EXPECT_EQ(som.neuron_weights[1][500], 25);
    EXPECT_EQ(som.neuron_weights[0][1500], -35);
    EXPECT_EQ(som.neuron_weights[1][1500], 25);
}

}  // namespace
