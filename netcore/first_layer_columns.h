// Layer 1's weights, and their changes when momentum uses them, laid out
// column by column for the length of an epoch: the sums of a layer read that
// way take whole fours of units as they lie, and layer 1's update needs no
// error sums, so it runs as well either way. Column j (j = 0..nx, the bias
// last) holds the nh1 units' weights from x[j], then room up to a four.
//
// While the epoch has a next example, the update of layer 1 also forms that
// example's sums of layer 1 as the new weights come out, and the next
// forward pass takes them instead of summing again.
#pragma once

#include "netcore/layer_kernels.h"
#include "netcore/network.h"

template <int N>
class FirstLayerColumns {
public:
    // Lays out net's w1, and delta_w1 when `with_changes`; no sums are formed yet.
    void take(const NetState<N>& net, bool with_changes) {
        stride_ = (net.nh1 + 3) / 4 * 4;
        n_cols_ = net.nx + 1;
        with_changes_ = with_changes;
        rows_to_columns(net.w1[0], N + 1, net.nh1, n_cols_, w_, stride_);
        if (with_changes) rows_to_columns(net.delta_w1[0], N + 1, net.nh1, n_cols_, dw_, stride_);
        sums_ready_ = false;
        next_ = false;
    }

    // w1 (and delta_w1 when taken) as the columns hold them.
    void give_back(NetState<N>& net) const {
        columns_to_rows(w_, stride_, net.nh1, n_cols_, net.w1[0], N + 1);
        if (with_changes_) columns_to_rows(dw_, stride_, net.nh1, n_cols_, net.delta_w1[0], N + 1);
    }

    // Layer 1's sums for net.x: those the last update formed for this
    // example, or summed from the columns.
    void sums(const NetState<N>& net, float* out) {
        if (sums_ready_)
            for (int k = 0; k != net.nh1; ++k) out[k] = next_sums_[k];
        else
            column_sums(w_, stride_, net.nh1, net.x, n_cols_, out);
        sums_ready_ = false;
    }

    // The inputs of the example after the present one (nullptr when it is the
    // last), for the next update to form their sums. A small layer's own sums,
    // chains in float, are quicker.
    void expect_next(const NetState<N>& net, const float* next_inputs) {
        next_ = next_inputs != nullptr && net.nh1 > small_layer_rows;
        if (!next_) return;
        for (int j = 0; j != net.nx; ++j) next_x_[j] = next_inputs[j];
        next_x_[net.nx] = 1.0f;
    }

    // Layer 1's update with its units' deltas, as back_layer does it on w1.
    void update(const NetState<N>& net, const float* deltas, double epsilon, double momentum, bool with_momentum) {
        column_update(w_, with_momentum ? dw_ : nullptr, stride_, net.nh1, deltas, net.x, n_cols_, epsilon, momentum,
                      next_ ? next_x_ : nullptr, next_sums_);
        sums_ready_ = next_;
    }

private:
    int stride_ = 0;  // nh1 rounded up to a four
    int n_cols_ = 0;  // nx + 1
    bool with_changes_ = false;
    float w_[(N + 1) * N];
    float dw_[(N + 1) * N];
    bool next_ = false;        // the update forms the next example's sums
    float next_x_[N + 1];      // its inputs, the bias 1 last
    bool sums_ready_ = false;  // next_sums_ hold the present example's sums
    float next_sums_[N];
};

// The one set of columns of capacity N for the epochs (80 KB at 100 units:
// kept off the stack).
template <int N> FirstLayerColumns<N>& epoch_columns();
