// Picture loading and preparation: the fitted sizes, the loader's choice by extension and its
// flattening, failures that keep the previous picture, cropping at natural size, shrinking
// without aliasing, padding against the previous picture, caption placement and random
// placement from the shared generator.
#include "DisplayTestSupport.h"
#include "display/GraphicFile.h"
#include "display/PicturePreparer.h"
#include "display/Vantorscreen.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/JpegEncoder.h"
#include "platform/graphics/TextRenderer.h"
#include "platform/system/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vantor {
namespace {

using test::Solid;
using test::TempDir;
using test::WriteBmp;

// Green is the control's colour, which fills every spare or transparent area in the prepared
// pictures. The pictures themselves use red and blue.
constexpr TColor Green = 0x00FF00, Blue = 0xFF0000, Red = 0x0000FF;

// Fixture files live under the directory given by the VANTOR_FIXTURES macro, which the test build
// must define.
std::string Fixture(const std::string& name) {
    return std::string(VANTOR_FIXTURES) + "/pictures/" + name;
}

// A 1024×768 client with auto-size off is the space pictures are fitted into. Green in the result
// shows where the preparer added background.
class PreparerTest : public ::testing::Test {
protected:
    void SetUp() override {
        control.SetAutoSize(false);
        control.SetColor(Green);
        control.SetBounds(0, 0, 1024, 768);
    }
    // Writes a bitmap made by the test into the temporary folder and returns its path, so it can
    // be loaded through the control.
    std::string Bmp(const std::string& name, const TBitmap& bmp) {
        const std::string path = dir.File(name);
        WriteBmp(path, bmp);
        return path;
    }
    TBitmap& Pic() { return const_cast<TBitmap&>(control.Picture().Bitmap()); }

    TempDir dir;
    TVantorscreen control;
};

// Mode 0 only shrinks, mode 2 also enlarges, mode 1 keeps the natural size, and other values
// change nothing. The smaller scale wins: 1600×1200 in 1920×1080 scales by 1080 / 1200 = 0.9, and
// the other side is truncated, not rounded. A 100000×2 sliver scaled by 0.01 would be 0.02 high,
// so it is raised to 1.
TEST(PictureFitting, FittedSizes) {
    struct Case {
        int mode, picW, picH, w, h, wantW, wantH;
    } cases[] = {
        {0, 1600, 1200, 1920, 1080, 1439, 1080},  // the quotient lies just below 1440
        {0, 800, 600, 1024, 768, 800, 600},       // smaller: unchanged
        {2, 800, 600, 1024, 768, 1024, 768},      // equal ratios take the height branch
        {2, 100, 50, 1000, 1000, 1000, 499},      // enlarges; 0.1 as a double is a bit more
        {0, 4000, 1000, 1000, 1000, 1000, 250},   // width limits
        {1, 2000, 500, 1024, 768, 1024, 500},     // natural size crops
        {7, 2000, 500, 1024, 768, 2000, 500},     // unknown mode: nothing
        {0, 100000, 2, 1000, 1000, 1000, 1},      // a sliver keeps one pixel
    };
    for (const Case& c : cases) {
        const TPoint got = TPicturePreparer::FittedSize(c.mode, c.picW, c.picH, c.w, c.h);
        EXPECT_EQ(got, (TPoint{c.wantW, c.wantH})) << c.mode << " " << c.picW << "x" << c.picH;
    }
}

TEST_F(PreparerTest, LoaderChoosesByExtensionAndFlattensAllButJpegAndBmp) {
    int changes = 0;
    control.OnChange = [&](TGraphicControl*) { ++changes; };
    // An upper-case extension is still matched.
    LoadGraphicFile(control, control.Picture(), Fixture("upper.JPEG"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(control.Picture().Width(), 16);

    changes = 0;
    LoadGraphicFile(control, control.Picture(), Fixture("transparent.gif"));
    // The flattened GIF fires OnChange twice, one more time than the JPEG, and keeps no mask.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(control.Picture().Mask().empty());
    EXPECT_EQ(control.Picture().Bitmap().Pixel(0, 0), Green);  // transparent: the colour
    EXPECT_EQ(control.Picture().Bitmap().Pixel(1, 0), Red);

    LoadGraphicFile(control, control.Picture(), Fixture("icon.ico"));
    EXPECT_EQ(control.Picture().Bitmap().Pixel(0, 8), Green);
    EXPECT_EQ(control.Picture().Bitmap().Pixel(15, 8), Blue);

    // PNG alpha and the undrawn parts of a metafile take the colour too.
    LoadGraphicFile(control, control.Picture(), Fixture("alpha.png"));
    EXPECT_EQ(control.Picture().Bitmap().Pixel(0, 0), Green);
    EXPECT_EQ(control.Picture().Bitmap().Pixel(1, 0), Red);
    // Both metafile formats come out 160 pixels wide, and their undrawn areas take the control
    // colour.
    for (const char* metafile : {"metafile/scene.emf", "metafile/scene.wmf"}) {
        LoadGraphicFile(control, control.Picture(), Fixture(metafile));
        EXPECT_TRUE(control.Picture().Mask().empty()) << metafile;
        EXPECT_EQ(control.Picture().Width(), 160) << metafile;
        EXPECT_EQ(control.Picture().Bitmap().Pixel(5, 5), Green) << metafile;
        EXPECT_EQ(control.Picture().Bitmap().Pixel(35, 30), Red) << metafile;
    }

    // The 16-pixel icon is reloaded so each failure below can be checked against a known width.
    LoadGraphicFile(control, control.Picture(), Fixture("icon.ico"));
    // Each of these names makes LoadGraphicFile throw EGraphicError and leaves the picture as it
    // was.
    for (const char* bad :
         {"make-fixtures.sh", "corrupt.jpg", "corrupt.gif", "huge.bmp", "missing.jpg"}) {
        EXPECT_THROW(LoadGraphicFile(control, control.Picture(), Fixture(bad)), EGraphicError)
            << bad;
        EXPECT_EQ(control.Picture().Width(), 16) << bad;  // the icon stays
    }
}

// LoadPictureFile reports failure as false instead of throwing. It fires no OnChange and leaves
// the prepared bitmap unchanged.
TEST_F(PreparerTest, AFailedLoadKeepsThePreviousPreparedPicture) {
    ASSERT_TRUE(control.LoadPictureFile(Bmp("a.bmp", Solid(300, 200, Blue))));
    const TBitmap before = control.Picture().Bitmap();
    int changes = 0;
    control.OnChange = [&](TGraphicControl*) { ++changes; };
    EXPECT_FALSE(control.LoadPictureFile(Fixture("make-fixtures.sh")));
    EXPECT_FALSE(control.LoadPictureFile(dir.File("missing.bmp")));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(test::SameBitmap(control.Picture().Bitmap(), before));
}

// 1439×1080 is FittedSize's result for this client. ContentRect covers exactly the picture, since
// nothing was padded.
TEST_F(PreparerTest, OptimiseShrinksToTheExactSizeAndRecordsContentRect) {
    control.SetBounds(0, 0, 1920, 1080);
    ASSERT_TRUE(control.LoadPictureFile(Bmp("big.bmp", Solid(1600, 1200, Blue))));
    EXPECT_EQ(control.Picture().Width(), 1439);
    EXPECT_EQ(control.Picture().Height(), 1080);
    EXPECT_EQ(control.ContentRect, (TRect{0, 0, 1439, 1080}));
}

// The result is a quarter of the source each way, which a JPEG decoder may reach by reduced
// decoding; the size must still come out exact. The middle pixel maps to source (800, 600), where
// red is 800 / 7 = 114 and green is 600 / 5 = 120. The tolerance of 6 absorbs JPEG loss and
// filtering.
TEST_F(PreparerTest, DctScaledJpegStillGetsTheExactFittedSize) {
    control.SetBounds(0, 0, 400, 300);
    TBitmap photo(1600, 1200);
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 1600; ++x)
            photo.SetPixel(x, y, RGB(uint8_t(x / 7), uint8_t(y / 5), 90));
    const std::string path = dir.File("photo.jpg");
    TJpegEncoder::SaveToFile(photo, path, 95);
    ASSERT_TRUE(control.LoadPictureFile(path));
    EXPECT_EQ(control.Picture().Width(), 400);
    EXPECT_EQ(control.Picture().Height(), 300);
    const TColor mid = control.Picture().Bitmap().Pixel(200, 150);  // from (800, 600)
    EXPECT_NEAR(GetRValue(mid), 800 / 7, 6);
    EXPECT_NEAR(GetGValue(mid), 600 / 5, 6);
}

// Going from 999 to 333 pixels is a factor of 3. Each 3×3 block holds 4 or 5 white pixels, so an
// area average gives about 113 or 142, both inside the 100–155 band, while point sampling would
// return pure black or white. The outermost ring is left out of the check.
TEST_F(PreparerTest, ShrinkingAFineCheckerboardGivesGreyNotMoire) {
    control.SetBounds(0, 0, 333, 333);
    TBitmap board(999, 999);
    for (int y = 0; y < 999; ++y)
        for (int x = 0; x < 999; ++x) board.SetPixel(x, y, (x + y) % 2 ? clWhite : clBlack);
    ASSERT_TRUE(control.LoadPictureFile(Bmp("board.bmp", board)));
    const TBitmap& out = control.Picture().Bitmap();
    ASSERT_EQ(out.Width(), 333);
    int lo = 255, hi = 0;
    for (int y = 1; y < 332; ++y)
        for (int x = 1; x < 332; ++x) {
            lo = std::min<int>(lo, GetRValue(out.Pixel(x, y)));
            hi = std::max<int>(hi, GetRValue(out.Pixel(x, y)));
        }
    EXPECT_GE(lo, 100);
    EXPECT_LE(hi, 155);
}

// Mode 1 keeps 2000×500 at natural size and cuts a centred 1024-wide window: (2000 − 1024) / 2 =
// 488, so columns 488 to 1511. The 500 rows are centred in 768 at (768 − 500) / 2 = 134, leaving
// rows 0–133 and 634–767 green.
TEST_F(PreparerTest, NaturalSizeCutsTheMiddleOut) {
    control.FitMode = 1;
    TBitmap wide(2000, 500);
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 2000; ++x) wide.SetPixel(x, y, RGB(uint8_t(x), uint8_t(x >> 8), 9));
    ASSERT_TRUE(control.LoadPictureFile(Bmp("wide.bmp", wide)));
    const TBitmap& out = control.Picture().Bitmap();
    ASSERT_EQ(out.Width(), 1024);
    ASSERT_EQ(out.Height(), 768);
    EXPECT_EQ(out.Pixel(0, 133), Green);
    EXPECT_EQ(out.Pixel(0, 134), RGB(uint8_t(488), 1, 9));  // source column 488
    EXPECT_EQ(out.Pixel(1023, 633), RGB(uint8_t(1511), 5, 9));
    EXPECT_EQ(out.Pixel(0, 634), Green);
}

TEST_F(PreparerTest, PaddingFramesASmallerPictureUpToThePreviousOne) {
    ASSERT_TRUE(control.LoadPictureFile(Bmp("a.bmp", Solid(800, 600, Blue))));
    EXPECT_EQ(control.Picture().Width(), 800);  // the first picture is its own reference

    // The smaller picture is centred in a bitmap 3 pixels larger each way than the 800×600
    // reference. (803 − 400) / 2 + 1 = 202 and (603 − 300) / 2 + 1 = 152 give its top-left corner,
    // and it ends at (601, 451).
    ASSERT_TRUE(control.LoadPictureFile(Bmp("b.bmp", Solid(400, 300, Red))));
    const TBitmap& out = control.Picture().Bitmap();
    ASSERT_EQ(out.Width(), 803);
    ASSERT_EQ(out.Height(), 603);
    EXPECT_EQ(out.Pixel(201, 152), Green);
    EXPECT_EQ(out.Pixel(202, 151), Green);
    EXPECT_EQ(out.Pixel(202, 152), Red);
    EXPECT_EQ(out.Pixel(601, 451), Red);
    EXPECT_EQ(out.Pixel(602, 451), Green);

    ASSERT_TRUE(control.LoadPictureFile(Bmp("c.bmp", Solid(400, 300, Blue))));
    EXPECT_EQ(control.Picture().Width(), 400);  // the reference is the unpadded 400 x 300

    // With PadToClient the target becomes the 1024×768 client, again plus 3 each way.
    control.PadToClient = true;
    ASSERT_TRUE(control.LoadPictureFile(Bmp("d.bmp", Solid(400, 300, Blue))));
    EXPECT_EQ(control.Picture().Width(), 1027);
    EXPECT_EQ(control.Picture().Height(), 771);
    EXPECT_EQ(control.Picture().Bitmap().Pixel(314, 236), Blue);  // (1027 - 400) / 2 + 1
    EXPECT_EQ(control.Picture().Bitmap().Pixel(313, 236), Green);
}

// The caption is 100×16 in a 1024×600 control, so x is centred at (1024 − 100) / 2 = 462. The
// content is taken as centred vertically, so a height of 200 spans rows 200 to 400. Code 1 goes 10
// below the content, code 2 ends 10 above it, code 3 sits 10 above the bottom, and code 4 sits at
// y 10. Code 5 uses CaptionX and CaptionY clamped into the control. The first four codes are held
// between 10 and 574.
TEST_F(PreparerTest, CaptionOrigins) {
    control.SetBounds(0, 0, 1024, 600);
    TPicturePreparer prep(control);
    struct Case {
        int code, contentH, captionX, captionY, wantX, wantY;
    } cases[] = {
        {3, 100, 0, 0, 462, 574},  // H - (TH + 10)
        {9, 100, 0, 0, 462, 574},  // an unknown code is placed as 3
        {1, 580, 0, 0, 462, 574},  // wanted 600, kept above the bottom
        {1, 200, 0, 0, 462, 410},  // 200 + 200 + 10
        {2, 200, 0, 0, 462, 174},  // 200 - 26
        {2, 590, 0, 0, 462, 10},   // kept below the top
        {4, 100, 0, 0, 462, 10},
        {5, 100, 2000, 30, 924, 30},     // beyond the right edge: W - TW
        {5, 100, 1000, 700, 1000, 584},  // y beyond the bottom: H - TH
        {5, 100, -40, -5, 0, 0},
    };
    for (const Case& c : cases) {
        control.CaptionPosition = uint8_t(c.code);
        control.ContentRect = {0, 0, 10, c.contentH};
        control.CaptionX = c.captionX;
        control.CaptionY = c.captionY;
        EXPECT_EQ(prep.CaptionOrigin({100, 16}), (TPoint{c.wantX, c.wantY})) << c.code;
    }
    // (60 − 100) / 2 would be −20.
    control.SetBounds(0, 0, 60, 600);  // wider caption than control: x raised to 0
    control.CaptionPosition = 4;
    EXPECT_EQ(prep.CaptionOrigin({100, 16}).X, 0);
}

// In 320×200 the 200×100 picture is centred at (60, 50). Any pixel that is neither its blue nor
// the green background was drawn by the caption, and the origin is recomputed from the same font
// metrics the preparer uses.
TEST_F(PreparerTest, CaptionIsBakedInWhereTheFontMetricsPutIt) {
    control.SetBounds(0, 0, 320, 200);
    control.CaptionText = "Harbour at dawn";
    control.CaptionPosition = 4;
    control.CaptionFont.Size = 14;
    control.CaptionFont.Color = clWhite;
    ASSERT_TRUE(control.LoadPictureFile(Bmp("p.bmp", Solid(200, 100, Blue))));
    const TBitmap& out = control.Picture().Bitmap();
    ASSERT_EQ(out.Width(), 320);
    const TPoint extent = TextRenderer::TextExtent(control.CaptionFont, control.CaptionText);
    const TPoint at = TPicturePreparer(control).CaptionOrigin(extent);
    ASSERT_EQ(at.Y, 10);
    // Every pixel of the text lies inside the caption's box; the picture stays centred.
    int inside = 0;
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            const bool picture = x >= 60 && x < 260 && y >= 50 && y < 150;
            if (out.Pixel(x, y) == (picture ? Blue : Green)) continue;
            EXPECT_TRUE(x >= at.X && x < at.X + extent.X && y >= at.Y && y < at.Y + extent.Y)
                << x << "," << y;
            ++inside;
        }
    EXPECT_GT(inside, 50);
}

// SetPrevPicture(nullptr) drops the padding reference so every seed is prepared alike. The
// expected row replays the generator from the same seed: one draw over the 0 free columns, then
// one over the 150 free rows.
TEST_F(PreparerTest, RandomPositionDrawsFromTheSharedGenerator) {
    control.RandomPosition = true;
    control.SetBounds(0, 0, 300, 200);
    const std::string path = Bmp("strip.bmp", Solid(300, 50, Red));
    for (uint32_t seed : {1u, 77u, 123456u}) {
        control.SetPrevPicture(nullptr);
        RandSeed(seed);
        Rand(0);
        const int wantY = int(Rand(150));
        RandSeed(seed);
        ASSERT_TRUE(control.LoadPictureFile(path));
        const TBitmap& out = control.Picture().Bitmap();
        ASSERT_EQ(out.Width(), 300);
        EXPECT_EQ(out.Pixel(0, wantY), Red) << seed;  // x is always 0
        if (wantY > 0) {
            EXPECT_EQ(out.Pixel(0, wantY - 1), Green) << seed;
        }
        EXPECT_EQ(out.Pixel(0, wantY + 50), Green) << seed;
    }
}

// The 3×2 tile is laid from the bitmap's origin: (4, 3) gives tile pixel (1, 1), and (29, 30)
// gives tile pixel (2, 0). The 40×20 picture sits centred at ((100 − 40) / 2, (80 − 20) / 2) =
// (30, 30).
TEST_F(PreparerTest, FrameBackgroundTiledBehindTheCentredPicture) {
    control.SetBounds(0, 0, 100, 80);
    control.FrameBgMode = 1;
    TBitmap tile(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) tile.SetPixel(x, y, RGB(uint8_t(10 * x), uint8_t(10 * y), 1));
    control.EnsureFrameBgPicture().SetBitmap(tile);
    ASSERT_TRUE(control.LoadPictureFile(Bmp("p.bmp", Solid(40, 20, Blue))));
    const TBitmap& out = control.Picture().Bitmap();
    ASSERT_EQ(out.Width(), 100);  // placed pictures are not padded
    EXPECT_EQ(out.Pixel(4, 3), RGB(10, 10, 1));
    EXPECT_EQ(out.Pixel(30, 30), Blue);
    EXPECT_EQ(out.Pixel(29, 30), RGB(20, 0, 1));
}

}  // namespace
}  // namespace vantor
