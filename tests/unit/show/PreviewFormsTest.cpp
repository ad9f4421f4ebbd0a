// The preview windows without a host (offscreen): the fixed picture is stretched into its
// 152 x 112 box without keeping its aspect ratio, a picture that cannot be loaded leaves the box
// empty, and the running preview makes its one runner, in preview, when first shown.
#include "show/CommercePreviewFormP.h"
#include "show/PreviewFormP.h"

#include "core/SaverSetting.h"
#include "core/SettingsFile.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

using namespace vantor;

namespace {

class PreviewFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = Settings;
        savedName_ = SaverBaseName;
        Settings = TSaverSetting{};
        SaverBaseName = "harbour";
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override {
        Settings = saved_;
        SaverBaseName = savedName_;
    }
    std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }

    QTemporaryDir dir_;
    TSaverSetting saved_;
    std::string savedName_;
};

QColor At(const QLabel& label, int x, int y) {
    return label.pixmap().toImage().pixelColor(x, y);
}

}  // namespace

TEST_F(PreviewFixture, FixedPictureIsStretchedIntoItsBox) {
    // A wide picture, red on the left and blue on the right: stretched, both halves reach the
    // top and bottom of the box.
    QImage picture(8, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 2; ++y)
        for (int x = 4; x < 8; ++x) picture.setPixelColor(x, y, Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString(Path("wide.bmp")), "BMP"));
    Settings.Build_StaticImage = Path("wide.bmp");

    TCommercePreviewForm form;
    form.show();
    const QLabel& image = *form.Image1();
    EXPECT_EQ(image.geometry(), QRect(4, 4, 152, 112));
    ASSERT_EQ(image.pixmap().size(), QSize(152, 112));
    for (const auto& [x, y, colour] : {std::tuple{0, 0, QColor(Qt::red)}, {75, 111, Qt::red},
                                        {76, 0, Qt::blue}, {151, 111, Qt::blue}})
        EXPECT_EQ(At(image, x, y), colour) << x << "," << y;
    EXPECT_FALSE(form.Label1()->isVisible());
}

TEST_F(PreviewFixture, FixedPictureMayBeAMetafileOrATurnedCameraPicture) {
    // The scene's red rectangle and the black box where the metafile draws nothing.
    Settings.Build_StaticImage = std::string(VANTOR_FIXTURES) + "/pictures/metafile/scene.emf";
    TCommercePreviewForm metafile;
    metafile.show();
    ASSERT_EQ(metafile.Image1()->pixmap().size(), QSize(152, 112));
    EXPECT_EQ(At(*metafile.Image1(), 33, 33), QColor(Qt::red));
    EXPECT_EQ(At(*metafile.Image1(), 3, 3), QColor(Qt::black));
    // Upright: red in the top-left corner, cyan in the bottom-right one.
    Settings.Build_StaticImage = std::string(VANTOR_FIXTURES) + "/pictures/orient6.jpg";
    TCommercePreviewForm camera;
    camera.show();
    const QColor topLeft = At(*camera.Image1(), 10, 10),
                 bottomRight = At(*camera.Image1(), 140, 100);
    EXPECT_GT(topLeft.red(), 200);
    EXPECT_LT(topLeft.green(), 60);
    EXPECT_GT(bottomRight.green(), 200);
    EXPECT_LT(bottomRight.red(), 60);
}

TEST_F(PreviewFixture, FixedPictureThatCannotBeLoadedLeavesTheBoxEmpty) {
    std::ofstream(Path("broken.jpg"), std::ios::binary) << "not a picture at all";
    std::ofstream(Path("notes.txt")) << "text";
    for (const std::string& name :
         {std::string(), Path("missing.bmp"), Path("broken.jpg"), Path("notes.txt")}) {
        Settings.Build_StaticImage = name;
        TCommercePreviewForm form;
        form.show();
        EXPECT_TRUE(form.Image1()->pixmap().isNull()) << name;
        EXPECT_FALSE(form.Label1()->isVisible()) << name;
        EXPECT_EQ(form.Label1()->text(), "harbour") << name;
    }
}

TEST_F(PreviewFixture, RunningPreviewMakesOneRunnerInPreviewWhenShown) {
    TPreviewForm form;
    EXPECT_EQ(form.geometry(), QRect(235, 129, 517, 392));
    EXPECT_EQ(form.Runner(), nullptr);
    form.show();
    TRunVantorscreen* runner = form.Runner();
    ASSERT_NE(runner, nullptr);
    EXPECT_TRUE(runner->InPreview);
    ASSERT_NE(runner->Display(), nullptr);
    EXPECT_EQ(runner->Display()->Width(), form.width());
    EXPECT_EQ(runner->Display()->Height(), form.height());
    form.hide();
    form.show();
    EXPECT_EQ(form.Runner(), runner);
}
