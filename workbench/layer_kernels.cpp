#include "layer_kernels.h"

#include <algorithm>
#include <cstring>

// The AVX2 form needs GCC's target pragma; elsewhere only the baseline exists.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#define HAVE_AVX2_FORM 1
#else
#define HAVE_AVX2_FORM 0
#endif

#define ALWAYS_INLINE inline __attribute__((always_inline))

namespace {

// Four lanes; arithmetic on them is lane by lane, the same IEEE operation per lane.
typedef float v4sf __attribute__((vector_size(16)));
typedef double v4df __attribute__((vector_size(32)));
typedef int v4si __attribute__((vector_size(16)));

namespace baseline {

ALWAYS_INLINE v4df widen(v4sf v) { return __builtin_convertvector(v, v4df); }
ALWAYS_INLINE v4sf narrow(v4df v) { return __builtin_convertvector(v, v4sf); }

#include "layer_kernels.inc"

}  // namespace baseline

#if HAVE_AVX2_FORM
#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {

// One instruction each way (the generic conversion takes the halves apart).
ALWAYS_INLINE v4df widen(v4sf v) { return reinterpret_cast<v4df>(_mm256_cvtps_pd(reinterpret_cast<__m128>(v))); }
ALWAYS_INLINE v4sf narrow(v4df v) { return reinterpret_cast<v4sf>(_mm256_cvtpd_ps(reinterpret_cast<__m256d>(v))); }

#include "layer_kernels.inc"

}  // namespace avx2
#pragma GCC pop_options

bool avx2_available() {
    __builtin_cpu_init();  // this may run before the library's own constructors
    return __builtin_cpu_supports("avx2");
}
#endif

struct Forms {
    decltype(&baseline::weighted_sums) sums;
    decltype(&baseline::back_layer) back;
};

Forms best_forms() {
#if HAVE_AVX2_FORM
    if (avx2_available()) return {avx2::weighted_sums, avx2::back_layer};
#endif
    return {baseline::weighted_sums, baseline::back_layer};
}

Forms forms = best_forms();

}  // namespace

void weighted_sums(const float* w, int stride, int rows, const float* in, int n_cols, float* sums) {
    forms.sums(w, stride, rows, in, n_cols, sums);
}

void back_layer(float* w, float* dw, int stride, int rows, const float* deltas, float* sums, const float* a,
                int n_cols, double epsilon, double momentum) {
    forms.back(w, dw, stride, rows, deltas, sums, a, n_cols, epsilon, momentum);
}

bool use_baseline_kernels(bool on) {
    bool before = forms.sums == baseline::weighted_sums;
    forms = on ? Forms{baseline::weighted_sums, baseline::back_layer} : best_forms();
    return before;
}
