/*
 * Builds the band frame shared by the window bases: a DialogFrame member, confirm and cancel
 * actions each placed on a band button with its shortcut, and fixed-size dialog window flags. The
 * public constructor delegates with no side strip. adicionaBotao is the single path that gives an
 * action its key and its button. Confirm runs the virtual Confirma and cancel runs reject, both
 * through connectGuarded.
 */
#include "common/TfrmModFaixa.h"

#include <QAction>
#include <QStyle>

namespace zep {

TfrmModFaixa::TfrmModFaixa(TdmZEP& dm, Messenger& messenger, QWidget* parent)
    : TfrmModFaixa(dm, messenger, parent, false) {}

// Members initialize in declaration order: frame_ first, then the actions, then the buttons. That
// way adicionaBotao finds both the frame and a live action.
TfrmModFaixa::TfrmModFaixa(TdmZEP& dm, Messenger& messenger, QWidget* parent, bool faixaLateral)
    : TfrmModBase(dm, messenger, parent), frame_(*this, faixaLateral),
      actConfirmar_(new QAction(style()->standardIcon(QStyle::SP_DialogApplyButton), QString(), this)),
      actCancelar_(new QAction(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), this)),
      btnConfirmar_(adicionaBotao(actConfirmar_, QKeySequence(Qt::CTRL | Qt::Key_S),
                                  QStringLiteral("btnConfirmar"), QStringLiteral("confirmar"),
                                  DialogFrame::Side::Right)),
      btnCancelar_(adicionaBotao(actCancelar_, QKeySequence(Qt::CTRL | Qt::Key_X),
                                 QStringLiteral("btnCancelar"), QStringLiteral("cancelar"),
                                 DialogFrame::Side::Right)) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Confirma is virtual, so a descendant's override runs here in place of the plain accept.
    connectGuarded(actConfirmar_, &QAction::triggered, &TfrmModFaixa::Confirma);
    connectGuarded(actCancelar_, &QAction::triggered, &TfrmModFaixa::reject);
}

QToolButton* TfrmModFaixa::adicionaBotao(QAction* acao, const QKeySequence& atalho, const QString& nome,
                                         const QString& dica, DialogFrame::Side lado) {
    // The band's keys act while their button shows (the actions belong to the buttons alone), wherever the
    // focus is in the window.
    acao->setShortcut(atalho);
    acao->setShortcutContext(Qt::WindowShortcut);
    return frame_.addButton(acao, nome, dica, lado);
}

void TfrmModFaixa::Confirma() {
    accept();
}

} // namespace zep
