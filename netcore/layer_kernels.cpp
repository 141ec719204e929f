// Picks the compiled form of the loops that the processor runs fastest.
#include "netcore/layer_kernels.h"

#include "netcore/layer_kernel_forms.h"

namespace {

#if HAVE_AVX2_FORMS
bool processor_has(KernelForm form) {
    __builtin_cpu_init();  // this may run before the library's own constructors
    switch (form) {
        case KernelForm::baseline: return true;
        case KernelForm::avx2: return __builtin_cpu_supports("avx2");
        // This form's code is compiled for both features, so both must be present.
        case KernelForm::avx2_fma: return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }
    return false;
}
#else
bool processor_has(KernelForm form) { return form == KernelForm::baseline; }
#endif

// The form is kept beside its loops and replaced together with them, so that current_kernel_form
// names what really runs.
struct Forms {
    KernelForm form;
    KernelLoops loops;
};

// Looks only at what the build contains, not at the processor, so callers ask processor_has or
// kernel_form_available first. A form that was not built comes back as the baseline, labelled as
// such.
Forms forms_of(KernelForm form) {
#if HAVE_AVX2_FORMS
    if (form == KernelForm::avx2_fma) return {form, avx2_fma_loops()};
    if (form == KernelForm::avx2) return {form, avx2_loops()};
#endif
    return {KernelForm::baseline, baseline_loops()};
}

KernelForm best_form() {
    // Fastest first, as the first match is taken.
    for (KernelForm f : {KernelForm::avx2_fma, KernelForm::avx2})
        if (processor_has(f)) return f;
    return KernelForm::baseline;
}

// Filled during this file's static initialisation. Until then the loop pointers are null, so
// static constructors elsewhere must not call the loops.
Forms forms = forms_of(best_form());

}  // namespace

// This and the wrappers below read the table at each call, so a change of form takes effect from
// the next call on.
void weighted_sums(const float* w, int stride, int rows, const float* in, int n_cols, float* sums) {
    forms.loops.sums(w, stride, rows, in, n_cols, sums);
}

void back_layer(float* w, float* dw, int stride, int rows, const float* deltas, float* sums, const float* a,
                int n_cols, double epsilon, double momentum) {
    forms.loops.back(w, dw, stride, rows, deltas, sums, a, n_cols, epsilon, momentum);
}

void column_sums(const float* c, int stride, int rows, const float* in, int n_cols, float* sums) {
    forms.loops.column_sums(c, stride, rows, in, n_cols, sums);
}

void column_update(float* c, float* dc, int stride, int rows, const float* deltas, const float* a, int n_cols,
                   double epsilon, double momentum, const float* next_in, float* next_sums) {
    forms.loops.column_update(c, dc, stride, rows, deltas, a, n_cols, epsilon, momentum, next_in, next_sums);
}

void rows_to_columns(const float* w, int stride, int rows, int n_cols, float* c, int cstride) {
    forms.loops.rows_to_columns(w, stride, rows, n_cols, c, cstride);
}

void columns_to_rows(const float* c, int cstride, int rows, int n_cols, float* w, int stride) {
    forms.loops.columns_to_rows(c, cstride, rows, n_cols, w, stride);
}

void hidden_deltas(const float* sums, const float* h, int n, float* deltas) { forms.loops.hidden_deltas(sums, h, n, deltas); }

int fast_logistics(const float* sums, int n, const float* temp, float* out, unsigned char* left) {
    return forms.loops.logistics(sums, n, temp, out, left);
}

bool kernel_form_available(KernelForm form) {
#if HAVE_AVX2_FORMS
    return processor_has(form);
#else
    return form == KernelForm::baseline;
#endif
}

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
    // Availability is tested here because running a form the processor lacks would stop the
    // program at an illegal instruction. The table is a plain global without a lock: change it
    // only while no other thread is in a loop.
    forms = forms_of(kernel_form_available(form) ? form : best_form());
    return before;
}

// Handing the result back restores the baseline or the fastest form, nothing in between: with AVX2
// chosen through use_kernel_form on a processor that also has FMA, switching on and back ends at
// AVX2+FMA. To restore an exact form, use the value use_kernel_form returns.
bool use_baseline_kernels(bool on) {
    const bool before = forms.form == KernelForm::baseline;
    forms = forms_of(on ? KernelForm::baseline : best_form());
    return before;
}
