/*
 * Converts image files to arrays of pixel codes and back to text lines, and sets the sizes those
 * arrays are used with. The readers and displays work on the state in pm, row by row, with the
 * current sizes. ipm_set_image_sizes must therefore accept sizes before a file with pixels can
 * match.
 */
#include "imagepair/image_file.h"

#include <cstring>

#include "imagepair/pelmaro.h"
#include "platform/console.h"
#include "platform/file_prompt.h"
#include "platform/textfile.h"
#include "platform/words.h"

int16_t ipm_pixel_from_char(char c) {
    if (c == '*') return 1;
    if (c == '.') return -1;
    return 0;
}

// The way back is not exact: a file's "x" becomes 0 and is shown as "?".
char ipm_char_from_pixel(int16_t pixel) {
    if (pixel == 1) return '*';
    if (pixel == -1) return '.';
    return '?';
}

bool read_image(std::FILE* f, int16_t vert, int16_t horiz, int16_t* image, ImageSizes& sizes) {
    sizes = {1, 0};  // what stands when the file holds no readable size
    platform::read_integer(f, sizes.rows);
    platform::read_integer(f, sizes.columns);
    // The sizes are compared as long, before any narrowing, so 65539 does not pass for 3.
    // Returning here leaves the image untouched.
    if (sizes.rows != vert || sizes.columns != horiz) return false;
    // Before any row word the row is empty; a file that ends early repeats its last row.
    char row[word_size] = "";
    for (int r = 0; r != vert; ++r) {
        // The result is not tested: when no word can be read, row keeps the previous one, and that
        // gives the repeat.
        platform::read_word(f, row, sizeof row);
        // Past the end of a short word every pixel is undetermined.
        const int length = static_cast<int>(std::strlen(row));
        // Units run row by row: with 3 columns, row 1 column 2 is unit 5.
        for (int c = 0; c != horiz; ++c) image[r * horiz + c] = c < length ? ipm_pixel_from_char(row[c]) : 0;
    }
    return true;
}

namespace {

int read_image_file(const char* prompt, const char* size_message, int16_t vert, int16_t horiz, int16_t* image) {
    auto& con = platform::console();
    char name[word_size];
    std::FILE* f = platform::ask_file(prompt, name, sizeof name, platform::FileUse::read, "FILE NON TROVATO\n");
    if (!f) return 0;
    // Closes the file on both returns below.
    platform::FileCloser closer(f);
    ImageSizes sizes;
    if (!read_image(f, vert, horiz, image, sizes)) {
        con.print(size_message, platform::printable(sizes.rows), platform::printable(sizes.columns));
        return 0;
    }
    return 1;
}

void show_image(int16_t vert, int16_t horiz, const int16_t* image) {
    // One place more than the longest row, for the end mark. This relies on horiz staying within
    // max_side, which ipm_set_image_sizes enforces.
    char line[max_side + 1];
    for (int r = 0; r != vert; ++r) {
        for (int c = 0; c != horiz; ++c) line[c] = ipm_char_from_pixel(image[r * horiz + c]);
        line[horiz] = '\0';
        platform::console().print("%s\n", line);
    }
}

}  // namespace

int ipm_read_image_in() {
    return read_image_file("NOME FILE IN:", "IL FILE X HA DIMENSIONI VERT:%d,ORIZZ:%d\n", pm.vert_in, pm.horiz_in,
                           pm.image_in);
}

int ipm_read_image_out() {
    return read_image_file("NOME FILE OUT:", "IL FILE OUT HA DIMENSIONI VERT:%d,ORIZZ:%d\n", pm.vert_out,
                           pm.horiz_out, pm.image_out);
}

void ipm_show_image_in() { show_image(pm.vert_in, pm.horiz_in, pm.image_in); }

void ipm_show_image_out() { show_image(pm.vert_out, pm.horiz_out, pm.image_out); }

void ipm_set_image_sizes() {
    auto& con = platform::console();
    const char* const prompts[4] = {
        "NUMERO PIXELS VERTICALI  DELL'IMMAGINE OUT:",
        "NUMERO PIXELS ORIZZONTALI DELL'IMMAGINE OUT:",
        "NUMERO PIXELS VERTICALI  DELL'IMMAGINE IN:",
        "NUMERO PIXELS ORIZZONTALI DELL'IMMAGINE IN:",
    };
    // An answer that is no number stays unread and keeps that size.
    long sizes[4] = {pm.vert_out, pm.horiz_out, pm.vert_in, pm.horiz_in};
    // The loop goes on after a bad size, so all four prompts are answered and no leftover number
    // reaches the menu.
    bool refused = false;
    for (int k = 0; k != 4; ++k) {
        con.print("%s", prompts[k]);
        con.number(sizes[k]);
        if (sizes[k] > max_side || sizes[k] < 0) refused = true;
    }
    // A refused setting leaves the last accepted one, so sizes and unit counts agree.
    if (refused) {
        con.print("NUMERO MAX PIXELS VERT.: 10\n");
        con.print("NUMERO MAX PIXELS ORIZZ.: 10\n");
        return;
    }
    // Each size now lies between 0 and max_side, so the casts lose nothing.
    pm.vert_out = static_cast<int16_t>(sizes[0]);
    pm.horiz_out = static_cast<int16_t>(sizes[1]);
    pm.vert_in = static_cast<int16_t>(sizes[2]);
    pm.horiz_in = static_cast<int16_t>(sizes[3]);
    pm.units_out = static_cast<int16_t>(pm.vert_out * pm.horiz_out);
    pm.units_in = static_cast<int16_t>(pm.vert_in * pm.horiz_in);
    pm.sizes_set = 1;
    // The new unit counts bound the clearing. Entries outside that block keep old values, but a
    // later, larger setting clears its own block before they come into use.
    for (int i = 0; i != pm.units_in; ++i) pm.image_in[i] = 0;
    for (int j = 0; j != pm.units_out; ++j) pm.image_out[j] = 0;
    for (int i = 0; i != pm.units_in; ++i)
        for (int j = 0; j != pm.units_out; ++j) pm.memory_matrix[i][j] = 0;
}
