// PELMARO's Hamming distance of two image files of any sizes: a share of
// pixels, so within 0..1, whenever the sizes agree.
#include "imagepair/hamming.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start();
    FuzzedDataProvider in(data, size);
    std::string tail1 = fuzz::endless_tail(in);
    std::string tail2 = fuzz::endless_tail(in);
    std::string first = in.ConsumeRandomLengthString(size);
    std::string second = in.ConsumeRemainingBytesAsString();
    std::FILE* f1 = fuzz::stream_of(first, tail1);
    std::FILE* f2 = fuzz::stream_of(second, tail2);
    HammingSizes sizes;
    float distance = -1.0f;
    bool same = hamming_distance(f1, f2, sizes, distance);
    std::fclose(f1);
    std::fclose(f2);
    FUZZ_CHECK(same == (sizes.rows1 == sizes.rows2 && sizes.columns1 == sizes.columns2));
    if (same) FUZZ_CHECK(distance >= 0.0f && distance <= 1.0f);
    return 0;
}
