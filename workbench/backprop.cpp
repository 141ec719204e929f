#include "backprop.h"

#include <cmath>

#include "workbench.h"

template <int N>
void set_example_error(NetState<N>& net, double v) {
    net.example_error = std::fabs(static_cast<float>(v));
}

template <int N>
int16_t exceeds_example_error(const NetState<N>& net, double v) {
    return std::fabs(static_cast<float>(v)) > net.example_error ? 1 : 0;
}

template void set_example_error<100>(NetState<100>&, double);
template void set_example_error<40>(NetState<40>&, double);
template int16_t exceeds_example_error<100>(const NetState<100>&, double);
template int16_t exceeds_example_error<40>(const NetState<40>&, double);

namespace {

// Every stored value is rounded to float from a double expression. The plain
// rule has loops of its own, doing no more per weight than it must.

// Adds each weight's share of the error to `sums` (before the weight changes),
// then moves the weight by the plain rule.
inline void update_row_plain(float* w, float* sums, const float* a, int n, double d, double g) {
    for (int j = 0; j <= n; ++j) {
        sums[j] = static_cast<float>(static_cast<double>(sums[j]) + static_cast<double>(w[j]) * d);
        w[j] = static_cast<float>(static_cast<double>(w[j]) + static_cast<double>(a[j]) * g);
    }
}

inline void update_row_momentum(float* w, float* dw, float* sums, const float* a, int n, double d, double g,
                                double momentum) {
    for (int j = 0; j <= n; ++j) {
        if (sums) sums[j] = static_cast<float>(static_cast<double>(sums[j]) + static_cast<double>(w[j]) * d);
        double change = static_cast<double>(a[j]) * g;
        double previous = dw[j];
        w[j] = static_cast<float>((static_cast<double>(w[j]) + change) + previous * momentum);
        dw[j] = static_cast<float>(previous * momentum + change);
    }
}

inline void update_row_plain_last(float* w, const float* a, int n, double g) {
    for (int j = 0; j <= n; ++j)
        w[j] = static_cast<float>(static_cast<double>(w[j]) + static_cast<double>(a[j]) * g);
}

// The delta of a hidden unit from its back-propagated error sum.
inline double hidden_delta(float sum, float h) {
    return static_cast<float>(static_cast<double>(sum) * h * (1.0 - static_cast<double>(h)));
}

// One layer of the step: for each receiving unit k its delta, then each of its
// weights over columns 0..n (bias last) by the rule in force. `sums` gathers
// the error for the layer below; the input layer has none.
template <class Delta>
inline void update_layer(float (&m)[max_units][max_units + 1], float (&dm)[max_units][max_units + 1], float* sums,
                         const float* a, int rows, int n, double epsilon, bool with_momentum, double momentum,
                         Delta delta) {
    for (int k = 0; k != rows; ++k) {
        const double d = delta(k);
        const double g = epsilon * d;
        if (with_momentum)
            update_row_momentum(m[k], dm[k], sums, a, n, d, g, momentum);
        else if (sums)
            update_row_plain(m[k], sums, a, n, d, g);
        else
            update_row_plain_last(m[k], a, n, g);
    }
}

}  // namespace

void back_propagate(Workbench& w) {
    const double epsilon = w.epsilon;
    const double momentum = w.momentum;
    const bool with_momentum = w.turbo_ebp2 == 1;

    float sum2[max_units + 1];  // back-propagated error of each hidden-2 unit
    float sum1[max_units + 1];  // of each hidden-1 unit
    for (int j = 0; j <= w.nh2; ++j) sum2[j] = 0.0f;
    for (int j = 0; j <= w.nh1; ++j) sum1[j] = 0.0f;
    w.example_error = 0.0f;

    update_layer(w.w3, w.delta_w3, sum2, w.h2, w.ny, w.nh2, epsilon, with_momentum, momentum, [&w](int o) {
        const double y = w.y[o];
        const double e = static_cast<double>(w.target_vector[o]) - y;
        if (exceeds_example_error(w, e)) set_example_error(w, e);
        return static_cast<double>(static_cast<float>(e * y * (1.0 - y)));
    });
    update_layer(w.w2, w.delta_w2, sum1, w.h1, w.nh2, w.nh1, epsilon, with_momentum, momentum,
                 [&](int k) { return hidden_delta(sum2[k], w.h2[k]); });
    update_layer(w.w1, w.delta_w1, nullptr, w.x, w.nh1, w.nx, epsilon, with_momentum, momentum,
                 [&](int k) { return hidden_delta(sum1[k], w.h1[k]); });
}
