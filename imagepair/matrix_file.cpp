/*
 * Saves the block of pm.memory_matrix in use as text and loads it back, with a dialog for each.
 * Both directions run through the OUT units outside and the IN units inside, and that shared order
 * is what makes a saved file load back unchanged.
 */
#include "imagepair/matrix_file.h"

#include <cstdint>

#include "imagepair/pelmaro.h"
#include "platform/console.h"
#include "platform/file_prompt.h"
#include "platform/textfile.h"
#include "platform/words.h"

bool write_matrix(std::FILE* f) {
    bool ok = platform::text_printf(f, "%d\n%d\n", pm.units_in, pm.units_out);
    for (int j = 0; j != pm.units_out; ++j) {
        // The write stands before "&& ok", so later writes still run after a failure and the
        // failure is kept.
        for (int i = 0; i != pm.units_in; ++i) ok = platform::text_printf(f, " %d ", pm.memory_matrix[i][j]) && ok;
        ok = platform::text_printf(f, "\n") && ok;
    }
    return ok;
}

bool read_matrix(std::FILE* f, MatrixCounts& counts) {
    counts = {0, 0};  // unreadable counts
    platform::read_integer(f, counts.units_in);
    platform::read_integer(f, counts.units_out);
    // Compared as long, so 65539 does not pass for 3 units.
    if (counts.units_in != pm.units_in || counts.units_out != pm.units_out) return false;
    long weight = 0;
    bool readable = true;
    for (int j = 0; j != pm.units_out; ++j)
        for (int i = 0; i != pm.units_in; ++i) {
            // After the first failure nothing more is read, and weight keeps its last value for
            // the remaining elements.
            if (readable) readable = platform::read_integer(f, weight);
            // Clamping keeps the sign: 40000 becomes 32767, where a bare cast would give a
            // negative weight.
            pm.memory_matrix[i][j] = static_cast<int16_t>(weight > INT16_MAX ? INT16_MAX : weight < INT16_MIN ? INT16_MIN : weight);
        }
    return true;
}

void ipm_load_weights() {
    auto& con = platform::console();
    char name[word_size];
    std::FILE* f = platform::ask_file("NOME FILE INPUT:", name, sizeof name, platform::FileUse::read, "FILE NON TROVATO\n");
    if (!f) return;
    platform::FileCloser closer(f);
    MatrixCounts counts;
    if (!read_matrix(f, counts)) {
        con.print("IL NUMERO DELLE UNITA` IN E`: %d\n", platform::printable(counts.units_in));
        con.print("IL NUMERO DELLE UNITA` OUT E`: %d\n", platform::printable(counts.units_out));
    }
}

void ipm_save_weights() {
    auto& con = platform::console();
    char name[word_size];
    platform::ask_word("NOME FILE OUTPUT:", name, sizeof name);
    // A matrix that could not be written whole is no saved matrix.
    bool ok = true;
    // write_matrix reports through ok, because the callback returns nothing to write_whole_file.
    // Either failure prints the message.
    if (!platform::write_whole_file(name, [&ok](std::FILE* f) { ok = write_matrix(f); }) || !ok)
        con.print("ERRORE CREAZIONE FILE\n");
}
