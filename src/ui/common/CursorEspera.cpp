#include "common/CursorEspera.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace zep {

namespace {

// The one window whose painting is frozen; as with the desktop's own update lock, only one at a time.
QPointer<QWidget>& frozenWindow() {
    static QPointer<QWidget> window;
    return window;
}

} // namespace

void CursorEspera(Qt::CursorShape cursor) {
    QPointer<QWidget>& frozen = frozenWindow();
    if (cursor != Qt::ArrowCursor) {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(QCursor(cursor));
        else
            QApplication::setOverrideCursor(QCursor(cursor));
        QWidget* active = QApplication::activeWindow();
        if (!frozen && active) {
            active->setUpdatesEnabled(false);
            frozen = active;
        }
        return;
    }
    if (frozen) {
        frozen->setUpdatesEnabled(true);
        frozen = nullptr;
    }
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

BusyCursor::BusyCursor() {
    CursorEspera(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    CursorEspera(Qt::ArrowCursor);
}

} // namespace zep
