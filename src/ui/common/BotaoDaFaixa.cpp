/*
 * Sets up a flat band button, lets Enter press it and keeps its tooltip in step with its action's
 * hint and shortcut.
 */
#include "common/BotaoDaFaixa.h"

#include <QAction>
#include <QActionEvent>
#include <QKeyEvent>

namespace zep {

BotaoDaFaixa::BotaoDaFaixa(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setIconSize(QSize(24, 24));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void BotaoDaFaixa::setAcao(QAction* acao) {
    setDefaultAction(acao);
    mostraDica();
}

QString BotaoDaFaixa::dicaComAtalho(const QString& dica, const QKeySequence& atalho) {
    if (atalho.isEmpty())
        return dica;
    // PortableText gives the untranslated key names, as in "confirmar [Ctrl+S]".
    return dica + QStringLiteral(" [") + atalho.toString(QKeySequence::PortableText) + QLatin1Char(']');
}

void BotaoDaFaixa::keyPressEvent(QKeyEvent* event) {
    // Only a bare Enter or Return clicks; with modifiers the key goes to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void BotaoDaFaixa::actionEvent(QActionEvent* event) {
    QToolButton::actionEvent(event);
    // Reruns on each change to the default action, so a new hint or shortcut reaches the tooltip.
    if (event->type() == QEvent::ActionChanged && event->action() == defaultAction())
        mostraDica();
}

void BotaoDaFaixa::mostraDica() {
    if (QAction* acao = defaultAction())
        setToolTip(dicaComAtalho(acao->toolTip(), acao->shortcut()));
}

} // namespace zep
