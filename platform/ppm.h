// The graphics screen as a PPM image (binary P6, 320x200, in the palette's
// colours, text drawn over the pixels as shown), for tests and for looking at.
#pragma once

#include <string>

#include "platform/graphics.h"

namespace platform {

std::string ppm_image(const GraphicsScreen& screen);
// Writes ppm_image to the file `name`; false when it cannot be written.
bool write_ppm(const char* name, const GraphicsScreen& screen);

}  // namespace platform
