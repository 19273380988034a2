/*
 * Keeps one application-wide override cursor and counts the open BusyCursors, so each one ending
 * restores the hourglass or the arrow from that count.
 */
#include "common/CursorEspera.h"

#include <QApplication>

namespace zep {

namespace {

// The BusyCursors open on the GUI thread.
int& abertos() {
    static int count = 0;
    return count;
}

} // namespace

void CursorEspera(Qt::CursorShape cursor) {
    if (cursor != Qt::ArrowCursor) {
        // Changing rather than setting again keeps Qt's override stack one deep.
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(QCursor(cursor));
        else
            QApplication::setOverrideCursor(QCursor(cursor));
        return;
    }
    // Pops every stacked override, however many were set.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

BusyCursor::BusyCursor() {
    ++abertos();
    CursorEspera(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    --abertos();
    restaura();
}

void BusyCursor::restaura() {
    CursorEspera(abertos() > 0 ? Qt::WaitCursor : Qt::ArrowCursor);
}

} // namespace zep
