/*
 * Stores pairs of images as sums of products in one weight matrix, and recalls a pair by passing
 * signs back and forth between the IN and OUT images. Learning and recall both work on pm, so the
 * images must be read first.
 */
#include "imagepair/memory.h"

#include "imagepair/image_file.h"
#include "imagepair/pelmaro.h"
#include "platform/console.h"

// A sum of 0 counts as off, so recall leaves no undetermined pixel.
int16_t ipm_sign(int32_t s) { return s > 0 ? 1 : -1; }

void learn_present_pair() {
    for (int j = 0; j != pm.units_out; ++j)
        for (int i = 0; i != pm.units_in; ++i) {
            int16_t& m = pm.memory_matrix[i][j];
            // Added as unsigned, so a full weight wraps without signed overflow: 32767 + 1 gives
            // -32768.
            m = static_cast<int16_t>(static_cast<uint16_t>(m) + static_cast<uint16_t>(pm.image_in[i] * pm.image_out[j]));
        }
}

bool recall_from_present_image(int max_passes) {
    // Sums are 32-bit: 100 weights of any 16-bit value cannot leave that range,
    // so the thresholds always agree with the energy and the passes settle.
    for (int pass = 0; pass != max_passes; ++pass) {
        for (int j = 0; j != pm.units_out; ++j) {
            int32_t s = 0;
            for (int i = 0; i != pm.units_in; ++i) s += pm.memory_matrix[i][j] * pm.image_in[i];
            pm.image_out[j] = ipm_sign(s);
        }
        // Only IN needs comparing: OUT is computed from IN alone, so an unchanged IN would give
        // the same OUT again.
        bool unstable = false;
        for (int i = 0; i != pm.units_in; ++i) {
            int32_t s = 0;
            for (int j = 0; j != pm.units_out; ++j) s += pm.memory_matrix[i][j] * pm.image_out[j];
            const int16_t pixel = ipm_sign(s);
            if (pixel != pm.image_in[i]) unstable = true;
            pm.image_in[i] = pixel;
        }
        if (!unstable) return true;
    }
    return false;
}

void ipm_learn_pair() {
    if (!ipm_read_image_in()) return;
    // If this read fails, the new IN image stays but no weight has changed.
    if (!ipm_read_image_out()) return;
    learn_present_pair();
}

int recall_image(int max_passes) {
    if (!ipm_read_image_in()) return 0;
    // A recall that does not settle still returns 1, since 0 means only that no image was read.
    if (!recall_from_present_image(max_passes)) platform::console().print("RICHIAMO NON STABILIZZATO\n");
    return 1;
}

int ipm_recall() { return recall_image(max_recall_passes); }
