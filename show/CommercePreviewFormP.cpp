// The fixed-picture preview (see CommercePreviewFormP.h). The picture is decoded by the graphics
// layer's loader (chosen by extension: JPEG, GIF, BMP, icons) and stretched by the canvas onto
// the black of the window, so transparent parts stay black; Image1 then holds the finished box.
#include "show/CommercePreviewFormP.h"

#include "core/SaverSetting.h"
#include "core/SettingsFile.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicLoader.h"
#include "platform/graphics/Picture.h"
#include "platform/system/Log.h"
#include "platform/ui/PreviewHost.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace vantor {

namespace {

constexpr TRect ImageBox{4, 4, 4 + 152, 4 + 112};

// The picture stretched over a black box of Image1's size.
QImage StretchedBox(const TPicture& picture) {
    TBitmap box(ImageBox.Width(), ImageBox.Height(), TPixelFormat::pf32bit);
    box.Canvas().Brush.Color = clBlack;
    box.Canvas().FillRect(box.BoundsRect());
    picture.StretchDrawOn(box.Canvas(), box.BoundsRect());
    return QImage(box.Bits(), box.Width(), box.Height(), box.Pitch(), QImage::Format_RGB32).copy();
}

}  // namespace

TCommercePreviewForm::TCommercePreviewForm(TPreviewHost* host) : host_(host) {
    setWindowTitle("CommercePreviewForm");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    move(262, 129);
    resize(696, 480);

    image1_ = new QLabel(this);
    image1_->setGeometry(ImageBox.Left, ImageBox.Top, ImageBox.Width(), ImageBox.Height());
    image1_->setScaledContents(true);

    label1_ = new QLabel("Label1", this);
    label1_->move(8, 8);
    QFont font("MS Sans Serif");
    font.setPixelSize(13);
    font.setBold(true);
    label1_->setFont(font);
    QPalette labelPal = label1_->palette();
    labelPal.setColor(QPalette::WindowText, Qt::white);
    label1_->setPalette(labelPal);
    label1_->hide();

    if (host_) host_->Adopt(*this);
    FormCreate();
}

void TCommercePreviewForm::FormCreate() {
    if (host_) host_->Place(*this);
}

void TCommercePreviewForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TCommercePreviewForm::FormShow() {
    // No taskbar entry to hide here: an X client has no hidden application window.
    try {
        TPicture picture;
        TDecodeOptions options;
        options.ApplyOrientation = Settings.UseExifOrientation;
        TGraphicLoader::LoadFile(picture, Settings.Build_StaticImage, options);
        image1_->setPixmap(QPixmap::fromImage(StretchedBox(picture)));
    } catch (const std::exception& e) {
        // The window stays black; the label gets the saver's name but stays hidden.
        TLog::Write("preview picture skipped: " + Settings.Build_StaticImage + ": " + e.what());
        label1_->setText(QString::fromStdString(SaverBaseName));
        label1_->hide();
    }
}

}  // namespace vantor
