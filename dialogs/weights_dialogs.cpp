/*
 * Saves and loads a net's weights by file name and runs the automatic save. The dialog stores the
 * switch, period and file name through the references and buffer in AutosaveSettings, and the tick
 * reads them back once an epoch. The tick leaves the writing to its callback, so it needs no
 * knowledge of the net.
 */
#include "dialogs/weights_dialogs.h"

#include <algorithm>

#include "dialogs/entry.h"
#include "netcore/counters.h"
#include "platform/console.h"
#include "platform/file_prompt.h"
#include "platform/textfile.h"
#include "platform/words.h"

namespace {

// Both name prompts take the smaller of this and the form's name_size, so an answer cannot outgrow
// the local array.
constexpr std::size_t longest_name_buffer = answer_size;

}  // namespace

template <int N>
void save_weights(const NetState<N>& net, const WeightsFileForm& form, int16_t flag, const char* name) {
    auto& con = platform::console();
    char asked[longest_name_buffer];
    if (flag == 0) {
        platform::ask_word("   OUTPUT FILENAME:", asked, std::min(form.name_size, sizeof asked));
        name = asked;
    }
    // A file that could not be written whole is no saved net; a net of NaN
    // weights is not written at all, so an earlier good file stays.
    bool ok = weights_finite(net);
    // The order matters: the finite check comes first and keeps the file from being opened. The
    // callback then puts the result of write_weights into ok, so the last test catches a failure
    // there even if the file itself was written.
    if (!ok || !platform::write_whole_file(name, [&](std::FILE* f) { ok = write_weights(f, net, form); }) || !ok)
        con.print("   ERROR FILE CREATION\n");
}

template <int N>
bool load_weights(NetState<N>& net, const WeightsFileForm& form) {
    auto& con = platform::console();
    char name[longest_name_buffer];
    std::FILE* f = platform::ask_file("   INPUT FILENAME:", name, std::min(form.name_size, sizeof name),
                                      platform::FileUse::read, "   ERROR OPENING FILE\n");
    // No file counts as true, because false is kept for sizes that differ.
    if (!f) return true;
    platform::FileCloser closer(f);
    WeightsRead r = read_weights(f, net, form);
    if (r.sizes_match) return true;
    con.print("    ERROR:\n");
    con.print("    NUMBER OF UNITS X : %d\n", platform::printable(r.nx));
    con.print("    NUMBER OF UNITS Y : %d\n", platform::printable(r.ny));
    con.print("    NUMBER OF UNITS H1: %d\n", platform::printable(r.nh1));
    con.print("    NUMBER OF UNITS H2: %d\n", platform::printable(r.nh2));
    return false;
}

#define INSTANTIATE(N)                                                                               \
    template void save_weights<N>(const NetState<N>&, const WeightsFileForm&, int16_t, const char*); \
    template bool load_weights<N>(NetState<N>&, const WeightsFileForm&);

INSTANTIATE(100)
INSTANTIATE(40)

void automatic_save_dialog(const AutosaveSettings& s) {
    auto& con = platform::console();
    if (!ask_letter("   DO YOU WANT AUTOMATIC WEIGHT SAVE?[Y/N]:", "yY")) {
        // Only the switch changes; the period and the file name keep their values.
        s.autosave_on = 0;
        con.print("   AUTOMATIC SAVE DISACTIVED\n");
        return;
    }
    s.autosave_on = 1;
    ask_int_setting("   NUMBER OF EPOCHS FOR ANY SAVE ?", s.autosave_every);
    con.print("   AUTOMATIC WEIGHT SAVE OF %d EPOCHS ACTIVED\n", s.autosave_every);
    platform::ask_word("   OUTPUT FILENAME:", s.save_file_name, s.name_size);
}

void automatic_save_tick(const AutosaveSettings& s, int16_t& counter, const std::function<void(const char*)>& save) {
    if (!s.autosave_on) return;
    counter = next_count(counter);
    // With a period of 3 and a counter starting at 0, two epochs only count and the third saves.
    // While the save is off the counter stands still.
    if (counter != s.autosave_every) return;
    platform::console().print("   SAVE LEARNED\n");
    save(s.save_file_name);
    counter = 0;
}
