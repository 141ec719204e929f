// The loops for processors with AVX2, and, compiled again as
// layer_kernels_avx2_fma.cpp with AVX2_WITH_FMA set, for those that also
// have fused multiply-add.
#include "netcore/layer_kernel_forms.h"

#include <algorithm>
#include <type_traits>

#ifndef AVX2_WITH_FMA
#define AVX2_WITH_FMA 0
#endif

#if HAVE_AVX2_FORMS
#if defined(__clang__) && AVX2_WITH_FMA
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#elif defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#if AVX2_WITH_FMA
#pragma GCC target("avx2,fma")
#else
#pragma GCC target("avx2")
#endif
#endif
namespace {

namespace form {

// One instruction each way (the generic conversion takes the halves apart).
ALWAYS_INLINE v4df widen(v4sf v) { return reinterpret_cast<v4df>(_mm256_cvtps_pd(reinterpret_cast<__m128>(v))); }
ALWAYS_INLINE v4sf narrow(v4df v) { return reinterpret_cast<v4sf>(_mm256_cvtpd_ps(reinterpret_cast<__m256d>(v))); }
ALWAYS_INLINE int taken_bits(v4di v) { return _mm256_movemask_pd(reinterpret_cast<__m256d>(v)); }
constexpr bool eight_wide = true;

#if AVX2_WITH_FMA
// The product is exact, so rounding once after the sum is rounding the sum.
ALWAYS_INLINE v4df exact_madd(v4df a, v4df b, v4df c) {
    return reinterpret_cast<v4df>(_mm256_fmadd_pd(reinterpret_cast<__m256d>(a), reinterpret_cast<__m256d>(b),
                                                  reinterpret_cast<__m256d>(c)));
}
ALWAYS_INLINE double exact_madd(double a, double b, double c) { return __builtin_fma(a, b, c); }
// Where only closeness counts (the fast exponential), fused all the same.
ALWAYS_INLINE v4df fast_madd(v4df a, v4df b, v4df c) { return exact_madd(a, b, c); }
constexpr bool has_float_madd = true;
ALWAYS_INLINE v4sf float_madd(v4sf a, v4sf b, v4sf c) {
    return reinterpret_cast<v4sf>(
        _mm_fmadd_ps(reinterpret_cast<__m128>(a), reinterpret_cast<__m128>(b), reinterpret_cast<__m128>(c)));
}
#else
ALWAYS_INLINE v4df exact_madd(v4df a, v4df b, v4df c) { return a * b + c; }
ALWAYS_INLINE double exact_madd(double a, double b, double c) { return a * b + c; }
ALWAYS_INLINE v4df fast_madd(v4df a, v4df b, v4df c) { return a * b + c; }
constexpr bool has_float_madd = false;
[[maybe_unused]] ALWAYS_INLINE v4sf float_madd(v4sf a, v4sf b, v4sf c) { return a * b + c; }  // never called
#endif

#include "netcore/layer_kernels.inc"

}  // namespace form

}  // namespace
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#if AVX2_WITH_FMA
KernelLoops avx2_fma_loops() { return KERNEL_LOOPS_OF(form); }
#else
KernelLoops avx2_loops() { return KERNEL_LOOPS_OF(form); }
#endif
#endif
