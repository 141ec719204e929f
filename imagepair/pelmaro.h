// PELMARO's global state: the two image sizes, the images and the memory
// matrix, all 0 at program start.
#pragma once

#include <cstdint>

constexpr int max_side = 10;                    // pixels per image row or column
constexpr int max_image_units = max_side * max_side;
constexpr int word_size = 400;                  // typed words and file row words: 399 characters and the end

struct Pelmaro {
    int16_t vert_out = 0;                       // rows of the OUT image
    int16_t horiz_out = 0;                      // columns of the OUT image
    int16_t vert_in = 0;                        // rows of the IN image
    int16_t horiz_in = 0;                       // columns of the IN image
    int16_t units_out = 0;                      // vert_out x horiz_out
    int16_t units_in = 0;                       // vert_in x horiz_in
    int16_t sizes_set = 0;                      // 1 once a size setting was accepted
    int16_t image_in[max_image_units] = {};     // IN pixels, +1 on, -1 off, 0 undetermined; unit = row x horiz_in + column
    int16_t image_out[max_image_units] = {};    // OUT pixels, laid out alike
    int16_t memory_matrix[max_image_units][max_image_units] = {};  // [IN unit][OUT unit]
};

extern Pelmaro pm;

// Back to the program-start state (for tests).
void reset_pelmaro();

// Reads one typed word (a menu choice, a file name, an answer) into buf.
void ipm_read_word(char (&buf)[word_size]);

