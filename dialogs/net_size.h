// The net-size dialog: the four layer sizes of a net of capacity N.
#pragma once

#include <cstdint>

#include "netcore/network.h"

// The four size prompts, each asking until a value in 1..N comes.
template <int N> int16_t ask_inputs_number();
template <int N> int16_t ask_outputs_number();
template <int N> int16_t ask_hidden1_number();
template <int N> int16_t ask_hidden2_number();

// Asks the four sizes and sets the bias units; weights stay as they are.
template <int N> void define_net(NetState<N>& net);
