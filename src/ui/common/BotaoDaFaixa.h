#pragma once

#include <QKeySequence>
#include <QToolButton>

class QAction;

namespace zep {

// A flat button of a dialog's bottom band. Tab reaches it (a click leaves the focus where it was, so a field
// being typed in keeps it), Enter or Space presses it, and its hint names its shortcut ("confirmar
// [Ctrl+S]").
class BotaoDaFaixa : public QToolButton {
public:
    explicit BotaoDaFaixa(QWidget* parent);

    // The button shows and runs the action; its hint is the action's followed by the action's shortcut,
    // also when the action changes later.
    void setAcao(QAction* acao);

    // The hint followed by the shortcut in brackets; the hint alone when there is no shortcut.
    static QString dicaComAtalho(const QString& dica, const QKeySequence& atalho);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    void mostraDica();
};

} // namespace zep
