// MOLTRAVE's kernel test: any rule base fired on any fuzzy.in, and the
// strength tables shown and edited after it.
#include "fuzzykernel/kernel.h"
#include "fuzzykernel/moltrave.h"
#include "fuzzykernel/rules_file.h"
#include "platform/console.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/scripted_console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start(true);
    FuzzedDataProvider in(data, size);
    std::string tail = fuzz::endless_tail(in);
    std::string rules = in.ConsumeRandomLengthString(size);
    std::string answers = in.ConsumeRandomLengthString(100);
    std::string strengths = in.ConsumeRemainingBytesAsString();
    reset_moltrave();
    std::FILE* f = fuzz::stream_of(rules, tail);
    read_rules(f);
    std::fclose(f);

    fuzz::write_file("fuzzy.in", strengths);
    platform::ScriptedConsole scripted(answers);
    try {
        kernel_test();
        show_fuzzy_tables();
    } catch (const platform::EndOfInput&) {
    }
    return 0;
}
