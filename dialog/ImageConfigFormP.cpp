// The dialog's components are built in the order of its form, which is also their stacking
// order (the banner lies behind the title and credit labels unless it is brought to the front)
// and their tab order. Texts from the settings file are shown as plain text, never as markup,
// and are decoded as UTF-8 when they are valid UTF-8, else as Latin-1 (the builder writes the
// Windows code page). Opening a link goes through ShellOpen, which passes on only web and mail
// addresses.
#include "dialog/ImageConfigFormP.h"

#include "core/MediaList.h"
#include "core/SaverSetting.h"
#include "core/SettingsFile.h"
#include "core/StrUtils.h"
#include "dialog/ColorBox.h"
#include "dialog/HintPauseStyle.h"
#include "dialog/LinkLabel.h"
#include "dialog/MessagePanel.h"
#include "platform/graphics/GraphicLoader.h"
#include "platform/system/FileSystem.h"
#include "platform/ui/ShellOpen.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStringDecoder>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <vector>

namespace vantor {

// The footer shows this address and also keeps it as its hint, and _TextWebsiteClick opens the
// hint, so a click opens exactly this address.
const char* const TDistributeConfigForm::BuilderWebsite = "https://vantorscreen.example.org/";

namespace {

// Each credit label is moved so that x + width lands here: a label 120 pixels wide goes to x 356.
constexpr int CreditsRight = 476;        // the credit labels' right edge
// 4 << 20 is 4 MiB; LoadReadme reads at most this many bytes and shows only what it read.
constexpr qint64 ReadmeLimit = 4 << 20;  // a readme beyond this is shown cut
// 1 << 24 is 16,777,216 pixels, for example 4096 x 4096; this is passed as MaxPixels so the
// decoder refuses anything larger.
constexpr int64_t BannerPixelLimit = int64_t(1) << 24;

// If any sequence is not valid UTF-8, the whole text is decoded again as Latin-1, one character
// per byte, so every byte string gives some text. A lone byte 0xE9 shows as é, and pure ASCII
// comes out the same either way.
QString Decode(const std::string& text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = utf8.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    if (utf8.hasError()) result = QString::fromLatin1(text.data(), qsizetype(text.size()));
    return result;
}

QColor FromTColor(TColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Only the WindowText role changes, which is the colour labels and frames draw with; every other
// role keeps the widget's palette.
void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// Plain text keeps a '&' or '<' in settings texts literal, and this format still holds when
// FormShow later sets the real text.
QLabel* NewLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    label->adjustSize();
    return label;
}

template <class Button>
Button* NewButton(QWidget* parent, const QString& text, int x, int y) {
    auto* button = new Button(text, parent);
    button->move(x, y);
    button->adjustSize();
    return button;
}

// Puts an editor at its design place beside its label, or further right when Qt's fallback for
// the window font makes the label run wider than the form's own; the editor keeps its right edge.
void PlaceBeside(QWidget* editor, const QLabel* label, int x, int y, int width, int height) {
    // Example: with x 140 and width 100 the right edge is 240; a label ending at 150 moves the
    // editor to 154 and makes it 86 wide. The width never drops below 40, even if that carries the
    // editor past 240.
    const int right = x + width;
    x = std::max(x, label->geometry().right() + 4);
    editor->setGeometry(x, y, std::max(right - x, 40), height);
}

// Checks the button at `index` of a radio group and unchecks the others; an index outside the
// group leaves every button unchecked, which an exclusive group would not allow.
void CheckOnly(std::initializer_list<QRadioButton*> group, int index) {
    int i = 0;
    for (QRadioButton* button : group) {
        // An auto-exclusive button refuses to uncheck itself, so exclusivity is turned off for the
        // change and turned back on afterwards.
        button->setAutoExclusive(false);
        button->setChecked(i++ == index);
        button->setAutoExclusive(true);
    }
}

// Tab into a radio group lands on its checked button, or on its first when none is checked:
// only that button takes focus from Tab, and it changes with the check. The arrow keys still
// move within the group.
void TabToChecked(const std::vector<QRadioButton*>& group) {
    // The lambda holds its own copy of the vector, and each connection keeps a copy of the lambda.
    // ClickFocus still lets a click focus a button that Tab skips.
    const auto update = [group] {
        auto target = std::find_if(group.begin(), group.end(),
                                   [](const QRadioButton* b) { return b->isChecked(); });
        if (target == group.end()) target = group.begin();
        for (QRadioButton* button : group)
            button->setFocusPolicy(button == *target ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (QRadioButton* button : group)
        QObject::connect(button, &QRadioButton::toggled, button, update);
    // This sets the focus policies for the defaults; the CheckOnly calls in FormShow fire toggled
    // again, which updates them.
    update();
}

// The picture of a file as Qt shows it; a null image when it cannot be read. Transparent parts
// of the picture stay transparent. It is only ever shown at banner size, so a JPEG decodes at
// the coarsest scale that still covers that, and a picture beyond BannerPixelLimit is refused.
QImage LoadBanner(const std::string& fileName, QSize banner) {
    TDecodeOptions options;
    options.MaxPixels = BannerPixelLimit;
    options.ApplyOrientation = Settings.UseExifOrientation;
    // The callback returns the banner's size whatever the picture's own size is, so the decoder
    // keeps at least 468 x 60.
    options.MinimumSize = [banner](int, int) { return TPoint{banner.width(), banner.height()}; };
    try {
        const TDecodedImage decoded = TGraphicLoader::DecodeFile(fileName, options);
        const TBitmap& bitmap = decoded.Bitmap;
        const int w = bitmap.Width(), h = bitmap.Height();
        // There is one mask byte per pixel, indexed row by row as y * w + x. A null image here,
        // because allocation failed, returns a null result.
        QImage image(w, h, decoded.Mask.empty() ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        if (image.isNull()) return {};
        for (int y = 0; y < h; ++y) {
            const uint8_t* in = bitmap.ScanLine(y);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x, in += 3) {
                const int alpha = decoded.Mask.empty() ? 255 : decoded.Mask[size_t(y) * w + x];
                // The bitmap holds three bytes per pixel, stored blue first: bytes 10, 20, 30
                // become qRgba(30, 20, 10, alpha).
                out[x] = qRgba(in[2], in[1], in[0], alpha);
            }
        }
        return image;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

TDistributeConfigForm::TDistributeConfigForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Image Saver Setting"));
    // The fixed layout is sized for this 11-pixel font; PlaceBeside and the footer shift right
    // when the substituted font runs wider.
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    setFont(windowFont);
    // Every child is placed at absolute coordinates, so the window cannot be resized.
    setFixedSize(503, 350);
    // With no primary screen the window stays where the platform puts it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The header is created first, so the title and credit labels created after the banner lie
    // above it.
    CreateHeader();
    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(17, 85, 468, 220);
    CreateOptionsPage();
    CreateExitPage();
    CreateReadmePage();
    CreateFooter();
    Button1->setFocus();
}

void TDistributeConfigForm::CreateHeader() {
    // The frame has the same geometry as BannerImage and outlines the header while the banner
    // stays hidden.
    Shape1 = new QFrame(this);
    Shape1->setGeometry(18, 14, 468, 60);
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    SetTextColor(Shape1, FromTColor(8421440));

    BannerImage = new TLinkLabel(this);
    BannerImage->setGeometry(18, 14, 468, 60);
    BannerImage->setScaledContents(true);
    BannerImage->OnClick = [this](TLinkLabel*) { BannerImageClick(); };
    BannerImage->hide();

    // The placeholder text is replaced in FormShow. adjustSize runs again after the font change
    // because the label's size depends on its font.
    title_label = NewLabel(this, QStringLiteral("title_label"), 28, 24);
    QFont titleFont(QStringLiteral("Comic Sans MS"));
    titleFont.setPixelSize(19);
    title_label->setFont(titleFont);
    title_label->adjustSize();

    AuthorLabel = new TLinkLabel(this);
    AuthorLabel->setAlignment(Qt::AlignRight);
    AuthorLabel->setText(QStringLiteral("AuthorLabel"));
    AuthorLabel->adjustSize();
    // This right-aligns the label at CreditsRight for the placeholder; FormShow repeats it for the
    // real text.
    AuthorLabel->move(CreditsRight - AuthorLabel->width(), 36);

    WebsiteLabel = new TLinkLabel(this);
    WebsiteLabel->setAlignment(Qt::AlignRight);
    QFont linkFont = font();
    linkFont.setPixelSize(12);
    linkFont.setUnderline(true);
    WebsiteLabel->setFont(linkFont);
    SetTextColor(WebsiteLabel, FromTColor(16725815));
    WebsiteLabel->setCursor(Qt::PointingHandCursor);
    // A click opens the label's hint, which ShowLinks sets to the full address or to a mailto
    // address.
    WebsiteLabel->OnClick = [this](TLinkLabel* sender) { _TextWebsiteClick(sender); };
    WebsiteLabel->setText(QStringLiteral("WebsiteLabel"));
    WebsiteLabel->adjustSize();
    WebsiteLabel->move(CreditsRight - WebsiteLabel->width(), 51);
}

void TDistributeConfigForm::CreateOptionsPage() {
    TabSheet1 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Options"));

    FlatGroupBox1 = new QGroupBox(QStringLiteral("Image Size"), TabSheet1);
    FlatGroupBox1->setGeometry(16, 11, 161, 86);
    OptimizationRadio = NewButton<QRadioButton>(FlatGroupBox1, "Optimization", 8, 20);
    OriginalRadio = NewButton<QRadioButton>(FlatGroupBox1, "Original Size", 8, 39);
    StretchRadio = NewButton<QRadioButton>(FlatGroupBox1, "Stretch to Screen", 8, 58);
    // These checks are the defaults, which stay in place only until FormShow applies Settings.
    OptimizationRadio->setChecked(true);

    FlatGroupBox2 = new QGroupBox(QStringLiteral("Image Sequence"), TabSheet1);
    FlatGroupBox2->setGeometry(16, 104, 161, 79);
    NormalizeRadio = NewButton<QRadioButton>(FlatGroupBox2, "In Order", 8, 18);
    RandomizeRadio = NewButton<QRadioButton>(FlatGroupBox2, "Shuffle", 8, 35);
    IntelliRadio = NewButton<QRadioButton>(FlatGroupBox2, "Intelligent Random", 8, 52);
    IntelliRadio->setChecked(true);
    IntelliRadio->setToolTip(QStringLiteral("Show all images in random order"));
    TabToChecked({OptimizationRadio, OriginalRadio, StretchRadio});
    TabToChecked({NormalizeRadio, RandomizeRadio, IntelliRadio});

    FlatGroupBox5 = new QGroupBox(QStringLiteral("Transition Setting"), TabSheet1);
    FlatGroupBox5->setGeometry(196, 11, 249, 102);
    Label5 = NewLabel(FlatGroupBox5, QStringLiteral("Background Color: "), 22, 23);
    BackcolorCb = new TColorBox(FlatGroupBox5);
    // SetSelected(0) selects Black, the first entry whose data is 0.
    PlaceBeside(BackcolorCb, Label5, 128, 19, 112, 22);
    BackcolorCb->SetSelected(0);
    Label6 = NewLabel(FlatGroupBox5, QStringLiteral("Redraw interval (sec):"), 22, 50);
    IntervalEdit = new QSpinBox(FlatGroupBox5);
    PlaceBeside(IntervalEdit, Label6, 140, 46, 100, 22);
    // QSpinBox clamps setValue to its range, so a value outside 1..1000 in the settings file is
    // shown clamped, and "&OK" saves the clamped value: an interval of 0 becomes 1.
    IntervalEdit->setRange(1, 1000);
    IntervalEdit->setValue(3);
    Label7 = NewLabel(FlatGroupBox5, QStringLiteral("Transition Speed:"), 22, 75);
    SpeedEdit = new QSpinBox(FlatGroupBox5);
    PlaceBeside(SpeedEdit, Label7, 140, 72, 100, 22);
    SpeedEdit->setRange(1, 5);
    SpeedEdit->setValue(4);

    // FormShow sets whether each of these can be used, from the music list and from Position.
    PlayMusicCheck = NewButton<QCheckBox>(TabSheet1, "Play background music", 204, 122);
    CaptionCheck = NewButton<QCheckBox>(TabSheet1, "Show Image Caption", 204, 142);
}

void TDistributeConfigForm::CreateExitPage() {
    TabSheet4 = new QWidget;
    PageControl1->addTab(TabSheet4, QStringLiteral("Exit Conditions"));

    FlatGroupBox6 = new QGroupBox(QStringLiteral("Saver Exit Conditions"), TabSheet4);
    FlatGroupBox6->setGeometry(18, 11, 255, 96);
    MouseMoveCheck = NewButton<QCheckBox>(FlatGroupBox6, "Mouse Move Event", 20, 21);
    MousePressCheck = NewButton<QCheckBox>(FlatGroupBox6, "Mouse Button Press", 20, 45);
    KeyboardCheck = NewButton<QCheckBox>(FlatGroupBox6, "Keyboard Button Press", 20, 69);
    ShowCursorCheck =
        NewButton<QCheckBox>(TabSheet4, "Show mouse cursor && Ignore mouse events", 30, 123);
    EscKeyCheck = NewButton<QCheckBox>(TabSheet4, "Exit only when press ESC key ", 30, 148);
    for (QCheckBox* box :
         {MouseMoveCheck, MousePressCheck, KeyboardCheck, ShowCursorCheck, EscKeyCheck})
        connect(box, &QCheckBox::toggled, this, [this] { ShowCursorCheckClick(); });
}

void TDistributeConfigForm::CreateReadmePage() {
    TabSheet2 = new QWidget;
    PageControl1->addTab(TabSheet2, QStringLiteral("Readme"));
    memo1 = new QPlainTextEdit(TabSheet2);
    memo1->setReadOnly(true);
    memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = memo1->palette();
    // Setting Base to the Window colour makes the read-only text area match the page background.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    memo1->setPalette(palette);
    auto* layout = new QVBoxLayout(TabSheet2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo1);
}

void TDistributeConfigForm::CreateFooter() {
    _BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    _BtnOK->setGeometry(319, 315, 73, 25);
    // As the default button, OK is triggered by Enter in the dialog.
    _BtnOK->setDefault(true);
    connect(_BtnOK, &QPushButton::clicked, this, [this] { _BtnOKClick(); });
    Button1 = new QPushButton(QStringLiteral("&Cancel"), this);
    Button1->setGeometry(401, 315, 73, 25);
    // Cancel goes through reject(), so while a save error is showing it closes the message first.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    _Text2vantor = NewLabel(this, QStringLiteral("- Powered by"), 30, 322);
    SetTextColor(_Text2vantor, Qt::gray);
    _TextWebsite = new TLinkLabel(this);
    _TextWebsite->setText(QString::fromLatin1(BuilderWebsite));
    _TextWebsite->setToolTip(QString::fromLatin1(BuilderWebsite));
    QFont footerFont = font();
    footerFont.setUnderline(true);
    _TextWebsite->setFont(footerFont);
    SetTextColor(_TextWebsite, Qt::gray);
    _TextWebsite->setCursor(Qt::PointingHandCursor);
    _TextWebsite->OnClick = [this](TLinkLabel* sender) { _TextWebsiteClick(sender); };
    _TextWebsite->adjustSize();
    // Qt's fallback for the window font may run wider than the form's own.
    _TextWebsite->move(std::max(95, _Text2vantor->geometry().right() + 4), 322);

    SaveTargetLabel = NewLabel(this, QString(), 18, 307);
    // The fixed 290 x 14 size replaces the size adjustSize gave to the empty text, and
    // ShowSaveTarget elides the path against this width.
    SaveTargetLabel->setGeometry(18, 307, 290, 14);
    SaveTargetLabel->hide();
}

void TDistributeConfigForm::showEvent(QShowEvent* event) {
    // A later show event, after a hide, must not refill the controls, because that would discard
    // the user's unsaved edits. The controls are filled before the base class handles the event.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TDistributeConfigForm::FormShow() {
    PageControl1->setCurrentIndex(0);
    AuthorLabel->setText(Decode(Settings.Author));
    WebsiteLabel->setText(Decode(Settings.Website));
    title_label->setText(Decode(Settings.ScrName));
    title_label->adjustSize();

    // The readme is loaded before the NoUserSetting check, which tests whether the memo is empty.
    LoadReadme();

    // The indices follow the button order; a value outside 0..2 leaves no button checked.
    CheckOnly({OptimizationRadio, OriginalRadio, StretchRadio}, Settings.ImageSize);
    CheckOnly({NormalizeRadio, RandomizeRadio, IntelliRadio}, Settings.ImageSequence);
    BackcolorCb->SetSelected(Settings.BackgroundColor);
    IntervalEdit->setValue(Settings.ImageInterval);
    SpeedEdit->setValue(Settings.EffectSpeed2);

    PlayMusicCheck->setEnabled(!Settings.MusicList.empty());
    // A disabled box keeps its unchecked default, so "&OK" then saves ForceHide as true and, with
    // an empty music list, PlayMusic as false.
    CaptionCheck->setEnabled(Settings.Position != 0);
    if (CaptionCheck->isEnabled()) CaptionCheck->setChecked(!Settings.ForceHide);
    if (PlayMusicCheck->isEnabled()) PlayMusicCheck->setChecked(Settings.PlayMusic);

    MouseMoveCheck->setChecked(Settings.MouseMove);
    MousePressCheck->setChecked(Settings.MousePress);
    KeyboardCheck->setChecked(Settings.KeyboardPress);
    ShowCursorCheck->setChecked(Settings.ShowCursor);
    EscKeyCheck->setChecked(Settings.OnlyEscKeyExit);
    // toggled fires only when a value changes, so settings that match the unchecked defaults need
    // this explicit call.
    ShowCursorCheckClick();

    _Text2vantor->setVisible(!Settings.Hide2VantorText);
    _TextWebsite->setVisible(!Settings.Hide2VantorText);
    ShowSaveTarget();

    // If the readme is empty too, no page stays visible.
    if (Settings.NoUserSetting) {
        PageControl1->setTabVisible(0, false);
        PageControl1->setTabVisible(1, false);
        if (memo1->document()->isEmpty()) PageControl1->setTabVisible(2, false);
        PageControl1->setCurrentIndex(2);
    }

    // Install changes nothing when the style is already installed.
    THintPauseStyle::Install(100);
    // ShowLinks reads the label texts set above, so it must run after them. The texts it changes
    // are re-sized and re-aligned at the end of this method.
    ShowLinks();
    ShowBanner();

    WebsiteLabel->adjustSize();
    AuthorLabel->adjustSize();
    WebsiteLabel->move(CreditsRight - WebsiteLabel->width(), WebsiteLabel->y());
    AuthorLabel->move(CreditsRight - AuthorLabel->width(), AuthorLabel->y());
}

void TDistributeConfigForm::ShowSaveTarget() {
    const std::string target = SaveTargetFileName();
    // When the save goes to the file that was read, the label stays hidden.
    if (target == SettingsFileName) return;
    QString shown = Decode(target);
    const QString home = QDir::homePath();
    // Requiring home + '/' keeps "/home/ab/x" from matching home "/home/a". A home of "/" is
    // skipped because every path would start with it.
    if (!home.isEmpty() && home != QStringLiteral("/") && shown.startsWith(home + QLatin1Char('/')))
        shown = QStringLiteral("~") + shown.mid(home.size());
    // An existing settings file means it cannot be written; a missing one is reported as missing.
    const QString reason =
        FileExists(SettingsFileName)
            ? QStringLiteral("%1 cannot be written").arg(Decode(SettingsFileName))
            : QStringLiteral("%1 does not exist").arg(Decode(SettingsFileName));
    // The words stay whole; a long path gives way in its middle.
    const QString words = QStringLiteral("OK saves your own settings file: ");
    const QFontMetrics metrics = SaveTargetLabel->fontMetrics();
    // The label's width minus the fixed words gives the room for the path, never less than 40
    // pixels. The hint carries the full path and the reason.
    const int room = std::max(SaveTargetLabel->width() - metrics.horizontalAdvance(words), 40);
    SaveTargetLabel->setText(words + metrics.elidedText(shown, Qt::ElideMiddle, room));
    SaveTargetLabel->setToolTip(QStringLiteral("%1\n(%2)").arg(Decode(target), reason));
    SaveTargetLabel->show();
}

void TDistributeConfigForm::LoadReadme() {
    // The two parts are joined as strings, so BaseFolder is expected to end with a separator.
    const std::filesystem::path readme = BaseFolder + "readme.txt";
    std::error_code ec;
    // The error_code overload reports failure without throwing; with no readme the memo stays
    // empty.
    if (std::filesystem::is_regular_file(readme, ec)) {
        std::ifstream in(readme, std::ios::binary);
        std::string text(size_t(ReadmeLimit), '\0');
        in.read(text.data(), ReadmeLimit);
        // The string is cut to the bytes actually read, so a 2 KB file keeps only 2 KB. CRLF
        // becomes LF before decoding.
        text.resize(size_t(in.gcount()));
        memo1->setPlainText(Decode(ReplaceAll(text, "\r\n", "\n")));
    }
    memo1->setFont(font());
}

void TDistributeConfigForm::ShowLinks() {
    const QString website = WebsiteLabel->text();
    WebsiteLabel->setToolTip(website);
    if (website.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        WebsiteLabel->setText(website.mid(7, 100));

    const QString mail = QStringLiteral("mailto:") + Decode(Settings.ScrEmail);
    // With both an email address and a website, the author label looks and acts like a link, and
    // its click opens its mailto hint. With only the address, the website line shows it. With
    // neither, the author label moves down to the website line. With only the website, nothing
    // changes.
    if (!Settings.ScrEmail.empty() && !Settings.Website.empty()) {
        AuthorLabel->setFont(WebsiteLabel->font());
        AuthorLabel->setPalette(WebsiteLabel->palette());
        AuthorLabel->setCursor(WebsiteLabel->cursor());
        AuthorLabel->OnClick = WebsiteLabel->OnClick;
        AuthorLabel->setToolTip(mail);
    } else if (!Settings.ScrEmail.empty()) {
        WebsiteLabel->setToolTip(mail);
        WebsiteLabel->setText(Decode(Settings.ScrEmail));
    } else if (Settings.Website.empty()) {
        AuthorLabel->move(AuthorLabel->x(), WebsiteLabel->y());
    }
}

void TDistributeConfigForm::ShowBanner() {
    // The banner needs both a valid media item and Build_UseBanner.
    if (!CheckMediaItem(Settings.Build_BannerImage) || !Settings.Build_UseBanner) return;
    const QImage picture = LoadBanner(Settings.Build_BannerImage, BannerImage->size());
    if (!picture.isNull()) BannerImage->setPixmap(QPixmap::fromImage(picture));
    // raise puts the banner above the title and credits, which hides them.
    if (Settings.Build_HideTitle) BannerImage->raise();
    BannerImage->setToolTip(Decode(Settings.Build_BannerTips));
    BannerImage->show();
    if (!Settings.Build_BannerURL.empty()) BannerImage->setCursor(Qt::PointingHandCursor);
}

void TDistributeConfigForm::ShowCursorCheckClick() {
    // The three event boxes are disabled but keep their checks, and ControlsToSettings still saves
    // those checks.
    const bool enabled = !(ShowCursorCheck->isChecked() || EscKeyCheck->isChecked());
    MouseMoveCheck->setEnabled(enabled);
    MousePressCheck->setEnabled(MouseMoveCheck->isEnabled());
    KeyboardCheck->setEnabled(MouseMoveCheck->isEnabled());
}

void TDistributeConfigForm::ControlsToSettings() {
    Settings.MouseMove = MouseMoveCheck->isChecked();
    Settings.MousePress = MousePressCheck->isChecked();
    Settings.KeyboardPress = KeyboardCheck->isChecked();
    Settings.ShowCursor = ShowCursorCheck->isChecked();
    Settings.OnlyEscKeyExit = EscKeyCheck->isChecked();
    Settings.BackgroundColor = BackcolorCb->Selected();
    Settings.ImageInterval = IntervalEdit->value();
    // When no button is checked, ImageSize keeps the value that was read.
    if (OptimizationRadio->isChecked())
        Settings.ImageSize = 0;
    else if (OriginalRadio->isChecked())
        Settings.ImageSize = 1;
    else if (StretchRadio->isChecked())
        Settings.ImageSize = 2;
    // When no button is checked, ImageSequence becomes 2.
    Settings.ImageSequence = NormalizeRadio->isChecked() ? 0 : RandomizeRadio->isChecked() ? 1 : 2;
    Settings.EffectSpeed2 = SpeedEdit->value();
    Settings.PlayMusic = PlayMusicCheck->isChecked();
    Settings.ForceHide = !CaptionCheck->isChecked();
}

void TDistributeConfigForm::_BtnOKClick() {
    ControlsToSettings();
    std::string error;
    // The dialog stays open, and Settings already holds the values from the controls.
    if (!SaveSettings(&error)) {
        ReportSaveError(Decode(error));
        return;
    }
    accept();
}

void TDistributeConfigForm::ReportSaveError(const QString& error) {
    // The panel is made on the first failure and reused for later ones.
    if (!SaveErrorPanel) SaveErrorPanel = new TMessagePanel(this, QRect(60, 110, 383, 150));
    SaveErrorPanel->Show(QStringLiteral("The settings could not be saved:\n%1\n\n"
                                        "The settings file has been left as it was.")
                             .arg(error));
}

void TDistributeConfigForm::reject() {
    // Esc (or the window's close button) while the save error is up closes only the message.
    if (SaveErrorPanel && SaveErrorPanel->isVisible()) {
        SaveErrorPanel->Close();
        return;
    }
    QDialog::reject();
}

void TDistributeConfigForm::Button1Click() {
    reject();
}

void TDistributeConfigForm::_TextWebsiteClick(TLinkLabel* sender) {
    // A null sender is ignored. The hint passes to ShellOpen as UTF-8.
    if (sender) ShellOpen(sender->toolTip().toStdString());
}

void TDistributeConfigForm::BannerImageClick() {
    // The click uses the setting itself, not the label's hint, which shows Build_BannerTips.
    if (!Settings.Build_BannerURL.empty()) ShellOpen(Settings.Build_BannerURL);
}

}  // namespace vantor
