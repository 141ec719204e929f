// PELMARO's image file, for any image sizes: the image changes only when the
// file's sizes are those, and then holds only pixel codes.
#include <vector>

#include "imagepair/image_file.h"
#include "imagepair/pelmaro.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start();
    FuzzedDataProvider in(data, size);
    auto vert = in.ConsumeIntegralInRange<int16_t>(1, max_side);
    auto horiz = in.ConsumeIntegralInRange<int16_t>(1, max_side);
    std::string tail = fuzz::endless_tail(in);
    std::string text = in.ConsumeRemainingBytesAsString();
    std::vector<int16_t> image(vert * horiz, 5);  // exactly the image, on the heap
    std::FILE* f = fuzz::stream_of(text, tail);
    ImageSizes sizes;
    bool read = read_image(f, vert, horiz, image.data(), sizes);
    std::fclose(f);
    FUZZ_CHECK(read == (sizes.rows == vert && sizes.columns == horiz));
    for (int16_t p : image) FUZZ_CHECK(read ? p >= -1 && p <= 1 : p == 5);
    return 0;
}
