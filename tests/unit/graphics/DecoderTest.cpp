// Every decoder on small real files (see tests/fixtures/pictures/make-fixtures.sh), broken
// ones included: good files give the pixels they were made with, broken ones raise
// EGraphicError and never crash, a truncated JPEG keeps what it could decode.
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/GraphicLoader.h"
#include "platform/graphics/JpegDecoder.h"
#include "platform/graphics/JpegEncoder.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/Resampler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace vantor {
namespace {

// Path of a file in the pictures folder under the VANTOR_FIXTURES directory.
std::string Fixture(const std::string& name) {
    return std::string(VANTOR_FIXTURES) + "/pictures/" + name;
}

// The whole file as bytes; a file that cannot be opened gives an empty vector, as the stream
// yields no characters.
std::vector<uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(Fixture(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bitmap as the bytes of a quality-90 JPEG file (written through a temporary file named
// after name, which is removed again).
std::vector<uint8_t> JpegBytes(const TBitmap& bitmap, const std::string& name) {
    // Each caller passes its own name, so tests writing these files do not share one.
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    TJpegEncoder::SaveToFile(bitmap, path, 90);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The bytes are already in memory, so the file can go.
    std::filesystem::remove(path);
    return bytes;
}

// True when every channel of a and b differs by at most tolerance.
bool Near(TColor a, TColor b, int tolerance) {
    // Inclusive per channel: tolerance 6 accepts 249 against 255.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// The rows show that only the last extension of the file name counts: "x.jpg.txt" and
// "dir.jpg/file" give no format, letter case is ignored, and an unknown extension such as svg
// gives none.
TEST(GraphicLoaderTest, ChoosesFormatByExtensionWithoutRegardToCase) {
    using F = TGraphicFormat;
    const struct {
        const char* name;
        std::optional<F> format;
    } rows[] = {
        {"a.jpg", F::gfJpeg},        {"B.JPEG", F::gfJpeg},   {"c.JpEg", F::gfJpeg},
        {"dir/d.Gif", F::gfGif},     {"e.BMP", F::gfBmp},     {"f.ico", F::gfIco},
        {"g.png", F::gfPng},         {"h.wmf", F::gfWmf},     {"i.Emf", F::gfEmf},
        {"j.WEBP", F::gfWebp},       {"k.tif", F::gfTiff},    {"l.TIFF", F::gfTiff},
        {"m.svg", std::nullopt},     {"noext", std::nullopt}, {"dir.jpg/file", std::nullopt},
        {"x.jpg.txt", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TGraphicLoader::FormatOf(row.name), row.format) << row.name;
}

TEST(JpegDecoderTest, DecodesIntoBlueGreenRed) {
    // Both files are expected to decode alike; the second checks the upper-case extension as well.
    for (const char* name : {"tiny.jpg", "upper.JPEG"}) {
        const TDecodedImage image = TGraphicLoader::DecodeFile(Fixture(name));
        ASSERT_EQ(image.Bitmap.Width(), 16) << name;
        ASSERT_EQ(image.Bitmap.Height(), 8);
        EXPECT_EQ(image.Bitmap.PixelFormat(), TPixelFormat::pf24bit);
        // A plain JPEG carries no transparency, so no mask.
        EXPECT_TRUE(image.Mask.empty());
        // Red in the left half and blue in the right half, so swapped red and blue channels would
        // fail both checks; tolerance 6 allows for JPEG loss.
        EXPECT_TRUE(Near(image.Bitmap.Pixel(2, 4), RGB(255, 0, 0), 6))
            << std::hex << image.Bitmap.Pixel(2, 4);
        EXPECT_TRUE(Near(image.Bitmap.Pixel(13, 4), RGB(0, 0, 255), 6))
            << std::hex << image.Bitmap.Pixel(13, 4);
    }
}

TEST(JpegDecoderTest, CmykFileComesOutAsBlueGreenRed) {
    const TDecodedImage image = TGraphicLoader::DecodeFile(Fixture("cmyk.jpg"));
    ASSERT_EQ(image.Bitmap.Width(), 8);
    // CMYK data must come out as ordinary colours, here cyan at the centre.
    EXPECT_TRUE(Near(image.Bitmap.Pixel(4, 4), RGB(0, 255, 255), 6))
        << std::hex << image.Bitmap.Pixel(4, 4);
}

TEST(JpegDecoderTest, TruncatedFileKeepsDecodedRowsAndFillsTheRestGrey) {
    const TDecodedImage full = TGraphicLoader::DecodeFile(Fixture("photo.jpg"));
    const TDecodedImage cut = TGraphicLoader::DecodeFile(Fixture("truncated.jpg"));
    ASSERT_EQ(cut.Bitmap.Width(), 64);
    ASSERT_EQ(cut.Bitmap.Height(), 64);
    // The cut file must match photo.jpg exactly over its top eight rows.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(cut.Bitmap.Pixel(x, y), full.Bitmap.Pixel(x, y)) << x << "," << y;
    // The undecoded part, down to the last row, is filled with mid-grey.
    for (int x = 0; x < 64; ++x) EXPECT_EQ(cut.Bitmap.Pixel(x, 63), RGB(128, 128, 128)) << x;
}

TEST(JpegDecoderTest, TruncatedProgressiveFileShowsTheWholePictureCoarsely) {
    const TDecodedImage full = TGraphicLoader::DecodeFile(Fixture("photo.jpg"));
    const TDecodedImage cut = TGraphicLoader::DecodeFile(Fixture("progressive-cut.jpg"));
    ASSERT_EQ(cut.Bitmap.Width(), 64);
    ASSERT_EQ(cut.Bitmap.Height(), 64);
    // Mean channel error against the original, next to what plain grey would score.
    int64_t cutError = 0, greyError = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const TColor a = full.Bitmap.Pixel(x, y), b = cut.Bitmap.Pixel(x, y);
            // The shifts take the three channel bytes of each TColor.
            for (int shift : {0, 8, 16}) {
                const int va = int(a >> shift & 0xFF), vb = int(b >> shift & 0xFF);
                cutError += std::abs(va - vb);
                // The score a picture of plain mid-grey would get.
                greyError += std::abs(va - 128);
            }
        }
    // The cut picture must be more than three times closer to the original than grey is.
    EXPECT_LT(cutError * 3, greyError) << cutError << " vs " << greyError;
}

TEST(JpegDecoderTest, ScaleEighthsNeverGoesBelowTheWantedSize) {
    const struct {
        int w, h;
        TPoint minimum;
        // Numerator of the chosen eighths scale: the scaled size is the full size times eighths /
        // 8, rounded up.
        int eighths;
    } rows[] = {
        {6000, 4000, {1620, 1080}, 4},  // 3000 x 2000: 3/8 has no fast transform
        {6000, 4000, {3240, 2160}, 8},  // 7/8 would be slower than the full decode
        {6000, 4000, {1500, 1000}, 2}, {6000, 4000, {750, 500}, 1},
        {6001, 4001, {751, 501}, 1},  // sizes round up
        {6000, 4000, {751, 500}, 2},   {1600, 1200, {1439, 1080}, 8},
        {1600, 1200, {800, 600}, 4},   {800, 600, {800, 600}, 8},
        {100, 100, {0, 0}, 1},
    };
    // 6001 x 4001 at 1/8 rounds up to 751 x 501, which meets 751 x 501; 6000 at 1/8 is only 750,
    // so a wanted 751 needs 2/8; a zero minimum takes the smallest scale, 1/8.
    for (const auto& r : rows)
        EXPECT_EQ(TJpegDecoder::ScaleEighths(r.w, r.h, r.minimum), r.eighths)
            << r.w << "x" << r.h << " -> " << r.minimum.X << "x" << r.minimum.Y;
}

TEST(JpegDecoderTest, ScaledDecodeReportsTheFullSize) {
    TDecodeOptions options;
    std::vector<TPoint> asked;
    // Called with the full size; here it asks for 16 x 12 from 64 x 64.
    options.MinimumSize = [&](int w, int h) {
        asked.push_back({w, h});
        return TPoint{w / 4, h / 5};
    };
    const TDecodedImage image = TGraphicLoader::DecodeFile(Fixture("photo.jpg"), options);
    // The bitmap is the scaled decode, not a resize to 16 x 12 exactly.
    EXPECT_EQ(image.Bitmap.Width(), 16);  // 1/4: 1/8 would give 8 < 64 / 5
    EXPECT_EQ(image.Bitmap.Height(), 16);
    // FullWidth and FullHeight stay the file's own size whatever the scale.
    EXPECT_EQ(image.FullWidth, 64);
    EXPECT_EQ(image.FullHeight, 64);
    ASSERT_FALSE(asked.empty());
    // Only the first call is checked; it must be given the full 64 x 64.
    EXPECT_EQ(asked.front(), (TPoint{64, 64}));
}

// The decode that resamples as it goes (in bands on threads of their own for a large picture,
// each but the first entering the stream by skipping) gives exactly what a plain decode at the
// same scale and a resize of the whole picture give; files it cannot stream (cut short, CMYK) get the plain
// decode and then the resize.
TEST(JpegDecoderTest, ResampledDecodeEqualsDecodeThenResize) {
    TBitmap photo(2400, 1800);
    uint32_t noise = 7;
    for (int y = 0; y < photo.Height(); ++y)
        for (int x = 0; x < photo.Width(); ++x) {
            // A linear congruential generator seeded with 7, so the picture is the same each run.
            noise = noise * 1103515245u + 12345u;
            const int grain = int((noise >> 16) % 9);
            // A checkerboard of 37 x 29 blocks gives sharp edges for the resampling to meet.
            const bool edge = (x / 37 + y / 29) % 2 == 0;
            photo.SetPixel(
                x, y,
                RGB(uint8_t(x / 10 + grain), uint8_t(edge ? 200 : 30 + grain), uint8_t(y / 8)));
        }
    const std::vector<uint8_t> whole = JpegBytes(photo, "vantor-resampled-decode.jpg");
    // The first two thirds of the bytes: a file cut short.
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(whole.size() * 2 / 3));
    const std::vector<uint8_t> cmyk = ReadFixture("cmyk.jpg");

    const struct {
        const std::vector<uint8_t>* file;
        TPoint want;
    } cases[] = {
        {&whole, {2000, 1500}},  // full scale, in bands
        {&whole, {1000, 750}},   // 1/2, in bands
        {&whole, {450, 330}},    // 1/4, one band
        {&whole, {2600, 1900}},  // enlarged
        {&cut, {1000, 750}},    {&cmyk, {5, 3}},
    };
    for (const auto& c : cases) {
        TDecodeOptions plain;
        // Captures c by reference; used only within this iteration.
        plain.MinimumSize = [&](int, int) { return c.want; };
        const std::vector<uint8_t>& f = *c.file;
        // The reference: the decoder picks its own scale from the wanted size, then the whole
        // result is resized to it exactly.
        const TBitmap expected = TResampler::Resize(
            TGraphicLoader::Decode(TGraphicFormat::gfJpeg, f.data(), f.size(), plain).Bitmap,
            c.want.X, c.want.Y);
        // One band to four, whatever the machine's cores.
        for (int threads = 1; threads <= 4; ++threads) {
            TDecodeOptions resampled = plain;
            resampled.ResampleToMinimum = true;
            // Each thread count must give the same bytes, whether the picture is decoded in bands
            // or not.
            resampled.DecodeThreads = threads;
            const TBitmap got =
                TGraphicLoader::Decode(TGraphicFormat::gfJpeg, f.data(), f.size(), resampled)
                    .Bitmap;
            ASSERT_EQ(got.Width(), c.want.X);
            ASSERT_EQ(got.Height(), c.want.Y);
            for (int y = 0; y < got.Height(); ++y)
                ASSERT_EQ(
                    std::memcmp(got.ScanLine(y), expected.ScanLine(y), size_t(got.Width()) * 3), 0)
                    << c.want.X << "x" << c.want.Y << " in " << threads << " bands, row " << y;
        }
    }
}

// A load that is no longer wanted stops: whichever way the JPEG would be read (two bands, one
// band, the plain decode, a progressive file read whole at the start), a raised cancel flag
// gives EDecodeCancelled, not a picture and not a decode error.
TEST(JpegDecoderTest, CancelledDecodeRaisesCancelledOnEveryPath) {
    TBitmap photo(1600, 900);
    for (int y = 0; y < photo.Height(); ++y)
        for (int x = 0; x < photo.Width(); ++x)
            photo.SetPixel(x, y, RGB(uint8_t(x), uint8_t(y), uint8_t(x ^ y)));
    const std::vector<uint8_t> large = JpegBytes(photo, "vantor-cancelled-decode.jpg");
    const std::vector<uint8_t> progressive = ReadFixture("progressive-cut.jpg");

    // Raised before any decode starts, so each path must check it from the outset.
    std::atomic<bool> cancel{true};
    const struct {
        const std::vector<uint8_t>* file;
        TPoint want;  // {0, 0}: full scale, no resampling
        const char* path;
    } cases[] = {
        {&large, {1200, 675}, "bands"},
        {&large, {300, 160}, "one band"},
        {&large, {0, 0}, "plain decode"},
        {&progressive, {30, 30}, "progressive"},
    };
    for (const auto& c : cases) {
        TDecodeOptions options;
        options.Cancel = &cancel;
        // A want of {0, 0} leaves MinimumSize unset, so the decode is plain and at full scale.
        if (c.want.X > 0) {
            options.MinimumSize = [&](int, int) { return c.want; };
            options.ResampleToMinimum = true;
        }
        const std::vector<uint8_t>& f = *c.file;
        // The exception must be EDecodeCancelled itself, not another EGraphicError.
        EXPECT_THROW(TGraphicLoader::Decode(TGraphicFormat::gfJpeg, f.data(), f.size(), options),
                     EDecodeCancelled)
            << c.path;
    }
    // The flag down, the same options decode.
    cancel = false;
    TDecodeOptions options;
    options.Cancel = &cancel;
    // Same Cancel pointer, flag lowered: the full 1600-wide decode must complete.
    EXPECT_EQ(TGraphicLoader::Decode(TGraphicFormat::gfJpeg, large.data(), large.size(), options)
                  .Bitmap.Width(),
              1600);
}

TEST(GifDecoderTest, TransparentIndexBecomesMaskZero) {
    const TDecodedImage image = TGraphicLoader::DecodeFile(Fixture("transparent.gif"));
    ASSERT_EQ(image.Bitmap.Width(), 4);
    ASSERT_EQ(image.Bitmap.Height(), 3);
    // One mask byte per pixel, row by row.
    ASSERT_EQ(image.Mask.size(), 12u);
    // 0 is transparent, 255 opaque: indices 0 and 11 are pixels (0, 0) and (3, 2).
    for (int i = 0; i < 12; ++i) EXPECT_EQ(image.Mask[size_t(i)], i == 0 || i == 11 ? 0 : 255) << i;
    EXPECT_EQ(image.Bitmap.Pixel(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(image.Bitmap.Pixel(2, 2), RGB(255, 0, 0));
}

TEST(GifDecoderTest, FrameIsComposedOntoItsLogicalScreen) {
    const TDecodedImage image = TGraphicLoader::DecodeFile(Fixture("offset.gif"));
    ASSERT_EQ(image.Bitmap.Width(), 4);
    ASSERT_EQ(image.Bitmap.Height(), 4);
    ASSERT_EQ(image.Mask.size(), 16u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inFrame = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            // Outside the 2 x 2 frame at (1, 1) the screen is transparent; only pixels inside the
            // frame have their colour checked.
            EXPECT_EQ(image.Mask[size_t(y * 4 + x)], inFrame ? 255 : 0) << x << "," << y;
            if (inFrame) {
                EXPECT_EQ(image.Bitmap.Pixel(x, y), RGB(0, 255, 0));
            }
        }
}

TEST(QtImageDecoderTest, BitmapKeepsExactPixelsAcrossPaddedRows) {
    const TDecodedImage image = TGraphicLoader::DecodeFile(Fixture("tiny.bmp"));
    // Five 24-bit pixels are 15 bytes a row, padded to 16 in a BMP file, so a wrong row stride
    // would shift each row.
    ASSERT_EQ(image.Bitmap.Width(), 5);
    ASSERT_EQ(image.Bitmap.Height(), 3);
    EXPECT_TRUE(image.Mask.empty());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(image.Bitmap.Pixel(x, y), RGB(uint8_t(40 * x + 1), uint8_t(80 * y + 2), 7))
                << x << "," << y;
}

TEST(QtImageDecoderTest, IconAlphaOrAndMaskBecomesMask) {
    // Both icons are expected to give the same mask, left half transparent and right half opaque.
    for (const char* name : {"icon.ico", "mask.ico"}) {  // 32-bit with alpha; 1-bit with mask
        const TDecodedImage image = TGraphicLoader::DecodeFile(Fixture(name));
        ASSERT_EQ(image.Bitmap.Width(), 16) << name;
        ASSERT_EQ(image.Bitmap.Height(), 16);
        ASSERT_EQ(image.Mask.size(), 256u);
        // Rows 0, 5, 10 and 15 are sampled.
        for (int y = 0; y < 16; y += 5)
            for (int x = 0; x < 16; ++x)
                EXPECT_EQ(image.Mask[size_t(y * 16 + x)], x < 8 ? 0 : 255) << name << " " << x;
        EXPECT_EQ(image.Bitmap.Pixel(12, 5), RGB(0, 0, 255)) << name;
    }
}

TEST(GraphicLoaderTest, BrokenMissingAndUnsupportedFilesRaise) {
    for (const char* name :
         {"corrupt.jpg", "headeronly.jpg", "huge.jpg", "corrupt.gif", "truncated.gif", "huge.gif",
          "corrupt.bmp", "huge.bmp", "corrupt.ico", "make-fixtures.sh", "missing.jpg",
          "missing.gif", "missing.bmp", "missing.ico", "missing.png", "missing.emf"}) {
        // Corrupt, header-only, oversized and truncated files, a file with no picture extension,
        // and missing files must each raise EGraphicError, not crash or raise another kind.
        EXPECT_THROW(TGraphicLoader::DecodeFile(Fixture(name)), EGraphicError) << name;
    }
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "pic.d";
    for (const char* name :
         {"folder.jpg", "folder.gif", "folder.bmp", "folder.ico", "folder.png", "folder.wmf"}) {
        // A directory named like a picture must also raise EGraphicError.
        std::filesystem::create_directories(folder / name);
        EXPECT_THROW(TGraphicLoader::DecodeFile((folder / name).string()), EGraphicError) << name;
    }
}

TEST(GraphicLoaderTest, EmptyInputRaisesForEveryFormat) {
    const uint8_t byte = 0;
    for (TGraphicFormat f : {TGraphicFormat::gfJpeg, TGraphicFormat::gfGif, TGraphicFormat::gfBmp,
                             TGraphicFormat::gfIco}) {
        // A null pointer with size 0 and a single zero byte must each raise for every format
        // listed.
        EXPECT_THROW(TGraphicLoader::Decode(f, nullptr, 0), EGraphicError) << int(f);
        EXPECT_THROW(TGraphicLoader::Decode(f, &byte, 1), EGraphicError) << int(f);
    }
}

TEST(GraphicLoaderTest, PixelLimitRefusesLargerPictures) {
    const struct {
        const char* name;
        TGraphicFormat format;
        int64_t fits;  // exactly the picture's pixel count
    } rows[] = {
        {"tiny.jpg", TGraphicFormat::gfJpeg, 128}, {"transparent.gif", TGraphicFormat::gfGif, 12},
        {"tiny.bmp", TGraphicFormat::gfBmp, 15},   {"icon.ico", TGraphicFormat::gfIco, 256},
        {"tiny.png", TGraphicFormat::gfPng, 15},   {"tiny.webp", TGraphicFormat::gfWebp, 15},
        {"tiny.tif", TGraphicFormat::gfTiff, 15}};
    for (const auto& row : rows) {
        const std::vector<uint8_t> bytes = ReadFixture(row.name);
        TDecodeOptions options;
        // The limit is inclusive: a count equal to the picture's passes, one less is refused. 16 x
        // 8 gives 128, 4 x 3 gives 12, 5 x 3 gives 15, 16 x 16 gives 256.
        options.MaxPixels = row.fits;
        EXPECT_NO_THROW(TGraphicLoader::Decode(row.format, bytes.data(), bytes.size(), options))
            << row.name;
        options.MaxPixels = row.fits - 1;
        EXPECT_THROW(TGraphicLoader::Decode(row.format, bytes.data(), bytes.size(), options),
                     EGraphicError)
            << row.name;
    }
}

TEST(GraphicLoaderTest, FailedLoadLeavesThePictureAsItWas) {
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    TGraphicLoader::LoadFile(picture, Fixture("tiny.bmp"));
    // A successful load fires OnChange once.
    EXPECT_EQ(changes, 1);
    for (const char* name : {"make-fixtures.sh", "corrupt.jpg", "missing.gif"})
        EXPECT_THROW(TGraphicLoader::LoadFile(picture, Fixture(name)), EGraphicError);
    // None of the failed loads fired OnChange.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picture.Width(), 5);
    // tiny.bmp's pixel (4, 2): 40 * 4 + 1 = 161, 80 * 2 + 2 = 162, blue 7.
    EXPECT_EQ(picture.Bitmap().Pixel(4, 2), RGB(161, 162, 7));
}

}  // namespace
}  // namespace vantor
