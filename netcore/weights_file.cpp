/*
 * Checks, writes and reads a net's used weights as text. Writer and reader walk the matrices in
 * the same order, w3, w2, w1, row by row with the bias column last, since the numbers carry no
 * labels. The net's sizes must be set before reading: they decide how many numbers are taken, and
 * the file's sizes are only compared with them.
 */
#include "netcore/weights_file.h"

#include <cmath>

#include "platform/number_stream.h"
#include "platform/textfile.h"
#include "platform/words.h"

namespace {

template <int N>
bool write_rows(std::FILE* f, const float (&m)[N][N + 1], int rows, int sending) {
    bool ok = true;
    for (int r = 0; r != rows; ++r) {
        // The call stands before && ok, so writing goes on after a failure while the result stays
        // false.
        for (int c = 0; c <= sending; ++c) ok = platform::text_printf(f, " %f ", m[r][c]) && ok;
        ok = platform::text_printf(f, "\n") && ok;
    }
    return ok;
}

template <int N>
void read_rows(NumberStream& in, float (&m)[N][N + 1], int rows, int sending) {
    for (int r = 0; r != rows; ++r)
        for (int c = 0; c <= sending; ++c) m[r][c] = in.next();
}

}  // namespace

template <int N>
bool weights_finite(const NetState<N>& net) {
    auto finite = [](const float (*w)[N + 1], int rows, int sending) {
        for (int r = 0; r != rows; ++r)
            for (int c = 0; c <= sending; ++c)
                if (!std::isfinite(w[r][c])) return false;
        return true;
    };
    return std::isfinite(net.t) && finite(net.w1, net.nh1, net.nx) && finite(net.w2, net.nh2, net.nh1) &&
           finite(net.w3, net.ny, net.nh2);
}

template <int N>
bool write_weights(std::FILE* f, const NetState<N>& net, const WeightsFileForm& form) {
    bool ok = platform::text_printf(f, "%d\n%d\n%d\n%d\n", net.nx, net.ny, net.nh1, net.nh2);
    if (form.temperature_line) ok = platform::text_printf(f, "%f\n", net.t) && ok;
    ok = write_rows<N>(f, net.w3, net.ny, net.nh2) && ok;
    ok = write_rows<N>(f, net.w2, net.nh2, net.nh1) && ok;
    ok = write_rows<N>(f, net.w1, net.nh1, net.nx) && ok;
    return ok;
}

template <int N>
WeightsRead read_weights(std::FILE* f, NetState<N>& net, const WeightsFileForm& form) {
    WeightsRead r{false, 0, 0, 0, 0};
    // Once a size cannot be read, neither can anything after it.
    bool readable = platform::read_integer(f, r.nx) && platform::read_integer(f, r.ny) && platform::read_integer(f, r.nh1) && platform::read_integer(f, r.nh2);
    // On a mismatch net stays untouched, and the caller still gets the file's sizes.
    r.sizes_match = r.nx == net.nx && r.ny == net.ny && r.nh1 == net.nh1 && r.nh2 == net.nh2;
    if (!r.sizes_match) return r;

    NumberStream in{f};
    // An undefined net has sizes 0, which an empty file matches; ended then marks the stream as
    // finished from the start.
    in.ended = !readable;
    if (form.temperature_line) {
        in.next();
        // An unreadable temperature keeps the net's own t, which the next line then tests. A t of
        // 1.0 leaves the switch as it was.
        if (in.read == 1) net.t = in.last;
        if (net.t != 1.0f) net.dynamic_temp_on = 1;
        // The temperature is no weight: a file without a readable weight gives 0s.
        in.last = 0.0f;
    }
    read_rows<N>(in, net.w3, net.ny, net.nh2);
    read_rows<N>(in, net.w2, net.nh2, net.nh1);
    read_rows<N>(in, net.w1, net.nh1, net.nx);
    return r;
}

// The template bodies stand in this file, so a capacity used elsewhere needs its line below or the
// program will not link.
#define INSTANTIATE(N)                                                                      \
    template bool weights_finite<N>(const NetState<N>&);                                    \
    template bool write_weights<N>(std::FILE*, const NetState<N>&, const WeightsFileForm&); \
    template WeightsRead read_weights<N>(std::FILE*, NetState<N>&, const WeightsFileForm&);

INSTANTIATE(100)
INSTANTIATE(40)
