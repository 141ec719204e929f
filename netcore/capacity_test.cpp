// The network code at BPTRAIN's capacity of 40 against KORVALE's 100: the same
// small nets, weights and examples must give bit for bit the same weights,
// momentum values, activations and errors, whatever the row stride, a full
// 40-40-40-40 net with its bias columns included.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "netcore/backprop.h"
#include "netcore/epoch.h"
#include "netcore/layer_kernels.h"
#include "netcore/network.h"
#include "platform/random.h"

namespace {

uint32_t bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// A value in lo..hi from the programs' generator.
float draw(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(platform::random_draw()) / 32767.0f; }

struct Shape {
    int nx, nh1, nh2, ny;
    bool momentum;
};

template <int N>
void set_up(NetState<N>& net, const Shape& s) {
    net.nx = static_cast<int16_t>(s.nx);
    net.ny = static_cast<int16_t>(s.ny);
    net.nh1 = static_cast<int16_t>(s.nh1);
    net.nh2 = static_cast<int16_t>(s.nh2);
    net.x[net.nx] = net.h1[net.nh1] = net.h2[net.nh2] = 1.0f;
    // The used part of each matrix, bias column included, row by row.
    platform::random_restart();
    auto fill = [](float (&w)[N][N + 1], float (&dw)[N][N + 1], int rows, int sending) {
        for (int r = 0; r != rows; ++r)
            for (int c = 0; c <= sending; ++c) {
                w[r][c] = draw(-1.0f, 1.0f);
                dw[r][c] = draw(-0.05f, 0.05f);
            }
    };
    fill(net.w1, net.delta_w1, s.nh1, s.nx);
    fill(net.w2, net.delta_w2, s.nh2, s.nh1);
    fill(net.w3, net.delta_w3, s.ny, s.nh2);
}

template <int A, int B>
void expect_same_part(const float (&a)[A][A + 1], const float (&b)[B][B + 1], int rows, int sending,
                      const std::string& what) {
    int differing = 0;
    for (int r = 0; r != rows; ++r)
        for (int c = 0; c <= sending; ++c)
            if (bits(a[r][c]) != bits(b[r][c]) && differing++ < 3)
                ADD_FAILURE() << what << "[" << r << "][" << c << "] " << a[r][c] << " vs " << b[r][c];
    EXPECT_EQ(differing, 0) << what;
}

void check_forty_against_hundred(const std::string& form) {
    const Shape shapes[] = {
        {1, 1, 1, 1, false}, {2, 2, 2, 1, false}, {2, 2, 2, 1, true},   {7, 13, 5, 3, false},
        {7, 13, 5, 3, true}, {39, 37, 38, 1, false}, {1, 40, 3, 40, true}, {40, 40, 40, 40, false},
        {40, 40, 40, 40, true},
    };
    for (const Shape& s : shapes) {
        const std::string name = std::to_string(s.nx) + "-" + std::to_string(s.nh1) + "-" + std::to_string(s.nh2) +
                                 "-" + std::to_string(s.ny) + (s.momentum ? " momentum" : "") + ", " + form + " form";
        auto small = std::make_unique<NetState<40>>();
        auto large = std::make_unique<NetState<100>>();
        set_up(*small, s);
        set_up(*large, s);

        const int width = s.nx + s.ny;
        const int count = 20;
        auto examples = std::make_unique<float[]>(count * width);
        for (int i = 0; i != count * width; ++i) examples[i] = i % width < s.nx ? draw(-1.0f, 1.0f) : draw(0.05f, 0.95f);

        for (int epoch = 0; epoch != 3; ++epoch) {
            float small_error = 0, large_error = 0;
            epoch_over_examples(*small, examples.get(), count, small_error, s.momentum, [] {},
                                [&](auto& first) { back_propagate(*small, first, 0.5, 0.5, s.momentum); });
            epoch_over_examples(*large, examples.get(), count, large_error, s.momentum, [] {},
                                [&](auto& first) { back_propagate(*large, first, 0.5, 0.5, s.momentum); });
            ASSERT_EQ(bits(small_error), bits(large_error)) << name << ", epoch " << epoch;
            ASSERT_GT(small_error, 0.0f) << name;
        }
        for (int k = 0; k != s.ny; ++k) EXPECT_EQ(bits(small->y[k]), bits(large->y[k])) << name;
        for (int k = 0; k <= s.nh2; ++k) EXPECT_EQ(bits(small->h2[k]), bits(large->h2[k])) << name;
        expect_same_part(small->w1, large->w1, s.nh1, s.nx, name + " w1");
        expect_same_part(small->w2, large->w2, s.nh2, s.nh1, name + " w2");
        expect_same_part(small->w3, large->w3, s.ny, s.nh2, name + " w3");
        expect_same_part(small->delta_w1, large->delta_w1, s.nh1, s.nx, name + " delta_w1");
        expect_same_part(small->delta_w3, large->delta_w3, s.ny, s.nh2, name + " delta_w3");
        if (::testing::Test::HasFailure()) return;
    }
}

// In every compiled form of the layer loops, each form with both capacities.
TEST(Capacity, FortyAndHundredTrainBitForBitAlike) {
    for (KernelForm form : available_kernel_forms()) {
        const KernelForm before = use_kernel_form(form);
        check_forty_against_hundred(kernel_form_name(form));
        use_kernel_form(before);
        if (HasFailure()) return;
    }
}

// Beyond the used part nothing moves: the rows past the receiving size and,
// in a smaller layer, the columns past the bias column keep what they held,
// whether the steps run one by one or in an epoch (which lays layer 1 out by
// columns and back).
TEST(Capacity, UnusedPartOfTheFortyUnitMatricesStaysAsItWas) {
    for (bool in_epoch : {false, true}) {
        auto net = std::make_unique<NetState<40>>();
        const Shape s{5, 36, 6, 3, true};
        for (auto* m : {&net->w1, &net->w2, &net->w3, &net->delta_w1, &net->delta_w2, &net->delta_w3})
            for (auto& row : *m)
                for (float& v : row) v = 7.0f;
        set_up(*net, s);
        const float example[8] = {0.1f, -0.2f, 0.3f, 0.9f, -1.0f, 0.2f, 0.8f, 0.4f};
        if (in_epoch) {
            float examples[5 * 8];
            for (int i = 0; i != 5 * 8; ++i) examples[i] = example[i % 8];
            float error = 0;
            epoch_over_examples(*net, examples, 5, error, true, [] {},
                                [&](auto& first) { back_propagate(*net, first, 0.5, 0.5, true); });
        } else {
            for (int i = 0; i != 5; ++i) {
                load_example(*net, example);
                forward_pass(*net);
                back_propagate(*net, 0.5, 0.5, true);
            }
        }
        const std::string way = in_epoch ? "in an epoch" : "step by step";
        EXPECT_EQ(net->w1[0][6], 7.0f) << way;
        EXPECT_EQ(net->w1[36][0], 7.0f) << way;
        EXPECT_EQ(net->w2[0][37], 7.0f) << way;
        EXPECT_EQ(net->w2[5][39], 7.0f) << way;
        EXPECT_EQ(net->w3[2][7], 7.0f) << way;
        EXPECT_EQ(net->w3[3][0], 7.0f) << way;
        EXPECT_EQ(net->delta_w1[35][6], 7.0f) << way;
        EXPECT_EQ(net->delta_w1[36][0], 7.0f) << way;
        EXPECT_EQ(net->delta_w3[2][7], 7.0f) << way;
        EXPECT_NE(net->w3[2][6], 7.0f) << way;   // the bias weight of the last output moved
        EXPECT_NE(net->w1[35][5], 7.0f) << way;  // and that of the last hidden-1 unit
    }
}

}  // namespace
