/*
 * Compiles one text of the layer loops up to three times and sends each public call to the form
 * chosen for the processor. The loops are included inside a namespace per form, so the same text
 * picks up that namespace's helpers and constants and the instruction set in force around it. At
 * start the fastest form the processor runs is looked up and its function pointers are stored in
 * one global table. The public loop functions only forward through that table, and the switching
 * functions replace it whole, so a switch affects every later caller in the process.
 */
#include "layer_kernels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

// The AVX2 forms need a target pragma: GCC's, or clang's attribute pragma.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define HAVE_AVX2_FORMS 1
#else
#define HAVE_AVX2_FORMS 0
#endif

// Forced inlining keeps the helpers free of calls inside the loops, and no 32-byte vector has to
// cross a function boundary, where the way it is passed depends on the instruction set.
#define ALWAYS_INLINE inline __attribute__((always_inline))

namespace {

// Four lanes; arithmetic on them is lane by lane, the same IEEE operation per lane.
typedef float v4sf __attribute__((vector_size(16)));
// 32 bytes wide even for the baseline, where the compiler splits each operation over narrower
// registers; the lane results are the same.
typedef double v4df __attribute__((vector_size(32)));
typedef int v4si __attribute__((vector_size(16)));
typedef decltype(v4df{} < v4df{}) v4di;  // what comparing four doubles gives
// Unsigned lanes wrap on overflow and shift right with zeros coming in.
typedef unsigned long long v4du __attribute__((vector_size(32)));

namespace baseline {

// Widening is exact, since every float is also a double; narrow is the step that rounds.
ALWAYS_INLINE v4df widen(v4sf v) { return __builtin_convertvector(v, v4df); }
ALWAYS_INLINE v4sf narrow(v4df v) { return __builtin_convertvector(v, v4sf); }
// With a and b widened from floats the product needs at most 48 significant bits and a double
// holds 53, so only the addition rounds. Factors that are not float values lose that guarantee,
// and the forms could then differ in their last bit.
ALWAYS_INLINE v4df exact_madd(v4df a, v4df b, v4df c) { return a * b + c; }
ALWAYS_INLINE double exact_madd(double a, double b, double c) { return a * b + c; }
ALWAYS_INLINE v4df fast_madd(v4df a, v4df b, v4df c) { return a * b + c; }
// Lane i (0 or -1) as bit i.
ALWAYS_INLINE int taken_bits(v4di v) {
    // A true lane is -1, all bits set, so masking leaves just that lane's bit: lanes -1, 0, -1, 0
    // give 1 | 0 | 4 | 0 = 5.
    return static_cast<int>((v[0] & 1) | (v[1] & 2) | (v[2] & 4) | (v[3] & 8));
}
constexpr bool has_float_madd = false;
ALWAYS_INLINE v4sf float_madd(v4sf a, v4sf b, v4sf c) { return a * b + c; }  // never called
constexpr bool eight_wide = false;

#include "layer_kernels.inc"

}  // namespace baseline

#if HAVE_AVX2_FORMS
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {

// One instruction each way (the generic conversion takes the halves apart).
ALWAYS_INLINE v4df widen(v4sf v) { return reinterpret_cast<v4df>(_mm256_cvtps_pd(reinterpret_cast<__m128>(v))); }
ALWAYS_INLINE v4sf narrow(v4df v) { return reinterpret_cast<v4sf>(_mm256_cvtpd_ps(reinterpret_cast<__m256d>(v))); }
ALWAYS_INLINE v4df exact_madd(v4df a, v4df b, v4df c) { return a * b + c; }
ALWAYS_INLINE double exact_madd(double a, double b, double c) { return a * b + c; }
ALWAYS_INLINE v4df fast_madd(v4df a, v4df b, v4df c) { return a * b + c; }
// Collects the four sign bits; a comparison lane is 0 or -1, so this gives the same number as the
// baseline's masking.
ALWAYS_INLINE int taken_bits(v4di v) { return _mm256_movemask_pd(reinterpret_cast<__m256d>(v)); }
constexpr bool has_float_madd = false;
ALWAYS_INLINE v4sf float_madd(v4sf a, v4sf b, v4sf c) { return a * b + c; }  // never called
constexpr bool eight_wide = true;

#include "layer_kernels.inc"

}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#endif
namespace avx2_fma {

ALWAYS_INLINE v4df widen(v4sf v) { return reinterpret_cast<v4df>(_mm256_cvtps_pd(reinterpret_cast<__m128>(v))); }
ALWAYS_INLINE v4sf narrow(v4df v) { return reinterpret_cast<v4sf>(_mm256_cvtpd_ps(reinterpret_cast<__m256d>(v))); }
// The product is exact, so rounding once after the sum is rounding the sum.
ALWAYS_INLINE v4df exact_madd(v4df a, v4df b, v4df c) {
    return reinterpret_cast<v4df>(_mm256_fmadd_pd(reinterpret_cast<__m256d>(a), reinterpret_cast<__m256d>(b),
                                                  reinterpret_cast<__m256d>(c)));
}
ALWAYS_INLINE double exact_madd(double a, double b, double c) { return __builtin_fma(a, b, c); }
// Where only closeness counts (the fast exponential), fused all the same.
ALWAYS_INLINE v4df fast_madd(v4df a, v4df b, v4df c) { return exact_madd(a, b, c); }
ALWAYS_INLINE int taken_bits(v4di v) { return _mm256_movemask_pd(reinterpret_cast<__m256d>(v)); }
constexpr bool has_float_madd = true;
constexpr bool eight_wide = true;
// Rounds once, straight to float, which is not always what a double sum narrowed to float gives.
// When the double lands on a midpoint between two floats the two can differ: the exact sum 1 + 3 x
// 2^-24 - 2^-70 becomes 1 + 2^-23 here, but 1 + 2^-22 by way of double.
ALWAYS_INLINE v4sf float_madd(v4sf a, v4sf b, v4sf c) {
    return reinterpret_cast<v4sf>(
        _mm_fmadd_ps(reinterpret_cast<__m128>(a), reinterpret_cast<__m128>(b), reinterpret_cast<__m128>(c)));
}

#include "layer_kernels.inc"

}  // namespace avx2_fma
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool processor_has(KernelForm form) {
    __builtin_cpu_init();  // this may run before the library's own constructors
    switch (form) {
        case KernelForm::baseline: return true;
        case KernelForm::avx2: return __builtin_cpu_supports("avx2");
        // Both features are asked for because this form is compiled with both enabled.
        case KernelForm::avx2_fma: return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }
    return false;
}
#else
bool processor_has(KernelForm form) { return form == KernelForm::baseline; }
#endif

// The pointer types are taken from the baseline, so a form whose loop had another signature would
// not compile. FORM_OF fills the members by position, so the order here and there must agree.
struct Forms {
    KernelForm form;
    decltype(&baseline::weighted_sums) sums;
    decltype(&baseline::back_layer) back;
    decltype(&baseline::fast_logistics) logistics;
    decltype(&baseline::column_sums) column_sums;
    decltype(&baseline::column_update) column_update;
    decltype(&baseline::rows_to_columns) rows_to_columns;
    decltype(&baseline::columns_to_rows) columns_to_rows;
    decltype(&baseline::hidden_deltas) hidden_deltas;
};

// Every loop of one compiled form.
#define FORM_OF(ns)                                                                                       \
    Forms{form, ns::weighted_sums, ns::back_layer, ns::fast_logistics, ns::column_sums, ns::column_update, \
          ns::rows_to_columns, ns::columns_to_rows, ns::hidden_deltas}

// Does not ask whether the processor can run the form; callers settle that first.
Forms forms_of(KernelForm form) {
#if HAVE_AVX2_FORMS
    if (form == KernelForm::avx2_fma) return FORM_OF(avx2_fma);
    if (form == KernelForm::avx2) return FORM_OF(avx2);
#endif
    // Reached for the baseline and for a form this build lacks. Resetting the variable, which
    // FORM_OF stores, keeps the recorded form true to the pointers beside it.
    form = KernelForm::baseline;
    return FORM_OF(baseline);
}

#undef FORM_OF

KernelForm best_form() {
    // Fastest first, so the first hit is the answer.
    for (KernelForm f : {KernelForm::avx2_fma, KernelForm::avx2})
        if (processor_has(f)) return f;
    return KernelForm::baseline;
}

// Filled during static initialisation and read without a lock by every wrapper below, so a form
// should be switched only while no other thread is in these functions.
Forms forms = forms_of(best_form());

}  // namespace

void weighted_sums(const float* w, int stride, int rows, const float* in, int n_cols, float* sums) {
    forms.sums(w, stride, rows, in, n_cols, sums);
}

void back_layer(float* w, float* dw, int stride, int rows, const float* deltas, float* sums, const float* a,
                int n_cols, double epsilon, double momentum) {
    forms.back(w, dw, stride, rows, deltas, sums, a, n_cols, epsilon, momentum);
}

void column_sums(const float* c, int stride, int rows, const float* in, int n_cols, float* sums) {
    forms.column_sums(c, stride, rows, in, n_cols, sums);
}

void column_update(float* c, float* dc, int stride, int rows, const float* deltas, const float* a, int n_cols,
                   double epsilon, double momentum, const float* next_in, float* next_sums) {
    forms.column_update(c, dc, stride, rows, deltas, a, n_cols, epsilon, momentum, next_in, next_sums);
}

void rows_to_columns(const float* w, int stride, int rows, int n_cols, float* c, int cstride) {
    forms.rows_to_columns(w, stride, rows, n_cols, c, cstride);
}

void columns_to_rows(const float* c, int cstride, int rows, int n_cols, float* w, int stride) {
    forms.columns_to_rows(c, cstride, rows, n_cols, w, stride);
}

void hidden_deltas(const float* sums, const float* h, int n, float* deltas) { forms.hidden_deltas(sums, h, n, deltas); }

int fast_logistics(const float* sums, int n, const float* temp, float* out, unsigned char* left) {
    return forms.logistics(sums, n, temp, out, left);
}

bool kernel_form_available(KernelForm form) {
#if HAVE_AVX2_FORMS
    return processor_has(form);
#else
    return form == KernelForm::baseline;
#endif
}

// Listed from slowest to fastest, so the last entry is the one best_form picks; the tests rely on
// that.
std::vector<KernelForm> available_kernel_forms() {
    std::vector<KernelForm> v;
    for (KernelForm f : {KernelForm::baseline, KernelForm::avx2, KernelForm::avx2_fma})
        if (kernel_form_available(f)) v.push_back(f);
    return v;
}

const char* kernel_form_name(KernelForm form) {
    switch (form) {
        case KernelForm::baseline: return "baseline";
        case KernelForm::avx2: return "AVX2";
        case KernelForm::avx2_fma: return "AVX2+FMA";
    }
    return "?";
}

KernelForm current_kernel_form() { return forms.form; }

KernelForm use_kernel_form(KernelForm form) {
    const KernelForm before = forms.form;
    // Availability is checked before forms_of, which would otherwise install loops the processor
    // cannot execute.
    forms = forms_of(kernel_form_available(form) ? form : best_form());
    return before;
}

// The returned flag tells only baseline from not baseline. Passing false back selects the fastest
// form, even if plain AVX2 had been chosen before on a processor with FMA; use_kernel_form
// restores the exact form. Where the baseline is all there is, the result is true whatever was
// set.
bool use_baseline_kernels(bool on) {
    const bool before = forms.form == KernelForm::baseline;
    forms = forms_of(on ? KernelForm::baseline : best_form());
    return before;
}
