// Picture files for the frame, gallery, demo-pictures and bench commands: reading BMP and JPEG
// through the graphics layer's decoders, writing 24-bit BMP (written here byte by byte, so the
// output is exactly the bitmap's pixels) and PNG (through QtGui), one frame composed as the
// display control composes it, and the application object that text drawing needs.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "tools/Options.h"

#include <QGuiApplication>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vantorfx {

// Decodes a picture file into a 24-bit bitmap; throws std::runtime_error with a one-line reason.
vantor::TBitmap ReadPicture(const std::string& path);

// Writes a 24-bit bottom-up BMP of the bitmap's pixels; false and a reason on failure.
bool WriteBmp(const vantor::TBitmap& bitmap, const std::string& path, std::string& error);

// Writes a PNG; false and a reason on failure.
bool WritePng(const vantor::TBitmap& bitmap, const std::string& path, std::string& error);

// Composes the frame of style at progress with step into screen (old and new pictures of
// screen's size), with the shared random generator seeded with seed first.
void ComposeFrame(vantor::TBitmap& screen, vantor::TBitmap& oldBitmap, vantor::TBitmap& newBitmap,
                  int style, int step, int progress, uint32_t seed);

// Text goes through Qt's font rasteriser, which needs an application object: makes an offscreen
// one when there is none yet (else gives null). Keep the result alive while drawing.
std::unique_ptr<QGuiApplication> TextApplication();

}  // namespace vantorfx
