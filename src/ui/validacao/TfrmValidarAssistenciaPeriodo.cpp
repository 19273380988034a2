/*
 * Hosts the validation frame inside the modal dialog frame and connects the two. The window's
 * confirm action stays off until the frame reports a non-empty quarter list, and it starts a run
 * through the frame. The first show calls the frame's mostra under the guard. A close calls the
 * frame's fecha only when no BusyScope is active. The frame's abreLocal is passed on and its
 * fechaJanela rejects the dialog.
 */
#include "validacao/TfrmValidarAssistenciaPeriodo.h"

#include "common/BusyScope.h"
#include "data/Modulos.h"
#include "validacao/TfraValidaAssistPeriodo.h"

#include <QAction>
#include <QCloseEvent>
#include <QVBoxLayout>

namespace zep {

TfrmValidarAssistenciaPeriodo::TfrmValidarAssistenciaPeriodo(Modulos& modulos, Messenger& messenger,
                                                             QWidget* parent)
    : TfrmModDialogo(modulos.dm, messenger, parent),
      frame_(new TfraValidaAssistPeriodo(modulos, messenger, areaCliente())) {
    setObjectName(QStringLiteral("TfrmValidarAssistenciaPeriodo"));
    setWindowTitle(QStringLiteral("Validação dos Dados Assistenciais"));
    frame_->setObjectName(QStringLiteral("fraValidaAssistPeriodo1"));
    auto* layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    areaCliente()->setMinimumSize(702, 504);
    // Off until periodosCarregados reports at least one quarter; each later reload turns it on or
    // off again.
    actConfirmar()->setEnabled(false);
    connect(frame_, &TfraValidaAssistPeriodo::periodosCarregados, actConfirmar(), &QAction::setEnabled);
    connect(frame_, &TfraValidaAssistPeriodo::abreLocal, this, &TfrmValidarAssistenciaPeriodo::abreLocal);
    connect(frame_, &TfraModeloQuadroGeral::fechaJanela, this, &QDialog::reject);
}

void TfrmValidarAssistenciaPeriodo::setAchadosDoEnvio(const Findings& achados) {
    frame_->setAchadosDoEnvio(achados);
}

void TfrmValidarAssistenciaPeriodo::Confirma() {
    // The findings take the focus once the run has shown them.
    frame_->btnConfirmaClick();
}

void TfrmValidarAssistenciaPeriodo::showEvent(QShowEvent* event) {
    TfrmModDialogo::showEvent(event);
    // mostrado_ limits the frame setup to the first show, so hiding and showing the window again
    // does not reload the data.
    if (mostrado_)
        return;
    mostrado_ = true;
    guard([this] { frame_->mostra(); });
}

void TfrmValidarAssistenciaPeriodo::closeEvent(QCloseEvent* event) {
    // While a BusyScope is active the frame is not told to close, and the base class handles the
    // event alone.
    if (!BusyScope::isBusy(*this))
        frame_->fecha();
    TfrmModDialogo::closeEvent(event);
}

} // namespace zep
