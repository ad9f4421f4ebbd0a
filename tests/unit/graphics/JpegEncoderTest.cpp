// The JPEG encoder against the project's own decoder: what is written reads back at the same size
// with colours close to the original, and every failure is an EGraphicError.
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/GraphicLoader.h"
#include "platform/graphics/JpegEncoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace vantor;

namespace {

std::string TempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("vantor-jpeg-encoder-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

TEST(JpegEncoderTest, WrittenFileDecodesToTheSamePicture) {
    TBitmap bitmap(67, 41);  // odd sizes: rows are padded and not whole blocks
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.SetPixel(x, y, RGB(uint8_t(x * 3), uint8_t(y * 5), x < 30 ? 200 : 20));
    const std::string path = TempFile("round.jpg");
    TJpegEncoder::SaveToFile(bitmap, path, 95);
    const TDecodedImage image = TGraphicLoader::DecodeFile(path);
    std::filesystem::remove(path);
    ASSERT_EQ(image.Bitmap.Width(), 67);
    ASSERT_EQ(image.Bitmap.Height(), 41);
    for (auto [x, y] : {std::pair{5, 5}, {60, 35}, {15, 30}, {50, 10}}) {
        const TColor want = bitmap.Pixel(x, y), got = image.Bitmap.Pixel(x, y);
        EXPECT_NEAR(GetRValue(got), GetRValue(want), 8) << x << "," << y;
        EXPECT_NEAR(GetGValue(got), GetGValue(want), 8) << x << "," << y;
        EXPECT_NEAR(GetBValue(got), GetBValue(want), 8) << x << "," << y;
    }
}

TEST(JpegEncoderTest, RefusedInputAndUnwritablePathRaise) {
    const std::string path = TempFile("refused.jpg");
    EXPECT_THROW(TJpegEncoder::SaveToFile(TBitmap(), path, 90), EGraphicError);
    EXPECT_THROW(TJpegEncoder::SaveToFile(TBitmap(4, 4, TPixelFormat::pf32bit), path, 90),
                 EGraphicError);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_THROW(TJpegEncoder::SaveToFile(TBitmap(4, 4), TempFile("no-such-dir/x.jpg"), 90),
                 EGraphicError);
    // A full device makes libjpeg's own write fail, which must come back as an error too.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_THROW(TJpegEncoder::SaveToFile(TBitmap(64, 64), "/dev/full", 90), EGraphicError);
    }
}

}  // namespace
