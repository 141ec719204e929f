// The table editors after an execution: net.in and net.out as value tables
// and as strength tables, with typed answers that may change a cell (and so
// rewrite net.in, which is read again on the next pass).
#include "dialogs/table_editors.h"
#include "platform/console.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/scripted_console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start(true);
    FuzzedDataProvider in(data, size);
    bool strengths = in.ConsumeBool();
    int show_in = in.ConsumeIntegralInRange<int>(0, 1);
    int show_out = in.ConsumeIntegralInRange<int>(0, 1);
    std::string answers = in.ConsumeRandomLengthString(200);
    std::string out_text = in.ConsumeRandomLengthString(size);
    std::string in_text = in.ConsumeRemainingBytesAsString();
    fuzz::write_file("net.in", in_text);
    fuzz::write_file("net.out", out_text);
    platform::ScriptedConsole scripted(answers);
    try {
        if (strengths)
            show_strength_tables(show_in, show_out);
        else
            show_value_tables(show_in, show_out);
    } catch (const platform::EndOfInput&) {
    }
    return 0;
}
