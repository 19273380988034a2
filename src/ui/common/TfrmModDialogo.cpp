#include "common/TfrmModDialogo.h"

#include "common/Artwork.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zep {

TfrmModDialogo::TfrmModDialogo(TdmZEP& dm, Messenger& messenger, QWidget* parent)
    : TfrmModBase(dm, messenger, parent), areaCliente_(new QWidget(this)),
      actImprimir_(new QAction(
          QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_ComputerIcon)),
          QString(), this)),
      actConfirmar_(new QAction(style()->standardIcon(QStyle::SP_DialogApplyButton), QString(), this)),
      actCancelar_(new QAction(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), this)) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* upper = new QHBoxLayout;
    upper->setSpacing(0);
    auto* faixa = new QLabel(this);
    faixa->setObjectName(QStringLiteral("faixaLateral"));
    faixa->setPixmap(Artwork::emblema(48));
    faixa->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    upper->addWidget(faixa);
    areaCliente_->setObjectName(QStringLiteral("areaCliente"));
    upper->addWidget(areaCliente_, 1);
    root->addLayout(upper, 1);

    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("faixaBotoes"));
    band->setAttribute(Qt::WA_StyledBackground);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(8, 4, 8, 4);
    const auto button = [band](QAction* action, const QString& name, const QString& hint) {
        action->setToolTip(hint);
        auto* b = new QToolButton(band);
        b->setObjectName(name);
        b->setDefaultAction(action);
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    bandLayout->addWidget(
        button(actImprimir_, QStringLiteral("btnImprimir"), QStringLiteral("imprime a tela")));
    bandLayout->addStretch();
    bandLayout->addWidget(button(actConfirmar_, QStringLiteral("btnConfirmar"), QStringLiteral("confirmar")));
    bandLayout->addWidget(button(actCancelar_, QStringLiteral("btnCancelar"), QStringLiteral("cancelar")));
    root->addWidget(band);

    connectGuarded(actImprimir_, &QAction::triggered, &TfrmModDialogo::ImprimeTela);
    connectGuarded(actConfirmar_, &QAction::triggered, &TfrmModDialogo::Confirma);
    connectGuarded(actCancelar_, &QAction::triggered, &TfrmModDialogo::reject);
}

void TfrmModDialogo::Confirma() {
    accept();
}

} // namespace zep
