#include "workbench/class_sides.h"

ClassSide input_class_side() { return {wb.extend_i, wb.n_extended_i, wb.class_number_i, wb.class_min_i, wb.class_max_i}; }

ClassSide output_class_side() {
    return {wb.extend_o, wb.n_extended_o, wb.class_number_o, wb.class_min_o, wb.class_max_o};
}
