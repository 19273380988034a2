#pragma once

#include "common/DialogFrame.h"
#include "common/TfrmModBase.h"

#include <QKeySequence>

class QAction;
class QToolButton;

namespace zep {

// The smallest window base: the descendant's controls in areaCliente() above the dark blue band with confirm
// and cancel at its right. Confirm runs Confirma (closes with Ok unless a descendant checks or saves
// first), cancel closes with Cancel. Keys, while their button shows: Ctrl+S confirm, Ctrl+X cancel; Tab
// reaches the buttons and Enter presses the focused one; Escape cancels. The buttons are members, so a
// screen (and its test) reaches them directly.
class TfrmModFaixa : public TfrmModBase {
    Q_OBJECT
public:
    TfrmModFaixa(TdmZEP& dm, Messenger& messenger, QWidget* parent = nullptr);

    QWidget* areaCliente() const { return frame_.clientArea(); }
    QAction* actConfirmar() const { return actConfirmar_; }
    QAction* actCancelar() const { return actCancelar_; }
    QToolButton* btnConfirmar() const { return btnConfirmar_; }
    QToolButton* btnCancelar() const { return btnCancelar_; }

protected:
    // With the program's emblem strip at the left of the client area (the dialogs' frame).
    TfrmModFaixa(TdmZEP& dm, Messenger& messenger, QWidget* parent, bool faixaLateral);

    // A further button on the band for the action, with its key acting while the button shows.
    QToolButton* adicionaBotao(QAction* acao, const QKeySequence& atalho, const QString& nome,
                               const QString& dica, DialogFrame::Side lado);

    // Runs guarded when the confirm button is pressed; closes with Ok.
    virtual void Confirma();

private:
    DialogFrame frame_;
    QAction* actConfirmar_;
    QAction* actCancelar_;
    QToolButton* btnConfirmar_;
    QToolButton* btnCancelar_;
};

} // namespace zep
