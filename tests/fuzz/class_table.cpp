// The fuzzy class table file of the bubble fuzzy menu. Round trip: what was
// read is written, read into a fresh workbench and written again, the same.
// Writing all 426 values twice is slow, so the round trip comes in one run of
// eight, the first of a process among them (so a finding replayed alone has it).
#include "tests/fuzz/fuzz_support.h"
#include "workbench/bubble_fuzzy.h"
#include "workbench/workbench.h"

namespace {

std::string written() {
    fuzz::Written out;
    write_fuzzy_table(out.stream());
    return out.text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start();
    reset_workbench();
    FuzzedDataProvider in(data, size);
    std::string tail = fuzz::endless_tail(in);
    std::string text = in.ConsumeRemainingBytesAsString();
    std::FILE* f = fuzz::stream_of(text, tail);
    read_fuzzy_table(f);
    std::fclose(f);

    // Whatever the file held, the tables are within what a dialog gives.
    for (int c = 0; c != class_columns; ++c) {
        FUZZ_CHECK(wb.class_number_i[c] >= 0 && wb.class_number_i[c] <= max_classes);
        FUZZ_CHECK(wb.class_number_o[c] >= 0 && wb.class_number_o[c] <= max_classes);
    }
    FUZZ_CHECK(wb.n_extended_i >= 0 && wb.n_extended_i < class_columns);
    FUZZ_CHECK(wb.n_extended_o >= 0 && wb.n_extended_o < class_columns);

    static unsigned runs = 0;
    if (runs++ % 8 != 0) return 0;
    std::string first = written();
    reset_workbench();
    f = fuzz::stream_of(first);
    read_fuzzy_table(f);
    std::fclose(f);
    FUZZ_CHECK(written() == first);
    return 0;
}
