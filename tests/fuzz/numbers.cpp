// The number stream ("%f" reals): every way of reading it, and a round trip
// through the exact decimal form.
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/number_stream.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start();
    constexpr long most = 300;
    FuzzedDataProvider in(data, size);
    const std::string tail = fuzz::endless_tail(in);
    const std::string bytes = in.ConsumeRemainingBytesAsString();

    // Value by value: a failed read leaves the stream where it stood.
    std::FILE* f = fuzz::stream_of(bytes, tail);
    float v;
    long scanned = 0;
    while (scanned != most && scan_real(f, v)) ++scanned;
    std::fclose(f);

    // The repeating stream: past its end every value is the last one read.
    std::vector<float> repeated(most);
    f = fuzz::stream_of(bytes, tail);
    long read = read_numbers(f, repeated.data(), most, 7.0f);
    std::fclose(f);
    FUZZ_CHECK(read == scanned);
    for (long i = read; i < most; ++i)
        FUZZ_CHECK(std::memcmp(&repeated[i], read ? &repeated[read - 1] : &(const float&)7.0f, sizeof(float)) == 0);

    std::vector<float> available(most, -3.0f);
    f = fuzz::stream_of(bytes, tail);
    long got = read_available_numbers(f, available.data(), most);
    std::fclose(f);
    FUZZ_CHECK(got == read);
    for (long i = 0; i < got; ++i) FUZZ_CHECK(std::memcmp(&available[i], &repeated[i], sizeof(float)) == 0);
    for (long i = got; i < most; ++i) FUZZ_CHECK(available[i] == -3.0f);

    // Round trip: the finite values written with every digit read back the same.
    fuzz::Written out;
    long finite = 0;
    while (finite != got && std::isfinite(available[finite])) {
        std::fprintf(out.stream(), "%.9e\r\n", static_cast<double>(available[finite]));
        ++finite;
    }
    std::string text = out.text();
    std::FILE* back = fuzz::stream_of(text);
    std::vector<float> again(most);
    FUZZ_CHECK(read_available_numbers(back, again.data(), most) == finite);
    std::fclose(back);
    for (long i = 0; i < finite; ++i) FUZZ_CHECK(std::memcmp(&again[i], &available[i], sizeof(float)) == 0);
    return 0;
}
