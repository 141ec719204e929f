// The memory: image pairs stored in memory_matrix by the outer-product rule,
// and recall by alternating thresholded passes between the two images.
#pragma once

#include <cstdint>

// Recall gives up after this many passes. With 32-bit sums every recall
// settles long before; the cap only guards against a fault.
constexpr int max_recall_passes = 10000;

// +1 for a positive sum, else -1 (a zero sum too).
int16_t ipm_sign(int32_t s);

// Adds the outer product of image_in and image_out to the matrix, each
// element wrapping at the ends of the 16-bit range.
void learn_present_pair();

// Lets the images answer each other, from image_in, until a pass changes no
// IN pixel (true) or `max_passes` passes have run (false).
bool recall_from_present_image(int max_passes);

// Menu a: reads an IN and an OUT image file and stores the pair.
void ipm_learn_pair();

// Reads an IN image file and recalls its partner into image_out, saying so
// when `max_passes` passes did not settle. 1 when recalled, 0 when the file
// could not be used.
int recall_image(int max_passes);

// Menu b: recall_image with the standing cap.
int ipm_recall();
