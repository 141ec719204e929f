// Class tables of any content for the class-strength targets: counts beyond
// 0..10 and limits of every kind, as a loaded class table file can hold.
#pragma once

#include "tests/fuzz/fuzz_support.h"
#include "workbench/workbench.h"

namespace fuzz {

inline float any_limit(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return in.ConsumeFloatingPointInRange<float>(0.0f, 1.0f);
    case 1: return in.ConsumeFloatingPoint<float>();
    case 2: return static_cast<float>(in.ConsumeIntegralInRange<int>(0, 10)) / 10.0f;
    default: return 0.5f;
    }
}

// Fills one side's tables of the workbench (inputs or outputs).
inline void fill_class_tables(FuzzedDataProvider& in, int16_t (&number)[class_columns],
                              float (&lo)[max_classes][class_columns], float (&hi)[max_classes][class_columns],
                              int16_t& n_extended, int16_t& extend) {
    n_extended = in.ConsumeIntegralInRange<int16_t>(-2, class_columns + 2);
    extend = in.ConsumeIntegralInRange<int16_t>(0, 2);
    int columns = in.ConsumeIntegralInRange<int>(0, 12);
    for (int c = 0; c != columns; ++c) {
        int column = in.ConsumeIntegralInRange<int>(0, class_columns - 1);
        number[column] = in.ConsumeIntegralInRange<int16_t>(-3, 14);
        for (int j = 0; j != max_classes; ++j) {
            lo[j][column] = any_limit(in);
            hi[j][column] = in.ConsumeBool() ? lo[j][column] : any_limit(in);
        }
    }
}

}  // namespace fuzz
