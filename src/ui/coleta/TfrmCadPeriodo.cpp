/*
 * Hosts the characterisation frame and keeps the window's own title instead of the frame's. It
 * fixes the window to its layout's size hint, so the window follows whatever the loaded frame asks
 * for.
 */
#include "coleta/TfrmCadPeriodo.h"

#include "coleta/TfraCadOperadora.h"
#include "data/Modulos.h"

#include <QLayout>

namespace zep {

TfrmCadPeriodo::TfrmCadPeriodo(Modulos& modulos, Messenger& messenger, QWidget* parent)
    : TfrmModQuadro(modulos.dm, messenger, parent),
      frame_(new TfraCadOperadora(modulos, messenger, areaCliente())) {
    setObjectName(QStringLiteral("frmCadPeriodo"));
    setWindowTitle(QStringLiteral("Cadastro de Caracterizaçao da Operadora no Período"));
    setTituloDoQuadro(false);
    hospeda(frame_);
    QWidget::layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace zep
