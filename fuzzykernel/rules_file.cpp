#include "fuzzykernel/rules_file.h"

#include <cstdint>

#include "dialogs/entry.h"
#include "fuzzykernel/moltrave.h"
#include "platform/console.h"
#include "platform/file_prompt.h"
#include "platform/number_stream.h"
#include "platform/textfile.h"
#include "platform/words.h"

namespace {

int16_t clamp(long v, long lo, long hi) { return static_cast<int16_t>(v < lo ? lo : (v > hi ? hi : v)); }

// Every value of the file in its order: the counts, then the slots' fields.
template <class Visit>
bool for_each_value(Visit visit) {
    if (!visit(mt.n_in) || !visit(mt.n_out) || !visit(mt.n_rules)) return false;
    for (Rule& r : mt.rules)
        if (!visit(r.input) || !visit(r.input_class) || !visit(r.output) || !visit(r.output_class) ||
            !visit(r.and_link))
            return false;
    return true;
}

}  // namespace

bool write_rules(std::FILE* f) {
    return for_each_value([f](int16_t& v) { return platform::text_printf(f, "%d\n", v); });
}

void read_rules(std::FILE* f) {
    for_each_value([f](int16_t& v) {
        long read;
        if (!platform::read_integer(f, read)) return false;
        // Limits the value before narrowing: 99999 becomes 32767 instead of wrapping.
        v = clamp(read, INT16_MIN, INT16_MAX);
        return true;
    });
    // Runs after an early stop too, so the counts end up in range however much was read.
    mt.n_in = clamp(mt.n_in, 0, max_variables);
    mt.n_out = clamp(mt.n_out, 0, max_variables);
    mt.n_rules = clamp(mt.n_rules, 0, max_rule_number);
}

void store_rules() {
    auto& con = platform::console();
    char name[moltrave_buffer_size];
    platform::ask_word("   FILEOUT:", name, sizeof name);
    bool written = true;
    if (!platform::write_whole_file(name, [&written](std::FILE* f) { written = write_rules(f); }) || !written)
        con.print("   ERROR CREATING FILE\n");
}

void load_rules() {
    char name[moltrave_buffer_size];
    std::FILE* f = platform::ask_file("   FILEIN:", name, sizeof name, platform::FileUse::read, "   ERROR OPENING FILE\n");
    if (!f) return;
    platform::FileCloser closer(f);
    read_rules(f);
}
