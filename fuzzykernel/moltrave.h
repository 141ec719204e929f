// MOLTRAVE's global state: the rule base, the strength tables of the kernel
// test and the answer buffer, all zero at program start.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int rule_slots = 1000;         // rules 000..999
constexpr int max_variables = 100;       // inputs and outputs
constexpr int strength_classes = 10;     // classes 0..9 of a variable
constexpr int max_rule_number = 999;     // the largest rule count and slot
constexpr std::size_t moltrave_buffer_size = 100;  // every answer: 99 characters and the end

// One rule: if input `input` is in class `input_class`, then output `output`
// is in class `output_class`; `and_link` joins it to the rule in the next slot.
// The five fields in this order are the record of the rules file and of the
// generated player's table.
struct Rule {
    int16_t input;
    int16_t input_class;
    int16_t output;
    int16_t output_class;
    int16_t and_link;
};

struct Moltrave {
    Rule rules[rule_slots];              // the rule table, slot k holds rule k
    int16_t n_in;                        // inputs (variables of fuzzy.in), 0..100
    int16_t n_out;                       // outputs, 0..100
    int16_t n_rules;                     // rules in use: slots 000..n_rules-1, 0..999
    int16_t current_rule;                // slot the next rule dialogue shows first
    float strenght_i[max_variables][strength_classes];  // input strengths read from fuzzy.in
    float strenght_o[max_variables][strength_classes];  // output strengths as the rules fire
    char entry_buffer[moltrave_buffer_size];            // the menu's and dialogues' answers
};

extern Moltrave mt;

// Puts the state back as at program start.
void reset_moltrave();

// Whether rule j counts as AND-linked: its own flag is set, or the flag of
// the rule in the slot before it.
bool and_linked(int j);

// Whether the rule names an input and classes inside the strength tables; a
// rule that does not is passed over by the kernel test and the player.
bool rule_in_tables(const Rule& r);
