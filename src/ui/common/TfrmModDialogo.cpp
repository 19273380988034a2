#include "common/TfrmModDialogo.h"

#include <QAction>
#include <QStyle>

namespace zep {

TfrmModDialogo::TfrmModDialogo(TdmZEP& dm, Messenger& messenger, QWidget* parent)
    : TfrmModBase(dm, messenger, parent), frame_(*this),
      actImprimir_(new QAction(
          QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_ComputerIcon)),
          QString(), this)),
      actConfirmar_(new QAction(style()->standardIcon(QStyle::SP_DialogApplyButton), QString(), this)),
      actCancelar_(new QAction(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), this)) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The keys of the detail windows' band: they act while their button shows (the actions belong to the
    // buttons alone), wherever the focus is in the window.
    const struct {
        QAction* acao;
        QKeySequence atalho;
    } atalhos[] = {{actImprimir_, QKeySequence(Qt::CTRL | Qt::Key_P)},
                   {actConfirmar_, QKeySequence(Qt::CTRL | Qt::Key_S)},
                   {actCancelar_, QKeySequence(Qt::CTRL | Qt::Key_X)}};
    for (const auto& [acao, atalho] : atalhos) {
        acao->setShortcut(atalho);
        acao->setShortcutContext(Qt::WindowShortcut);
    }
    using Side = DialogFrame::Side;
    frame_.addButton(actImprimir_, QStringLiteral("btnImprimir"), QStringLiteral("imprime a tela"),
                     Side::Left);
    frame_.addButton(actConfirmar_, QStringLiteral("btnConfirmar"), QStringLiteral("confirmar"), Side::Right);
    frame_.addButton(actCancelar_, QStringLiteral("btnCancelar"), QStringLiteral("cancelar"), Side::Right);

    connectGuarded(actImprimir_, &QAction::triggered, &TfrmModDialogo::ImprimeTela);
    connectGuarded(actConfirmar_, &QAction::triggered, &TfrmModDialogo::Confirma);
    connectGuarded(actCancelar_, &QAction::triggered, &TfrmModDialogo::reject);
}

void TfrmModDialogo::Confirma() {
    accept();
}

} // namespace zep
