/*
 * Asks for a file and a form, then writes memory_matrix as text. Both forms share the ruler and
 * the unit lines and differ in their heading and in the function that turns one weight into one
 * character. The global form reads the two symbol tables, so ipm_set_symbols must have filled them
 * first, as the dialog does. Write results are gathered with the call placed before `&& ok`, so a
 * failure is remembered while the remaining lines are still attempted.
 */
#include "imagepair/weight_map.h"

#include <cstring>

#include "imagepair/pelmaro.h"
#include "platform/console.h"
#include "platform/file_prompt.h"
#include "platform/textfile.h"
#include "platform/words.h"

char positive_symbols[12];
char negative_symbols[12];

void ipm_set_symbols(char (&table)[12], const char* symbols) {
    // Copies exactly 11 bytes without looking for an end, so `symbols` must hold at least that
    // many.
    std::memcpy(table, symbols, 11);
    table[11] = '\0';
}

char weight_symbol(int16_t w) {
    // Held in 32 bits because the magnitude of -32768 does not fit int16_t.
    const int32_t magnitude = w < 0 ? -static_cast<int32_t>(w) : w;
    const int32_t shown = magnitude < 10 ? magnitude : 10;
    // The negative table has no entry for 0, hence the shift by one: -1 takes index 0, and -25 is
    // shown as 10 and takes index 9. A negative weight has a magnitude of at least 1, so the index
    // cannot drop below 0.
    return w >= 0 ? positive_symbols[shown] : negative_symbols[shown - 1];
}

namespace {

bool write_ruler(std::FILE* f) {
    // 20 + 3 x 20 + 20 dashes make 100, the width of the largest IN image, whatever size is in
    // use.
    bool ok = platform::text_printf(f, "|--------------------");
    for (int k = 0; k != 3; ++k) ok = platform::text_printf(f, "--------------------") && ok;
    return platform::text_printf(f, "--------------------> neurons(x)\n") && ok;
}

// One line per OUT unit, then the closing lines.
template <typename Cell>
bool write_unit_lines(std::FILE* f, Cell cell) {
    bool ok = true;
    char line[max_image_units + 1];
    for (int j = 0; j != pm.units_out; ++j) {
        // The matrix is indexed [IN][OUT], so a line of the map walks the first index with the
        // second held fixed.
        for (int i = 0; i != pm.units_in; ++i) line[i] = cell(pm.memory_matrix[i][j]);
        line[pm.units_in] = '\0';
        ok = platform::text_printf(f, "|%s\n", line) && ok;
    }
    ok = platform::text_printf(f, "|\n") && ok;
    return platform::text_printf(f, "V neurons(y)\n") && ok;
}

}  // namespace

bool write_threshold_map(std::FILE* f, long threshold, char relation) {
    const char cut[2] = {relation, '\0'};
    bool ok = platform::text_printf(f, "TRESHOLD-WEIGHT-MAP\n");
    ok = platform::text_printf(f, "Soglia : %s  %d\n", cut, platform::printable(threshold)) && ok;
    ok = write_ruler(f) && ok;
    return write_unit_lines(f, [&](int16_t w) {
               // Compares with the full long; only the heading shows the value as passed through
               // printable.
               const bool marked = relation == '<' ? w < threshold : relation == '>' ? w > threshold : w == threshold;
               return marked ? '#' : ' ';
           }) && ok;
}

bool write_global_map(std::FILE* f) {
    bool ok = platform::text_printf(f, "GLOBAL-WEIGHT-MAP\n\n");
    ok = platform::text_printf(f, "|---------------------------|\n") && ok;
    ok = platform::text_printf(f, "|01234567890 | -(1234567890)|\n") && ok;
    ok = platform::text_printf(f, "|---------------------------|\n") && ok;
    ok = platform::text_printf(f, "|%s |   %s|\n", positive_symbols, negative_symbols) && ok;
    ok = platform::text_printf(f, "|---------------------------|\n\n") && ok;
    ok = write_ruler(f) && ok;
    return write_unit_lines(f, weight_symbol) && ok;
}

void ipm_write_weight_map() {
    auto& con = platform::console();
    ipm_set_symbols(positive_symbols, "\x30\x0F\xB2\xBA\xDB\xC5\xDC\xF0\x02\xE9\xFE");
    ipm_set_symbols(negative_symbols, "\xF6\xB1\x16\xB0\x04\x24\x3A\xF8\xFA\xF9\x20");
    char name[word_size];
    std::FILE* f =
        platform::ask_file("NOME FILE OUTPUT:", name, sizeof name, platform::FileUse::write, "NON POSSO CREARE IL FILE\n");
    if (!f) return;
    // Closes the file if a question below is left early. It is disarmed before the explicit
    // fclose, which would otherwise be followed by a second close.
    platform::FileCloser closer(f);  // should the input end at a question
    char answer[word_size];
    con.print("TRESHOLD ?[n]s:");
    ipm_read_word(answer);
    bool ok;
    if (answer[0] == 's' || answer[0] == 'S') {
        // A threshold that is no number counts as 0, and its word answers the relation.
        long threshold = 0;
        con.print("TRESHOLD (-100/+100):");
        con.number(threshold);
        con.print("RELAZIONE (<,>,=):");
        ipm_read_word(answer);
        ok = write_threshold_map(f, threshold, answer[0]);
    } else {
        ok = write_global_map(f);
    }
    closer.f = nullptr;
    // Buffered text may reach the disk only here, so a failed close counts as a failed write.
    if (std::fclose(f) != 0) ok = false;
    if (!ok) con.print("NON POSSO CREARE IL FILE\n");
}
