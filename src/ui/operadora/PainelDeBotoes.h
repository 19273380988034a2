#pragma once

#include <QString>

class QToolButton;
class QWidget;

namespace zep {

// The bottom panel of the operator dialogs: the screen-print button (hidden), then confirm and cancel as flat
// buttons at the right, pressed also by the base forms' keys (Ctrl+S, Ctrl+X), by Enter once Tab reached
// them, and hinted with their keys.
struct PainelDeBotoes {
    QWidget* painel = nullptr;
    QToolButton* confirmar = nullptr;
    QToolButton* cancelar = nullptr;

    static PainelDeBotoes cria(QWidget* dialogo, const QString& dicaConfirmar, const QString& dicaCancelar);
};

} // namespace zep
