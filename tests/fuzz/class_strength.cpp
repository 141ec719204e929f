// Class-strength records: record by record, and whole variables read through
// any class tables. Round trip: each whole record read is written again, in
// both the workbench's and the table editors' decimals, and reads back the same.
#include <cmath>
#include <cstring>
#include <vector>

#include "netcore/class_strength.h"
#include "tests/fuzz/class_tables.h"

namespace {

void records(const std::string& text, const std::string& tail, int decimals) {
    std::FILE* f = fuzz::stream_of(text, tail);
    std::vector<StrengthRecord> whole;
    StrengthRecord r;
    for (int turn = 0; turn != 5000; ++turn) {
        int parts = read_strength_record(f, r);
        FUZZ_CHECK(parts >= 0 && parts <= 3);
        if (parts != 3) break;
        whole.push_back(r);
    }
    std::fclose(f);

    // What a writer gives: classes of int range, finite strengths.
    fuzz::Written out;
    std::vector<StrengthRecord> kept;
    for (const auto& w : whole) {
        if (w.cls < INT32_MIN || w.cls > INT32_MAX || !std::isfinite(w.strength)) continue;
        write_strength_record(out.stream(), static_cast<int>(w.cls), w.strength, decimals);
        kept.push_back(w);
    }
    if (!kept.empty()) end_strength_run(out.stream());
    std::string text_written = out.text();
    std::FILE* back = fuzz::stream_of(text_written);
    for (std::size_t i = 0; i != kept.size(); ++i) {
        FUZZ_CHECK(read_strength_record(back, r) == 3);
        FUZZ_CHECK(r.cls == kept[i].cls);
        char num[512];
        std::snprintf(num, sizeof num, "%.*f", decimals, static_cast<double>(kept[i].strength));
        float expected = std::strtof(num, nullptr);
        FUZZ_CHECK(std::memcmp(&expected, &r.strength, sizeof expected) == 0);
        FUZZ_CHECK(r.separator == (i + 1 == kept.size() ? '&' : '$'));
    }
    FUZZ_CHECK(read_strength_record(back, r) == 0);
    std::fclose(back);
}

void variables(const std::string& text, const std::string& tail, FuzzedDataProvider& in) {
    static Workbench tables;  // only its class tables are used
    tables = Workbench{};
    const ClassSide side = input_class_side(tables);
    fuzz::fill_class_tables(in, side);
    const ClassTables t = side.tables();
    int count = in.ConsumeIntegralInRange<int>(0, max_units);
    std::vector<float> values(count, -5.0f);
    std::FILE* f = fuzz::stream_of(text, tail);
    defuzzification_in(f, values.data(), count, t);
    std::fclose(f);

    // And the writer on its own, for any values.
    std::vector<float> outputs(count);
    for (float& v : outputs) v = fuzz::any_limit(in);
    fuzz::Written out;
    fuzzification_out(out.stream(), outputs.data(), count, t);
    std::string text_written = out.text();
    std::FILE* back = fuzz::stream_of(text_written);
    StrengthRecord r;
    while (read_strength_record(back, r) == 3) {
        FUZZ_CHECK(r.cls >= 0 && r.cls < max_classes);
        FUZZ_CHECK(r.strength >= 0.0f && r.strength <= 1.0f);
    }
    std::fclose(back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start();
    FuzzedDataProvider in(data, size);
    int choice = in.ConsumeIntegralInRange<int>(0, 2);
    std::string tail = fuzz::endless_tail(in);
    std::string text = in.ConsumeRandomLengthString(size);
    if (choice == 2)
        variables(text, tail, in);
    else
        records(text, tail, choice == 0 ? 6 : 4);
    return 0;
}
