// What the compiled forms of the layer loops share: the vector types, and the
// table of one form's loops. Each form is a translation unit of its own
// (layer_kernels_FORM.cpp, the loops of layer_kernels.inc inside), so that the
// three compile side by side; layer_kernels.cpp picks one at start.
#pragma once

#include <cstdint>
#include <cstring>

#include "netcore/layer_kernels.h"

// The AVX2 forms need a target pragma: GCC's, or clang's attribute pragma.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define HAVE_AVX2_FORMS 1
#else
#define HAVE_AVX2_FORMS 0
#endif

#define ALWAYS_INLINE inline __attribute__((always_inline))

// Four lanes; arithmetic on them is lane by lane, the same IEEE operation per lane.
typedef float v4sf __attribute__((vector_size(16)));
typedef double v4df __attribute__((vector_size(32)));
typedef int v4si __attribute__((vector_size(16)));
typedef decltype(v4df{} < v4df{}) v4di;  // what comparing four doubles gives
typedef unsigned long long v4du __attribute__((vector_size(32)));

// Every loop of one compiled form, as layer_kernels.h declares them.
struct KernelLoops {
    void (*sums)(const float*, int, int, const float*, int, float*);
    void (*back)(float*, float*, int, int, const float*, float*, const float*, int, double, double);
    int (*logistics)(const float*, int, const float*, float*, unsigned char*);
    void (*column_sums)(const float*, int, int, const float*, int, float*);
    void (*column_update)(float*, float*, int, int, const float*, const float*, int, double, double, const float*,
                          float*);
    void (*rows_to_columns)(const float*, int, int, int, float*, int);
    void (*columns_to_rows)(const float*, int, int, int, float*, int);
    void (*hidden_deltas)(const float*, const float*, int, float*);
};

// The table of the loops compiled in namespace `ns`.
#define KERNEL_LOOPS_OF(ns)                                                                                    \
    KernelLoops{ns::weighted_sums,   ns::back_layer,      ns::fast_logistics,  ns::column_sums,              \
                ns::column_update,   ns::rows_to_columns, ns::columns_to_rows, ns::hidden_deltas}

KernelLoops baseline_loops();
#if HAVE_AVX2_FORMS
KernelLoops avx2_loops();
KernelLoops avx2_fma_loops();
#endif
