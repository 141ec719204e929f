// The layer loops in their plain form, one unit and one weight after another
// as the rules read: the yardstick that every compiled form of the fast loops
// must equal bit for bit. Same arguments as the loops of layer_kernels.h.
#pragma once

// The sums of `rows` units whose weight from in[j] for unit k lies at
// w[k x unit_step + j x column_step].
inline void sums_plain(const float* w, int unit_step, int column_step, int rows, const float* in, int n_cols,
                       float* sums) {
    for (int k = 0; k < rows; ++k) {
        float s = 0.0f;
        for (int j = 0; j < n_cols; ++j)
            s = static_cast<float>(static_cast<double>(s) +
                                   static_cast<double>(w[k * unit_step + j * column_step]) * in[j]);
        sums[k] = s;
    }
}

inline void weighted_sums_plain(const float* w, int stride, int rows, const float* in, int n_cols, float* sums) {
    sums_plain(w, stride, 1, rows, in, n_cols, sums);
}

inline void column_sums_plain(const float* c, int stride, int rows, const float* in, int n_cols, float* sums) {
    sums_plain(c, 1, stride, rows, in, n_cols, sums);
}

inline void back_layer_plain(float* w, float* dw, int stride, int rows, const float* deltas, float* sums,
                             const float* a, int n_cols, double epsilon, double momentum) {
    for (int k = 0; k < rows; ++k) {
        const double d = deltas[k];
        const double g = epsilon * d;
        for (int j = 0; j < n_cols; ++j) {
            float& weight = w[k * stride + j];
            if (sums) sums[j] = static_cast<float>(static_cast<double>(sums[j]) + static_cast<double>(weight) * d);
            const double change = static_cast<double>(a[j]) * g;
            if (dw) {
                float& before = dw[k * stride + j];
                const double previous = before;
                weight = static_cast<float>((static_cast<double>(weight) + change) + previous * momentum);
                before = static_cast<float>(previous * momentum + change);
            } else {
                weight = static_cast<float>(static_cast<double>(weight) + change);
            }
        }
    }
}

inline void hidden_deltas_plain(const float* sums, const float* h, int n, float* deltas) {
    for (int k = 0; k < n; ++k) {
        const double hk = h[k];
        deltas[k] = static_cast<float>(static_cast<double>(sums[k]) * hk * (1.0 - hk));
    }
}
