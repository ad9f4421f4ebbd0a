// The panel is a plain child widget: no window of its own, so no window manager is involved in
// showing it. Its siblings are disabled rather than hidden, so the user still sees the dialog
// whose save failed.
#include "dialog/MessagePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vantor {

TMessagePanel::TMessagePanel(QWidget* parent, const QRect& area) : QFrame(parent) {
    setObjectName(QStringLiteral("MessagePanel"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    setGeometry(area);

    icon_ = new QLabel(this);
    icon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    icon_->setAlignment(Qt::AlignTop);
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { Close(); });

    auto* row = new QHBoxLayout;
    row->addWidget(icon_);
    row->addWidget(text_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 10);
    column->addLayout(row, 1);
    column->addLayout(buttons);
    hide();
}

void TMessagePanel::Show(const QString& text) {
    text_->setText(text);
    SetSiblingsEnabled(false);
    raise();
    show();
    ok_->setFocus(Qt::OtherFocusReason);
}

void TMessagePanel::Close() {
    if (isHidden()) return;
    hide();
    SetSiblingsEnabled(true);
}

QString TMessagePanel::Text() const {
    return text_->text();
}

void TMessagePanel::SetSiblingsEnabled(bool enabled) {
    if (!parentWidget()) return;
    for (QObject* child : parentWidget()->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget != this)
            widget->setEnabled(enabled);
}

}  // namespace vantor
