/*
 * Cuts a number stream into patterns held in the shared som record and scales each in place. The
 * range scan uses up the stream, so the caller must rewind before reading the patterns again.
 * Normalising relies on the ranges of that scan, while stretching needs only the current pattern
 * and its size.
 */
#include "screenmap/profile.h"

#include "platform/number_stream.h"
#include "screenmap/som.h"

bool som_read_pattern(std::FILE* f) {
    for (int c = 0; c < som.pattern_size; ++c) {
        float v;
        if (!scan_real(f, v)) return false;  // the end, or a word that is no number
        som.pattern[c] = v;
    }
    // Reading a number looks one character past it, so a last value that touches the end has
    // already set the end flag.
    return !std::feof(f);
}

void som_scan_ranges(std::FILE* f) {
    bool first = true;
    while (som_read_pattern(f)) {
        for (int k = 0; k < som.pattern_size; ++k) {
            float v = som.pattern[k];
            // The first pattern replaces whatever bounds were there; with no complete pattern they
            // stay as they were.
            if (first || v < som.range_min[k]) som.range_min[k] = v;
            if (first || v > som.range_max[k]) som.range_max[k] = v;
        }
        first = false;
    }
}

void som_stretch_pattern() {
    float smallest = som.pattern[0], largest = som.pattern[0];
    for (int c = 1; c < som.pattern_size; ++c) {
        if (som.pattern[c] < smallest) smallest = som.pattern[c];
        if (som.pattern[c] > largest) largest = som.pattern[c];
    }
    for (int c = 0; c < som.pattern_size; ++c) {
        if (smallest == largest)
            som.pattern[c] = 0.0f;
        else
            som.pattern[c] = static_cast<float>((static_cast<double>(som.pattern[c]) - smallest) /
                                                (static_cast<double>(largest) - smallest));
    }
}

void som_normalize_pattern() {
    for (int k = 0; k < som.pattern_size; ++k) {
        // A component whose values never rise above 0 would give 0/0 or a
        // division by 0 everywhere: it counts as 0.
        if (som.range_max[k] == 0.0f)
            som.pattern[k] = 0.0f;
        else
            som.pattern[k] = static_cast<float>((static_cast<double>(som.pattern[k]) - som.range_min[k]) /
                                                som.range_max[k]);
    }
}

void som_scale_pattern() {
    if (som.stretch_on)
        som_stretch_pattern();
    else
        som_normalize_pattern();
}
