// KORVALE's global state: the network of 100-unit capacity and every setting,
// each starting from its default at program start.
#pragma once

#include <cstdint>

#include "netcore/class_strength.h"
#include "netcore/network.h"

constexpr int max_units = 100;         // KORVALE's capacity per layer
constexpr int examples_capacity = 10000;  // values of the examples and validation stores
constexpr int name_size = 150;         // file-name settings: 149 characters and the end

constexpr int max_cut_links = 2000;    // links one lobotomy may cut

// A link of w2 cut by a lobotomy: where it was and the value it had.
struct CutLink {
    int16_t row = 0;                   // the receiving unit of hidden layer 2
    int16_t col = 0;                   // the sending unit of hidden layer 1
    float value = 0.0f;
};

struct Workbench : NetState<max_units> {
    // Learning (status rows b, c, g, k, l, m)
    float target_error = 0.0f;         // stop threshold
    float epoch_error = 0.0f;          // largest example error of the last epoch
    float epsilon = 0.5f;              // learning constant
    float momentum = 0.5f;             // momentum coefficient
    int16_t epochs_per_step = 0;       // epochs between two pauses
    int16_t examples_number = 0;       // examples per epoch
    char examples_file_name[name_size] = "";
    float examples[examples_capacity] = {};  // loaded examples: nx inputs then ny targets each
    float prev_error = 0.0f;           // epoch error of the last epoch, kept across trainings
    float prev_prev_error = 0.0f;      // epoch error of the last-but-one epoch

    // Accelerators and hill crossing (rows f, o, p)
    int16_t turbo_ebp1 = 0;            // accelerator 1: epsilon follows the error
    int16_t turbo_ebp2 = 0;            // accelerator 2: momentum in the delta rule
    int16_t thermoshock_on = 0;        // thermoshock after static epochs
    int16_t stat_epochs = 0;           // static epochs allowed before a thermoshock
    int16_t static_count = 0;          // static epochs counted so far, kept across trainings

    // Generalisation-power test (rows h, l, n)
    int16_t gpt_on = 0;                // test switched on
    int16_t gpt_entry_percent = 0;     // test runs while the error is this % above the target
    int16_t gpt_diff_percent = 0;      // % the validation error may exceed the training error
    int16_t valid_set_number = 0;      // validation examples
    char valid_set_file_name[name_size] = "";
    float valid_set[examples_capacity] = {};  // loaded validation examples
    int16_t net_grown = 0;             // the last test grew hidden layer 2

    // Lobotomy (row j)
    int16_t lobotomy_on = 0;           // some hidden links are cut
    int16_t out_of_order_links = 0;    // the count last typed for a lobotomy
    CutLink lobotomy_store[max_cut_links] = {};  // the links the last lobotomy cut, in cutting order
    int16_t lobotomy_stored = 0;       // how many lobotomy_store holds

    // Automatic save (rows q, r)
    int16_t autosave_on = 0;           // automatic save on
    int16_t autosave_every = 0;        // epochs between automatic saves
    char save_file_name[name_size] = "";

    // Execution: normalisation and fuzzy switches (row e and hidden settings)
    int16_t normaliz_flag = 0;         // inputs normalised after reading
    int16_t denormaliz_flag = 0;       // outputs de-normalised before writing
    int16_t square = 1;                // quadratic normalisation
    float offset = 0.0f;               // added to a raw input before the division
    float normak = 0.0f;               // divisor of the normalisation
    int16_t defuzzy_in_flag = 0;       // net.in holds class strengths
    int16_t fuzzy_out_flag = 0;        // net.out receives class strengths

    // Class tables of the bubble fuzzy classes
    int16_t class_number_i[class_columns] = {};  // classes of each input class column
    int16_t class_number_o[class_columns] = {};  // classes of each output class column
    float class_min_i[max_classes][class_columns] = {};
    float class_max_i[max_classes][class_columns] = {};
    float class_min_o[max_classes][class_columns] = {};
    float class_max_o[max_classes][class_columns] = {};
    int16_t n_extended_i = 0;          // class column of input 0
    int16_t n_extended_o = 0;          // class column of output 0
    int16_t extend_i = 0;              // 1: every input uses column n_extended_i
    int16_t extend_o = 0;              // 1: every output uses column n_extended_o

    // Genetic learning
    float mutation_parameter = 1.0f;   // scale of the mutation
    float mutation_step = 0.0f;        // size of the last mutation step
    float best_w1[max_units][max_units + 1] = {};  // the best weights of the run, laid out as w1..w3
    float best_w2[max_units][max_units + 1] = {};
    float best_w3[max_units][max_units + 1] = {};
};

extern Workbench wb;

// Back to the program-start state (for tests).
void reset_workbench();
