#include "weights_file.h"

#include <climits>

#include "console.h"
#include "entry.h"
#include "number_stream.h"
#include "textfile.h"
#include "training.h"
#include "workbench.h"

namespace {

bool write_rows(std::FILE* f, const float (&m)[max_units][max_units + 1], int rows, int sending) {
    bool ok = true;
    for (int r = 0; r != rows; ++r) {
        for (int c = 0; c <= sending; ++c) ok = platform::text_printf(f, " %f ", m[r][c]) && ok;
        ok = platform::text_printf(f, "\n") && ok;
    }
    return ok;
}

void read_rows(NumberStream& in, float (&m)[max_units][max_units + 1], int rows, int sending) {
    for (int r = 0; r != rows; ++r)
        for (int c = 0; c <= sending; ++c) m[r][c] = in.next();
}

int printable(long v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

}  // namespace

bool write_weights(std::FILE* f, const NetState<100>& net) {
    bool ok = platform::text_printf(f, "%d\n%d\n%d\n%d\n", net.nx, net.ny, net.nh1, net.nh2);
    ok = platform::text_printf(f, "%f\n", net.t) && ok;
    ok = write_rows(f, net.w3, net.ny, net.nh2) && ok;
    ok = write_rows(f, net.w2, net.nh2, net.nh1) && ok;
    ok = write_rows(f, net.w1, net.nh1, net.nx) && ok;
    return ok;
}

WeightsRead read_weights(std::FILE* f, NetState<100>& net) {
    WeightsRead r{false, 0, 0, 0, 0};
    // Once a size cannot be read, neither can anything after it.
    bool readable = scan_integer(f, r.nx) && scan_integer(f, r.ny) && scan_integer(f, r.nh1) && scan_integer(f, r.nh2);
    r.sizes_match = r.nx == net.nx && r.ny == net.ny && r.nh1 == net.nh1 && r.nh2 == net.nh2;
    if (!r.sizes_match) return r;

    NumberStream in{f};
    in.ended = !readable;
    in.next();
    if (in.read == 1) net.t = in.last;
    if (net.t != 1.0f) net.dynamic_temp_on = 1;
    // The temperature is no weight: a file without a readable weight gives 0s.
    in.last = 0.0f;
    read_rows(in, net.w3, net.ny, net.nh2);
    read_rows(in, net.w2, net.nh2, net.nh1);
    read_rows(in, net.w1, net.nh1, net.nx);
    return r;
}

void save_weights(Workbench& w, int16_t flag, const char* name) {
    auto& con = platform::console();
    char asked[answer_size];
    if (flag == 0) {
        con.print("   OUTPUT FILENAME:");
        read_word(asked, sizeof asked);
        name = asked;
    }
    std::FILE* f = std::fopen(name, "wb");
    if (!f) {
        con.print("   ERROR FILE CREATION\n");
        return;
    }
    bool ok = write_weights(f, w);
    if (std::fclose(f) != 0) ok = false;
    // A file that could not be written whole is no saved net.
    if (!ok) con.print("   ERROR FILE CREATION\n");
}

void load_weights(Workbench& w) {
    auto& con = platform::console();
    con.print("   INPUT FILENAME:");
    char name[answer_size];
    read_word(name, sizeof name);
    std::FILE* f = platform::open_for_reading(name);
    if (!f) {
        con.print("   ERROR OPENING FILE\n");
        return;
    }
    platform::FileCloser closer(f);
    WeightsRead r = read_weights(f, w);
    if (r.sizes_match) return;
    con.print("    ERROR:\n");
    con.print("    NUMBER OF UNITS X : %d\n", printable(r.nx));
    con.print("    NUMBER OF UNITS Y : %d\n", printable(r.ny));
    con.print("    NUMBER OF UNITS H1: %d\n", printable(r.nh1));
    con.print("    NUMBER OF UNITS H2: %d\n", printable(r.nh2));
    key_pause("    press return to continue\n");
}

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

void automatic_save_dialog(Workbench& w) {
    automatic_save_dialog(AutosaveSettings{w.autosave_on, w.autosave_every, w.save_file_name, sizeof w.save_file_name});
}

void automatic_save_tick(Workbench& w, int16_t& counter) {
    if (!w.autosave_on) return;
    counter = next_count(counter);
    if (counter != w.autosave_every) return;
    platform::console().print("   SAVE LEARNED\n");
    save_weights(w, 1, w.save_file_name);
    counter = 0;
}
