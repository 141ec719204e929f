/*
 * Loads a validation set by dialog and later judges the net on it. The dialog leaves the examples,
 * their number and two percentages in the workbench, and sets gpt_on to 1 only after the set has
 * been read. validation_test runs the set, takes the largest output error and weighs it against
 * the training error. It uses the net's own x, target_vector and y, which afterwards hold the last
 * validation example.
 */
#include "workbench/generalization.h"

#include <cmath>
#include <cstdio>

#include "dialogs/entry.h"
#include "dialogs/learning_dialog.h"
#include "netcore/examples.h"
#include "platform/console.h"
#include "platform/file_prompt.h"
#include "platform/number_stream.h"
#include "platform/textfile.h"
#include "workbench/workbench.h"

void generalization_test_dialog(Workbench& w) {
    if (!ask_letter("   DO YOU WANT GENERALIZE_POWER TEST[Y/N]:", "yY")) {
        // Declining also clears net_grown, whereas a file that cannot be opened leaves it alone.
        w.net_grown = 0;
        w.gpt_on = 0;
        return;
    }
    std::FILE* f = platform::ask_file("   VALIDATION_SET FILENAME: ", w.valid_set_file_name, sizeof w.valid_set_file_name,
                                      platform::FileUse::read, "   FILE NOT FOUND\n");
    if (!f) {
        w.gpt_on = 0;
        return;
    }
    platform::FileCloser closer(f);
    const int width = w.nx + w.ny;
    ask_examples_number("   EXAMPLES NUMBER? ", w.valid_set_number, width, examples_capacity);
    read_examples_file(f, w.valid_set, w.valid_set_number, width, examples_capacity);
    w.gpt_on = 1;
    auto percent = [](long long v) { return v >= 10 && v <= 100; };
    ask_int_into("   ENTRY_POINT_VALUE[10-100](target+10%-100%): ", w.gpt_entry_percent, percent);
    ask_int_into("   DIFF. TRAINING-VALIDATION(10-100(%)): ", w.gpt_diff_percent, percent);
}

int16_t validation_test(Workbench& w, double training_error) {
    const float e = static_cast<float>(training_error);
    const int width = w.nx + w.ny;
    // nx and ny may have changed since the set was loaded, so the stored number is cut again to
    // what fits at the present width.
    const int count = examples_that_fit(w.valid_set_number, width, examples_capacity);
    float v = 0.0f;
    const float* example = w.valid_set;
    for (int n = 0; n != count; ++n, example += width) {
        load_example(w, example);
        forward_pass(w);
        for (int k = 0; k != w.ny; ++k) {
            double d = std::fabs(static_cast<double>(w.target_vector[k]) - static_cast<double>(w.y[k]));
            if (d > v) v = static_cast<float>(d);
        }
    }
    auto& con = platform::console();
    con.print("   VALIDATION_ERROR=%.8f\n", v);
    // Exactly twice the training error is not over the limit: 0.5 against 0.25 goes on to the
    // percentage below.
    if (static_cast<double>(v) > 2.0 * e) {
        con.print("   WARNING:validation_err>2*training_err\n");
        con.print("   => check data collection of both files!\n");
        return 0;
    }
    const float diff = static_cast<float>(static_cast<double>(v) - e);
    // A training error of 0 reaches this point only with a validation error of
    // 0 as well: no difference at all, so the net passes.
    if (e == 0.0f) return 1;
    // The excess in whole percent of the training error: 0.5 against 0.25 gives 100, which passes
    // a limit of 100 and fails one of 99. A validation error below the training error gives a
    // negative figure and passes.
    double q = std::trunc(static_cast<double>(diff) * 100.0 / e);
    return q > w.gpt_diff_percent ? 0 : 1;
}
