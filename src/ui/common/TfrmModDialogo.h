#pragma once

#include "common/TfrmModFaixa.h"

class QAction;

namespace zep {

// The base of the dialogs: white, a light strip with the program's emblem at the left, the descendant's
// controls in areaCliente(), and a dark blue band at the bottom with print (left), confirm and cancel
// (right). Confirm closes with Ok, cancel with Cancel, print prints the screen; a descendant that must check
// or save first overrides Confirma. Keys, while their button shows: Ctrl+S confirm, Ctrl+X cancel, Ctrl+P
// print; Tab reaches the buttons and Enter presses the focused one; Escape cancels.
class TfrmModDialogo : public TfrmModFaixa {
    Q_OBJECT
public:
    TfrmModDialogo(TdmZEP& dm, Messenger& messenger, QWidget* parent = nullptr);

    QAction* actImprimir() const { return actImprimir_; }
    QToolButton* btnImprimir() const { return btnImprimir_; }

private:
    QAction* actImprimir_;
    QToolButton* btnImprimir_;
};

} // namespace zep
