// The proxy gets its own base style by name rather than wrapping the application's current one:
// QApplication::setStyle deletes the style it replaces, which would leave the proxy's base
// dangling.
#include "dialog/HintPauseStyle.h"

#include <QApplication>

namespace vantor {

THintPauseStyle::THintPauseStyle(const QString& baseStyle, int pauseMs)
    : QProxyStyle(baseStyle), pauseMs_(pauseMs) {}

int THintPauseStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay) return pauseMs_;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void THintPauseStyle::Install(int pauseMs) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (dynamic_cast<THintPauseStyle*>(QApplication::style())) return;
    QApplication::setStyle(new THintPauseStyle(QApplication::style()->name(), pauseMs));
}

}  // namespace vantor
