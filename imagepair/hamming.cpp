#include "imagepair/hamming.h"

#include <cstring>

#include "imagepair/pelmaro.h"
#include "platform/console.h"
#include "platform/file_prompt.h"
#include "platform/textfile.h"
#include "platform/words.h"

namespace {

// Positions where exactly one row has a "*"; past a word's end a pixel is off.
long row_difference(const char* row1, const char* row2, long columns) {
    const long length1 = static_cast<long>(std::strlen(row1));
    const long length2 = static_cast<long>(std::strlen(row2));
    const long seen = length1 > length2 ? length1 : length2;
    long count = 0;
    // Beyond the longer word both pixels are off, so stopping there loses nothing and a huge
    // column count costs no time.
    for (long c = 0; c < columns && c < seen; ++c) {
        const bool on1 = c < length1 && row1[c] == '*';
        const bool on2 = c < length2 && row2[c] == '*';
        if (on1 != on2) ++count;
    }
    return count;
}

}  // namespace

bool hamming_distance(std::FILE* f1, std::FILE* f2, HammingSizes& sizes, float& distance) {
    sizes = {0, 0, 0, 0};  // unreadable sizes
    platform::read_integer(f1, sizes.rows1);
    platform::read_integer(f2, sizes.rows2);
    platform::read_integer(f1, sizes.columns1);
    platform::read_integer(f2, sizes.columns2);
    if (sizes.rows1 != sizes.rows2 || sizes.columns1 != sizes.columns2) return false;
    const long rows = sizes.rows1, columns = sizes.columns1;

    // A file that ends early repeats its last row word (an empty one before any).
    char row1[word_size] = "", row2[word_size] = "";
    double count = 0;
    bool more1 = true, more2 = true;
    for (long r = 0; r < rows; ++r) {
        // A file that has ended is not read again: one whose endless word was
        // given up would cost the whole limit at every row.
        if (more1) more1 = platform::read_word(f1, row1, sizeof row1);
        if (more2) more2 = platform::read_word(f2, row2, sizeof row2);
        const long difference = row_difference(row1, row2, columns);
        if (!more1 && !more2) {  // both ended: every row left is this one again
            count += static_cast<double>(difference) * static_cast<double>(rows - r);
            break;
        }
        count += static_cast<double>(difference);
    }
    const double pixels = rows > 0 && columns > 0 ? static_cast<double>(rows) * static_cast<double>(columns) : 0.0;
    distance = pixels > 0 ? static_cast<float>(count / pixels) : 0.0f;
    return true;
}

void ipm_hamming_distance() {
    auto& con = platform::console();
    char name1[word_size], name2[word_size];
    platform::ask_word("FILE 1:", name1, sizeof name1);
    platform::ask_word("FILE 2:", name2, sizeof name2);
    std::FILE* f1 = platform::open_for_reading(name1);
    if (!f1) {
        con.print("FILE %s NON TROVATO\n", name1);
        return;
    }
    platform::FileCloser closer1(f1);
    std::FILE* f2 = platform::open_for_reading(name2);
    if (!f2) {
        con.print("FILE %s NON TROVATO\n", name2);
        return;
    }
    platform::FileCloser closer2(f2);
    HammingSizes sizes;
    float distance;
    if (!hamming_distance(f1, f2, sizes, distance)) {
        con.print("LE IMMAGINI HANNO DIMENSIONI DIFFERENTI\n");
        return;
    }
    con.print("LA DISTANAZA DI HAMMING E`: %f\n", distance);
}
