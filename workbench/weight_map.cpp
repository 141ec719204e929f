/*
 * Asks for a file, a threshold and a relation, then draws which weights of the global net satisfy
 * that relation. The dialog opens the file before the other two questions. The writer takes the
 * net and an open file as arguments and uses no console, and a failed write is remembered until
 * the dialog has closed the file and can report it.
 */
#include "workbench/weight_map.h"

#include <cstring>
#include <string>

#include "dialogs/entry.h"
#include "platform/console.h"
#include "platform/file_prompt.h"
#include "platform/textfile.h"

namespace {

// Anything but '<' and '>' tests for exact equality; a NaN weight satisfies none of the three and
// stays blank.
bool marked(float weight, float threshold, char relation) {
    switch (relation) {
    case '<': return weight < threshold;
    case '>': return weight > threshold;
    default: return weight == threshold;
    }
}

// The ruler over one matrix, then a row per receiving unit over the sending
// units and the bias column.
bool write_picture(std::FILE* f, const float (*w)[max_units + 1], int rows, int senders, const char* caption,
                   float threshold, char relation) {
    bool ok = platform::text_printf(f, "|%s> %s\n", std::string(100, '-').c_str(), caption);
    for (int i = 0; i < rows; ++i) {
        std::string row;
        // The bias sits at index senders, so 2 sending units give 3 characters.
        for (int j = 0; j <= senders; ++j) row += marked(w[i][j], threshold, relation) ? '#' : ' ';
        ok &= platform::text_printf(f, "|%s\n", row.c_str());
    }
    return ok;
}

}  // namespace

bool write_weight_map_file(std::FILE* f, const NetState<max_units>& net, float threshold, char relation) {
    bool ok = platform::text_printf(f, "TRESHOLD-WEIGHT-MAP\n");
    ok &= platform::text_printf(f, "treshold  %c  %f\n", relation, static_cast<double>(threshold));
    ok &= write_picture(f, net.w1, net.nh1, net.nx, "neurons(x(h1))", threshold, relation);
    ok &= write_picture(f, net.w2, net.nh2, net.nh1, "neurons(h1(h2))", threshold, relation);
    ok &= write_picture(f, net.w3, net.ny, net.nh2, "neurons(h2(y))", threshold, relation);
    ok &= platform::text_printf(f, "|\nV\nneurons(h1/h2/y)");
    return ok;
}

void write_weight_map() {
    auto& con = platform::console();
    char name[answer_size];
    std::FILE* f =
        platform::ask_file("   OUTPUT FILENAME:", name, sizeof name, platform::FileUse::write, "   ERROR CREATING FILE\n");
    if (!f) return;
    platform::FileCloser closer(f);  // closed on every way out, end of input too
    float threshold = ask_real("   TRESHOLD(-100.00/+100.00)", signed_forbidden_set, -100.0, 100.0);
    char relation = 0;
    char word[answer_size];
    while (!relation) {
        con.print("   RELATION (<,>,=):");
        read_word(word, sizeof word);
        // strchr also matches the terminating zero, so an empty word has to be ruled out first; of
        // "<=" just the '<' counts.
        if (word[0] && std::strchr("<>=", word[0])) relation = word[0];
    }
    bool ok = write_weight_map_file(f, wb, threshold, relation);
    // Buffered text may fail to reach the disk until the close, so its result counts too.
    if (!closer.close()) ok = false;
    if (!ok) con.print("   ERROR CREATING FILE\n");
}
