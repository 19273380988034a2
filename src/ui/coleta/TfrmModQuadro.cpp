#include "coleta/TfrmModQuadro.h"

#include "coleta/CaracterizacaoPeriodo.h"
#include "coleta/GradeDeColeta.h"
#include "coleta/ModeloDeGrade.h"
#include "coleta/TfraModeloQuadroCadastro.h"
#include "common/Messenger.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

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
    // The loaded screen has its size only now; once the window manager has framed the window its border
    // is known too, and the window is fitted again.
    ajustaGeometria();
    QTimer::singleShot(0, this, &TfrmModQuadro::ajustaGeometria);
}

void TfrmModQuadro::ajustaGeometria() {
    const QScreen* tela = screen();
    if (!tela)
        return;
    // The sizes the loaded screen asks for reach the window through its layouts' pending requests.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect livre = tela->availableGeometry();
    // The window manager's border and title bar; before the window is framed they are not known yet, and
    // a title bar's height stands in for them.
    QMargins moldura;
    if (const QWindow* janela = windowHandle())
        moldura = janela->frameMargins();
    if (moldura.isNull() && !testAttribute(Qt::WA_DontShowOnScreen)) {
        const int borda = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
        moldura = QMargins(borda, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + borda,
                           borda, borda);
    }
    // As large as the loaded screen asks for, and never larger than the screen's free area: the band with
    // "Fechar" stays on screen (the grid scrolls instead).
    const QSize cabe = livre.size().shrunkBy(moldura);
    resize(sizeHint().expandedTo(minimumSizeHint()).boundedTo(cabe).expandedTo(minimumSize()));
    QRect janela(QPoint(), size().grownBy(moldura));
    const QRect base = parentWidget() ? parentWidget()->window()->frameGeometry() : livre;
    janela.moveCenter(base.center());
    janela.moveLeft(
        qBound(livre.left(), janela.left(), qMax(livre.left(), livre.right() + 1 - janela.width())));
    janela.moveTop(
        qBound(livre.top(), janela.top(), qMax(livre.top(), livre.bottom() + 1 - janela.height())));
    move(janela.topLeft());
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
