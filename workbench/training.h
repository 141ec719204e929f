// The back-propagation epoch loop with its options: dynamic temperature,
// thermoshock, adaptive learning constant, automatic save, generalisation
// test with growth of the hidden layers, and the pause every STEP epochs.
#pragma once

#include <cstdint>

#include "backprop.h"
#include "counters.h"
#include "examples.h"
#include "first_layer_columns.h"
#include "layer_kernels.h"
#include "network.h"

struct Workbench;

// The numeric work of one epoch over the first `count` examples of a store,
// in file order: per example the inputs and targets put in place, then
// `before_forward()` (KORVALE's temperature), the forward pass and
// `back(first)`, the program's back-propagation step, given layer 1's weights
// laid out by columns for the epoch (their changes too when `with_changes`:
// momentum uses them). epoch_error ends as the epoch's largest example error.
template <int N, class BeforeForward, class Back>
inline void epoch_over_examples(NetState<N>& net, const float* examples, int count, float& epoch_error,
                                bool with_changes, BeforeForward&& before_forward, Back&& back) {
    const int width = net.nx + net.ny;
    epoch_error = 0.0f;
    FirstLayerColumns<N>& first = epoch_columns<N>();
    first.take(net, with_changes);
    const float* example = examples;
    for (int e = 0; e != count; ++e, example += width) {
        load_example(net, example);
        before_forward();
        forward_pass(net, first);
        first.expect_next(net, e + 1 != count ? example + width : nullptr);
        back(first);
        keep_largest_error(epoch_error, net.example_error);
    }
    first.give_back(net);
}

// One epoch over KORVALE's examples store: the temperature updated before each
// forward pass when it is dynamic. This is all of the epoch's numeric work;
// train_net adds the rest.
void train_epoch(Workbench& w);

// The epoch line, with the epoch number and the pause count moved on first.
void print_epoch_line(int16_t& epoch, int16_t& pause, float epoch_error);

// The pause every `epochs_per_step` epochs: true when the user stops there.
bool pause_stops_training(int16_t& pause, int16_t epochs_per_step);

// Epochs until the target error is reached, the data prove wrong, or the user
// stops at a pause.
void train_net(Workbench& w);

// t = e^(epoch_error - target_error) x 0.5.
void update_temperature(Workbench& w);

// Counts static epochs and, past stat_epochs, jolts every used weight.
void thermoshock(Workbench& w);

// Moves epsilon by 0.1 against the trend of the epoch error, within 0.01..0.9.
void adapt_epsilon(Workbench& w);

// After a failed generalisation test: nh1 and nh2 up by one each while below
// 100 (net_grown set when nh2 grows), then a thermoshock whatever
// thermoshock_on says. No weight moves. The caller prints its own message.
void grow_hidden_layers(Workbench& w);

// The generalisation test's turn after an epoch or a generation whose error
// (the one the entry rule and the validation test compare) is `error`: near
// the target the validation set runs, and when it fails, "   INCREASE NEURONS
// NUMBER" and the growth. Back-propagation announces a growth only when a layer
// can still grow; the genetic run announces every failure.
void generalization_turn(Workbench& w, float error, bool always_announce);

// The stop tests after a pause: true when the target is reached (and the net
// did not just grow) or the data prove wrong; a target reached by a grown net
// only says so.
bool training_ends(Workbench& w);

// The generalisation test's entry rule: the error lies less than
// gpt_entry_percent per cent above the target (truncated toward zero).
bool gpt_entry_reached(const Workbench& w, float error);
