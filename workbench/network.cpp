/*
 * Sizes, evaluates and randomizes a net with two hidden layers: x feeds h1 through w1, h1 feeds h2
 * through w2, and h2 feeds y through w3. Each sending layer keeps a constant 1 in the slot after
 * its last unit, so a bias is just the last column of a weight row. The activation functions leave
 * their result in net.func_res, where unit_output picks it up. The sizes in net must be set before
 * a pass or a randomization.
 */
#include "network.h"

#include <cmath>
#include <cstdio>

#include "entry.h"
#include "random.h"

template <int N> int16_t ask_inputs_number() { return ask_int("   INPUTS NUMBER:", 1, N); }
template <int N> int16_t ask_outputs_number() { return ask_int("   OUTPUT NUMBER:", 1, N); }
template <int N> int16_t ask_hidden1_number() { return ask_int("   HIDDEN1 NEURONS NUMBER:", 1, N); }
template <int N> int16_t ask_hidden2_number() { return ask_int("   HIDDEN2 NEURONS NUMBER:", 1, N); }

// Each size is asked within 1..N, so the bias slot can be at index N and the vectors need N + 1
// places. The weights are left as they were.
template <int N>
void define_net(NetState<N>& net) {
    net.nx = ask_inputs_number<N>();
    net.ny = ask_outputs_number<N>();
    net.nh1 = ask_hidden1_number<N>();
    net.nh2 = ask_hidden2_number<N>();
    for (int j = 0; j != net.nx; ++j) net.x[j] = 0;
    net.x[net.nx] = 1.0f;
    for (int j = 0; j != net.nh1; ++j) net.h1[j] = 0;
    net.h1[net.nh1] = 1.0f;
    for (int j = 0; j != net.nh2; ++j) net.h2[j] = 0;
    net.h2[net.nh2] = 1.0f;
}

// Takes the exponent already negated: 0 gives 0.5. At 800 exp overflows, the message is printed
// and the largest double stands in, so the result rounds to 0 as a float.
float logistic(double exponent) {
    double e = std::exp(exponent);
    if (std::isinf(e) && exponent > 0) {
        std::fprintf(stderr, "%s: %s error\n", "exp", "OVERFLOW");
        e = 1.7976931348623157e308;  // the largest double, as the library returns it
    }
    return static_cast<float>(1.0 / (e + 1.0));
}

template <int N>
void sigmoid(NetState<N>& net, float a) {
    net.func_res = logistic(-static_cast<double>(a));
}

template <int N>
void sigmoid_with_temperature(NetState<N>& net, float a, float temp) {
    // A temperature of 0 (a loaded weights file may hold one) is the limit of
    // the curve: a step that passes through one half.
    if (temp == 0.0f) {
        // A sum that is NaN fails both comparisons and also gives 0.5.
        net.func_res = a > 0 ? 1.0f : a < 0 ? 0.0f : 0.5f;
        return;
    }
    // A higher temperature flattens the curve: a = 2 gives about 0.881 at temp 1 and 0.731 at temp
    // 2.
    net.func_res = logistic(-static_cast<double>(a) / static_cast<double>(temp));
}

namespace {

// One unit: the weighted sum over columns 0..n (bias last), each addition
// rounded to float, then the activation.
template <int N>
float unit_output(NetState<N>& net, const float* w, const float* in, int n) {
    float s = 0.0f;
    for (int j = 0; j <= n; ++j)
        s = static_cast<float>(static_cast<double>(s) + static_cast<double>(w[j]) * in[j]);
    if (net.dynamic_temp_on == 1)
        sigmoid_with_temperature(net, s, net.t);
    else
        sigmoid(net, s);
    return net.func_res;
}

}  // namespace

// The layers must run in this order, since each reads the finished outputs of the one before. The
// input bias is set again here, so a caller need only fill x[0] to x[nx - 1].
template <int N>
void forward_pass(NetState<N>& net) {
    for (int k = 0; k != net.nh1; ++k) net.h1[k] = 0;
    net.h1[net.nh1] = 1.0f;
    for (int k = 0; k != net.nh2; ++k) net.h2[k] = 0;
    net.h2[net.nh2] = 1.0f;
    for (int k = 0; k != net.ny; ++k) net.y[k] = 0;
    net.x[net.nx] = 1.0f;

    for (int k = 0; k != net.nh1; ++k) net.h1[k] = unit_output(net, net.w1[k], net.x, net.nx);
    for (int k = 0; k != net.nh2; ++k) net.h2[k] = unit_output(net, net.w2[k], net.h1, net.nh1);
    for (int k = 0; k != net.ny; ++k) net.y[k] = unit_output(net, net.w3[k], net.h2, net.nh2);
}

// Divides the smaller draw by the larger and takes the sign from their order: 4 and 1 give 0.25, 1
// and 4 give -0.25. Draws that are not negative thus give weights from -1 to below 1.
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
            // Two statements fix which draw is a; as arguments of one call their order would be
            // unspecified.
            float a = static_cast<float>(platform::random_draw());
            float b = static_cast<float>(platform::random_draw());
            w[r][c] = weight_from_draws(a, b);
        }
}

}  // namespace

template <int N>
void randomize_weights(NetState<N>& net) {
    // The matrix order decides which draws each weight gets, so changing it changes the net a
    // given random sequence produces.
    randomize_matrix<N>(net.w3, net.ny, net.nh2);
    randomize_matrix<N>(net.w2, net.nh2, net.nh1);
    randomize_matrix<N>(net.w1, net.nh1, net.nx);
}

#define INSTANTIATE(N)                                                   \
    template int16_t ask_inputs_number<N>();                             \
    template int16_t ask_outputs_number<N>();                            \
    template int16_t ask_hidden1_number<N>();                            \
    template int16_t ask_hidden2_number<N>();                            \
    template void define_net<N>(NetState<N>&);                           \
    template void sigmoid<N>(NetState<N>&, float);                       \
    template void sigmoid_with_temperature<N>(NetState<N>&, float, float); \
    template void forward_pass<N>(NetState<N>&);                         \
    template void randomize_weights<N>(NetState<N>&);

// The templates are defined in this source file, so other sources can link only to the capacities
// instantiated here.
INSTANTIATE(100)
INSTANTIATE(40)
