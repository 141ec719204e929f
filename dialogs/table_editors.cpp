#include "dialogs/table_editors.h"

#include <cstdint>
#include <cstdio>

#include "dialogs/entry.h"
#include "netcore/class_strength.h"
#include "platform/console.h"
#include "platform/number_stream.h"
#include "platform/textfile.h"

namespace {

constexpr int cells = 100;
constexpr int table_rows = 10;

const char* const column_header =
    "        0      1      2      3      4      5      6      7      8      9\n";
const char* const rule_text = "    |------|------|------|------|------|------|------|------|------|------|";
const char* const row_format =
    " %02d |%.04f|%.04f|%.04f|%.04f|%.04f|%.04f|%.04f|%.04f|%.04f|%.04f|\n";

// The smallest accepted value: as a float, 0.0000999 itself lies just below it.
constexpr double least_value = 0.0000999;

// Opens the files a pass shows, hands them to `read` and closes them again;
// false (after the message) when one cannot be opened.
template <class Read>
bool read_pass_files(int show_in, int show_out, const char* in_name, const char* out_name, Read read) {
    std::FILE* in = show_in ? platform::open_for_reading(in_name) : nullptr;
    std::FILE* out = show_out ? platform::open_for_reading(out_name) : nullptr;
    platform::FileCloser close_in(in), close_out(out);
    if ((show_in && !in) || (show_out && !out)) {
        platform::console().print("    ERROR OPENING FILE\n");
        return false;
    }
    read(in, out);
    return true;
}

void print_row(int label, const float* v) {
    platform::console().print(row_format, label, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
}

// Asks for the new value of a cell until a word passes: no forbidden
// character, and a value (the old one when the word holds no number) within
// least_value..1.
float ask_new_value(const char* prompt, float old) {
    char word[short_answer_size];
    for (;;) {
        platform::console().print(prompt, static_cast<double>(old));
        read_word(word, sizeof word);
        if (has_forbidden(word, real_forbidden_set)) continue;
        float v = convert_real(word).value_or(old);
        if (static_cast<double>(v) >= least_value && static_cast<double>(v) <= 1.0) return v;
    }
}

bool wants_changes() {
    char word[short_answer_size];
    platform::console().print("    INPUT CHANGES?[Y/(N)]:");
    read_word(word, sizeof word);
    return first_letter_is(word, "yY");
}

// ---- plain values ----

void show_plain_output(std::FILE* out) {
    auto& con = platform::console();
    con.print("%s", column_header);
    con.print("%sOUT\n", rule_text);
    float value = 0.0f;
    bool ended = false;
    for (int k = 0; k != cells; ++k) {
        // Past the file's last number every cell shows 0.
        if (!ended && !scan_real(out, value)) {
            value = 0.0f;
            ended = true;
        }
        if (k % 10 == 0)
            con.print(" %.02d |%.04f|", k, static_cast<double>(value));
        else if (k % 10 == 9)
            con.print("%.04f|\n", static_cast<double>(value));
        else
            con.print("%.04f|", static_cast<double>(value));
    }
}

void show_plain_input(std::FILE* in, float (&values)[cells]) {
    auto& con = platform::console();
    for (float& v : values) v = 0.0f;
    read_available_numbers(in, values, cells);
    con.print("%sIN\n", rule_text);
    for (int k = 0; k != cells; k += 10) print_row(k, &values[k]);
    con.print("%s\n", rule_text);
}

// ---- class strengths ----

using StrengthTable = float[table_rows][max_classes];

// Reads up to ten variables of records. Only "&" ends a variable here; a
// record whose class lies outside the table is read and passed over. A
// strength is kept as soon as it is read, also where the file then ends.
void read_strength_table(std::FILE* f, StrengthTable& table) {
    for (auto& row : table)
        for (float& v : row) v = 0.0f;
    int variable = 0;
    StrengthRecord r;
    while (variable != table_rows) {
        int parts = read_strength_record(f, r);
        if (parts >= 2 && r.cls >= 0 && r.cls < max_classes) table[variable][r.cls] = r.strength;
        if (parts != 3) break;
        if (r.separator == '&') ++variable;
    }
}

bool write_strength_table(const char* name, const StrengthTable& table) {
    // A rewrite cut short by a full disk would lose the user's strengths unseen.
    bool written = platform::write_whole_file(name, [&table](std::FILE* f) {
        for (const auto& row : table) {
            bool any = false;
            for (int j = 0; j != max_classes; ++j)
                if (row[j] != 0.0f) {
                    write_strength_record(f, j, row[j], 4);
                    any = true;
                }
            if (any) end_strength_run(f);
        }
    });
    if (!written) platform::console().print("    ERROR CREATING FILE\n");
    return written;
}

}  // namespace

void show_value_tables(int show_in, int show_out, const char* in_name, const char* out_name) {
    float values[cells];
    for (;;) {
        bool opened = read_pass_files(show_in, show_out, in_name, out_name, [&](std::FILE* in, std::FILE* out) {
            if (show_out) show_plain_output(out);
            if (show_in) show_plain_input(in, values);
        });
        if (!opened) return;
        if (!show_in) return;

        if (!wants_changes()) return;
        int16_t k = ask_two_digit("    INPUT NUMBER[00,99]:", cells - 1);
        values[k] = ask_new_value("    OLD VALUE=%f NEW VALUE=", values[k]);

        bool written = platform::write_whole_file(in_name, [&values](std::FILE* f) {
            for (float v : values) platform::text_printf(f, "%.04f\n", static_cast<double>(v));
        });
        if (!written) {
            platform::console().print("    ERROR CREATING FILE\n");
            return;
        }
    }
}

void show_strength_tables(int show_in, int show_out, const char* in_name, const char* out_name) {
    auto& con = platform::console();
    StrengthTable in_table, out_table;
    for (;;) {
        bool opened = read_pass_files(show_in, show_out, in_name, out_name, [&](std::FILE* in, std::FILE* out) {
            if (show_in) read_strength_table(in, in_table);
            if (show_out) read_strength_table(out, out_table);
        });
        if (!opened) return;
        if (show_out) {
            con.print("%s", column_header);
            con.print("%sfOUT\n", rule_text);
            for (int v = 0; v != table_rows; ++v) print_row(v, out_table[v]);
        }
        if (!show_in) return;
        con.print("%sfIN\n", rule_text);
        for (int v = 0; v != table_rows; ++v) print_row(v, in_table[v]);
        con.print("%s\n", rule_text);

        if (!wants_changes()) return;
        int16_t variable = ask_two_digit("    INPUT NUMBER[00,09]:", table_rows - 1);
        char word[short_answer_size];
        for (;;) {
            con.print("    CLASS NUMBER[00,09]:");
            read_word(word, sizeof word);
            if (!has_digit_prefix(word, 2)) break;  // no class: the file is written again unchanged
            auto cls = convert_int(word);
            if (cls && *cls >= 0 && *cls < max_classes) {
                float& cell = in_table[variable][*cls];
                cell = ask_new_value("    OLD STRENGHT=%f NEW STRENGHT=", cell);
                break;
            }
        }
        if (!write_strength_table(in_name, in_table)) return;
    }
}
