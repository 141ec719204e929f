// SOMAP's profile file: the ranges scanned, then every pattern read and
// scaled both ways, for any pattern size.
#include <cmath>

#include "screenmap/profile.h"
#include "screenmap/som.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start();
    FuzzedDataProvider in(data, size);
    reset_som();
    som.pattern_size = in.ConsumeIntegralInRange<int16_t>(1, som_max_components);
    bool stretch = in.ConsumeBool();
    std::string tail = fuzz::endless_tail(in);
    std::string text = in.ConsumeRemainingBytesAsString();
    std::FILE* f = fuzz::stream_of(text, tail);
    som_scan_ranges(f);
    // A NaN limit compares false with everything, so it is let through; otherwise the minimum may
    // not exceed the maximum.
    for (int k = 0; k != som.pattern_size; ++k)
        FUZZ_CHECK(std::isnan(som.range_min[k]) || std::isnan(som.range_max[k]) || som.range_min[k] <= som.range_max[k]);
    // The scan has moved the stream on; the patterns are read from the start again.
    std::rewind(f);
    // An endless tail can supply patterns for ever, so the turns are capped.
    for (int turn = 0; turn != 100000 && som_read_pattern(f); ++turn) {
        som.stretch_on = stretch;
        som_scale_pattern();
        // Scaling must leave the slots from pattern_size up at 0, stretched or not.
        for (int c = som.pattern_size; c != som_max_components; ++c) FUZZ_CHECK(som.pattern[c] == 0.0f);
    }
    std::fclose(f);
    return 0;
}
