/*
 * Watches focus leaving registered fields and runs each field's check one event-loop turn later,
 * once the focus has settled on its new control. eventFilter decides whether an exit counts, and
 * executa runs the check inside silenciosamente. The emCurso_ flag set there keeps every other
 * exit check from starting while a message box is up or the focus is being sent back.
 */
#include "envio/lateral/ChecagemAoSair.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace zep {

ChecagemAoSair::ChecagemAoSair(QWidget& janela) : QObject(&janela), janela_(janela) {}

void ChecagemAoSair::adiciona(QWidget* campo, Checagem checagem) {
    checagens_.insert(campo, std::move(checagem));
    campo->installEventFilter(this);
}

void ChecagemAoSair::isenta(QWidget* controle) {
    isentos_.insert(controle);
}

void ChecagemAoSair::silenciosamente(const std::function<void()>& trabalho) {
    // Saving and restoring the previous value lets calls nest: an inner call does not clear the
    // flag an outer call still needs, even when trabalho throws.
    const bool anterior = emCurso_;
    emCurso_ = true;
    try {
        trabalho();
    } catch (...) {
        emCurso_ = anterior;
        throw;
    }
    emCurso_ = anterior;
}

bool ChecagemAoSair::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusOut || emCurso_)
        return false;
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // By the time a field hears that it lost the focus, the application already names the control that
    // gained it.
    QWidget* destino = QApplication::focusWidget();
    if (!destino || destino->window() != &janela_ || isentos_.contains(destino))
        return false;
    QPointer<QWidget> campo = qobject_cast<QWidget*>(watched);
    // Queued, so the check runs after the focus change has completed; the QPointer turns the call
    // into nothing if the field was destroyed meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this, campo] {
            if (campo)
                executa(campo);
        },
        Qt::QueuedConnection);
    return false;
}

void ChecagemAoSair::executa(QWidget* campo) {
    // Checked again at run time, because the window may have hidden or another check may have
    // begun since the event was queued.
    if (emCurso_ || !janela_.isVisible())
        return;
    if (QWidget* foco = QApplication::focusWidget(); foco && isentos_.contains(foco))
        return;
    const auto checagem = checagens_.value(campo);
    if (!checagem)
        return;
    // guarda lets the focus go back only if the field still exists after the check's message box,
    // which runs its own event loop.
    QPointer<QWidget> guarda = campo;
    silenciosamente([&] {
        if (checagem() && guarda && janela_.isVisible())
            guarda->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace zep
