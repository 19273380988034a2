/*
 * Builds the dialog base on TfrmModFaixa's frame with the emblem strip, and adds a print action
 * with its button at the left of the band; Ctrl+P or the button runs ImprimeTela through
 * connectGuarded.
 */
#include "common/TfrmModDialogo.h"

#include <QAction>
#include <QStyle>

namespace zep {

// Passing true selects the protected base constructor, which gives the frame the emblem strip.
// actImprimir_ is declared before btnImprimir_, so the action already exists when adicionaBotao
// receives it.
TfrmModDialogo::TfrmModDialogo(TdmZEP& dm, Messenger& messenger, QWidget* parent)
    : TfrmModFaixa(dm, messenger, parent, true),
      actImprimir_(new QAction(
          QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_ComputerIcon)),
          QString(), this)),
      btnImprimir_(adicionaBotao(actImprimir_, QKeySequence(Qt::CTRL | Qt::Key_P),
                                 QStringLiteral("btnImprimir"), QStringLiteral("imprime a tela"),
                                 DialogFrame::Side::Left)) {
    connectGuarded(actImprimir_, &QAction::triggered, &TfrmModDialogo::ImprimeTela);
}

} // namespace zep
