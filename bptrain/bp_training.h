// BPTRAIN's learning: the plain on-line back-propagation of the shared
// network code, without temperature, momentum or any other option.
#pragma once

// x to y through w1, w2, w3 with the plain sigmoid.
void bp_forward_pass();

// One plain back-propagation step for the current example with epsilon;
// sets example_error.
void bp_back_propagate();

// Epochs over the examples store until the target error is reached, the data
// prove wrong (an epoch error above 1) or the user stops at a continue question.
void bp_train_net();

// Menu b: the training parameters, the examples file, the optional random
// weights, the training.
void bp_learning_dialog();
