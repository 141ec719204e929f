/*
 * Checks the image bytes against hand-set pixels and drawn text, then that the written file is the
 * same image. Positions are found by skipping the header and counting three bytes a pixel.
 */
#include "platform/ppm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {
namespace {

TEST(Ppm, AKnownScreenInThePaletteColours) {
    GraphicsScreen s;
    s.put_pixel(0, 199, 1);
    s.put_pixel(319, 0, 2);
    s.put_pixel(100, 100, 3);
    std::string image = ppm_image(s);
    std::string header = "P6\n320 200\n255\n";
    ASSERT_EQ(image.size(), header.size() + 320 * 200 * 3);
    EXPECT_EQ(image.substr(0, header.size()), header);
    // Pixel (0, 199) starts 199 * 320 * 3 = 191040 bytes after the header.
    auto at = [&](int x, int y) { return image.substr(header.size() + (y * 320 + x) * 3, 3); };
    EXPECT_EQ(at(0, 199), "\x55\xff\x55");
    EXPECT_EQ(at(319, 0), "\xff\x55\x55");
    EXPECT_EQ(at(100, 100), "\xff\xff\x55");
    // Built by length, since a literal of zero bytes would compare as an empty string.
    EXPECT_EQ(at(1, 199), std::string(3, '\0'));
    int lit = 0;
    // Steps by whole pixels, so a pixel counts once however many of its bytes are set; 3 means
    // nothing else was lit.
    for (std::size_t i = header.size(); i < image.size(); i += 3) lit += image.compare(i, 3, std::string(3, '\0')) != 0;
    EXPECT_EQ(lit, 3);
}

TEST(Ppm, TextShowsInYellowAndTheFileHoldsTheImage) {
    GraphicsScreen s;
    s.write_text("|", 1);  // the bar: column 3 of the first cell, rows 0 to 6
    std::string image = ppm_image(s);
    std::string header = "P6\n320 200\n255\n";
    auto at = [&](int x, int y) { return image.substr(header.size() + (y * 320 + x) * 3, 3); };
    for (int y = 0; y < 7; ++y) EXPECT_EQ(at(3, y), "\xff\xff\x55") << y;
    EXPECT_EQ(at(3, 7), std::string(3, '\0'));
    EXPECT_EQ(at(2, 0), std::string(3, '\0'));

    char name[] = "/tmp/ppm_test_XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    // Only the unique name is needed; write_ppm opens the file itself.
    close(fd);
    ASSERT_TRUE(write_ppm(name, s));
    std::ifstream f(name, std::ios::binary);
    std::stringstream written;
    written << f.rdbuf();
    std::remove(name);
    EXPECT_EQ(written.str(), image);
    EXPECT_FALSE(write_ppm("/nonexistent-folder/x.ppm", s));
}

}  // namespace
}  // namespace platform
