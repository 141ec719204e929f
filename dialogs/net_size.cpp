/*
 * Asks for the four layer sizes, each held to 1..N, and then prepares the layers that carry a bias
 * unit.
 */
#include "dialogs/net_size.h"

#include "dialogs/entry.h"

template <int N> int16_t ask_inputs_number() { return ask_int("   INPUTS NUMBER:", 1, N); }
template <int N> int16_t ask_outputs_number() { return ask_int("   OUTPUT NUMBER:", 1, N); }
template <int N> int16_t ask_hidden1_number() { return ask_int("   HIDDEN1 NEURONS NUMBER:", 1, N); }
template <int N> int16_t ask_hidden2_number() { return ask_int("   HIDDEN2 NEURONS NUMBER:", 1, N); }

template <int N>
void define_net(NetState<N>& net) {
    net.nx = ask_inputs_number<N>();
    net.ny = ask_outputs_number<N>();
    net.nh1 = ask_hidden1_number<N>();
    net.nh2 = ask_hidden2_number<N>();
    // The sizes must be known by now, because the bias unit sits just past the last real one: with
    // nx = 3, x[3] becomes 1.
    clear_layer(net.x, net.nx);
    clear_layer(net.h1, net.nh1);
    clear_layer(net.h2, net.nh2);
}

#define INSTANTIATE(N)                         \
    template int16_t ask_inputs_number<N>();   \
    template int16_t ask_outputs_number<N>();  \
    template int16_t ask_hidden1_number<N>();  \
    template int16_t ask_hidden2_number<N>();  \
    template void define_net<N>(NetState<N>&);

// The template bodies are visible only here, so another capacity needs its own line.
INSTANTIATE(100)
INSTANTIATE(40)
