#include "imagepair/memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imagepair/image_file.h"
#include "imagepair/pelmaro.h"
#include "imagepair/test_support.h"

namespace {

using Pixels = std::vector<int16_t>;

class Memory : public ScratchFolder {
protected:
    static void put_in(const Pixels& p) { std::copy(p.begin(), p.end(), pm.image_in); }
    static void put_out(const Pixels& p) { std::copy(p.begin(), p.end(), pm.image_out); }
    static Pixels in() { return Pixels(pm.image_in, pm.image_in + pm.units_in); }
    static Pixels out() { return Pixels(pm.image_out, pm.image_out + pm.units_out); }
    static void learn(const Pixels& a, const Pixels& b) {
        put_in(a);
        put_out(b);
        learn_present_pair();
    }
    // The passes a recall from `probe` takes to settle, found by raising the cap.
    static int passes_from(const Pixels& probe) {
        for (int cap = 1; cap != 20; ++cap) {
            put_in(probe);
            if (recall_from_present_image(cap)) return cap;
        }
        return -1;
    }
};

TEST(Sign, PositiveIsOnZeroAndNegativeOff) {
    EXPECT_EQ(ipm_sign(1), 1);
    EXPECT_EQ(ipm_sign(70000), 1);
    EXPECT_EQ(ipm_sign(0), -1);
    EXPECT_EQ(ipm_sign(-1), -1);
}

// IN 1 x 4 (units in a row), OUT 3 x 1 (units in a column).
TEST_F(Memory, LearningAddsTheOuterProduct) {
    set_sizes(3, 1, 1, 4);
    learn({1, -1, 0, 1}, {1, -1, 1});
    const int16_t once[4][3] = {{1, -1, 1}, {-1, 1, -1}, {0, 0, 0}, {1, -1, 1}};
    for (int i = 0; i != 4; ++i)
        for (int j = 0; j != 3; ++j) EXPECT_EQ(pm.memory_matrix[i][j], once[i][j]) << i << "," << j;
    learn({1, -1, 0, 1}, {1, -1, 1});  // twice: twice the contribution
    for (int i = 0; i != 4; ++i)
        for (int j = 0; j != 3; ++j) EXPECT_EQ(pm.memory_matrix[i][j], 2 * once[i][j]);
    learn({1, -1, 0, 1}, {-1, 1, -1});  // the opposite OUT image takes one away
    learn({1, -1, 0, 1}, {-1, 1, -1});
    for (int i = 0; i != 4; ++i)
        for (int j = 0; j != 3; ++j) EXPECT_EQ(pm.memory_matrix[i][j], 0);
    EXPECT_EQ(pm.memory_matrix[4][0], 0);  // nothing outside the used block
    EXPECT_EQ(pm.memory_matrix[0][3], 0);
}

TEST_F(Memory, LearningWrapsAtTheEndsOf16Bits) {
    set_sizes(1, 1, 1, 2);
    pm.memory_matrix[0][0] = 32767;
    pm.memory_matrix[1][0] = -32768;
    learn({1, 1}, {1});
    EXPECT_EQ(pm.memory_matrix[0][0], -32768);
    EXPECT_EQ(pm.memory_matrix[1][0], -32767);
}

TEST_F(Memory, OnePairIsRecalledInOnePass) {
    set_sizes(3, 1, 1, 4);
    learn({1, 1, -1, 1}, {1, -1, -1});
    // Forward: every OUT sum is b_j x (a.a) = 4 b_j; backward: a_i x (b.b) = 3 a_i.
    EXPECT_EQ(passes_from({1, 1, -1, 1}), 1);
    EXPECT_EQ(out(), (Pixels{1, -1, -1}));
    EXPECT_EQ(in(), (Pixels{1, 1, -1, 1}));
}

TEST_F(Memory, UndeterminedPixelsTakeASecondPass) {
    set_sizes(3, 1, 1, 4);
    learn({1, 1, -1, 1}, {1, 0, -1});  // an undetermined OUT pixel stores nothing
    // Forward from (1, 0, -1, 0): a.x = 1 + 1 = 2, so the sums are (2, 0, -2): OUT (1, -1, -1).
    // Backward: b.y = 1 + 0 + 1 = 2, so IN becomes a; the two 0 pixels changed: a second pass.
    EXPECT_EQ(passes_from({1, 0, -1, 0}), 2);
    EXPECT_EQ(out(), (Pixels{1, -1, -1}));
    EXPECT_EQ(in(), (Pixels{1, 1, -1, 1}));
}

TEST_F(Memory, ANoisyProbeSettlesOnTheStoredPair) {
    set_sizes(3, 1, 1, 4);
    learn({1, 1, -1, 1}, {1, -1, -1});
    // One pixel flipped: a.x = -1 + 1 + 1 + 1 = 2 gives OUT b; backward 3a gives IN a, changed.
    EXPECT_EQ(passes_from({-1, 1, -1, 1}), 2);
    EXPECT_EQ(out(), (Pixels{1, -1, -1}));
    EXPECT_EQ(in(), (Pixels{1, 1, -1, 1}));
}

TEST_F(Memory, ZeroSumsGiveOffAndAProbeMayTakeThreePasses) {
    set_sizes(3, 1, 1, 4);
    // The same IN with OUT images that differ in their last pixel: each element
    // is a_i x c_j with a = (1, 1, -1, 1), c = (2, -2, 0).
    learn({1, 1, -1, 1}, {1, -1, -1});
    learn({1, 1, -1, 1}, {1, -1, 1});
    // Pass 1 from (-1, -1, -1, 1): a.x = 0, every sum 0: OUT all off; c.y = 0: IN all off.
    // Pass 2: a.x = -2, sums (-4, 4, 0): OUT (-1, 1, -1); c.y = -4: IN -a, changed.
    // Pass 3: a.x = -4, sums (-8, 8, 0): the same OUT and IN: settled.
    EXPECT_EQ(passes_from({-1, -1, -1, 1}), 3);
    EXPECT_EQ(out(), (Pixels{-1, 1, -1}));
    EXPECT_EQ(in(), (Pixels{-1, -1, 1, -1}));
}

TEST_F(Memory, AnAllZeroMatrixTurnsEverythingOff) {
    set_sizes(3, 1, 1, 4);
    EXPECT_EQ(passes_from({1, 1, -1, 1}), 2);  // three IN pixels change in the first pass
    EXPECT_EQ(out(), (Pixels{-1, -1, -1}));
    EXPECT_EQ(in(), (Pixels{-1, -1, -1, -1}));
    EXPECT_EQ(passes_from({-1, -1, -1, -1}), 1);
}

TEST_F(Memory, AnUndeterminedProbeGivesAnAllOffFirstAnswer) {
    set_sizes(3, 1, 1, 4);
    learn({1, 1, -1, 1}, {1, 1, 1});
    put_in({0, 0, 0, 0});
    EXPECT_FALSE(recall_from_present_image(1));  // every 0 pixel counts as changed
    EXPECT_EQ(out(), (Pixels{-1, -1, -1}));
    // Backward: b.y = -3, IN -a.
    EXPECT_EQ(in(), (Pixels{-1, -1, 1, -1}));
}

TEST_F(Memory, SumsBeyond16BitsKeepTheirSign) {
    set_sizes(2, 1, 1, 3);
    pm.memory_matrix[0][0] = 32767;
    pm.memory_matrix[1][0] = 32767;  // 65534 would be -2 in 16 bits
    pm.memory_matrix[0][1] = -32768;
    pm.memory_matrix[1][1] = -32768;  // -65536 would be 0 in 16 bits
    // Pass 1: sums (65534, -65536): OUT (1, -1); backward (65535, 65535, 0): IN (1, 1, -1), changed.
    // Pass 2: the same sums: settled.
    EXPECT_EQ(passes_from({1, 1, 1}), 2);
    EXPECT_EQ(out(), (Pixels{1, -1}));
    EXPECT_EQ(in(), (Pixels{1, 1, -1}));
}

TEST_F(Memory, ExtremeWeightsEverywhereStillSettle) {
    set_sizes(10, 10, 10, 10);
    for (int i = 0; i != 100; ++i)
        for (int j = 0; j != 100; ++j) pm.memory_matrix[i][j] = (i * 7 + j * 13) % 3 == 0 ? 32767 : -32768;
    for (int i = 0; i != 100; ++i) pm.image_in[i] = i % 2 ? 1 : -1;
    EXPECT_TRUE(recall_from_present_image(max_recall_passes));
}

class MemoryDialogs : public Memory {
protected:
    void SetUp() override {
        Memory::SetUp();
        set_sizes(3, 1, 1, 4);
        write_file("a.in", "1\r\n4\r\n**.*\r\n");
        write_file("b.out", "3\r\n1\r\n*\r\n.\r\n.\r\n");
        write_file("noisy.in", "1 4 .*.*");
        write_file("wrong", "2 2 ** **");
    }
};

TEST_F(MemoryDialogs, LearnThenRecallFromFiles) {
    EXPECT_EQ(dialog("a.in b.out\n", ipm_learn_pair), "NOME FILE IN:NOME FILE OUT:");
    EXPECT_EQ(pm.memory_matrix[2][0], -1);
    EXPECT_EQ(pm.memory_matrix[3][2], -1);
    put_out({0, 0, 0});
    EXPECT_EQ(dialog("noisy.in\n", [] { EXPECT_EQ(ipm_recall(), 1); }), "NOME FILE IN:");
    EXPECT_EQ(out(), (Pixels{1, -1, -1}));
    EXPECT_EQ(in(), (Pixels{1, 1, -1, 1}));
}

TEST_F(MemoryDialogs, AFailedOutReadKeepsTheNewInImageAndStoresNothing) {
    EXPECT_EQ(dialog("a.in wrong\n", ipm_learn_pair),
              "NOME FILE IN:NOME FILE OUT:IL FILE OUT HA DIMENSIONI VERT:2,ORIZZ:2\n");
    EXPECT_EQ(in(), (Pixels{1, 1, -1, 1}));
    EXPECT_EQ(out(), (Pixels{0, 0, 0}));
    for (int i = 0; i != 4; ++i)
        for (int j = 0; j != 3; ++j) EXPECT_EQ(pm.memory_matrix[i][j], 0);
    EXPECT_EQ(dialog("wrong\n", ipm_learn_pair), "NOME FILE IN:IL FILE X HA DIMENSIONI VERT:2,ORIZZ:2\n");
    EXPECT_EQ(dialog("missing\n", ipm_learn_pair), "NOME FILE IN:FILE NON TROVATO\n");
}

TEST_F(MemoryDialogs, ARecallWithoutAnInFileChangesNothing) {
    put_in({1, 0, 1, 0});
    put_out({1, 0, -1});
    EXPECT_EQ(dialog("wrong\n", [] { EXPECT_EQ(ipm_recall(), 0); }),
              "NOME FILE IN:IL FILE X HA DIMENSIONI VERT:2,ORIZZ:2\n");
    EXPECT_EQ(in(), (Pixels{1, 0, 1, 0}));
    EXPECT_EQ(out(), (Pixels{1, 0, -1}));
}

TEST_F(MemoryDialogs, ARecallThatReachesItsCapSaysSo) {
    dialog("a.in b.out\n", ipm_learn_pair);
    // The noisy probe needs two passes.
    EXPECT_EQ(dialog("noisy.in\n", [] { EXPECT_EQ(recall_image(1), 1); }),
              "NOME FILE IN:RICHIAMO NON STABILIZZATO\n");
    EXPECT_EQ(dialog("noisy.in\n", [] { EXPECT_EQ(recall_image(2), 1); }), "NOME FILE IN:");
}

}  // namespace
