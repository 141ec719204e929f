// The layer loops against one-unit-at-a-time loops written here from the
// rules, in both compiled forms, over the sizes that exercise every block and
// tail (1 to 100 rows, 1 to 101 columns, the two programs' strides and
// another), with values that include zeros, subnormal floats, the largest
// floats, infinities and NaN.
#include "layer_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Copies the bytes because reading a float through an integer pointer is undefined. Comparing bits
// also tells 0.0 from -0.0, which == would not.
uint32_t bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Equal bits, or both NaN (which NaN an operation passes on is the
// processor's affair, not the rounding's).
bool same(float a, float b) { return bits(a) == bits(b) || (std::isnan(a) && std::isnan(b)); }

// A repeatable number source: the same seed gives the same sequence, so a failing shape fails
// again with the same values.
struct Values {
    uint32_t s = 12345;
    bool extremes;
    float next() {
        s = s * 1664525u + 1013904223u;
        // The step above works modulo 2^32 through unsigned wrap-around. The low bits of such a
        // generator repeat after short periods, so the lowest eight are dropped.
        const uint32_t r = s >> 8;
        // Eight of the 23 remainders give a special value, so roughly a third of the numbers are
        // extreme and the rest fall through to the ordinary range.
        if (extremes) switch (r % 23) {
                case 0: return 0.0f;
                case 1: return -0.0f;
                case 2: return 1e-42f;   // subnormal
                case 3: return -3e-39f;  // subnormal
                case 4: return 3.0e38f;  // near the largest float: sums overflow
                case 5: return -std::numeric_limits<float>::max();
                case 6: return std::numeric_limits<float>::infinity();
                case 7: return std::numeric_limits<float>::quiet_NaN();
                default: break;
            }
        // Gives values from -2 to 2: a remainder of 1500000 becomes 500000, then 1.0. The cast to
        // int comes before the subtraction, which would wrap in unsigned arithmetic.
        return static_cast<float>(static_cast<int>(r % 2000001) - 1000000) / 500000.0f;
    }
};

// Row k starts at k * stride, and n_cols of its entries are in use; n_cols must not exceed stride.
struct Shape {
    int rows, n_cols, stride;
};

std::vector<Shape> shapes() {
    std::vector<Shape> v;
    // The filter keeps 110 shapes for stride 101, 90 for 41 and 72 for 19, 272 in all. The
    // narrower strides stop at 36 rows, as 100 is over their bound of 40.
    for (int stride : {101, 41, 19})
        for (int rows : {1, 3, 4, 5, 13, 31, 32, 33, 36, 100})
            for (int n_cols : {1, 2, 3, 4, 5, 8, 9, 17, 40, 41, 101})
                if (n_cols <= stride && rows <= (stride == 101 ? 100 : 40)) v.push_back({rows, n_cols, stride});
    return v;
}

std::string name(const Shape& s, bool extremes, bool baseline) {
    return std::to_string(s.rows) + " rows, " + std::to_string(s.n_cols) + " columns, stride " +
           std::to_string(s.stride) + (extremes ? ", extreme values" : "") + (baseline ? ", baseline form" : "");
}

void check_sums(const Shape& sh, bool extremes) {
    // The seed comes from the shape, so 4 rows by 17 columns starts from 4017 on every run.
    Values val{static_cast<uint32_t>(sh.rows * 1000 + sh.n_cols), extremes};
    // Rows up to the next four exist, as the loops may read them.
    std::vector<float> w(static_cast<size_t>((sh.rows + 3) / 4 * 4) * sh.stride), in(sh.n_cols);
    for (float& v : w) v = val.next();
    for (float& v : in) v = val.next();
    std::vector<float> expected(sh.rows);
    for (int k = 0; k < sh.rows; ++k) {
        // The running sum goes back to float after each column. Keeping it in double until the end
        // would round once and could give other bits.
        float s = 0.0f;
        for (int j = 0; j < sh.n_cols; ++j)
            s = static_cast<float>(static_cast<double>(s) + static_cast<double>(w[k * sh.stride + j]) * in[j]);
        expected[k] = s;
    }
    for (bool baseline : {false, true}) {
        const bool before = use_baseline_kernels(baseline);
        // One entry more than there are units, filled with 7: the last must survive, and the
        // others must be overwritten rather than added to.
        std::vector<float> sums(sh.rows + 1, 7.0f);
        weighted_sums(w.data(), sh.stride, sh.rows, in.data(), sh.n_cols, sums.data());
        // Restored before the assertions, because a failing ASSERT returns from this function at
        // once and would leave the choice switched for later checks.
        use_baseline_kernels(before);
        for (int k = 0; k < sh.rows; ++k)
            ASSERT_TRUE(same(sums[k], expected[k]))
                << name(sh, extremes, baseline) << ": unit " << k << " " << sums[k] << " vs " << expected[k];
        EXPECT_EQ(sums[sh.rows], 7.0f) << name(sh, extremes, baseline) << ": written past the last unit";
    }
}

TEST(WeightedSums, EveryUnitAsSummedOneColumnAfterAnother) {
    for (const Shape& s : shapes())
        for (bool extremes : {false, true}) {
            check_sums(s, extremes);
            // A fatal assertion ends only the helper it stands in, so the loop has to stop itself.
            if (HasFatalFailure()) return;
        }
}

// w and dw hold rows * stride entries, a and sums are indexed by column, and deltas by row.
struct Layer {
    std::vector<float> w, dw, sums, a, deltas;
};

// The rules for one layer, one weight after another.
void reference_back(Layer& l, const Shape& sh, bool momentum, bool with_sums, double epsilon, double m) {
    for (int k = 0; k < sh.rows; ++k) {
        const double d = l.deltas[k];
        const double g = epsilon * d;
        for (int j = 0; j < sh.n_cols; ++j) {
            float& w = l.w[k * sh.stride + j];
            float& dw = l.dw[k * sh.stride + j];
            // Reads the weight before the update below changes it; the sums are defined on the old
            // weights.
            if (with_sums) l.sums[j] = static_cast<float>(static_cast<double>(l.sums[j]) + static_cast<double>(w) * d);
            const double change = static_cast<double>(l.a[j]) * g;
            if (momentum) {
                // Saved first because both lines below need the old change. With w 1, change 0.2,
                // before 0.5 and m 0.7, w becomes 1.55 and dw 0.55. The order of the additions is
                // part of the rule, as it decides the rounding.
                const double before = dw;
                w = static_cast<float>((static_cast<double>(w) + change) + before * m);
                dw = static_cast<float>(before * m + change);
            } else {
                w = static_cast<float>(static_cast<double>(w) + change);
            }
        }
    }
}

void check_back(const Shape& sh, bool extremes, bool momentum, bool with_sums) {
    Values val{static_cast<uint32_t>(sh.rows * 77 + sh.n_cols), extremes};
    Layer start;
    start.w.resize(static_cast<size_t>(sh.rows) * sh.stride);
    start.dw.resize(start.w.size());
    start.sums.resize(sh.stride);  // the room the loops may use
    start.a.resize(sh.n_cols);
    start.deltas.resize(sh.rows);
    for (auto* v : {&start.w, &start.dw, &start.sums, &start.a, &start.deltas})
        for (float& x : *v) x = val.next();
    // The doubles hold the float values, so epsilon is about 0.30000001 and not 0.3.
    const double epsilon = 0.3f, m = 0.7f;
    Layer expected = start;
    reference_back(expected, sh, momentum, with_sums, epsilon, m);
    for (bool baseline : {false, true}) {
        // back_layer works in place, so each form starts from its own copy.
        Layer got = start;
        const bool before = use_baseline_kernels(baseline);
        // A null pointer switches momentum or the error sums off. The unused vector is still
        // compared below, which shows it stayed untouched.
        back_layer(got.w.data(), momentum ? got.dw.data() : nullptr, sh.stride, sh.rows, got.deltas.data(),
                   with_sums ? got.sums.data() : nullptr, got.a.data(), sh.n_cols, epsilon, m);
        use_baseline_kernels(before);
        const std::string where = name(sh, extremes, baseline) + (momentum ? ", momentum" : "") +
                                  (with_sums ? ", error sums" : "");
        // Every entry, the columns beyond n_cols included: they stay as they were.
        for (size_t i = 0; i < got.w.size(); ++i) {
            ASSERT_TRUE(same(got.w[i], expected.w[i])) << where << ": weight " << i;
            ASSERT_TRUE(same(got.dw[i], expected.dw[i])) << where << ": change " << i;
        }
        for (size_t j = 0; j < got.sums.size(); ++j)
            ASSERT_TRUE(same(got.sums[j], expected.sums[j])) << where << ": sum " << j;
    }
}

TEST(BackLayer, EveryWeightAndSumAsByTheRuleOneAfterAnother) {
    for (const Shape& s : shapes())
        for (bool extremes : {false, true})
            for (bool momentum : {false, true})
                for (bool with_sums : {false, true}) {
                    // 272 shapes in eight combinations, each in both forms, make 4352 calls of
                    // back_layer.
                    check_back(s, extremes, momentum, with_sums);
                    if (HasFatalFailure()) return;
                }
}

}  // namespace
