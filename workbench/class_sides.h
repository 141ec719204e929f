// One side of KORVALE's class tables (inputs or outputs): what the bubble
// fuzzy classes dialog changes and the conversions and emitted tables read.
#pragma once

#include <cstdint>

#include "netcore/class_strength.h"
#include "workbench/workbench.h"

struct ClassSide {
    int16_t& extend;                   // 1: every variable uses column n_extended
    int16_t& n_extended;               // column of variable 0
    int16_t* class_number;             // classes of each column
    float (*class_min)[class_columns]; // [max_classes][class_columns]
    float (*class_max)[class_columns];

    ClassTables tables() const { return {class_number, class_min, class_max, n_extended, extend}; }
};

// The sides of a workbench record.
ClassSide input_class_side(Workbench& w);
ClassSide output_class_side(Workbench& w);

// Those of wb, as the conversions read them.
inline ClassTables input_class_tables() { return input_class_side(wb).tables(); }
inline ClassTables output_class_tables() { return output_class_side(wb).tables(); }
