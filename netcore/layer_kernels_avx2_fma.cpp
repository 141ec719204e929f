// The AVX2 loops once more, with fused multiply-add: a translation unit of
// its own, so that it compiles beside the others.
#define AVX2_WITH_FMA 1
#include "netcore/layer_kernels_avx2.cpp"
