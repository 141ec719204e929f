// Weights files in both forms: KORVALE's (a temperature line, 100 units) and
// BPTRAIN's (none, 40 units). Where the sizes match, a round trip: what was
// read is written, read back and written again, the same text and values.
#include <cmath>
#include <cstring>
#include <memory>

#include "bptrain/bp_state.h"
#include "netcore/weights_file.h"
#include "platform/words.h"
#include "tests/fuzz/fuzz_support.h"
#include "workbench/weights_menus.h"
#include "workbench/workbench.h"

namespace {

// Looks only at the part of each matrix that the sizes put in use. The column bound is inclusive,
// to take in the bias after the sending units: with nx 3 and nh1 4, w1 is checked over 4 rows of 4
// columns.
template <int N>
bool all_finite(const NetState<N>& net) {
    auto rows = [&](const float (&m)[N][N + 1], int count, int sending) {
        for (int r = 0; r != count; ++r)
            for (int c = 0; c <= sending; ++c)
                if (!std::isfinite(m[r][c])) return false;
        return true;
    };
    return std::isfinite(net.t) && rows(net.w3, net.ny, net.nh2) && rows(net.w2, net.nh2, net.nh1) &&
           rows(net.w1, net.nh1, net.nx);
}

template <int N>
std::string written(const NetState<N>& net, const WeightsFileForm& form) {
    fuzz::Written out;
    FUZZ_CHECK(write_weights(out.stream(), net, form));
    return out.text();
}

// Reads the text into a net of chosen sizes, then, if the sizes match and the values are finite,
// writes it, reads that into a second net and compares both values and text. N must be the unit
// limit that belongs to the form.
template <int N>
void read_both_ways(const std::string& text, const std::string& tail, const WeightsFileForm& form,
                    FuzzedDataProvider& in) {
    auto net = std::make_unique<NetState<N>>();
    // Mostly the file's own sizes, so that the weights are read too.
    long sizes[4] = {0, 0, 0, 0};
    std::FILE* f = fuzz::stream_of(text);
    // Sizes after the first failed read stay 0, which the range test below turns into a drawn
    // size.
    for (long& s : sizes)
        if (!platform::read_integer(f, s)) break;
    std::fclose(f);
    int16_t* fields[4] = {&net->nx, &net->ny, &net->nh1, &net->nh2};
    bool own = in.ConsumeBool();
    for (int i = 0; i != 4; ++i) {
        // With own set and sizes 3, 2, 0 and 5 in the file, nx, ny and nh2 become 3, 2 and 5,
        // while nh1 is drawn from 1..N.
        long s = own && sizes[i] >= 1 && sizes[i] <= N ? sizes[i] : in.ConsumeIntegralInRange<long>(1, N);
        *fields[i] = static_cast<int16_t>(s);
    }

    f = fuzz::stream_of(text, tail);
    WeightsRead r = read_weights(f, *net, form);
    std::fclose(f);
    FUZZ_CHECK(r.sizes_match == (r.nx == net->nx && r.ny == net->ny && r.nh1 == net->nh1 && r.nh2 == net->nh2));
    // Infinities and NaN print as words instead of digits, so such a net is left out of the round
    // trip.
    if (!r.sizes_match || !all_finite(*net)) return;

    // Written with "%f", the values come back rounded to six decimals; from
    // then on the text must not change.
    std::string first = written(*net, form);
    auto again = std::make_unique<NetState<N>>();
    // Set before reading, since sizes_match is judged against the sizes the net already has.
    again->nx = net->nx, again->ny = net->ny, again->nh1 = net->nh1, again->nh2 = net->nh2;
    f = fuzz::stream_of(first);
    FUZZ_CHECK(read_weights(f, *again, form).sizes_match);
    std::fclose(f);
    // Takes a through "%f" and back, then compares bits: 0.1234567 must return as the float
    // nearest 0.123457. Bits also tell -0 from 0, so a tiny negative value, printed as
    // "-0.000000", must keep its sign.
    auto same_rounded = [](float a, float b) {
        char text[512];
        std::snprintf(text, sizeof text, "%f", static_cast<double>(a));
        float expected = std::strtof(text, nullptr);
        return std::memcmp(&expected, &b, sizeof b) == 0;
    };
    // Without a temperature line the file does not carry t, so there is nothing to compare.
    if (form.temperature_line) FUZZ_CHECK(same_rounded(net->t, again->t));
    for (int r2 = 0; r2 != net->ny; ++r2)
        for (int c = 0; c <= net->nh2; ++c) FUZZ_CHECK(same_rounded(net->w3[r2][c], again->w3[r2][c]));
    for (int r2 = 0; r2 != net->nh2; ++r2)
        for (int c = 0; c <= net->nh1; ++c) FUZZ_CHECK(same_rounded(net->w2[r2][c], again->w2[r2][c]));
    for (int r2 = 0; r2 != net->nh1; ++r2)
        for (int c = 0; c <= net->nx; ++c) FUZZ_CHECK(same_rounded(net->w1[r2][c], again->w1[r2][c]));
    // The second net holds the rounded values, and printing those must give the same six decimals
    // again.
    FUZZ_CHECK(written(*again, form) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start();
    FuzzedDataProvider in(data, size);
    bool korvale = in.ConsumeBool();
    std::string tail = fuzz::endless_tail(in);
    // Not all the remaining bytes, because read_both_ways still draws its sizes from the provider.
    std::string text = in.ConsumeRandomLengthString(size);
    if (korvale)
        read_both_ways<max_units>(text, tail, korvale_weights_form, in);
    else
        read_both_ways<bp_max_units>(text, tail, bp_weights_form, in);
    return 0;
}
