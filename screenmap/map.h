// The map's numbers: start weights, activations, the winner and the update.
#pragma once

#include <cstdint>

// Start weights from the generator: neuron by neuron, component by component,
// the smaller of two draws over the larger until it lies strictly between 0.4
// and 0.6; the weight is that ratio in hundredths, truncated (40..59).
void som_init_weights();

// The start weight that one pair of draws gives, or -1 when the pair must be
// drawn again (the ratio, a 32-bit real, not strictly between 0.4 and 0.6).
int som_start_weight(int a, int b);

// |x| + 0.01 into som.distance_term, x taken as a 32-bit real.
void som_distance_term(double x);

// The activation of every neuron: the sum over the components of
// 1 / (|pattern[c] - weight / 100| + 0.01), rounded as a 32-bit real at every
// step. A component's weight is one of 256 bytes, so each component's 256
// possible terms are worked out once per pattern; the sums come out bit for
// bit as with two divisions per term.
void som_activations();

// The first neuron whose activation is greater than every earlier one's.
int som_winner();

// The neuron pushed away from the pattern: 1000 or 1500 places from the winner.
int som_anti_winner(int winner);

// A weight moved by a step in hundredths: the step truncated towards zero and
// added (or, with `subtract`, taken away) in 8-bit two's complement, so the
// weight wraps round at -128 and 127. The wrap is taken exactly for any finite
// step; a step that is not finite moves nothing.
std::int8_t som_add_step(std::int8_t weight, double step, bool subtract);

// Moves the winner, the anti-winner and, early in training, the neighbours
// towards (and the anti-winner away from) the pattern; prints the pass line
// after each component.
void som_update_weights(float rate, std::int16_t pass, std::int16_t pass_count);
