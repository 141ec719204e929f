// PELMARO's memory matrix file. Round trip: a matrix read is written, read
// into a cleared matrix and written again: the same weights, the same text.
#include <cstring>
#include <memory>

#include "imagepair/matrix_file.h"
#include "imagepair/pelmaro.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string written() {
    fuzz::Written out;
    FUZZ_CHECK(write_matrix(out.stream()));
    return out.text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start();
    FuzzedDataProvider in(data, size);
    reset_pelmaro();
    pm.units_in = in.ConsumeIntegralInRange<int16_t>(1, max_image_units);
    pm.units_out = in.ConsumeIntegralInRange<int16_t>(1, max_image_units);
    std::string tail = fuzz::endless_tail(in);
    std::string text = in.ConsumeRemainingBytesAsString();
    // The file's own counts, where they are in range, so that its weights are read.
    {
        std::FILE* f = fuzz::stream_of(text);
        long a = 0, b = 0;
        if (std::fscanf(f, "%ld %ld", &a, &b) == 2 && a >= 1 && a <= max_image_units && b >= 1 &&
            b <= max_image_units && in.ConsumeBool())
            pm.units_in = static_cast<int16_t>(a), pm.units_out = static_cast<int16_t>(b);
        std::fclose(f);
    }
    auto before = std::make_unique<Pelmaro>(pm);
    std::FILE* f = fuzz::stream_of(text, tail);
    MatrixCounts counts;
    bool read = read_matrix(f, counts);
    std::fclose(f);
    FUZZ_CHECK(read == (counts.units_in == pm.units_in && counts.units_out == pm.units_out));
    if (!read) {
        FUZZ_CHECK(std::memcmp(before->memory_matrix, pm.memory_matrix, sizeof pm.memory_matrix) == 0);
        return 0;
    }
    std::memcpy(before->memory_matrix, pm.memory_matrix, sizeof pm.memory_matrix);
    std::string first = written();
    std::memset(pm.memory_matrix, 0, sizeof pm.memory_matrix);
    f = fuzz::stream_of(first);
    FUZZ_CHECK(read_matrix(f, counts));
    std::fclose(f);
    FUZZ_CHECK(std::memcmp(before->memory_matrix, pm.memory_matrix, sizeof pm.memory_matrix) == 0);
    FUZZ_CHECK(written() == first);
    return 0;
}
