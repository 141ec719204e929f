// The training core against a plain loop written here from the rules: every
// stored value rounded to float from a double expression, every sum in
// ascending column order, one unit at a time. However the core arranges its
// work, each weight, each momentum value and each epoch error must come out
// bit for bit the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "netcore/layer_kernels.h"
#include "platform/random.h"
#include "workbench/training.h"
#include "workbench/workbench.h"

namespace {

constexpr int n_max = max_units;
using Matrix = float[n_max][n_max + 1];

// The reference: its own copy of everything an epoch reads and writes.
struct Reference {
    int nx, ny, nh1, nh2;
    float x[n_max + 1], h1[n_max + 1], h2[n_max + 1], y[n_max], target[n_max];
    Matrix w1, w2, w3, dw1, dw2, dw3;
    float epsilon, momentum, t, target_error;
    bool with_momentum, dynamic_temp;
    float example_error, epoch_error, prev_error, prev_prev_error;
};

float activation(const Reference& r, float s) {
    // A temperature of 0 is the step through one half.
    if (r.dynamic_temp && r.t == 0.0f) return s > 0 ? 1.0f : s < 0 ? 0.0f : 0.5f;
    if (r.dynamic_temp)
        return static_cast<float>(1.0 / (std::exp(-static_cast<double>(s) / static_cast<double>(r.t)) + 1.0));
    return static_cast<float>(1.0 / (std::exp(-static_cast<double>(s)) + 1.0));
}

// One layer of the forward pass: sum over columns 0..n_in (bias last).
void layer_forward(const Reference& r, const Matrix& w, const float* in, int n_in, float* out, int n_out) {
    for (int k = 0; k < n_out; ++k) {
        float s = 0.0f;
        for (int j = 0; j <= n_in; ++j)
            s = static_cast<float>(static_cast<double>(s) + static_cast<double>(w[k][j]) * static_cast<double>(in[j]));
        out[k] = activation(r, s);
    }
}

void forward(Reference& r) {
    r.x[r.nx] = 1.0f;
    r.h1[r.nh1] = 1.0f;
    r.h2[r.nh2] = 1.0f;
    layer_forward(r, r.w1, r.x, r.nx, r.h1, r.nh1);
    layer_forward(r, r.w2, r.h1, r.nh1, r.h2, r.nh2);
    layer_forward(r, r.w3, r.h2, r.nh2, r.y, r.ny);
}

// The update rule of one weight with sending activation a and delta d.
void update(const Reference& r, float& w, float& dw, float a, float d) {
    double g = static_cast<double>(r.epsilon) * static_cast<double>(d);
    if (!r.with_momentum) {
        w = static_cast<float>(static_cast<double>(w) + static_cast<double>(a) * g);
        return;
    }
    double before = dw;
    w = static_cast<float>((static_cast<double>(w) + static_cast<double>(a) * g) + before * static_cast<double>(r.momentum));
    dw = static_cast<float>(before * static_cast<double>(r.momentum) + static_cast<double>(a) * g);
}

// One layer of back-propagation: the deltas of `n_out` units from their error
// (given by `delta_of`), each weight's share of the error taken into `sums`
// before the weight moves.
template <class DeltaOf>
void layer_back(Reference& r, Matrix& w, Matrix& dw, const float* in, int n_in, int n_out, float* sums,
                DeltaOf delta_of) {
    for (int k = 0; k < n_out; ++k) {
        float d = delta_of(k);
        for (int j = 0; j <= n_in; ++j) {
            if (sums)
                sums[j] = static_cast<float>(static_cast<double>(sums[j]) + static_cast<double>(w[k][j]) * static_cast<double>(d));
            update(r, w[k][j], dw[k][j], in[j], d);
        }
    }
}

float hidden_delta(float sum, float h) {
    return static_cast<float>(static_cast<double>(sum) * static_cast<double>(h) * (1.0 - static_cast<double>(h)));
}

void back(Reference& r) {
    float sum2[n_max + 1] = {}, sum1[n_max + 1] = {};
    r.example_error = 0.0f;
    layer_back(r, r.w3, r.dw3, r.h2, r.nh2, r.ny, sum2, [&](int o) {
        double e = static_cast<double>(r.target[o]) - static_cast<double>(r.y[o]);
        if (std::fabs(static_cast<float>(e)) > r.example_error) r.example_error = std::fabs(static_cast<float>(e));
        double y = r.y[o];
        return static_cast<float>(e * y * (1.0 - y));
    });
    layer_back(r, r.w2, r.dw2, r.h1, r.nh1, r.nh2, sum1, [&](int k) { return hidden_delta(sum2[k], r.h2[k]); });
    layer_back(r, r.w1, r.dw1, r.x, r.nx, r.nh1, nullptr, [&](int k) { return hidden_delta(sum1[k], r.h1[k]); });
}

// One epoch over `count` examples, then the adaptive learning constant and
// the shift of the error history, as the loop does between epochs.
void epoch(Reference& r, const float* examples, int count, bool adapt) {
    r.epoch_error = 0.0f;
    for (int e = 0; e < count; ++e) {
        const float* ex = examples + e * (r.nx + r.ny);
        for (int j = 0; j < r.nx; ++j) r.x[j] = ex[j];
        for (int o = 0; o < r.ny; ++o) r.target[o] = ex[r.nx + o];
        if (r.dynamic_temp)
            r.t = static_cast<float>(std::exp(static_cast<double>(r.epoch_error) - static_cast<double>(r.target_error)) * 0.5);
        forward(r);
        back(r);
        if (r.example_error > r.epoch_error) r.epoch_error = r.example_error;
    }
    if (adapt) {
        if (r.epoch_error > r.prev_error) r.epsilon = static_cast<float>(static_cast<double>(r.epsilon) - 0.1);
        if (r.epoch_error < r.prev_error) r.epsilon = static_cast<float>(static_cast<double>(r.epsilon) + 0.1);
        if (r.epsilon < 0.01) r.epsilon = 0.01f;
        if (r.epsilon > 0.9) r.epsilon = 0.9f;
    }
    r.prev_prev_error = r.prev_error;
    r.prev_error = r.epoch_error;
}

// A small generator of the test's own for examples and starting weights.
struct Lcg {
    uint32_t s;
    float next(float lo, float hi) {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(s >> 8) / 16777216.0f;
    }
};

struct Case {
    int nx, nh1, nh2, ny;
    int epochs;
    bool momentum, dynamic_temp, accelerator1;
    // Starting weights this many times larger: most units saturate, many
    // exponents leave the double range.
    float weight_scale = 1.0f;
    // A target error so large that the dynamic temperature underflows to 0.
    bool zero_temperature = false;
};

std::string name_of(const Case& c) {
    return std::to_string(c.nx) + "-" + std::to_string(c.nh1) + "-" + std::to_string(c.nh2) + "-" +
           std::to_string(c.ny) + (c.momentum ? " momentum" : "") + (c.dynamic_temp ? " dynamic-temp" : "") +
           (c.accelerator1 ? " accelerator-1" : "") +
           (c.weight_scale != 1.0f ? " weights x" + std::to_string(c.weight_scale) : "") +
           (c.zero_temperature ? " t=0" : "") + ", " + kernel_form_name(current_kernel_form()) + " form";
}

// Bit patterns, so that -0 and 0 differ and a NaN equals itself.
uint32_t bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Every entry of the full matrices: the core must leave the unused part alone too.
void expect_same_matrix(const Matrix& core, const Matrix& ref, const char* what, const std::string& where) {
    int differing = 0;
    for (int r = 0; r < n_max; ++r)
        for (int c = 0; c <= n_max; ++c)
            if (bits(core[r][c]) != bits(ref[r][c]) && differing++ < 3)
                ADD_FAILURE() << where << ": " << what << "[" << r << "][" << c << "] " << core[r][c] << " vs "
                              << ref[r][c];
    EXPECT_EQ(differing, 0) << where << ": " << what;
}

void run_case(const Case& c) {
    reset_workbench();
    auto ref = std::make_unique<Reference>();
    Workbench& w = wb;
    w.nx = static_cast<int16_t>(c.nx);
    w.ny = static_cast<int16_t>(c.ny);
    w.nh1 = static_cast<int16_t>(c.nh1);
    w.nh2 = static_cast<int16_t>(c.nh2);
    w.turbo_ebp2 = c.momentum;
    w.dynamic_temp_on = c.dynamic_temp;
    w.turbo_ebp1 = c.accelerator1;
    w.target_error = c.zero_temperature ? 1000.0f : 0.01f;
    w.epsilon = 0.5f;
    w.momentum = 0.5f;

    // Weights over the whole matrices, the unused part included, and momentum
    // values that are not zero, as an earlier training may leave them.
    Lcg g{static_cast<uint32_t>(c.nx * 7 + c.nh1 * 131 + c.ny)};
    for (auto [m, d] : {std::pair{&w.w1, &w.delta_w1}, {&w.w2, &w.delta_w2}, {&w.w3, &w.delta_w3}})
        for (int r = 0; r < n_max; ++r)
            for (int col = 0; col <= n_max; ++col) {
                (*m)[r][col] = g.next(-1.0f, 1.0f) * c.weight_scale;
                (*d)[r][col] = g.next(-0.05f, 0.05f);
            }
    const int width = c.nx + c.ny;
    const int count = std::min(1000, examples_capacity / width);
    w.examples_number = static_cast<int16_t>(count);
    // Targets in 0.05..0.95 keep every epoch error below 1; a few inputs of 0
    // leave their weights still under the plain rule.
    for (int i = 0; i < count * width; ++i) {
        bool target = i % width >= c.nx;
        w.examples[i] = target ? g.next(0.05f, 0.95f) : (i % 11 == 3 ? 0.0f : g.next(-1.0f, 1.0f));
    }

    ref->nx = c.nx;
    ref->ny = c.ny;
    ref->nh1 = c.nh1;
    ref->nh2 = c.nh2;
    std::memcpy(ref->w1, w.w1, sizeof(Matrix));
    std::memcpy(ref->w2, w.w2, sizeof(Matrix));
    std::memcpy(ref->w3, w.w3, sizeof(Matrix));
    std::memcpy(ref->dw1, w.delta_w1, sizeof(Matrix));
    std::memcpy(ref->dw2, w.delta_w2, sizeof(Matrix));
    std::memcpy(ref->dw3, w.delta_w3, sizeof(Matrix));
    ref->epsilon = w.epsilon;
    ref->momentum = w.momentum;
    ref->t = w.t;
    ref->target_error = w.target_error;
    ref->with_momentum = c.momentum;
    ref->dynamic_temp = c.dynamic_temp;
    ref->prev_error = ref->prev_prev_error = 0.0f;

    auto start = std::make_unique<Reference>(*ref);
    const std::string where = name_of(c);
    for (int e = 1; e <= c.epochs; ++e) {
        train_epoch(w);
        if (w.turbo_ebp1) adapt_epsilon(w);
        w.prev_prev_error = w.prev_error;
        w.prev_error = w.epoch_error;
        epoch(*ref, w.examples, count, c.accelerator1);

        ASSERT_EQ(bits(w.epoch_error), bits(ref->epoch_error))
            << where << ", epoch " << e << ": " << w.epoch_error << " vs " << ref->epoch_error;
        ASSERT_EQ(bits(w.epsilon), bits(ref->epsilon)) << where << ", epoch " << e;
        ASSERT_EQ(bits(w.t), bits(ref->t)) << where << ", epoch " << e;
        if (c.zero_temperature) {
            ASSERT_EQ(w.t, 0.0f) << where;
        }
        ASSERT_EQ(bits(w.example_error), bits(ref->example_error)) << where << ", epoch " << e;
        for (int o = 0; o < c.ny; ++o) ASSERT_EQ(bits(w.y[o]), bits(ref->y[o])) << where << ", epoch " << e;
        const std::string at = where + ", epoch " + std::to_string(e);
        expect_same_matrix(w.w1, ref->w1, "w1", at);
        expect_same_matrix(w.w2, ref->w2, "w2", at);
        expect_same_matrix(w.w3, ref->w3, "w3", at);
        expect_same_matrix(w.delta_w1, ref->dw1, "delta_w1", at);
        expect_same_matrix(w.delta_w2, ref->dw2, "delta_w2", at);
        expect_same_matrix(w.delta_w3, ref->dw3, "delta_w3", at);
        if (::testing::Test::HasFailure()) return;
    }
    // Training must have moved the weights of every layer, or the comparison proves little.
    EXPECT_NE(std::memcmp(w.w1, start->w1, sizeof(Matrix)), 0) << where;
    EXPECT_NE(std::memcmp(w.w2, start->w2, sizeof(Matrix)), 0) << where;
    EXPECT_NE(std::memcmp(w.w3, start->w3, sizeof(Matrix)), 0) << where;
}

const Case cases[] = {
    // nx nh1 nh2 ny epochs momentum dynamic-temp accelerator-1
    {2, 2, 2, 1, 30, false, false, false},
    {2, 2, 2, 1, 30, true, false, false},
    {2, 2, 2, 1, 30, false, true, false},
    {2, 2, 2, 1, 30, true, true, true},
    {7, 13, 5, 3, 12, false, false, false},
    {7, 13, 5, 3, 12, true, false, true},
    {7, 13, 5, 3, 12, false, true, true},
    {7, 13, 5, 3, 12, true, true, false},
    {100, 100, 100, 100, 3, false, false, true},
    {100, 100, 100, 100, 3, true, false, false},
    {100, 100, 100, 100, 3, false, true, false},
    {100, 100, 100, 100, 3, true, true, true},
    // Layers on both sides of 64 units, each layer's size different.
    {10, 70, 50, 5, 4, true, false, true},
    {64, 65, 63, 66, 3, false, true, false},
    // Saturated units: sums far beyond the fast logistic range, exponent
    // overflows (reported on the error output, which the test holds aside).
    {7, 13, 5, 3, 8, true, false, false, 300.0f},
    {40, 90, 40, 30, 3, false, true, true, 300.0f},
    {100, 100, 100, 100, 2, true, false, false, 60.0f},
    // t = 0: every unit a step, whose deltas are 0; momentum moves the weights.
    {7, 13, 5, 3, 8, true, true, false, 1.0f, true},
    {40, 90, 40, 30, 3, true, true, true, 1.0f, true},
};

void run_cases() {
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        run_case(c);
        if (::testing::Test::HasFatalFailure()) break;
    }
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("exp: OVERFLOW error\n"), std::string::npos) << "no saturated unit overflowed";
}

TEST(TrainingCore, BitIdenticalToThePlainLoop) { run_cases(); }

// Every compiled form the processor runs gives the same bits as the plain
// loop; one test a form, so that they run side by side.
class EveryForm : public testing::TestWithParam<KernelForm> {};

TEST_P(EveryForm, BitIdenticalToThePlainLoop) {
    const KernelForm form = GetParam();
    if (!kernel_form_available(form)) GTEST_SKIP() << kernel_form_name(form) << " does not run here";
    const KernelForm before = use_kernel_form(form);
    run_cases();
    use_kernel_form(before);
}

std::string form_test_name(const testing::TestParamInfo<KernelForm>& info) {
    switch (info.param) {
        case KernelForm::baseline: return "baseline";
        case KernelForm::avx2: return "avx2";
        case KernelForm::avx2_fma: return "avx2_fma";
    }
    return "unknown";
}

INSTANTIATE_TEST_SUITE_P(TrainingCore, EveryForm,
                         testing::Values(KernelForm::baseline, KernelForm::avx2, KernelForm::avx2_fma),
                         form_test_name);

}  // namespace
