/*
 * Builds the editing screen's bottom panel: a right-aligned "Desfazer" button whose click runs the
 * descendant's DesfazAlteracoes through the guarded connection. The panel joins the body only when
 * a descendant calls fechaCorpo after adding its own controls.
 */
#include "coleta/TfraModeloQuadroCadastro.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace zep {

TfraModeloQuadroCadastro::TfraModeloQuadroCadastro(Messenger& messenger, QWidget* parent)
    : TfraModeloQuadroPeriodo(messenger, parent), pnlDesfaz_(new QWidget(this)),
      btnDesfaz_(new QToolButton(pnlDesfaz_)) {
    pnlDesfaz_->setObjectName(QStringLiteral("pnlDesfaz"));
    auto* linha = new QHBoxLayout(pnlDesfaz_);
    // The 4-pixel top margin keeps the button apart from the content above it.
    linha->setContentsMargins(0, 4, 0, 0);
    btnDesfaz_->setObjectName(QStringLiteral("btnDesfaz"));
    btnDesfaz_->setText(QStringLiteral("Desfazer"));
    btnDesfaz_->setToolTip(QStringLiteral("Desfaz alterações no quadro"));
    btnDesfaz_->setCursor(Qt::PointingHandCursor);
    linha->addStretch();
    linha->addWidget(btnDesfaz_);
    connectGuarded(btnDesfaz_, &QToolButton::clicked, [this] { DesfazAlteracoes(); });
}

void TfraModeloQuadroCadastro::fechaCorpo() {
    corpo()->addWidget(pnlDesfaz_);
}

} // namespace zep
