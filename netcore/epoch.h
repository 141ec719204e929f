// The epoch over an examples store: every program's training runs its epochs
// through here.
#pragma once

#include "netcore/backprop.h"
#include "netcore/examples.h"
#include "netcore/first_layer_columns.h"
#include "netcore/network.h"

// The numeric work of one epoch over the first `count` examples of a store,
// in file order: per example the inputs and targets put in place, then
// `before_forward()` (KORVALE's temperature), the forward pass and
// `back(first)`, the program's back-propagation step, given layer 1's weights
// laid out by columns for the epoch (their changes too when `with_changes`:
// momentum uses them). epoch_error ends as the epoch's largest example error.
template <int N, class BeforeForward, class Back>
inline void epoch_over_examples(NetState<N>& net, const float* examples, int count, float& epoch_error,
                                bool with_changes, BeforeForward&& before_forward, Back&& back) {
    const int width = net.nx + net.ny;
    epoch_error = 0.0f;
    FirstLayerColumns<N>& first = epoch_columns<N>();
    first.take(net, with_changes);
    const float* example = examples;
    for (int e = 0; e != count; ++e, example += width) {
        load_example(net, example);
        before_forward();
        forward_pass(net, first);
        first.expect_next(net, e + 1 != count ? example + width : nullptr);
        back(first);
        keep_largest_error(epoch_error, net.example_error);
    }
    first.give_back(net);
}
