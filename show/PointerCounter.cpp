// The pointer display counter (see PointerCounter.h). The default action uses Qt's override
// cursor stack: one blank cursor pushed while the counter is below 0.
#include "show/PointerCounter.h"

#include <QCursor>
#include <QGuiApplication>

namespace vantor {

namespace {

int counter = 0;
std::function<void(bool)> applyOverride;

void DefaultApply(bool visible) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (visible)
        QGuiApplication::restoreOverrideCursor();
    else
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
}

void Apply(bool visible) {
    if (applyOverride)
        applyOverride(visible);
    else
        DefaultApply(visible);
}

}  // namespace

int TPointerCounter::ShowCursor(bool show) {
    const bool wasVisible = counter >= 0;
    counter += show ? 1 : -1;
    const bool visible = counter >= 0;
    if (visible != wasVisible) Apply(visible);
    return counter;
}

int TPointerCounter::Counter() {
    return counter;
}

void TPointerCounter::SetApply(std::function<void(bool visible)> apply) {
    applyOverride = std::move(apply);
}

void TPointerCounter::Reset() {
    if (counter < 0) Apply(true);
    counter = 0;
    applyOverride = nullptr;
}

}  // namespace vantor
