// The back-propagation epoch loop with its options: dynamic temperature,
// thermoshock, adaptive learning constant, automatic save, generalisation
// test with growth of the hidden layers, and the pause every STEP epochs.
#pragma once

#include <cstdint>

#include "netcore/first_layer_columns.h"
#include "workbench/workbench.h"

// One epoch over KORVALE's examples store: the temperature updated before each
// forward pass when it is dynamic. This is all of the epoch's numeric work;
// train_net adds the rest.
void train_epoch(Workbench& w);

// KORVALE's back-propagation step: its epsilon, and its momentum while
// turbo_ebp2 is on; with layer 1's weights in the epoch's columns or in w1.
void wb_back_propagate(Workbench& w, FirstLayerColumns<max_units>& first);
void wb_back_propagate(Workbench& w);

// Menu e: the learning dialog on KORVALE's net and settings, then train_net.
void learning_dialog(Workbench& w);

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
