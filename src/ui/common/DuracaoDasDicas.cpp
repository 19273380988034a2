/*
 * Filters every event of the application and, just before a widget shows its tooltip, gives it a
 * fixed duration when it has none.
 */
#include "common/DuracaoDasDicas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace zep {

DuracaoDasDicas::DuracaoDasDicas(int milissegundos, QObject* parent)
    : QObject(parent), milissegundos_(milissegundos) {
    QCoreApplication::instance()->installEventFilter(this);
}

DuracaoDasDicas::~DuracaoDasDicas() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool DuracaoDasDicas::eventFilter(QObject* watched, QEvent* event) {
    // A negative duration is Qt's default, so durations set explicitly are kept.
    if (event->type() == QEvent::ToolTip)
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->toolTipDuration() < 0)
            widget->setToolTipDuration(milissegundos_);
    // Returning false lets the tooltip go on to show.
    return false;
}

} // namespace zep
