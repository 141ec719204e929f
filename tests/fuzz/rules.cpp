// MOLTRAVE's rules file. Round trip: what was read is written, read into a
// fresh rule base and written again: the same rules, the same text. Writing
// all 1000 slots twice is slow, so the round trip comes in one run of eight,
// the first of a process among them (so a finding replayed alone has it).
#include <cstring>
#include <memory>

#include "fuzzykernel/moltrave.h"
#include "fuzzykernel/rules_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string written() {
    fuzz::Written out;
    FUZZ_CHECK(write_rules(out.stream()));
    return out.text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start();
    static unsigned runs = 0;
    bool round_trip = runs++ % 8 == 0;
    reset_moltrave();
    FuzzedDataProvider in(data, size);
    std::string tail = fuzz::endless_tail(in);
    std::string text = in.ConsumeRemainingBytesAsString();
    std::FILE* f = fuzz::stream_of(text, tail);
    read_rules(f);
    std::fclose(f);
    FUZZ_CHECK(mt.n_in >= 0 && mt.n_in <= max_variables);
    FUZZ_CHECK(mt.n_out >= 0 && mt.n_out <= max_variables);
    FUZZ_CHECK(mt.n_rules >= 0 && mt.n_rules <= max_rule_number);
    if (!round_trip) return 0;

    auto rules = std::make_unique<Rule[]>(rule_slots);
    std::memcpy(rules.get(), mt.rules, sizeof mt.rules);
    std::string first = written();
    reset_moltrave();
    f = fuzz::stream_of(first);
    read_rules(f);
    std::fclose(f);
    FUZZ_CHECK(std::memcmp(rules.get(), mt.rules, sizeof mt.rules) == 0);
    FUZZ_CHECK(written() == first);
    return 0;
}
