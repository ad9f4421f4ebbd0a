// WriteJpeg: saves a 24-bit bitmap as a baseline JPEG file through libjpeg, for the tools that
// make pictures (demo pictures, prepared pictures). The libjpeg calls live in one function with
// their setjmp recovery next to them; a failure gives false and a message, never an exit.
#pragma once

#include "platform/graphics/Bitmap.h"

#include <string>

namespace vantorfx {

bool WriteJpeg(const vantor::TBitmap& bitmap, const std::string& path, int quality,
               std::string& error);

}  // namespace vantorfx
