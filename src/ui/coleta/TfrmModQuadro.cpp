#include "coleta/TfrmModQuadro.h"

#include "coleta/CaracterizacaoPeriodo.h"
#include "coleta/GradeDeColeta.h"
#include "coleta/ModeloDeGrade.h"
#include "coleta/TfraModeloQuadroCadastro.h"
#include "common/Messenger.h"

#include <QAction>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace zep {

TfrmModQuadro::TfrmModQuadro(TdmZEP& dm, Messenger& messenger, QWidget* parent)
    : TfrmModDetalhe(dm, messenger, parent) {
    mostraPainel(actCancelar());
    mostraPainel(actDesfazer());
    actCancelar()->setToolTip(QStringLiteral("Fechar"));
    actDesfazer()->setToolTip(QStringLiteral("desfazer"));
}

void TfrmModQuadro::hospeda(TfraModeloQuadroCadastro* frame) {
    frame_ = frame;
    auto* layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    // The window carries the title (as its caption) and the undo of its own band.
    frame_->pnlTituloQuadro()->hide();
    frame_->pnlDesfaz()->hide();
    // Closed at the frame's request without saving (it has saved, or there is nothing it could show).
    connect(frame_, &TfraModeloQuadroGeral::fechaJanela, this,
            [this] { QTimer::singleShot(0, this, [this] { fechaCom(QDialog::Rejected); }); });
}

void TfrmModQuadro::selecionaAoMostrar(int item, const QString& campo) {
    itemAoMostrar_ = item;
    campoAoMostrar_ = campo;
}

void TfrmModQuadro::showEvent(QShowEvent* event) {
    TfrmModDetalhe::showEvent(event);
    if (mostrado_ || !frame_)
        return;
    mostrado_ = true;
    guard([this] {
        frame_->mostra();
        if (tituloDoQuadro_)
            setWindowTitle(frame_->pnlTituloQuadro()->text());
        GradeDeColeta* grade = frame_->gradeDoQuadro();
        if (grade && grade->modelo() && itemAoMostrar_ > 0) {
            const QModelIndex celula = grade->modelo()->celulaDoItem(itemAoMostrar_, campoAoMostrar_);
            if (celula.isValid()) {
                grade->setFocus();
                grade->setCurrentIndex(celula);
                grade->scrollTo(celula);
            }
        }
    });
    // The loaded screen has its size only now: centred again, and kept within the screen's free area.
    adjustSize();
    if (const QScreen* tela = screen()) {
        const QRect livre = tela->availableGeometry();
        const QRect base = parentWidget() ? parentWidget()->window()->frameGeometry() : livre;
        QRect janela = frameGeometry();
        janela.moveCenter(base.center());
        janela.moveLeft(
            qBound(livre.left(), janela.left(), qMax(livre.left(), livre.right() - janela.width())));
        janela.moveTop(
            qBound(livre.top(), janela.top(), qMax(livre.top(), livre.bottom() - janela.height())));
        move(janela.topLeft());
    }
}

void TfrmModQuadro::Cancela() {
    if (!frame_ || frame_->fecha())
        fechaCom(QDialog::Rejected);
}

void TfrmModQuadro::Desfaz() {
    if (frame_ && messenger().ask(CaracterizacaoPeriodo::PerguntaDesfazer, DefaultAnswer::No))
        frame_->desfaz();
}

} // namespace zep
