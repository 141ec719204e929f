// Class tables of any content for the class-strength targets: counts beyond
// 0..10 and limits of every kind, as a loaded class table file can hold.
#pragma once

#include "tests/fuzz/fuzz_support.h"
#include "workbench/class_sides.h"

namespace fuzz {

inline float any_limit(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return in.ConsumeFloatingPointInRange<float>(0.0f, 1.0f);
    case 1: return in.ConsumeFloatingPoint<float>();
    case 2: return static_cast<float>(in.ConsumeIntegralInRange<int>(0, 10)) / 10.0f;
    default: return 0.5f;
    }
}

// Fills one side's tables of a workbench record (inputs or outputs).
inline void fill_class_tables(FuzzedDataProvider& in, const ClassSide& s) {
    s.n_extended = in.ConsumeIntegralInRange<int16_t>(-2, class_columns + 2);
    s.extend = in.ConsumeIntegralInRange<int16_t>(0, 2);
    int columns = in.ConsumeIntegralInRange<int>(0, 12);
    for (int c = 0; c != columns; ++c) {
        int column = in.ConsumeIntegralInRange<int>(0, class_columns - 1);
        s.class_number[column] = in.ConsumeIntegralInRange<int16_t>(-3, 14);
        for (int j = 0; j != max_classes; ++j) {
            s.class_min[j][column] = any_limit(in);
            s.class_max[j][column] = in.ConsumeBool() ? s.class_min[j][column] : any_limit(in);
        }
    }
}

}  // namespace fuzz
