// The inner loops of the forward pass and of back-propagation, written for
// speed without changing a rounding: every product is formed in double, every
// stored value (each sum after each addition, each weight, each change) is
// rounded to float, and every sum runs over its columns in ascending order.
// Several units' sums advance side by side, each in its own vector lane; the
// weight update runs along a row four columns at a time, where the columns are
// independent of one another. On x86-64 the loops are compiled three times,
// for the baseline, for AVX2 and for AVX2 with fused multiply-add, and the
// processor picks at start; all give the same bits, as they do the same IEEE
// operations on the same operands. A multiply-add is fused only where both
// factors are floats: their product is exact in double, so one rounding of
// product and sum is the rounding of the sum.
#pragma once

#include <vector>

// The widest row a loop takes: a full layer of 100 units and its bias.
constexpr int max_kernel_columns = 101;

// A layer of at most this many units is small: the time of its sums is the
// length of their chains, which run in float where the processor can.
constexpr int small_layer_rows = 8;

// The weighted sums of `rows` units whose weight rows start `stride` floats
// apart at `w`: sums[k] = sum over j of w[k][j] x in[j], j from 0 to
// n_cols - 1 (at most max_kernel_columns), rounded to float after every
// addition. The rows up to the next multiple of four must be readable.
void weighted_sums(const float* w, int stride, int rows, const float* in, int n_cols, float* sums);

// The same sums with the weights laid out column by column: column j of the
// `rows` units starts at c + j x stride, and stride, at least rows, leaves room
// for whole fours.
void column_sums(const float* c, int stride, int rows, const float* in, int n_cols, float* sums);

// Back-propagation through one layer of `rows` receiving units (rows of `w`,
// `stride` floats apart) whose deltas are given. For each unit k in order,
// with d = deltas[k] and g = epsilon x d, and each column j from 0 to
// n_cols - 1: when `sums` is given, sums[j] += w[k][j] x d with the weight as
// it was; then w[k][j] moves by a[j] x g, and when `dw` (laid out as `w`) is
// given, by dw[k][j] x momentum too, dw[k][j] becoming dw[k][j] x momentum +
// a[j] x g. `sums` has room for `stride` values; the loops may rewrite those
// past the last column, and the weights up to the row's end, with the values
// they hold.
void back_layer(float* w, float* dw, int stride, int rows, const float* deltas, float* sums, const float* a,
                int n_cols, double epsilon, double momentum);

// back_layer without error sums for weights laid out as column_sums reads
// them, the changes `dc` (when given) laid out the same way; the room past
// the last unit of a column stays as it is. When `next_in` is given, also the
// sums of the new weights with those inputs into next_sums, as column_sums
// would give them: the next example's sums, formed while the weights are at
// hand.
void column_update(float* c, float* dc, int stride, int rows, const float* deltas, const float* a, int n_cols,
                   double epsilon, double momentum, const float* next_in = nullptr, float* next_sums = nullptr);

// The first n_cols weights of `rows` rows (`stride` apart) laid out by
// columns (`cstride` apart, at least rows rounded up to four), and back. The
// rows up to the next four must be readable; what they put in the room past
// the last unit of a column is never used. The way back writes the rows' first
// n_cols weights and nothing else.
void rows_to_columns(const float* w, int stride, int rows, int n_cols, float* c, int cstride);
void columns_to_rows(const float* c, int cstride, int rows, int n_cols, float* w, int stride);

// The deltas of n hidden units from their back-propagated error sums and
// activations: sums[k] x h[k] x (1 - h[k]) in double, rounded to float.
void hidden_deltas(const float* sums, const float* h, int n, float* deltas);

// The logistic 1/(1 + e^x) of n sums s, x = -s, or x = -s/temp where temp is
// given (and not 0), rounded to float: out[k] for every unit whose result a
// fast exponential settles beyond doubt, as the library's would round it.
// left[k] is 1 for the others (|x| > 80, NaN, a quotient close to a midpoint
// between two floats), which the caller computes itself, in unit order.
// Returns how many were left.
int fast_logistics(const float* sums, int n, const float* temp, float* out, unsigned char* left);

// The compiled forms of the loops.
enum class KernelForm { baseline, avx2, avx2_fma };

// Whether this build has the form and this processor runs it.
bool kernel_form_available(KernelForm form);
// Every form available here, the baseline first.
std::vector<KernelForm> available_kernel_forms();
const char* kernel_form_name(KernelForm form);
KernelForm current_kernel_form();
// Runs the given form (the fastest available when it is not); returns the
// former one. For tests that hold the forms against each other.
KernelForm use_kernel_form(KernelForm form);

// Runs the baseline form of the loops even where a faster one exists (on) or
// the fastest the processor has (off, the start); returns the former setting.
// For tests that hold the forms against each other.
bool use_baseline_kernels(bool on);
