// One on-line step of error back-propagation for the example the last forward
// pass computed, and the two example-error routines. Written once for any
// capacity N (KORVALE 100, BPTRAIN 40).
#pragma once

#include <cmath>
#include <cstdint>

#include "netcore/network.h"

template <int N> class FirstLayerColumns;

// example_error = |v| with v rounded to float.
template <int N> void set_example_error(NetState<N>& net, double v);
// 1 when |v|, v rounded to float, is greater than example_error or is no number; else 0.
template <int N> int16_t exceeds_example_error(const NetState<N>& net, double v);

// An epoch's largest error so far, taking in one example's: an error that is
// no number is kept, so that the training sees the data went wrong.
inline void keep_largest_error(float& largest, float error) {
    if (error > largest || std::isnan(error)) largest = error;
}

// Records the example's largest output error and updates every used weight of
// w3, w2, w1 with the learning constant `epsilon`: the plain delta rule, or
// with `momentum` and the previous changes delta_w1..3 when `with_momentum`.
// Each layer's deltas come from the weights above as they stood before the step.
template <int N>
void back_propagate(NetState<N>& net, double epsilon, double momentum, bool with_momentum);

// The same step with layer 1's weights (and changes) in the columns, for
// the length of an epoch.
template <int N>
void back_propagate(NetState<N>& net, FirstLayerColumns<N>& first, double epsilon, double momentum,
                    bool with_momentum);
