#include "coleta/TfrmAnexo.h"

#include "coleta/ColetaAnexo.h"
#include "coleta/TfraAnexo.h"

namespace zep {

TfrmAnexo::TfrmAnexo(std::unique_ptr<ColetaAnexo> coleta, TdmZEP& dm, Messenger& messenger, QWidget* parent)
    : TfrmModQuadro(dm, messenger, parent), coleta_(std::move(coleta)),
      frame_(new TfraAnexo(*coleta_, messenger, areaCliente())) {
    setObjectName(QStringLiteral("frmAnexo"));
    hospeda(frame_);
    // Another user's save met on closing or on a change of quarter is answered in the conflict dialog.
    coleta_->setTratadorConflito([this](const QString& mensagem) { return ReconcileErrorPadrao(mensagem); });
}

TfrmAnexo::~TfrmAnexo() {
    // The frame and its grid read the model: they go before it does.
    delete frame_;
}

} // namespace zep
