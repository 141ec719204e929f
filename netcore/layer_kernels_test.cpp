// The layer loops against their plain one-unit-at-a-time form, in every
// compiled form the processor runs, over the sizes that exercise every block
// and tail (1 to 100 rows, 1 to 101 columns, the two programs' strides and
// another, and the weights laid out by rows and by columns), with values that
// include zeros, subnormal floats, the largest floats, infinities and NaN.
#include "netcore/layer_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "netcore/layer_kernels_reference.h"
#include "netcore/network.h"

namespace {

uint32_t bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Equal bits, or both NaN (which NaN an operation passes on is the
// processor's affair, not the rounding's).
bool same(float a, float b) { return bits(a) == bits(b) || (std::isnan(a) && std::isnan(b)); }

struct Values {
    uint32_t s = 12345;
    bool extremes;
    float next() {
        s = s * 1664525u + 1013904223u;
        const uint32_t r = s >> 8;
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
        return static_cast<float>(static_cast<int>(r % 2000001) - 1000000) / 500000.0f;
    }
};

struct Shape {
    int rows, n_cols, stride;
};

std::vector<Shape> shapes() {
    std::vector<Shape> v;
    for (int stride : {101, 41, 19})
        for (int rows : {1, 3, 4, 5, 13, 31, 32, 33, 36, 52, 53, 97, 100})
            for (int n_cols : {1, 2, 3, 4, 5, 8, 9, 17, 40, 41, 101})
                if (n_cols <= stride && rows <= (stride == 101 ? 100 : 40)) v.push_back({rows, n_cols, stride});
    return v;
}

std::string name(const Shape& s, bool extremes, KernelForm form) {
    return std::to_string(s.rows) + " rows, " + std::to_string(s.n_cols) + " columns, stride " +
           std::to_string(s.stride) + (extremes ? ", extreme values" : "") + ", " + kernel_form_name(form) + " form";
}

void check_sums(const Shape& sh, bool extremes) {
    Values val{static_cast<uint32_t>(sh.rows * 1000 + sh.n_cols), extremes};
    // Rows up to the next four exist, as the loops may read them.
    std::vector<float> w(static_cast<size_t>((sh.rows + 3) / 4 * 4) * sh.stride), in(sh.n_cols);
    for (float& v : w) v = val.next();
    for (float& v : in) v = val.next();
    std::vector<float> expected(sh.rows);
    weighted_sums_plain(w.data(), sh.stride, sh.rows, in.data(), sh.n_cols, expected.data());
    // The same weights column by column; the room past the last unit holds
    // values of its own, which must not reach any sum.
    const int room = (sh.rows + 3) / 4 * 4;
    std::vector<float> c(static_cast<size_t>(room) * sh.n_cols);
    for (int j = 0; j < sh.n_cols; ++j)
        for (int k = 0; k < room; ++k) c[j * room + k] = k < sh.rows ? w[k * sh.stride + j] : val.next();
    for (KernelForm form : available_kernel_forms())
        for (bool by_columns : {false, true}) {
            const KernelForm before = use_kernel_form(form);
            std::vector<float> sums(sh.rows + 1, 7.0f);
            if (by_columns) column_sums(c.data(), room, sh.rows, in.data(), sh.n_cols, sums.data());
            else weighted_sums(w.data(), sh.stride, sh.rows, in.data(), sh.n_cols, sums.data());
            use_kernel_form(before);
            const std::string where = name(sh, extremes, form) + (by_columns ? ", by columns" : "");
            for (int k = 0; k < sh.rows; ++k)
                ASSERT_TRUE(same(sums[k], expected[k]))
                    << where << ": unit " << k << " " << sums[k] << " vs " << expected[k];
            EXPECT_EQ(sums[sh.rows], 7.0f) << where << ": written past the last unit";
        }
}

TEST(WeightedSums, EveryUnitAsSummedOneColumnAfterAnother) {
    for (const Shape& s : shapes())
        for (bool extremes : {false, true}) {
            check_sums(s, extremes);
            if (HasFatalFailure()) return;
        }
}

// A sum whose double lies exactly on a midpoint between two floats, though
// the exact sum lies just below it: (1 + 2^-23) + 2^-24(1 + 2^-23)(1 - 2^-23)
// is 1 + 3 x 2^-24 - 2^-70. In double that is the midpoint, which rounds to
// the even float 1 + 2^-22; rounded once, as a float multiply-add would, it
// is 1 + 2^-23. The unit with that sum sits at each place of a small layer
// and of a larger one, by rows and by columns.
TEST(WeightedSums, ASumOnAMidpointInDoubleRoundsAsTheDoubleDoes) {
    const float w0 = 1.0f + 0x1p-23f, w1 = 0x1p-24f * (1.0f + 0x1p-23f), a1 = 1.0f - 0x1p-23f;
    const float in[2] = {1.0f, a1};
    ASSERT_EQ(std::fma(w1, a1, w0), 1.0f + 0x1p-23f) << "the case no longer tells the two roundings apart";
    for (int rows : {1, 4, 5, 8, 9, 40})
        for (int unit = 0; unit < rows; unit += std::max(1, rows / 3)) {
            const int stride = 3, room = (rows + 3) / 4 * 4;
            std::vector<float> w(static_cast<size_t>(room) * stride, 0.25f), c(static_cast<size_t>(room) * 2, 0.25f);
            w[unit * stride] = c[unit] = w0;
            w[unit * stride + 1] = c[room + unit] = w1;
            for (KernelForm form : available_kernel_forms())
                for (bool by_columns : {false, true}) {
                    std::vector<float> sums(rows, 0.0f);
                    const KernelForm before = use_kernel_form(form);
                    if (by_columns) column_sums(c.data(), room, rows, in, 2, sums.data());
                    else weighted_sums(w.data(), stride, rows, in, 2, sums.data());
                    use_kernel_form(before);
                    const std::string where = std::to_string(rows) + " rows, unit " + std::to_string(unit) + ", " +
                                              kernel_form_name(form) + (by_columns ? ", by columns" : "");
                    EXPECT_EQ(bits(sums[unit]), bits(1.0f + 0x1p-22f)) << where;
                    const int other = unit == 0 ? rows - 1 : 0;
                    if (other != unit) {
                        EXPECT_EQ(sums[other], static_cast<float>(0.25 + 0.25 * a1)) << where;
                    }
                }
        }
}

struct Layer {
    std::vector<float> w, dw, sums, a, deltas;
};

void reference_back(Layer& l, const Shape& sh, bool momentum, bool with_sums, double epsilon, double m) {
    back_layer_plain(l.w.data(), momentum ? l.dw.data() : nullptr, sh.stride, sh.rows, l.deltas.data(),
                     with_sums ? l.sums.data() : nullptr, l.a.data(), sh.n_cols, epsilon, m);
}

// The update of the same layer laid out column by column, the room past the
// last unit of each column filled with values that must stay as they are.
void check_column_update(const Layer& start, const Layer& expected, const Shape& sh, bool extremes, bool momentum,
                         double epsilon, double m) {
    const int room = (sh.rows + 3) / 4 * 4;
    const size_t size = static_cast<size_t>(room) * sh.n_cols;
    std::vector<float> c0(size), dc0(size), c1(size), dc1(size);
    Values val{static_cast<uint32_t>(sh.rows + sh.n_cols), extremes};
    for (int j = 0; j < sh.n_cols; ++j)
        for (int k = 0; k < room; ++k) {
            const size_t at = static_cast<size_t>(j) * room + k;
            const size_t row_at = static_cast<size_t>(k) * sh.stride + j;
            c0[at] = k < sh.rows ? start.w[row_at] : val.next();
            dc0[at] = k < sh.rows ? start.dw[row_at] : val.next();
            c1[at] = k < sh.rows ? expected.w[row_at] : c0[at];
            dc1[at] = k < sh.rows ? expected.dw[row_at] : dc0[at];
        }
    // The next inputs' sums of the new weights, by the rule.
    std::vector<float> next_in(sh.n_cols), expected_next(sh.rows);
    for (float& v : next_in) v = val.next();
    column_sums_plain(c1.data(), room, sh.rows, next_in.data(), sh.n_cols, expected_next.data());
    for (KernelForm form : available_kernel_forms())
        for (bool with_next : {false, true}) {
            std::vector<float> c = c0, dc = dc0, next_sums(sh.rows + 1, 7.0f);
            const KernelForm before = use_kernel_form(form);
            column_update(c.data(), momentum ? dc.data() : nullptr, room, sh.rows, start.deltas.data(), start.a.data(),
                          sh.n_cols, epsilon, m, with_next ? next_in.data() : nullptr, next_sums.data());
            use_kernel_form(before);
            const std::string where = name(sh, extremes, form) + ", by columns" +
                                      (momentum ? ", momentum " + std::to_string(m) : "") +
                                      (with_next ? ", next sums" : "");
            for (size_t i = 0; i < size; ++i) {
                ASSERT_TRUE(same(c[i], c1[i])) << where << ": weight " << i % room << " of column " << i / room;
                ASSERT_TRUE(same(dc[i], dc1[i])) << where << ": change " << i % room << " of column " << i / room;
            }
            for (int k = 0; k < sh.rows; ++k)
                ASSERT_TRUE(same(next_sums[k], with_next ? expected_next[k] : 7.0f)) << where << ": next sum " << k;
            EXPECT_EQ(next_sums[sh.rows], 7.0f) << where << ": written past the last unit";
        }
}

// m: the momentum coefficient, a float value (whose products with the
// changes are exact) or not.
void check_back(const Shape& sh, bool extremes, bool momentum, bool with_sums, double m) {
    Values val{static_cast<uint32_t>(sh.rows * 77 + sh.n_cols), extremes};
    Layer start;
    start.w.resize(static_cast<size_t>(sh.rows) * sh.stride);
    start.dw.resize(start.w.size());
    start.sums.resize(sh.stride);  // the room the loops may use
    start.a.resize(sh.n_cols);
    start.deltas.resize(sh.rows);
    for (auto* v : {&start.w, &start.dw, &start.sums, &start.a, &start.deltas})
        for (float& x : *v) x = val.next();
    const double epsilon = 0.3f;
    Layer expected = start;
    reference_back(expected, sh, momentum, with_sums, epsilon, m);
    for (KernelForm form : available_kernel_forms()) {
        Layer got = start;
        const KernelForm before = use_kernel_form(form);
        back_layer(got.w.data(), momentum ? got.dw.data() : nullptr, sh.stride, sh.rows, got.deltas.data(),
                   with_sums ? got.sums.data() : nullptr, got.a.data(), sh.n_cols, epsilon, m);
        use_kernel_form(before);
        const std::string where = name(sh, extremes, form) + (momentum ? ", momentum " + std::to_string(m) : "") +
                                  (with_sums ? ", error sums" : "");
        // Every entry, the columns beyond n_cols included: they stay as they were.
        for (size_t i = 0; i < got.w.size(); ++i) {
            ASSERT_TRUE(same(got.w[i], expected.w[i])) << where << ": weight " << i;
            ASSERT_TRUE(same(got.dw[i], expected.dw[i])) << where << ": change " << i;
        }
        for (size_t j = 0; j < got.sums.size(); ++j)
            ASSERT_TRUE(same(got.sums[j], expected.sums[j])) << where << ": sum " << j;
    }
    if (!with_sums) check_column_update(start, expected, sh, extremes, momentum, epsilon, m);
}

// Ordinary values, and extremes (one test each, so that they run side by side).
class BackLayer : public testing::TestWithParam<bool> {};

TEST_P(BackLayer, EveryWeightAndSumAsByTheRuleOneAfterAnother) {
    const bool extremes = GetParam();
    for (const Shape& s : shapes())
        for (bool with_sums : {false, true}) {
            check_back(s, extremes, false, with_sums, 0.7f);
            // 0.7 itself is no float: its products with the changes are rounded.
            for (double m : {static_cast<double>(0.7f), 0.7, 0.1}) check_back(s, extremes, true, with_sums, m);
            if (HasFatalFailure()) return;
        }
}

INSTANTIATE_TEST_SUITE_P(Values, BackLayer, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "extremes" : "ordinary");
                         });

// Rows to columns puts every used weight at its unit's place in its column,
// and the way back restores exactly the rows' used part, nothing past it.
TEST(LayerLayout, RowsToColumnsAndBackMoveEveryUsedWeightAndNothingElse) {
    for (const Shape& sh : shapes())
        for (int extra : {0, 8}) {
            const int cstride = (sh.rows + 3) / 4 * 4 + extra;
            Values val{static_cast<uint32_t>(sh.rows * 31 + sh.n_cols + extra), false};
            std::vector<float> w(static_cast<size_t>((sh.rows + 3) / 4 * 4) * sh.stride);
            for (float& v : w) v = val.next();
            for (KernelForm form : available_kernel_forms()) {
                const std::string where = name(sh, false, form) + ", column stride " + std::to_string(cstride);
                std::vector<float> c(static_cast<size_t>(cstride) * sh.n_cols, 7.0f);
                std::vector<float> back(w.size(), 9.0f);
                const KernelForm before = use_kernel_form(form);
                rows_to_columns(w.data(), sh.stride, sh.rows, sh.n_cols, c.data(), cstride);
                columns_to_rows(c.data(), cstride, sh.rows, sh.n_cols, back.data(), sh.stride);
                use_kernel_form(before);
                for (int j = 0; j < sh.n_cols; ++j)
                    for (int k = 0; k < sh.rows; ++k)
                        ASSERT_EQ(bits(c[j * cstride + k]), bits(w[k * sh.stride + j]))
                            << where << ": unit " << k << ", column " << j;
                for (size_t i = 0; i < back.size(); ++i) {
                    const bool used =
                        static_cast<int>(i / sh.stride) < sh.rows && static_cast<int>(i % sh.stride) < sh.n_cols;
                    ASSERT_EQ(bits(back[i]), bits(used ? w[i] : 9.0f)) << where << ": entry " << i << " of the rows";
                }
            }
        }
}

// Each hidden delta as the rule forms it in double, every length a layer can
// have up to past two fours, ordinary and extreme values.
TEST(HiddenDeltas, EachAsSumTimesHTimesOneMinusHInDouble) {
    for (bool extremes : {false, true})
        for (int n = 0; n <= 101; ++n) {
            Values val{static_cast<uint32_t>(n * 13 + extremes), extremes};
            std::vector<float> sums(n), h(n), expected(n);
            for (int k = 0; k < n; ++k) {
                sums[k] = val.next();
                h[k] = val.next();
            }
            hidden_deltas_plain(sums.data(), h.data(), n, expected.data());
            for (KernelForm form : available_kernel_forms()) {
                std::vector<float> deltas(n + 1, 7.0f);
                const KernelForm before = use_kernel_form(form);
                hidden_deltas(sums.data(), h.data(), n, deltas.data());
                use_kernel_form(before);
                const std::string where =
                    std::to_string(n) + " units, " + kernel_form_name(form) + (extremes ? ", extreme values" : "");
                for (int k = 0; k < n; ++k) ASSERT_TRUE(same(deltas[k], expected[k])) << where << ": unit " << k;
                EXPECT_EQ(deltas[n], 7.0f) << where << ": written past the last unit";
            }
        }
}

// The processor runs the baseline form everywhere, and every form it is
// offered falls back to the fastest it has when it lacks it.
TEST(KernelForms, BaselineAlwaysRunsAndTheChoiceIsRestored) {
    const std::vector<KernelForm> forms = available_kernel_forms();
    ASSERT_FALSE(forms.empty());
    EXPECT_EQ(forms.front(), KernelForm::baseline);
    const KernelForm start = current_kernel_form();
    EXPECT_EQ(start, forms.back()) << "the fastest form runs from the start";
    for (KernelForm f : {KernelForm::baseline, KernelForm::avx2, KernelForm::avx2_fma}) {
        use_kernel_form(f);
        if (kernel_form_available(f)) EXPECT_EQ(current_kernel_form(), f) << kernel_form_name(f);
        else EXPECT_EQ(current_kernel_form(), start) << kernel_form_name(f);
    }
    use_kernel_form(start);
    EXPECT_EQ(use_baseline_kernels(true), start == KernelForm::baseline);
    EXPECT_EQ(current_kernel_form(), KernelForm::baseline);
    EXPECT_TRUE(use_baseline_kernels(false));
    EXPECT_EQ(current_kernel_form(), start);
}

// The fast logistic path against the library's, 1/(1 + e^x) with x = -s or
// -s/t: every unit it settles has the library's float; every unit whose x is
// beyond -80..80 or NaN (where the library may report an overflow) is left to
// the caller; ordinary arguments are almost never left.
struct LogisticCase {
    std::vector<float> sums;
    bool with_temperature;
    float t;
};

float bits_to_float(uint32_t b) {
    float v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

std::vector<LogisticCase> logistic_cases() {
    std::vector<LogisticCase> v;
    uint32_t s = 2024;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return s;
    };
    auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * (next() >> 8) / 16777216.0; };
    // Edges: both ends of the fast range and just past them, zeros, the
    // library's overflow, infinities, NaN, subnormal and the largest floats.
    const float edges[] = {0.0f, -0.0f, 80.0f, -80.0f, std::nextafter(80.0f, 100.0f),
                           std::nextafter(-80.0f, -100.0f), std::nextafter(80.0f, 0.0f), std::nextafter(-80.0f, 0.0f),
                           709.0f, -709.0f, 710.0f, -710.0f, -1e30f, 1e30f, std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 1e-42f,
                           -1e-42f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), 1.0f,
                           -1.0f, 36.7f, -36.7f, 16.6f, -16.6f};
    const float temperatures[] = {1.0f, 0.5f, 1e-3f, 1e-30f, 1e30f, -1.0f, -0.25f, 7.0f, 1e-45f,
                                  std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    v.push_back({std::vector<float>(std::begin(edges), std::end(edges)), false, 1.0f});
    for (float t : temperatures) v.push_back({std::vector<float>(std::begin(edges), std::end(edges)), true, t});
    for (int i = 0; i != 6000; ++i) {
        LogisticCase c;
        c.with_temperature = i % 3 != 0;
        c.t = i % 3 == 1 ? static_cast<float>(uniform(0.01, 3.0)) : static_cast<float>(std::exp(uniform(-8.0, 8.0)));
        if (i % 7 == 0) c.t = -c.t;
        const int n = 1 + i % 37;  // every block and tail length
        for (int k = 0; k != n; ++k) {
            switch (next() % 4) {
                case 0: c.sums.push_back(static_cast<float>(uniform(-90.0, 90.0))); break;
                case 1: c.sums.push_back(static_cast<float>(uniform(-4.0, 4.0))); break;
                case 2: c.sums.push_back(static_cast<float>((next() % 2 ? 1 : -1) * std::exp(uniform(-30.0, 7.0)))); break;
                default: c.sums.push_back(bits_to_float(next())); break;  // any float at all
            }
        }
        v.push_back(c);
    }
    return v;
}

TEST(FastLogistics, SettledUnitsHaveTheLibrarysFloatTheRestAreLeft) {
    const std::vector<LogisticCase> cases = logistic_cases();
    for (KernelForm form : available_kernel_forms()) {
        const KernelForm before = use_kernel_form(form);
        long ordinary = 0, ordinary_left = 0;
        for (const LogisticCase& c : cases) {
            const int n = static_cast<int>(c.sums.size());
            std::vector<float> out(n, 7.0f);
            std::vector<unsigned char> left(n, 9);
            const int count = fast_logistics(c.sums.data(), n, c.with_temperature ? &c.t : nullptr, out.data(),
                                             left.data());
            int counted = 0;
            for (int k = 0; k != n; ++k) {
                const double x = c.with_temperature ? -static_cast<double>(c.sums[k]) / static_cast<double>(c.t)
                                                    : -static_cast<double>(c.sums[k]);
                const std::string where = std::string(kernel_form_name(form)) + ": s " + std::to_string(c.sums[k]) +
                                          (c.with_temperature ? ", t " + std::to_string(c.t) : "");
                ASSERT_TRUE(left[k] == 0 || left[k] == 1) << where;
                counted += left[k];
                if (!(std::fabs(x) <= 80.0)) {
                    ASSERT_EQ(left[k], 1) << where << ": beyond the fast range";
                    continue;
                }
                ++ordinary;
                ordinary_left += left[k];
                // Within -80..80 the library's exponential never overflows.
                if (!left[k]) {
                    ASSERT_EQ(bits(out[k]), bits(logistic(x))) << where;
                }
            }
            ASSERT_EQ(count, counted);
        }
        use_kernel_form(before);
        EXPECT_GT(ordinary, 50000);
        EXPECT_LT(ordinary_left * 1000, ordinary) << kernel_form_name(form) << ": " << ordinary_left << " of "
                                                  << ordinary << " left";
    }
}

}  // namespace
