#include "coleta/TfrmColetaDados.h"

#include "coleta/TfraColetaDados.h"
#include "data/Modulos.h"

namespace zep {

TfrmColetaDados::TfrmColetaDados(Modulos& modulos, Messenger& messenger, QWidget* parent)
    : TfrmModQuadro(modulos.dm, messenger, parent),
      frame_(new TfraColetaDados(modulos, messenger, areaCliente())) {
    setObjectName(QStringLiteral("frmColetaDados"));
    hospeda(frame_);
    // Another user's save met on closing or on a change of quarter is answered in the conflict dialog.
    frame_->coleta().setTratadorConflito(
        [this](const QString& mensagem) { return ReconcileErrorPadrao(mensagem); });
}

} // namespace zep
