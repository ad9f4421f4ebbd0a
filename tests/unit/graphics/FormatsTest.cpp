// The formats beyond JPEG, GIF and BMP on small real files (see
// tests/fixtures/pictures/make-fixtures.sh): Qt's readers (PNG, WebP, TIFF, the largest icon
// entry), camera orientation in all eight EXIF values, metafiles drawn by their libraries and
// compared with ImageMagick's drawing of the same scene, and headers that declare more pixels
// than their files hold.
#include "platform/graphics/DataBound.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/GraphicLoader.h"
#include "platform/graphics/MetafileDecoder.h"
#include "support/HostilePictures.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace vantor {
namespace {

std::string Fixture(const std::string& name) {
    return std::string(VANTOR_FIXTURES) + "/pictures/" + name;
}

bool Near(TColor a, TColor b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// The picture flattened onto a colour, as the show flattens it.
TColor FlatPixel(const TDecodedImage& image, int x, int y, TColor background) {
    const TColor c = image.Bitmap.Pixel(x, y);
    const int a = image.Mask.empty() ? 255 : image.Mask[size_t(y) * image.Bitmap.Width() + x];
    const auto mix = [a](int fg, int bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
    return RGB(mix(GetRValue(c), GetRValue(background)), mix(GetGValue(c), GetGValue(background)),
               mix(GetBValue(c), GetBValue(background)));
}

TEST(QtImageDecoderTest, LosslessFormatsKeepExactPixels) {
    const TDecodedImage png = TGraphicLoader::DecodeFile(Fixture("tiny.png"));  // 5 x 3 white
    ASSERT_EQ(png.Bitmap.Width(), 5);
    EXPECT_EQ(png.Bitmap.Pixel(4, 2), RGB(255, 255, 255));
    for (const char* name : {"tiny.webp", "tiny.tif"}) {  // tiny.bmp's pixels
        const TDecodedImage image = TGraphicLoader::DecodeFile(Fixture(name));
        ASSERT_EQ(image.Bitmap.Width(), 5) << name;
        ASSERT_EQ(image.Bitmap.Height(), 3) << name;
        EXPECT_TRUE(image.Mask.empty()) << name;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(image.Bitmap.Pixel(x, y),
                          RGB(uint8_t(40 * x + 1), uint8_t(80 * y + 2), 7))
                    << name << " " << x << "," << y;
    }
}

TEST(QtImageDecoderTest, LargePngDecodesAtTheWantedSizeWhileReading) {
    QImage big(4000, 3000, QImage::Format_RGB32);
    big.fill(QColor(10, 200, 30));
    const std::string path = testing::TempDir() + "big.png";
    ASSERT_TRUE(big.save(QString::fromStdString(path), "PNG"));
    TDecodeOptions options;
    options.MinimumSize = [](int w, int h) { return TPoint{w / 4, h / 4}; };
    const TDecodedImage image = TGraphicLoader::DecodeFile(path, options);
    EXPECT_EQ(image.Bitmap.Width(), 1000);
    EXPECT_EQ(image.Bitmap.Height(), 750);
    EXPECT_EQ(image.FullWidth, 4000);
    EXPECT_EQ(image.FullHeight, 3000);
    EXPECT_EQ(image.Bitmap.Pixel(500, 400), RGB(10, 200, 30));
}

TEST(QtImageDecoderTest, PngAlphaBecomesMask) {
    const TDecodedImage image = TGraphicLoader::DecodeFile(Fixture("alpha.png"));
    ASSERT_EQ(image.Bitmap.Width(), 4);
    ASSERT_EQ(image.Mask.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(image.Mask[size_t(i)], i == 0 || i == 11 ? 0 : 255) << i;
    EXPECT_EQ(image.Bitmap.Pixel(1, 1), RGB(255, 0, 0));
}

TEST(QtImageDecoderTest, IconShowsItsLargestThenDeepestEntry) {
    const TDecodedImage sizes = TGraphicLoader::DecodeFile(Fixture("sizes.ico"));  // 16, 32, 48
    ASSERT_EQ(sizes.Bitmap.Width(), 48);
    ASSERT_EQ(sizes.Bitmap.Height(), 48);
    EXPECT_EQ(sizes.Bitmap.Pixel(24, 24), RGB(0, 0, 255));
    const TDecodedImage depths = TGraphicLoader::DecodeFile(Fixture("depths.ico"));  // 4, 32 bit
    ASSERT_EQ(depths.Bitmap.Width(), 2);
    EXPECT_EQ(depths.Bitmap.Pixel(1, 1), RGB(0, 0, 255));
}

// The upright picture of the orient*.jpg files: 8 x 8 blocks, red, green, blue over yellow,
// magenta, cyan.
void ExpectUpright(const TDecodedImage& image, const std::string& name) {
    ASSERT_EQ(image.Bitmap.Width(), 24) << name;
    ASSERT_EQ(image.Bitmap.Height(), 16) << name;
    EXPECT_EQ(image.FullWidth, 24) << name;
    EXPECT_EQ(image.FullHeight, 16) << name;
    const TColor blocks[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                 {RGB(255, 255, 0), RGB(255, 0, 255), RGB(0, 255, 255)}};
    for (int by = 0; by < 2; ++by)
        for (int bx = 0; bx < 3; ++bx) {
            const TColor c = image.Bitmap.Pixel(8 * bx + 4, 8 * by + 4);
            EXPECT_TRUE(Near(c, blocks[by][bx], 40))
                << name << " block " << bx << "," << by << ": " << std::hex << c;
        }
}

TEST(ExifOrientationTest, EveryOrientationComesOutUpright) {
    for (int o = 1; o <= 8; ++o) {
        const std::string name = "orient" + std::to_string(o) + ".jpg";
        ExpectUpright(TGraphicLoader::DecodeFile(Fixture(name)), name);
    }
    for (const char* name : {"orient6.tif", "orient6.webp"})
        ExpectUpright(TGraphicLoader::DecodeFile(Fixture(name)), name);
}

TEST(ExifOrientationTest, SwitchedOffLeavesThePictureAsStored) {
    TDecodeOptions options;
    options.ApplyOrientation = false;
    for (const char* name : {"orient6.jpg", "orient6.tif", "orient6.webp"}) {
        const TDecodedImage image = TGraphicLoader::DecodeFile(Fixture(name), options);
        EXPECT_EQ(image.Bitmap.Width(), 16) << name;
        EXPECT_EQ(image.Bitmap.Height(), 24) << name;
    }
}

TEST(ExifOrientationTest, MinimumSizeIsAskedWithTheUprightSize) {
    TDecodeOptions options;
    std::vector<TPoint> asked;
    options.MinimumSize = [&](int w, int h) {
        asked.push_back({w, h});
        return TPoint{w, h};
    };
    ExpectUpright(TGraphicLoader::DecodeFile(Fixture("orient6.jpg"), options), "orient6.jpg");
    ASSERT_FALSE(asked.empty());
    for (const TPoint& p : asked) EXPECT_EQ(p, (TPoint{24, 16}));
}

// A rendering of the metafile scene against ImageMagick's drawing of it (reference.png), both
// flattened onto grey: the shapes' colours at their centres, the undrawn background, ink where
// the text is, and few pixels far apart overall (edges, antialiasing and glyph shapes differ).
void ExpectScene(const std::string& name) {
    SCOPED_TRACE(name);
    const TDecodedImage image = TGraphicLoader::DecodeFile(Fixture("metafile/" + name));
    const TDecodedImage reference = TGraphicLoader::DecodeFile(Fixture("metafile/reference.png"));
    ASSERT_EQ(image.Bitmap.Width(), 160);
    ASSERT_EQ(image.Bitmap.Height(), 100);
    const TColor grey = RGB(128, 128, 128);
    const struct {
        int x, y;
        TColor color;
    } points[] = {{35, 30, RGB(255, 0, 0)},
                  {110, 30, RGB(0, 255, 0)},
                  {80, 60, RGB(0, 0, 255)},
                  {120, 75, RGB(255, 255, 0)},
                  {140, 75, RGB(255, 0, 255)},
                  {120, 90, RGB(0, 255, 255)},
                  {140, 90, RGB(255, 255, 255)},
                  {5, 5, grey},
                  {155, 95, grey},
                  {65, 30, grey}};
    for (const auto& p : points)
        EXPECT_TRUE(Near(FlatPixel(image, p.x, p.y, grey), p.color, 40))
            << p.x << "," << p.y << ": " << std::hex << FlatPixel(image, p.x, p.y, grey);
    int ink = 0;
    for (int y = 68; y < 96; ++y)
        for (int x = 10; x < 60; ++x) ink += FlatPixel(image, x, y, grey) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_GT(ink, 60) << "no text";
    int far = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 160; ++x)
            far += Near(FlatPixel(image, x, y, grey), FlatPixel(reference, x, y, grey), 64) ? 0 : 1;
    EXPECT_LT(far, 160 * 100 * 6 / 100);
}

TEST(MetafileDecoderTest, ScenesMatchTheReferenceDrawing) {
    for (const char* name : {"scene.emf", "scene.wmf", "plain.wmf"}) ExpectScene(name);
}

TEST(MetafileDecoderTest, DrawsStraightAtASmallerWantedSize) {
    for (const char* name : {"metafile/scene.emf", "metafile/scene.wmf"}) {
        TDecodeOptions options;
        options.MinimumSize = [](int w, int h) { return TPoint{w / 4, h / 4}; };
        const TDecodedImage image = TGraphicLoader::DecodeFile(Fixture(name), options);
        EXPECT_EQ(image.Bitmap.Width(), 40) << name;
        EXPECT_EQ(image.Bitmap.Height(), 25) << name;
        EXPECT_EQ(image.FullWidth, 160) << name;
        EXPECT_EQ(image.FullHeight, 100) << name;
        EXPECT_TRUE(Near(FlatPixel(image, 9, 7, 0), RGB(255, 0, 0), 40)) << name;
    }
}

TEST(MetafileDecoderTest, BitmapRecordDeclaringMoreThanItHoldsIsRefused) {
    // scene.wmf whose bitmap header claims a 496-byte header (found by fuzzing: libwmf walked
    // it without end).
    EXPECT_THROW(TGraphicLoader::DecodeFile(Fixture("metafile/lying-bitmap.wmf")), EGraphicError);
}

// EMF headers whose description lies past the record and the file, with a length and without
// one, and whose second description string runs past it (found by fuzzing: libemf2svg read
// them beyond the buffer, which the sanitizer build of this test shows). The description is
// never drawn: such a file draws what its records hold, as the same file with the description
// taken out does.
TEST(MetafileDecoderTest, HeaderDescriptionIsNeverRead) {
    for (const char* name : {"metafile/lying-description.emf", "metafile/unended-description.emf",
                             "metafile/second-description.emf"}) {
        SCOPED_TRACE(name);
        std::ifstream in(Fixture(name), std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_GE(bytes.size(), 88u);
        std::vector<uint8_t> blank = bytes;
        std::memset(blank.data() + 60, 0, 8);
        std::optional<TDecodedImage> got, want;
        try {
            got = TGraphicLoader::Decode(TGraphicFormat::gfEmf, bytes.data(), bytes.size());
        } catch (const EGraphicError&) {
        }
        try {
            want = TGraphicLoader::Decode(TGraphicFormat::gfEmf, blank.data(), blank.size());
        } catch (const EGraphicError&) {
        }
        ASSERT_EQ(got.has_value(), want.has_value());
        if (!got) continue;
        const TBitmap &a = got->Bitmap, &b = want->Bitmap;
        ASSERT_EQ(a.Width(), b.Width());
        ASSERT_EQ(a.Height(), b.Height());
        for (int y = 0; y < a.Height(); ++y)
            ASSERT_EQ(std::memcmp(a.ScanLine(y), b.ScanLine(y), size_t(a.Width()) * 3), 0) << y;
    }
}

TEST(GraphicLoaderTest, BrokenNewFormatsRaise) {
    const uint8_t junk[] = "garbage that is no picture of any kind at all";
    for (TGraphicFormat f : {TGraphicFormat::gfPng, TGraphicFormat::gfWebp, TGraphicFormat::gfTiff,
                             TGraphicFormat::gfWmf, TGraphicFormat::gfEmf}) {
        EXPECT_THROW(TGraphicLoader::Decode(f, nullptr, 0), EGraphicError) << int(f);
        EXPECT_THROW(TGraphicLoader::Decode(f, junk, sizeof junk), EGraphicError) << int(f);
    }
}

// Every format with a header declaring 16000 x 16000 or 60000 x 60000 on a file of a few hundred
// bytes: raster formats are refused, metafiles (whose data can fill any size) are drawn no
// larger than the cap. Either way nothing near the declared size is allocated.
TEST(DataBoundTest, HostileHeadersCostNothing) {
    for (const auto& format : test::HostileFormats())
        for (uint32_t side : {16000u, 60000u}) {
            const std::vector<uint8_t> bytes =
                test::HostilePicture(format.Extension, Fixture(format.Source), side, side);
            ASSERT_LT(bytes.size(), 4096u);
            const std::optional<TGraphicFormat> f =
                TGraphicLoader::FormatOf(std::string("x") + format.Extension);
            ASSERT_TRUE(f);
            const bool metafile = *f == TGraphicFormat::gfWmf || *f == TGraphicFormat::gfEmf;
            SCOPED_TRACE(std::string(format.Extension) + " " + std::to_string(side));
            if (!metafile) {
                EXPECT_THROW(TGraphicLoader::Decode(*f, bytes.data(), bytes.size()), EGraphicError);
                continue;
            }
            try {
                const TDecodedImage image = TGraphicLoader::Decode(*f, bytes.data(), bytes.size());
                EXPECT_LE(int64_t(image.Bitmap.Width()) * image.Bitmap.Height(), int64_t(1) << 24);
            } catch (const EGraphicError&) {
            }
        }
}

TEST(DataBoundTest, RefusesOnlyWhatTheBytesCannotHold) {
    EXPECT_NO_THROW(TDataBound::Check("x", 2048, 2048, 0, 1));  // small pictures always pass
    EXPECT_NO_THROW(TDataBound::Check("x", 16000, 16000, 500000, 512));
    EXPECT_THROW(TDataBound::Check("x", 16000, 16000, 499999, 512), EGraphicError);
}

}  // namespace
}  // namespace vantor
