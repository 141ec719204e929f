// The generalisation-power test: a validation set that training never sees,
// run once the training error comes near the target.
#pragma once

#include <cstdint>

struct Workbench;

// Menu h: switches the test on or off, loads the validation set and asks the
// two percentages.
void generalization_test_dialog(Workbench& w);

// Runs the validation set and prints its error; 1 when the net passes, 0 when
// the validation error exceeds the training error by too much.
int16_t validation_test(Workbench& w, double training_error);
