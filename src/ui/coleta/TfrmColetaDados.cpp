#include "coleta/TfrmColetaDados.h"

#include "coleta/CaracterizacaoPeriodo.h"
#include "coleta/TfraColetaDados.h"
#include "common/Messenger.h"
#include "data/Modulos.h"

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>

namespace zep {

TfrmColetaDados::TfrmColetaDados(Modulos& modulos, Messenger& messenger, QWidget* parent)
    : TfrmModDetalhe(modulos.dm, messenger, parent),
      frame_(new TfraColetaDados(modulos, messenger, areaCliente())) {
    setObjectName(QStringLiteral("frmColetaDados"));
    auto* layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    // The window carries the title (as its caption) and the undo of its own band.
    frame_->pnlTituloQuadro()->hide();
    frame_->pnlDesfaz()->hide();
    mostraPainel(actCancelar());
    mostraPainel(actDesfazer());
    actCancelar()->setToolTip(QStringLiteral("Fechar"));
    actDesfazer()->setToolTip(QStringLiteral("desfazer"));
    connect(frame_, &TfraColetaDados::planoDesabilitado, this, [this] { fechaCom(QDialog::Rejected); });
}

void TfrmColetaDados::showEvent(QShowEvent* event) {
    TfrmModDetalhe::showEvent(event);
    if (mostrado_)
        return;
    mostrado_ = true;
    guard([this] {
        frame_->mostra();
        setWindowTitle(frame_->pnlTituloQuadro()->text());
    });
}

void TfrmColetaDados::Cancela() {
    if (frame_->fecha())
        fechaCom(QDialog::Rejected);
}

void TfrmColetaDados::Desfaz() {
    if (messenger().ask(CaracterizacaoPeriodo::PerguntaDesfazer))
        frame_->desfaz();
}

} // namespace zep
