// The loops in the baseline form: any x86-64 processor, and every other.
#include "netcore/layer_kernel_forms.h"

#include <algorithm>
#include <type_traits>

namespace {

namespace baseline {

ALWAYS_INLINE v4df widen(v4sf v) { return __builtin_convertvector(v, v4df); }
ALWAYS_INLINE v4sf narrow(v4df v) { return __builtin_convertvector(v, v4sf); }
ALWAYS_INLINE v4df exact_madd(v4df a, v4df b, v4df c) { return a * b + c; }
ALWAYS_INLINE double exact_madd(double a, double b, double c) { return a * b + c; }
ALWAYS_INLINE v4df fast_madd(v4df a, v4df b, v4df c) { return a * b + c; }
// Lane i (0 or -1) as bit i.
ALWAYS_INLINE int taken_bits(v4di v) {
    return static_cast<int>((v[0] & 1) | (v[1] & 2) | (v[2] & 4) | (v[3] & 8));
}
constexpr bool has_float_madd = false;
[[maybe_unused]] ALWAYS_INLINE v4sf float_madd(v4sf a, v4sf b, v4sf c) { return a * b + c; }  // never called
constexpr bool eight_wide = false;

#include "netcore/layer_kernels.inc"

}  // namespace baseline

}  // namespace

KernelLoops baseline_loops() { return KERNEL_LOOPS_OF(baseline); }
