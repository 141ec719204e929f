#include "workbench/normalization.h"

#include <filesystem>

#include "dialogs/entry.h"
#include "platform/console.h"
#include "platform/file_prompt.h"
#include "platform/number_stream.h"
#include "platform/textfile.h"
#include "workbench/execution.h"
#include "workbench/workbench.h"

namespace {

bool same_file(const char* a, const char* b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

// Step 8: one file; false when a file could not be opened, which ends the dialog.
bool normalize_one_file() {
    auto& con = platform::console();
    char in_name[answer_size], out_name[answer_size];
    platform::ask_word("   INPUT FILENAME:", in_name, sizeof in_name);
    platform::ask_word("   OUTPUT FILENAME:", out_name, sizeof out_name);
    std::FILE* in = platform::open_for_reading(in_name);
    if (!in) {
        con.print("   ERROR OPENING INPUT FILE\n");
        return false;
    }
    platform::FileCloser close_in(in);
    // Creating the output over the input would destroy the data before it is read.
    std::FILE* out = same_file(in_name, out_name) ? nullptr : platform::open_for_writing(out_name);
    if (!out) {
        con.print("   ERROR OPENING OUTPUT FILE\n");
        return false;
    }
    platform::FileCloser close_out(out);
    normalize_number_file(in, out);
    if (!close_out.close()) {
        con.print("   ERROR OPENING OUTPUT FILE\n");
        return false;
    }
    return true;
}

// y switches `flag` on and the fuzzy classes of its side off, n switches it
// off, any other word leaves both.
void ask_switch(const char* prompt, int16_t& flag, int16_t& fuzzy_flag) {
    WordAnswer a = ask_whole_word(prompt);
    if (a == WordAnswer::no) flag = 0;
    if (a == WordAnswer::yes) {
        flag = 1;
        fuzzy_flag = 0;
    }
}

}  // namespace

void normalize_number_file(std::FILE* in, std::FILE* out) {
    // Once a line is lost the file is, and the dialog says so: reading on
    // could go on for ever on a source that never ends.
    float v;
    while (scan_real(in, v) && platform::text_printf(out, "%f\n", static_cast<double>(normalized(v)))) {
    }
}

void normalization_dialog() {
    ask_switch("   DO YOU WANT INPUT NORMALIZATION?(Y/N)", wb.normaliz_flag, wb.defuzzy_in_flag);
    ask_switch("   DO YOU WANT OUTPUT DENORMALIZATION?(Y/N)", wb.denormaliz_flag, wb.fuzzy_out_flag);
    float minimum = ask_bound("   MINIMUM VALUE:");
    float maximum = ask_bound("   MAXIMUM VALUE:");
    if (minimum < 0.0f) {
        wb.offset = -minimum;
        wb.normak = static_cast<float>(static_cast<double>(maximum) - minimum);
    } else {
        wb.offset = 0.0f;
        wb.normak = maximum;
    }
    wb.square = ask_whole_word("   QUADRATIC NORMALIZATION[y]? ") == WordAnswer::no ? 0 : 1;
    WordAnswer files = ask_whole_word("   LEARNING FILE NORMALIZATION(Y/N)");
    if (files == WordAnswer::no) return;
    if (files == WordAnswer::yes && !normalize_one_file()) return;
    while (ask_whole_word("   DO YOU WANT NORMALIZE ANOTHER FILE(Y/N)") == WordAnswer::yes)
        if (!normalize_one_file()) return;
}
