// Images: their sizes and the size dialog, the pixel codes, the image file and
// its readers, and the two displays.
//
// Image file: the number of rows and the number of columns ("%d"), then one
// word per row whose first `columns` characters are the pixels: "*" on, "."
// off, anything else undetermined.
#pragma once

#include <cstdint>
#include <cstdio>

// "*" +1, "." -1, any other character 0.
int16_t ipm_pixel_from_char(char c);
// +1 "*", -1 ".", anything else "?".
char ipm_char_from_pixel(int16_t pixel);

// What an image file held in its two size numbers.
struct ImageSizes {
    long rows;
    long columns;
};

// Reads an image file of `vert` rows by `horiz` columns from f into image.
// Returns the file's sizes and whether they were those; the image changes
// only when they were.
bool read_image(std::FILE* f, int16_t vert, int16_t horiz, int16_t* image, ImageSizes& sizes);

// Ask for a file name and read it into image_in or image_out: 1 when read,
// 0 when the file cannot be opened or has other sizes.
int ipm_read_image_in();
int ipm_read_image_out();

// One line per image row, no heading.
void ipm_show_image_in();
void ipm_show_image_out();

// Menu e: the four sizes; an accepted setting forgets every image and pair.
void ipm_set_image_sizes();
