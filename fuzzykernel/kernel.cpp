#include "fuzzykernel/kernel.h"

#include "dialogs/table_editors.h"
#include "fuzzykernel/moltrave.h"
#include "netcore/class_strength.h"
#include "platform/console.h"
#include "platform/textfile.h"

void read_input_strengths(std::FILE* f) {
    for (int k = 0; k < mt.n_in && k < max_variables; ++k) {
        for (;;) {
            StrengthRecord r;
            int parts = read_strength_record(f, r);
            // A record without its class or strength ends the reading; one
            // without its separator is still stored.
            if (parts < 2) return;
            if (r.cls >= 0 && r.cls < strength_classes) mt.strenght_i[k][r.cls] = r.strength;
            if (parts < 3) return;
            if (r.separator != '$') break;
        }
    }
}

void fire_rules() {
    for (int k = 0; k < mt.n_out && k < max_variables; ++k) {
        for (int j = 0; j < mt.n_rules && j < rule_slots; ++j) {
            const Rule& r = mt.rules[j];
            // A rule outside the tables fires nothing, but its flag still
            // links its neighbours.
            if (r.output != k || !rule_in_tables(r)) continue;
            float s = mt.strenght_i[r.input][r.input_class];
            float& c = mt.strenght_o[k][r.output_class];
            if (!and_linked(j)) {
                if (s != 0.0f && c < s) c = s;  // OR: the largest strength
            } else {
                if (c > s || c == 0.0f) c = s;  // AND: the smallest, 0 meaning not set yet
            }
        }
    }
}

void write_output_strengths(std::FILE* f) {
    for (int k = 0; k < mt.n_out && k < max_variables; ++k) {
        bool written = false;
        for (int c = 0; c != strength_classes; ++c)
            if (mt.strenght_o[k][c] != 0.0f) {
                write_strength_record(f, c, mt.strenght_o[k][c], 6);
                written = true;
            }
        if (written) end_strength_run(f);
    }
}

void kernel_test() {
    auto& con = platform::console();
    std::FILE* in = platform::open_for_reading("fuzzy.in");
    if (!in) {
        con.print("   ERROR OPENING <FUZZY.IN>\n");
        return;
    }
    platform::FileCloser close_in(in);
    // Read and fired before fuzzy.out is created: the tables serve nothing
    // else, and the writer only writes.
    for (auto* table : {&mt.strenght_i, &mt.strenght_o})
        for (auto& row : *table)
            for (float& v : row) v = 0.0f;
    read_input_strengths(in);
    fire_rules();
    // A fuzzy.out cut short by a full disk is reported as one that cannot be created.
    if (!platform::write_whole_file("fuzzy.out", write_output_strengths)) con.print("   ERROR CREATING <FUZZY.OUT>\n");
}

void show_fuzzy_tables() { show_strength_tables(1, 1, "fuzzy.in", "fuzzy.out"); }
