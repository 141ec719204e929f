/*
 * Runs the net once on files: net.in fills wb.x, the forward pass computes wb.y, net.out receives
 * it, and the editors show both. The steps share the global workbench, whose flags choose the
 * plain, normalised or class-strength form for each side. Conversions work in place, so wb.x and
 * wb.y hold the converted values afterwards. execute_net keeps the order and stops before the pass
 * when net.in cannot be opened.
 */
#include "workbench/execution.h"

#include <cmath>

#include "dialogs/net_in.h"
#include "dialogs/table_editors.h"
#include "netcore/class_strength.h"
#include "platform/console.h"
#include "platform/number_stream.h"
#include "platform/textfile.h"
#include "workbench/class_sides.h"
#include "workbench/workbench.h"

namespace {

// Shared by both directions, so that they stay inverse to each other for a normak of 0 too.
double normalization_divisor() { return wb.normak == 0.0f ? 1.0 : static_cast<double>(wb.normak); }

}  // namespace

float normalized(float v) {
    float n = static_cast<float>((static_cast<double>(v) + wb.offset) / normalization_divisor());
    // Squaring comes last and drops the sign, so denormalized, which takes the root first, gives
    // back v only if the quotient was not negative.
    if (wb.square == 1) n = static_cast<float>(static_cast<double>(n) * n);
    return n;
}

float denormalized(float v) {
    if (wb.square == 1) v = static_cast<float>(std::sqrt(static_cast<double>(v)));
    return static_cast<float>(static_cast<double>(v) * normalization_divisor() - wb.offset);
}

int16_t read_net_in() {
    std::FILE* f = open_net_in();
    if (!f) return 0;
    platform::FileCloser closer(f);
    if (wb.defuzzy_in_flag == 0) read_available_numbers(f, wb.x, wb.nx);
    // Each conversion demands that the other flag is off; with both set, neither runs and wb.x
    // stays as it was.
    if (wb.normaliz_flag == 1 && wb.defuzzy_in_flag == 0) input_data_normalizer();
    if (wb.defuzzy_in_flag == 1 && wb.normaliz_flag == 0) defuzzification_in(f, wb.x, wb.nx, input_class_tables());
    return 1;
}

void input_data_normalizer() {
    for (int k = 0; k != wb.nx; ++k) wb.x[k] = normalized(wb.x[k]);
}

void output_data_denormalizer() {
    for (int k = 0; k != wb.ny; ++k) wb.y[k] = denormalized(wb.y[k]);
}

void write_net_out() {
    // A net.out cut short by a full disk must not pass for the net's answer.
    bool written = platform::write_whole_file("net.out", [](std::FILE* f) {
        if (wb.fuzzy_out_flag == 1 && wb.denormaliz_flag == 0) fuzzification_out(f, wb.y, wb.ny, output_class_tables());
        // Must precede the loop below, which prints wb.y. It overwrites the outputs, so each call
        // needs those of a fresh forward pass.
        if (wb.denormaliz_flag == 1 && wb.fuzzy_out_flag == 0) output_data_denormalizer();
        if (wb.fuzzy_out_flag == 0) {
            for (int k = 0; k != wb.ny; ++k) platform::text_printf(f, "%f\n", static_cast<double>(wb.y[k]));
            // Closes the plain form even when ny is 0; the class-strength form goes without it.
            platform::text_printf(f, "0.000000\n");
        }
    });
    if (!written) platform::console().print("   ERROR OPENING FILE NET.OUT\n");
}

void show_net_io() {
    if (wb.normaliz_flag == 1 || wb.denormaliz_flag == 1) return;
    bool fuzzy_in = wb.defuzzy_in_flag == 1;
    bool fuzzy_out = wb.fuzzy_out_flag == 1;
    if (!fuzzy_in && !fuzzy_out) {
        show_value_tables(1, 1);
    } else if (fuzzy_in && fuzzy_out) {
        show_strength_tables(1, 1);
    } else if (fuzzy_out) {
        // The first argument selects the input side, the second the output side. Mixed forms need
        // two calls, outputs first.
        show_strength_tables(0, 1);
        show_value_tables(1, 0);
    } else {
        show_value_tables(0, 1);
        show_strength_tables(1, 0);
    }
}

void execute_net() {
    if (read_net_in() != 1) return;
    platform::console().print("   EXECUTING\n");
    forward_pass(wb);
    write_net_out();
    show_net_io();
}
