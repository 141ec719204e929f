/*
 * Defines the one shared state object, its reset and the rule checks.
 */
#include "fuzzykernel/moltrave.h"

Moltrave mt;

void reset_moltrave() { mt = Moltrave{}; }

bool and_linked(int j) { return mt.rules[j].and_link != 0 || (j > 0 && mt.rules[j - 1].and_link != 0); }

// The output number is not tested here.
bool rule_in_tables(const Rule& r) {
    return r.input >= 0 && r.input < max_variables && r.input_class >= 0 && r.input_class < strength_classes &&
           r.output_class >= 0 && r.output_class < strength_classes;
}
