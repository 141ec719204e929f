// The network model: four layers, logistic units, a bias unit after the last
// unit of every sending layer. Written once for any capacity N (KORVALE 100,
// BPTRAIN 40); every vector has N+1 slots and every matrix row N+1 columns so
// that a full layer keeps room for its bias.
#pragma once

#include <cstdint>

template <int N>
struct NetState {
    static constexpr int capacity = N;

    int16_t nx = 0;            // inputs; 0 until defined
    int16_t ny = 0;            // outputs
    int16_t nh1 = 0;           // units of hidden layer 1
    int16_t nh2 = 0;           // units of hidden layer 2
    float x[N + 1] = {};       // input activations, bias at x[nx]
    float h1[N + 1] = {};      // hidden-1 activations, bias at h1[nh1]
    float h2[N + 1] = {};      // hidden-2 activations, bias at h2[nh2]
    float y[N] = {};           // output activations
    float w1[N][N + 1] = {};   // input to hidden 1: row = receiving unit, column nx = bias weight
    float w2[N][N + 1] = {};   // hidden 1 to hidden 2
    float w3[N][N + 1] = {};   // hidden 2 to output
    float delta_w1[N][N + 1] = {};  // previous weight changes, for momentum
    float delta_w2[N][N + 1] = {};
    float delta_w3[N][N + 1] = {};
    float target_vector[N] = {};    // targets of the current example
    float example_error = 0;   // largest |target - output| of the current example
    float func_res = 0;        // result of the last activation
    float t = 1.0f;            // temperature of the dynamic-temperature activation
    int16_t dynamic_temp_on = 0;    // 1: activations use the temperature t
};

// A layer's units set to 0 and its bias unit, in the slot after the last, to 1.
inline void clear_layer(float* units, int n) {
    for (int j = 0; j != n; ++j) units[j] = 0;
    units[n] = 1.0f;
}

// func_res = 1/(1 + e^-a), and 1/(1 + e^(-a/temp)).
template <int N> void sigmoid(NetState<N>& net, float a);
template <int N> void sigmoid_with_temperature(NetState<N>& net, float a, float temp);

// The same two as values, func_res untouched.
float sigmoid_value(float a);
float sigmoid_with_temperature_value(float a, float temp);

// The logistic function with the library's overflow rule: an exponent above the
// double range reports "exp: OVERFLOW error" on the error output and gives 0.
float logistic(double exponent);

// h1, h2 and y from x and the weights.
template <int N> void forward_pass(NetState<N>& net);

template <int N> class FirstLayerColumns;

// forward_pass with layer 1's sums taken from the columns of an epoch.
template <int N> void forward_pass(NetState<N>& net, FirstLayerColumns<N>& first);

// Every used weight of w3, w2, w1 drawn in [-1, 1] from the generator.
template <int N> void randomize_weights(NetState<N>& net);

// The weight a pair of draws gives: b/a when a > b, else -a/b.
float weight_from_draws(float a, float b);
