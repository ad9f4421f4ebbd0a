// Each entry keeps its colour as item data in the settings file's own form (red in the low
// byte), so no conversion stands between what was read and what is written back.
#include "dialog/ColorBox.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace vantor {

namespace {

// Pairs the name shown in the list with its colour in the settings file's form.
struct NamedColor {
    const char* name;
    TColor color;
};

// The list shows these in this order; the constructor appends "Custom..." after them, so
// CustomIndex(), count() - 1, is that entry.
const NamedColor StandardColors[] = {
    {"Black", 0x000000}, {"Maroon", 0x000080},      {"Green", 0x008000},
    {"Olive", 0x008080}, {"Navy", 0x800000},        {"Purple", 0x800080},
    {"Teal", 0x808000},  {"Gray", 0x808080},        {"Silver", 0xC0C0C0},
    {"Red", 0x0000FF},   {"Lime", 0x00FF00},        {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},  {"Fuchsia", 0xFF00FF},     {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF}, {"Money Green", 0xC0DCC0}, {"Sky Blue", 0xF0CAA6},
    {"Cream", 0xF0FBFF}, {"Medium Gray", 0xA4A0A0},
};

// Red comes from the low byte, green from the next and blue from the third, and any higher bits
// are dropped: 0x0000FF gives QColor(255, 0, 0).
QColor ToQColor(TColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// This is the inverse of ToQColor, with the top byte left zero.
TColor FromQColor(const QColor& c) {
    return TColor(c.red()) | TColor(c.green()) << 8 | TColor(c.blue()) << 16;
}

// The black outline is drawn at 0..11 so that it stays inside the 12-pixel pixmap.
QIcon Swatch(TColor color) {
    QPixmap pixmap(12, 12);
    pixmap.fill(ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 11, 11);
    return QIcon(pixmap);
}

}  // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(12, 12));
    for (const NamedColor& c : StandardColors)
        addItem(Swatch(c.color), QString::fromLatin1(c.name), QVariant::fromValue(c.color));
    // The custom entry starts with colour 0, which is also Black's data; findData returns the
    // first match, so SetSelected(0) picks Black.
    addItem(Swatch(0), QStringLiteral("Custom..."), QVariant::fromValue(TColor(0)));
    setCurrentIndex(0);
    // activated is emitted only for a choice made by the user, so the setCurrentIndex calls in
    // SetSelected and Activated never open the picker.
    connect(this, &QComboBox::activated, this, [this](int index) { Activated(index); });
}

TColor TColorBox::Selected() const {
    return currentData().value<TColor>();
}

void TColorBox::SetSelected(TColor color) {
    int index = findData(QVariant::fromValue(color));
    // A colour that is not in the list goes into the custom entry: 0x123456 makes that entry's
    // data 0x123456 and selects index 20.
    if (index < 0 || index == CustomIndex()) {
        SetCustom(color);
        index = CustomIndex();
    }
    setCurrentIndex(index);
    // This is the entry that a cancelled picker goes back to.
    committed_ = index;
}

void TColorBox::SetCustom(TColor color) {
    setItemData(CustomIndex(), QVariant::fromValue(color));
    setItemIcon(CustomIndex(), Swatch(color));
}

void TColorBox::Activated(int index) {
    if (index == CustomIndex()) {
        // The current index is already the custom entry at this point, so the picker starts from
        // that entry's last colour, which is 0 at first.
        const QColor chosen = QColorDialog::getColor(ToQColor(Selected()), this);
        if (!chosen.isValid()) {
            setCurrentIndex(committed_);
            return;
        }
        SetCustom(FromQColor(chosen));
    }
    committed_ = index;
}

}  // namespace vantor
