/*
 * Binds the record's input or output fields into a ClassSide whose writes reach the record.
 */
#include "workbench/class_sides.h"

ClassSide input_class_side(Workbench& w) {
    return {w.extend_i, w.n_extended_i, w.class_number_i, w.class_min_i, w.class_max_i};
}

ClassSide output_class_side(Workbench& w) {
    return {w.extend_o, w.n_extended_o, w.class_number_o, w.class_min_o, w.class_max_o};
}
