#include "coleta/TfrmCadPeriodo.h"

#include "coleta/TfraCadOperadora.h"
#include "common/Messenger.h"
#include "data/Modulos.h"

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>

namespace zep {

TfrmCadPeriodo::TfrmCadPeriodo(Modulos& modulos, Messenger& messenger, QWidget* parent)
    : TfrmModDetalhe(modulos.dm, messenger, parent),
      frame_(new TfraCadOperadora(modulos, messenger, areaCliente())) {
    setObjectName(QStringLiteral("frmCadPeriodo"));
    setWindowTitle(QStringLiteral("Cadastro de Caracterizaçao da Operadora no Período"));
    auto* layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    // The window carries the title and the undo of its own band.
    frame_->pnlTituloQuadro()->hide();
    frame_->pnlDesfaz()->hide();
    mostraPainel(actCancelar());
    mostraPainel(actDesfazer());
    actCancelar()->setToolTip(QStringLiteral("Fechar"));
    actDesfazer()->setToolTip(QStringLiteral("desfazer"));
    // The window always fits its content: the old regime's layout is taller than the new one's.
    QWidget::layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmCadPeriodo::showEvent(QShowEvent* event) {
    TfrmModDetalhe::showEvent(event);
    if (mostrado_)
        return;
    mostrado_ = true;
    guard([this] { frame_->mostra(); });
}

void TfrmCadPeriodo::Cancela() {
    if (frame_->fecha())
        fechaCom(QDialog::Rejected);
}

void TfrmCadPeriodo::Desfaz() {
    if (messenger().ask(CaracterizacaoPeriodo::PerguntaDesfazer))
        frame_->desfaz();
}

} // namespace zep
