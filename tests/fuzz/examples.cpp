// The examples file: any count and width into a store of KORVALE's or
// BPTRAIN's capacity, never a value past the store.
#include <cstring>
#include <vector>

#include "bptrain/bp_state.h"
#include "netcore/examples.h"
#include "tests/fuzz/fuzz_support.h"
#include "workbench/workbench.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start();
    FuzzedDataProvider in(data, size);
    int number = in.ConsumeIntegralInRange<int>(-5, 12000);
    int width = in.ConsumeIntegralInRange<int>(0, 202);  // nx + ny of any net, defined or not
    int capacity = in.ConsumeBool() ? examples_capacity : bp_examples_capacity;
    std::string tail = fuzz::endless_tail(in);
    std::string text = in.ConsumeRemainingBytesAsString();

    // Exactly the store's size on the heap, so any overrun shows.
    std::vector<float> store(capacity, -9.0f);
    std::FILE* f = fuzz::stream_of(text, tail);
    read_examples_file(f, store.data(), number, width, capacity);
    std::fclose(f);

    // What was not asked for keeps its value.
    long wanted = number > 0 ? static_cast<long>(examples_that_fit(number, width, capacity)) * width : 0;
    FUZZ_CHECK(wanted <= capacity);
    for (long i = wanted; i < capacity; ++i) FUZZ_CHECK(store[i] == -9.0f);
    return 0;
}
