#include "netcore/backprop.h"

#include <algorithm>
#include <cmath>

#include "netcore/first_layer_columns.h"
#include "netcore/layer_kernels.h"

template <int N>
void set_example_error(NetState<N>& net, double v) {
    net.example_error = std::fabs(static_cast<float>(v));
}

template <int N>
int16_t exceeds_example_error(const NetState<N>& net, double v) {
    // An error that is no number exceeds every number: wrong data must not pass for a small error.
    float a = std::fabs(static_cast<float>(v));
    return a > net.example_error || std::isnan(a) ? 1 : 0;
}

template void set_example_error<100>(NetState<100>&, double);
template void set_example_error<40>(NetState<40>&, double);
template int16_t exceeds_example_error<100>(const NetState<100>&, double);
template int16_t exceeds_example_error<40>(const NetState<40>&, double);

namespace {

// The step through w3 and w2, then update_1(delta) with layer 1's deltas.
template <int N, class FirstUpdate>
void back_propagate_with(NetState<N>& w, double epsilon, double momentum, bool with_momentum,
                         FirstUpdate&& update_1) {
    constexpr int stride = N + 1;

    float sum2[N + 1];  // back-propagated error of each hidden-2 unit
    float sum1[N + 1];  // of each hidden-1 unit
    float delta[N];     // of the units of the layer being updated
    // Zero over the used slots and the three after them, which the layer
    // loops may read and write back unchanged.
    for (int j = 0; j != std::min(w.nh2 + 4, N + 1); ++j) sum2[j] = 0.0f;
    for (int j = 0; j != std::min(w.nh1 + 4, N + 1); ++j) sum1[j] = 0.0f;
    w.example_error = 0.0f;

    // A unit's delta depends on nothing that its layer's weight updates
    // change, so each layer's deltas are all formed before its weights move.
    for (int o = 0; o != w.ny; ++o) {
        const double y = w.y[o];
        const double e = static_cast<double>(w.target_vector[o]) - y;
        if (exceeds_example_error(w, e)) set_example_error(w, e);
        delta[o] = static_cast<float>(e * y * (1.0 - y));
    }
    back_layer(w.w3[0], with_momentum ? w.delta_w3[0] : nullptr, stride, w.ny, delta, sum2, w.h2, w.nh2 + 1, epsilon,
               momentum);
    hidden_deltas(sum2, w.h2, w.nh2, delta);
    back_layer(w.w2[0], with_momentum ? w.delta_w2[0] : nullptr, stride, w.nh2, delta, sum1, w.h1, w.nh1 + 1,
               epsilon, momentum);
    hidden_deltas(sum1, w.h1, w.nh1, delta);
    update_1(delta);
}

}  // namespace

template <int N>
void back_propagate(NetState<N>& w, double epsilon, double momentum, bool with_momentum) {
    back_propagate_with(w, epsilon, momentum, with_momentum, [&](const float* delta) {
        back_layer(w.w1[0], with_momentum ? w.delta_w1[0] : nullptr, N + 1, w.nh1, delta, nullptr, w.x, w.nx + 1,
                   epsilon, momentum);
    });
}

template <int N>
void back_propagate(NetState<N>& w, FirstLayerColumns<N>& first, double epsilon, double momentum,
                    bool with_momentum) {
    back_propagate_with(w, epsilon, momentum, with_momentum, [&](const float* delta) {
        first.update(w, delta, epsilon, momentum, with_momentum);
    });
}

template void back_propagate<100>(NetState<100>&, double, double, bool);
template void back_propagate<40>(NetState<40>&, double, double, bool);
template void back_propagate<100>(NetState<100>&, FirstLayerColumns<100>&, double, double, bool);
template void back_propagate<40>(NetState<40>&, FirstLayerColumns<40>&, double, double, bool);
