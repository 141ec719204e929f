// Menu g: genetic learning. One set of best weights; every generation is
// evaluated on all examples, kept when better, dropped for the best when
// worse, then every weight is mutated by a step that shrinks with the error.
// In hybrid mode back-propagation first trains down to ten times the target.
#pragma once

#include <cstdint>

struct Workbench;

void genetic_learning_dialog(Workbench& w);

// The run itself, on the examples already loaded.
void run_genetic_training(Workbench& w);

// The error of the current weights over the examples, no weight moved:
// epoch_error becomes the largest example error (the temperature updated per
// example when it is dynamic).
void evaluate_generation(Workbench& w);

// best_w1..3 to w1..w3, and back, over the used extents.
void restore_best_weights(Workbench& w);
void save_best_weights(Workbench& w);

// 0.3^((1 - error) x 10) x parameter, in double, stored as a float.
float mutation_step_for(float error, float parameter);

// +2 when (rand() + 1) / (rand() + 1), in 16-bit arithmetic, is above 1, else -2.
int16_t random_mutation_sign();
// The same rule on two given draws.
int16_t mutation_sign_from_draws(int a, int b);

// Every used weight of w1, w2, w3 (bias columns included) moved by
// (s1 - s2) x mutation_step; each change also goes into delta_w1..3.
void mutate_weights(Workbench& w);
