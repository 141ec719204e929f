// The file normaliser: any number file through any normalisation constants.
// It writes one line for each number read.
#include <cmath>
#include <vector>

#include "platform/number_stream.h"
#include "tests/fuzz/fuzz_support.h"
#include "workbench/normalization.h"
#include "workbench/workbench.h"

// Runs the same bytes and tail through two fresh streams: normalize_number_file writes its lines
// into memory, then scan_real counts the numbers alone. For "1 2 3" without a tail the count is 3,
// so the output must hold three newlines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start();
    FuzzedDataProvider in(data, size);
    reset_workbench();
    wb.square = in.ConsumeIntegralInRange<int16_t>(0, 1);
    wb.offset = in.ConsumeBool() ? in.ConsumeFloatingPoint<float>() : in.ConsumeFloatingPointInRange<float>(-2, 2);
    // Half the runs force a normak of exactly 0, which a draw from the range would hardly ever
    // hit.
    wb.normak = in.ConsumeBool() ? 0.0f : in.ConsumeFloatingPointInRange<float>(-3, 3);
    std::string tail = fuzz::endless_tail(in);
    std::string text = in.ConsumeRemainingBytesAsString();

    std::FILE* numbers = fuzz::stream_of(text, tail);
    fuzz::Written out;
    normalize_number_file(numbers, out.stream());
    std::fclose(numbers);

    numbers = fuzz::stream_of(text, tail);
    long count = 0;
    // Ends only when scan_real fails, under an endless tail too.
    for (float v; scan_real(numbers, v);) ++count;
    std::fclose(numbers);

    std::string written = out.text();
    long lines = 0;
    for (char c : written) lines += c == '\n';
    FUZZ_CHECK(lines == count);
    return 0;
}
