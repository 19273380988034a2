/*
 * Stacks the title label above the body layout, with no outer margin or spacing. The body takes
 * stretch factor 1 and an 8-pixel margin, so the descendants' controls fill the space below the
 * title.
 */
#include "coleta/TfraModeloQuadroGeral.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zep {

TfraModeloQuadroGeral::TfraModeloQuadroGeral(Messenger& messenger, QWidget* parent)
    : QWidget(parent), messenger_(messenger), guard_(messenger), pnlTituloQuadro_(new QLabel(this)),
      corpo_(new QVBoxLayout) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlTituloQuadro_->setObjectName(QStringLiteral("pnlTituloQuadro"));
    pnlTituloQuadro_->setAlignment(Qt::AlignCenter);
    layout->addWidget(pnlTituloQuadro_);
    corpo_->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(corpo_, 1);
}

} // namespace zep
