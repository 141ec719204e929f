#include "netcore/network.h"

#include <cmath>
#include <cstdio>

#include "netcore/first_layer_columns.h"
#include "netcore/layer_kernels.h"
#include "platform/random.h"

float logistic(double exponent) {
    double e = std::exp(exponent);
    if (std::isinf(e) && exponent > 0) {
        std::fprintf(stderr, "%s: %s error\n", "exp", "OVERFLOW");
        e = 1.7976931348623157e308;  // the largest double, as the library returns it
    }
    return static_cast<float>(1.0 / (e + 1.0));
}

float sigmoid_value(float a) { return logistic(-static_cast<double>(a)); }

float sigmoid_with_temperature_value(float a, float temp) {
    // A temperature of 0 (a loaded weights file may hold one) is the limit of
    // the curve: a step that passes through one half.
    if (temp == 0.0f) return a > 0 ? 1.0f : a < 0 ? 0.0f : 0.5f;
    return logistic(-static_cast<double>(a) / static_cast<double>(temp));
}

template <int N>
void sigmoid(NetState<N>& net, float a) {
    net.func_res = sigmoid_value(a);
}

template <int N>
void sigmoid_with_temperature(NetState<N>& net, float a, float temp) {
    net.func_res = sigmoid_with_temperature_value(a, temp);
}

namespace {

// The activations of one layer from its units' weighted sums, in unit order;
// func_res ends as the last, as if each unit had called its activation.
// Most units take the fast path; the rest (overflows among them, whose
// messages keep their order) go through the library's exponential.
template <int N>
void activate(NetState<N>& net, const float* sums, float* out, int n) {
    if (n == 0) return;
    unsigned char left[N];
    if (net.dynamic_temp_on == 1) {
        const float t = net.t;
        if (t == 0.0f) {
            for (int k = 0; k != n; ++k) out[k] = sigmoid_with_temperature_value(sums[k], t);
        } else if (fast_logistics(sums, n, &t, out, left) != 0) {
            for (int k = 0; k != n; ++k)
                if (left[k]) out[k] = sigmoid_with_temperature_value(sums[k], t);
        }
    } else if (fast_logistics(sums, n, nullptr, out, left) != 0) {
        for (int k = 0; k != n; ++k)
            if (left[k]) out[k] = sigmoid_value(sums[k]);
    }
    net.func_res = out[n - 1];
}

// The three layers in turn, layer 1's sums from sums_1(sums).
template <int N, class FirstSums>
void forward_with(NetState<N>& net, FirstSums&& sums_1) {
    clear_layer(net.h1, net.nh1);
    clear_layer(net.h2, net.nh2);
    for (int k = 0; k != net.ny; ++k) net.y[k] = 0;
    net.x[net.nx] = 1.0f;

    // Each sum over columns 0..sending size, the bias column last. The sums
    // go four units at a time and may read the rows up to the next four.
    static_assert(N % 4 == 0);
    float sums[N];
    sums_1(sums);
    activate(net, sums, net.h1, net.nh1);
    weighted_sums(net.w2[0], N + 1, net.nh2, net.h1, net.nh1 + 1, sums);
    activate(net, sums, net.h2, net.nh2);
    weighted_sums(net.w3[0], N + 1, net.ny, net.h2, net.nh2 + 1, sums);
    activate(net, sums, net.y, net.ny);
}

}  // namespace

template <int N>
void forward_pass(NetState<N>& net) {
    forward_with(net, [&net](float* sums) { weighted_sums(net.w1[0], N + 1, net.nh1, net.x, net.nx + 1, sums); });
}

template <int N>
void forward_pass(NetState<N>& net, FirstLayerColumns<N>& first) {
    forward_with(net, [&](float* sums) { first.sums(net, sums); });
}

float weight_from_draws(float a, float b) {
    if (a > b) return static_cast<float>(static_cast<double>(b) / a);
    // Two draws of 0 have no quotient; they count as equal draws, which give -1.
    if (b == 0.0f) return -1.0f;
    return static_cast<float>(-static_cast<double>(a) / b);
}

namespace {

template <int N>
void randomize_matrix(float (&w)[N][N + 1], int rows, int sending) {
    for (int r = 0; r != rows; ++r)
        for (int c = 0; c <= sending; ++c) {
            float a = static_cast<float>(platform::random_draw());
            float b = static_cast<float>(platform::random_draw());
            w[r][c] = weight_from_draws(a, b);
        }
}

}  // namespace

template <int N>
void randomize_weights(NetState<N>& net) {
    randomize_matrix<N>(net.w3, net.ny, net.nh2);
    randomize_matrix<N>(net.w2, net.nh2, net.nh1);
    randomize_matrix<N>(net.w1, net.nh1, net.nx);
}

#define INSTANTIATE(N)                                                   \
    template void sigmoid<N>(NetState<N>&, float);                       \
    template void sigmoid_with_temperature<N>(NetState<N>&, float, float); \
    template void forward_pass<N>(NetState<N>&);                         \
    template void forward_pass<N>(NetState<N>&, FirstLayerColumns<N>&);   \
    template void randomize_weights<N>(NetState<N>&);

INSTANTIATE(100)
INSTANTIATE(40)
