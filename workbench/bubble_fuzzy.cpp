/*
 * Runs the menu that edits, shows, stores and loads the fuzzy class settings held in the global
 * wb. Editing is written once against a Side, which pairs the prompts of the input or output side
 * with that side's settings. The table file is a bare run of numbers without names, so the writer
 * and the reader must visit the settings in the same order. Turning a fuzzy switch on, by dialog
 * or by file, also clears the normalization flag of that side.
 */
#include "workbench/bubble_fuzzy.h"

#include <cmath>
#include <cstdint>

#include "dialogs/entry.h"
#include "platform/console.h"
#include "platform/file_prompt.h"
#include "platform/number_stream.h"
#include "platform/textfile.h"
#include "platform/words.h"
#include "workbench/class_sides.h"
#include "workbench/workbench.h"

namespace {

// Columns from 10 up can be edited in the dialog but stay as they are on a load. Changing this
// number changes the file layout, so existing files would be read out of step.
constexpr int stored_columns = 10;  // class columns 0..9 are in the file

// The names that differ between the input and the output side of the dialog.
struct Side {
    const char* extend_prompt;
    const char* extend_number_prompt;
    const char* define_prompt;
    const char* count_prompt;
    // This and max_prompt are printf formats taking one int, the class index; the other prompts
    // are passed on as plain text.
    const char* min_prompt;
    const char* max_prompt;
    ClassSide side;
};

// The fields are filled by position, so the strings must keep the order in which Side declares
// them; two swapped prompts would still compile.
Side input_side() {
    return {"   PARAMETERS OF INPUT_N EXTENDEND TO ALL INPUTS[(Y)/N]:",
            "   INPUT NUMBER TO EXTEND:(0-99):",
            "   INPUT NUMBER TO DEFINE(0-99):",
            "   NUMBER OF CLASSES_INPUT:",
            "   INPUT_CLASS_%d MIN_VAL:",
            "   INPUT_CLASS_%d MAX_VAL:",
            input_class_side(wb)};
}

Side output_side() {
    return {"   PARAMETERS OF OUTPUT_N EXTENDEND TO ALL OUTPUTS[(Y)/N]:",
            "   OUTPUT NUMBER TO EXTEND:(0-99):",
            "   OUTPUT NUMBER TO DEFINE(0-99):",
            "   NUMBER OF CLASSES_OUTPUT:",
            "   OUTPUT_CLASS_%d MIN_VAL:",
            "   OUTPUT_CLASS_%d MAX_VAL:",
            output_class_side(wb)};
}

// One answer word; true when it begins with n or N.
bool answers_no(const char* prompt) {
    char word[short_answer_size];
    platform::console().print("%s", prompt);
    read_word(word, sizeof word);
    return first_letter_is(word, "nN");
}

// The class count of a column: asked once; false sends the dialog back to the
// column question (a count of 0, which is stored, above 10, or no count).
bool ask_class_count(const Side& s, int16_t column) {
    // With a limit of 10, an entry of 12 stores nothing and returns false, 0 is stored and returns
    // false, and 3 is stored and returns true.
    platform::console().print("%s", s.count_prompt);
    read_word(entry_buffer, sizeof entry_buffer);
    if (has_forbidden(entry_buffer, int_forbidden_set)) return false;
    auto n = convert_int(entry_buffer);
    if (!n || *n < 0 || *n > max_classes) return false;
    s.side.class_number[column] = *n;
    return *n != 0;
}

// Steps 3 to 6 of a side: the extension, one column and its classes.
void change_side(const Side& s) {
    // Answering no keeps this side's extension and classes, though the caller has already switched
    // the side on.
    if (answers_no("   PARAMETERS CHANGE?[Y/N]")) return;
    if (answers_no(s.extend_prompt)) {
        s.side.extend = 0;
        s.side.n_extended = 0;
    } else {
        s.side.extend = 1;
        ask_int_into(s.extend_number_prompt, s.side.n_extended, [](long long v) { return v >= 0 && v < class_columns; });
    }
    int16_t column;
    do {
        column = ask_int(s.define_prompt, 0, class_columns - 1);
    } while (!ask_class_count(s, column));
    char prompt[64];
    for (int j = 0; j != s.side.class_number[column]; ++j) {
        std::snprintf(prompt, sizeof prompt, s.min_prompt, j);
        // The minimum becomes the lower bound for the maximum: after 0.3, the maximum is asked for
        // between 0.3 and 1.
        float lo = ask_real(prompt, real_forbidden_set, 0.0, 1.0);
        std::snprintf(prompt, sizeof prompt, s.max_prompt, j);
        float hi = ask_real(prompt, real_forbidden_set, lo, 1.0);
        // Both limits are stored only after both answers are in, so input ending between the two
        // questions leaves the class unchanged.
        s.side.class_max[j][column] = hi;
        s.side.class_min[j][column] = lo;
    }
}

// Choice 1; false when the user does not confirm, which leaves the menu.
bool change_parameters() {
    if (answers_no("   CONFIRM[Y,N]?")) return false;
    if (answers_no("   DEFUZZY_INPUT[Y,N]:")) {
        // Switching off leaves normaliz_flag and the class tables untouched.
        wb.defuzzy_in_flag = 0;
    } else {
        wb.defuzzy_in_flag = 1;
        wb.normaliz_flag = 0;
        change_side(input_side());
    }
    // Unlike the questions above, this is not a first-letter test: every result other than
    // WordAnswer::no turns the output side on.
    if (ask_whole_word("   FUZZY_OUTPUT[Y,N]:", short_answer_size) == WordAnswer::no) {
        wb.fuzzy_out_flag = 0;
        return true;
    }
    wb.fuzzy_out_flag = 1;
    wb.denormaliz_flag = 0;
    change_side(output_side());
    return true;
}

void display_parameters() {
    auto& con = platform::console();
    int16_t in = ask_int("   INPUT NUMBER(0-99):", 0, class_columns - 1);
    int16_t out = ask_int("   OUTPUT NUMBER(0-99):", 0, class_columns - 1);
    const char* rule = "|-------------------------------|-------------------------------|\n";
    con.print("%s", rule);
    con.print("| DEFUZZY_IN=%d  IN=%02d  EXT=%d-%02d | FUZZY_OUT=%d  OUT=%02d  EXT=%d-%02d |\n", wb.defuzzy_in_flag,
              in, wb.extend_i, wb.n_extended_i, wb.fuzzy_out_flag, out, wb.extend_o, wb.n_extended_o);
    con.print("%s", rule);
    con.print("| CLASSES_NUMB=%02d               | CLASSES_NUMB=%02d               |\n", wb.class_number_i[in],
              wb.class_number_o[out]);
    // All rows are printed whatever the class count, so rows at or beyond CLASSES_NUMB show what
    // the tables happen to hold.
    for (int j = 0; j != max_classes; ++j)
        con.print("| %f < CLASS_%d < %f | %f < CLASS_%d < %f |\n", static_cast<double>(wb.class_min_i[j][in]), j,
                  static_cast<double>(wb.class_max_i[j][in]), static_cast<double>(wb.class_min_o[j][out]), j,
                  static_cast<double>(wb.class_max_o[j][out]));
    key_pause("|-----press return to continue--|-------------------------------|");
}

// ---- the fuzzy class table file ----

// Reads one integer into a setting; false when none could be read.
bool read_int(std::FILE* f, int16_t& setting, long lo, long hi) {
    // Clamped while still a long, before narrowing to 16 bits: with a range of 0 to 10, 25 becomes
    // 10 and -3 becomes 0.
    long v;
    if (!platform::read_integer(f, v)) return false;
    setting = static_cast<int16_t>(v < lo ? lo : v > hi ? hi : v);
    return true;
}

bool read_limit(std::FILE* f, float& limit) {
    float v;
    if (!scan_real(f, v)) return false;
    // NaN has to be tested first, since both range comparisons are false for it and it would pass
    // through unchanged.
    limit = std::isnan(v) ? 0.0f : v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
    return true;
}

// The four limit tables in file order, output side first.
float (*const limit_tables[4])[class_columns] = {wb.class_min_o, wb.class_max_o, wb.class_min_i, wb.class_max_i};

// A switch other than 0 counts as on.
bool read_switch(std::FILE* f, int16_t& flag) {
    long v;
    if (!platform::read_integer(f, v)) return false;
    flag = v != 0;
    return true;
}

// Stops at the first value that cannot be read; the values before it are already in wb, and the
// later ones keep their former settings.
bool read_table_values(std::FILE* f) {
    const int last_column = class_columns - 1;
    if (!read_switch(f, wb.fuzzy_out_flag) || !read_switch(f, wb.defuzzy_in_flag) ||
        !read_int(f, wb.n_extended_o, 0, last_column) || !read_int(f, wb.n_extended_i, 0, last_column) ||
        !read_switch(f, wb.extend_o) || !read_switch(f, wb.extend_i))
        return false;
    for (int16_t* counts : {wb.class_number_o, wb.class_number_i})
        for (int c = 0; c != stored_columns; ++c)
            if (!read_int(f, counts[c], 0, max_classes)) return false;
    // With 10 classes a full file holds 6 + 20 + 400 = 426 numbers.
    for (auto table : limit_tables)
        for (int j = 0; j != max_classes; ++j)
            for (int c = 0; c != stored_columns; ++c)
                if (!read_limit(f, table[j][c])) return false;
    return true;
}

}  // namespace

void write_fuzzy_table(std::FILE* f) {
    for (int16_t v : {wb.fuzzy_out_flag, wb.defuzzy_in_flag, wb.n_extended_o, wb.n_extended_i, wb.extend_o,
                      wb.extend_i})
        platform::text_printf(f, "%d\n", v);
    for (const int16_t* counts : {wb.class_number_o, wb.class_number_i})
        for (int c = 0; c != stored_columns; ++c) platform::text_printf(f, "%d\n", counts[c]);
    // %f keeps six decimals, so a limit of 0.12345678 comes back as 0.123457.
    for (auto table : limit_tables)
        for (int j = 0; j != max_classes; ++j)
            for (int c = 0; c != stored_columns; ++c)
                platform::text_printf(f, "%f\n", static_cast<double>(table[j][c]));
}

void read_fuzzy_table(std::FILE* f) {
    // The result is not needed: even a short file may have set a switch, so the flags below are
    // adjusted either way.
    read_table_values(f);
    if (wb.defuzzy_in_flag != 0) wb.normaliz_flag = 0;
    if (wb.fuzzy_out_flag != 0) wb.denormaliz_flag = 0;
}

void store_fuzzy_parameters() {
    char name[short_answer_size];
    platform::ask_word("   FILEOUT:", name, sizeof name);
    if (!platform::write_whole_file(name, write_fuzzy_table))
        platform::console().print("   ERROR OPENING FILE\n");
}

void load_fuzzy_parameters() {
    char name[short_answer_size];
    std::FILE* f = platform::ask_file("   FILEIN:", name, sizeof name, platform::FileUse::read, "   ERROR OPENING FILE\n");
    // Without a file the settings in wb stay untouched.
    if (!f) return;
    platform::FileCloser closer(f);
    read_fuzzy_table(f);
}

void bubble_fuzzy_menu() {
    auto& con = platform::console();
    char word[short_answer_size];
    for (;;) {
        con.print("\n\n\n   |-----------------------------|\n");
        con.print("   | 1) CHANGE PARAMETERS        |\n");
        con.print("   | 2) DISPLAY PARAMETERS       |\n");
        con.print("   | 3) STORE PARAMETERS         |\n");
        con.print("   | 4) LOAD PARAMETERS          |\n");
        con.print("   | 6) EXIT                     |\n");
        con.print("   |-----------------------------|\n");
        con.print("   choose:");
        read_word(word, sizeof word);
        // Only the first character counts, so "12" acts as 1; an empty word, 5 or 6 leaves the
        // menu.
        switch (word[0]) {
        case '1':
            if (!change_parameters()) return;
            break;
        case '2': display_parameters(); break;
        case '3': store_fuzzy_parameters(); break;
        case '4': load_fuzzy_parameters(); break;
        default: return;
        }
    }
}
