/*
 * Saves a net as text, loads it back, and runs the dialogs and the periodic save around that.
 * Saving checks that the numbers are finite and then writes sizes, temperature and weights;
 * loading reads the sizes first and goes on to the numbers if they agree with the net. Both
 * directions must keep the same order, w3, w2, w1, since the numbers carry no labels. The
 * templates work for a net of any instantiated capacity, and the Workbench overloads pass
 * KORVALE's net and form to them.
 */
#include "weights_file.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "console.h"
#include "entry.h"
#include "number_stream.h"
#include "counters.h"
#include "textfile.h"
#include "workbench.h"
#include "words.h"

namespace {

// Writes one line per receiving unit. The column index runs up to and including `sending`, because
// the bias weight stands after the sending units' weights.
template <int N>
bool write_rows(std::FILE* f, const float (&m)[N][N + 1], int rows, int sending) {
    bool ok = true;
    for (int r = 0; r != rows; ++r) {
        // The write stands before `&& ok`, so the remaining values are still written after a
        // failure and the failure is remembered. Six decimals are kept: 0.0000001 is saved as
        // 0.000000.
        for (int c = 0; c <= sending; ++c) ok = platform::text_printf(f, " %f ", m[r][c]) && ok;
        ok = platform::text_printf(f, "\n") && ok;
    }
    return ok;
}

// Takes the numbers in sequence, so line breaks in the file have no bearing on which weight a
// number lands in. A stream with nothing left repeats its last value, which then fills the rest.
template <int N>
void read_rows(NumberStream& in, float (&m)[N][N + 1], int rows, int sending) {
    for (int r = 0; r != rows; ++r)
        for (int c = 0; c <= sending; ++c) m[r][c] = in.next();
}

// The sizes are read as long but printed with %d, so a value beyond int is held at the nearest
// limit.
int printable(long v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

}  // namespace

template <int N>
bool weights_finite(const NetState<N>& net) {
    // A pointer to rows of N + 1 floats fits all three matrices, and the extents limit the check
    // to weights in use. Leftovers outside them do not block a save.
    auto finite = [](const float (*w)[N + 1], int rows, int sending) {
        for (int r = 0; r != rows; ++r)
            for (int c = 0; c <= sending; ++c)
                if (!std::isfinite(w[r][c])) return false;
        return true;
    };
    return std::isfinite(net.t) && finite(net.w1, net.nh1, net.nx) && finite(net.w2, net.nh2, net.nh1) &&
           finite(net.w3, net.ny, net.nh2);
}

// The output size comes before the hidden sizes, the order read_weights expects. A net with nx 2,
// ny 1, nh1 3 and nh2 2 gives 4 size lines, 1 temperature line and 1 + 2 + 3 weight rows.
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
    r.sizes_match = r.nx == net.nx && r.ny == net.ny && r.nh1 == net.nh1 && r.nh2 == net.nh2;
    // Nothing in the net has been touched up to here, which lets a mismatch leave it as it was.
    if (!r.sizes_match) return r;

    NumberStream in{f};
    // This matters when the unread sizes, left at 0, match a net that has 0 there too: the stream
    // then starts out as ended.
    in.ended = !readable;
    if (form.temperature_line) {
        in.next();
        // Without a readable temperature the net keeps its own t, and the test below looks at that
        // one. A t of 1 leaves the dynamic switch as it stands and does not clear it.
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

namespace {

// A dialog's file name, one word typed after `prompt` into `buf`.
const char* dialog_file_name(const char* prompt, char* buf, std::size_t size) {
    platform::console().print("%s", prompt);
    read_word(buf, size);
    return buf;
}

// Caps the local name buffers; a form asking for a longer name is cut to this size by std::min.
constexpr std::size_t longest_name_buffer = answer_size;

}  // namespace

// With flag 0 the `name` argument is ignored and replaced by the typed one. The buffer is declared
// outside the `if` so that `name` still points to live storage when the file is written.
template <int N>
void save_weights(const NetState<N>& net, const WeightsFileForm& form, int16_t flag, const char* name) {
    auto& con = platform::console();
    char asked[longest_name_buffer];
    if (flag == 0) name = dialog_file_name("   OUTPUT FILENAME:", asked, std::min(form.name_size, sizeof asked));
    // A file that could not be written whole is no saved net; a net of NaN
    // weights is not written at all, so an earlier good file stays.
    bool ok = weights_finite(net);
    // The order counts: a net that is not finite stops here before the file is opened. The last
    // test reads `ok` again after the lambda has stored write_weights' result in it.
    if (!ok || !platform::write_whole_file(name, [&](std::FILE* f) { ok = write_weights(f, net, form); }) || !ok)
        con.print("   ERROR FILE CREATION\n");
}

// True does not mean that a net was loaded: a file that cannot be opened has been reported and
// also returns true. False is kept for differing sizes, after which the caller may want to pause.
template <int N>
bool load_weights(NetState<N>& net, const WeightsFileForm& form) {
    auto& con = platform::console();
    char buf[longest_name_buffer];
    const char* name = dialog_file_name("   INPUT FILENAME:", buf, std::min(form.name_size, sizeof buf));
    std::FILE* f = platform::open_for_reading(name);
    if (!f) {
        con.print("   ERROR OPENING FILE\n");
        return true;
    }
    platform::FileCloser closer(f);
    WeightsRead r = read_weights(f, net, form);
    if (r.sizes_match) return true;
    con.print("    ERROR:\n");
    con.print("    NUMBER OF UNITS X : %d\n", printable(r.nx));
    con.print("    NUMBER OF UNITS Y : %d\n", printable(r.ny));
    con.print("    NUMBER OF UNITS H1: %d\n", printable(r.nh1));
    con.print("    NUMBER OF UNITS H2: %d\n", printable(r.nh2));
    return false;
}

// The template bodies stand in this source file, so a capacity used elsewhere must be instantiated
// here or the program will not link.
#define INSTANTIATE(N)                                                                               \
    template bool weights_finite<N>(const NetState<N>&);                                             \
    template bool write_weights<N>(std::FILE*, const NetState<N>&, const WeightsFileForm&);          \
    template WeightsRead read_weights<N>(std::FILE*, NetState<N>&, const WeightsFileForm&);          \
    template void save_weights<N>(const NetState<N>&, const WeightsFileForm&, int16_t, const char*); \
    template bool load_weights<N>(NetState<N>&, const WeightsFileForm&);

// This capacity equals max_units, the one the Workbench overloads below need.
INSTANTIATE(100)
INSTANTIATE(40)

void save_weights(Workbench& w, int16_t flag, const char* name) {
    save_weights(static_cast<const NetState<max_units>&>(w), korvale_weights_form, flag, name);
}

void load_weights(Workbench& w) {
    if (!load_weights(static_cast<NetState<max_units>&>(w), korvale_weights_form))
        key_pause("    press return to continue\n");
}

// The settings struct is const, but its members are references, so the assignments reach the
// caller's variables. Declining clears the switch and keeps the old period and file name.
void automatic_save_dialog(const AutosaveSettings& s) {
    auto& con = platform::console();
    if (!ask_letter("   DO YOU WANT AUTOMATIC WEIGHT SAVE?[Y/N]:", "yY")) {
        s.autosave_on = 0;
        con.print("   AUTOMATIC SAVE DISACTIVED\n");
        return;
    }
    s.autosave_on = 1;
    ask_int_setting("   NUMBER OF EPOCHS FOR ANY SAVE ?", s.autosave_every);
    con.print("   AUTOMATIC WEIGHT SAVE OF %d EPOCHS ACTIVED\n", s.autosave_every);
    con.print("   OUTPUT FILENAME:");
    read_word(s.save_file_name, s.name_size);
}

namespace {

// The result refers into `w` and must not outlive it. The size is taken here, where the name is
// still an array and not a pointer.
AutosaveSettings autosave_settings(Workbench& w) {
    return AutosaveSettings{w.autosave_on, w.autosave_every, w.save_file_name, sizeof w.save_file_name};
}

}  // namespace

void automatic_save_dialog(Workbench& w) { automatic_save_dialog(autosave_settings(w)); }

// While the save is off the counter stands still and keeps its value. With a period of 3 the save
// comes on the third counted epoch, and the count starts again from 0. A failed save restarts it
// too, so the next attempt comes a full period later.
void automatic_save_tick(const AutosaveSettings& s, int16_t& counter, const std::function<void(const char*)>& save) {
    if (!s.autosave_on) return;
    counter = next_count(counter);
    if (counter != s.autosave_every) return;
    platform::console().print("   SAVE LEARNED\n");
    save(s.save_file_name);
    counter = 0;
}

void automatic_save_tick(Workbench& w, int16_t& counter) {
    // Flag 1 makes save_weights use the stored name without asking, so training is not held up by
    // a prompt.
    automatic_save_tick(autosave_settings(w), counter, [&w](const char* name) { save_weights(w, 1, name); });
}
