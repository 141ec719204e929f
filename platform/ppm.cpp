/*
 * Builds the P6 image in memory, the header first and then three bytes a pixel, row by row from
 * the top; write_ppm puts exactly those bytes into a file.
 */
#include "platform/ppm.h"

#include <cstdio>

#include "platform/textfile.h"

namespace platform {

std::string ppm_image(const GraphicsScreen& screen) {
    // One buffer serves every call, so two calls must not run at the same time.
    static uint8_t shown[screen_height][screen_width];
    screen.compose(shown);
    std::string out = "P6\n" + std::to_string(screen_width) + " " + std::to_string(screen_height) + "\n255\n";
    out.reserve(out.size() + screen_width * screen_height * 3);
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            // The palette has four entries, so compose must deliver only colours 0 to 3.
            const Rgb& c = palette[shown[y][x]];
            out += static_cast<char>(c.r);
            out += static_cast<char>(c.g);
            out += static_cast<char>(c.b);
        }
    }
    return out;
}

bool write_ppm(const char* name, const GraphicsScreen& screen) {
    std::string image = ppm_image(screen);
    return write_whole_file(name, [&image](std::FILE* f) { std::fwrite(image.data(), 1, image.size(), f); });
}

}  // namespace platform
