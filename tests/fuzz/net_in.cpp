// net.in as both executions read it: KORVALE's (plain values, normalised, or
// class strengths through any class tables) and BPTRAIN's (plain values).
#include "bptrain/bp_files.h"
#include "bptrain/bp_state.h"
#include "tests/fuzz/class_tables.h"
#include "workbench/execution.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start(true);
    FuzzedDataProvider in(data, size);
    bool korvale = in.ConsumeBool();
    std::string text = in.ConsumeRandomLengthString(size);
    fuzz::write_file("net.in", text);
    if (korvale) {
        reset_workbench();
        wb.nx = in.ConsumeIntegralInRange<int16_t>(0, max_units);
        wb.defuzzy_in_flag = in.ConsumeIntegralInRange<int16_t>(0, 1);
        wb.normaliz_flag = in.ConsumeIntegralInRange<int16_t>(0, 1);
        wb.square = in.ConsumeIntegralInRange<int16_t>(0, 1);
        wb.offset = fuzz::any_limit(in);
        wb.normak = in.ConsumeBool() ? 0.0f : fuzz::any_limit(in);
        fuzz::fill_class_tables(in, input_class_side(wb));
        for (float& x : wb.x) x = -7.0f;
        FUZZ_CHECK(read_net_in() == 1);
        // Only the inputs are read; the bias and the slots beyond keep theirs.
        for (int j = wb.nx; j <= max_units; ++j) FUZZ_CHECK(wb.x[j] == -7.0f);
    } else {
        reset_trainer();
        bp.nx = in.ConsumeIntegralInRange<int16_t>(0, bp_max_units);
        for (float& x : bp.x) x = -7.0f;
        FUZZ_CHECK(bp_read_net_in() == 1);
        for (int j = bp.nx; j <= bp_max_units; ++j) FUZZ_CHECK(bp.x[j] == -7.0f);
    }
    return 0;
}
