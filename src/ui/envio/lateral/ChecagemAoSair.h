#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QWidget;

namespace zep {

// The checks a window runs as the focus leaves one of its fields for another of its controls (the
// original's exit events). A check does not run when the focus goes to an exempt control (the cancel
// button) or leaves the window (a message box opening, the window closing). It runs after the focus has
// settled, and while it runs — its message box up, the focus going back to the field — no other check of
// the window starts: two empty fields never send the focus to and fro with their messages.
class ChecagemAoSair : public QObject {
public:
    // The check answers true when the field refused the value (its message was shown); the focus then goes
    // back to the field.
    using Checagem = std::function<bool()>;

    explicit ChecagemAoSair(QWidget& janela);

    void adiciona(QWidget* campo, Checagem checagem);
    void isenta(QWidget* controle);

    // Runs the window's own work (the confirm's checks and their messages) with the exit checks silenced.
    void silenciosamente(const std::function<void()>& trabalho);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void executa(QWidget* campo);

    QWidget& janela_;
    QHash<QWidget*, Checagem> checagens_;
    QSet<QWidget*> isentos_;
    bool emCurso_ = false;
};

} // namespace zep
