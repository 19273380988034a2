/*
 * Builds the bottom button strip as a child of a dialog and returns the strip with its confirm and
 * cancel buttons, for the caller to lay out and connect. Each button is a BotaoDaFaixa. A
 * non-empty shortcut becomes a QAction on the dialog, which clicks the button only while it is
 * visible and enabled.
 */
#include "operadora/PainelDeBotoes.h"

#include "common/BotaoDaFaixa.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>

namespace zep {

PainelDeBotoes PainelDeBotoes::cria(QWidget* dialogo, const QString& dicaConfirmar,
                                    const QString& dicaCancelar) {
    auto* botoes = new QWidget(dialogo);
    botoes->setObjectName(QStringLiteral("pnlBotoes"));
    // WA_StyledBackground lets a style-sheet rule on pnlBotoes paint the panel's background, which
    // a plain QWidget would not otherwise draw.
    botoes->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(botoes);
    layout->setContentsMargins(8, 4, 8, 4);
    const auto botao = [botoes, dialogo](const QString& nome, const QIcon& icone, const QString& dica,
                                         const QKeySequence& atalho) {
        auto* b = new BotaoDaFaixa(botoes);
        b->setObjectName(nome);
        b->setIcon(icone);
        b->setToolTip(BotaoDaFaixa::dicaComAtalho(dica, atalho));
        if (!atalho.isEmpty()) {
            // The key presses the button while it shows, wherever the focus is in the dialog.
            auto* tecla = new QAction(b);
            tecla->setShortcut(atalho);
            // With WindowShortcut, the key works anywhere in the dialog's window, whichever child
            // has the focus.
            tecla->setShortcutContext(Qt::WindowShortcut);
            QObject::connect(tecla, &QAction::triggered, b, [b] {
                // A hidden or disabled button ignores the key, just as it would ignore a mouse
                // click.
                if (b->isVisible() && b->isEnabled())
                    b->click();
            });
            // The action fires only once it is added to a widget, so it goes on the dialog; b is
            // its parent, so it is deleted with the button.
            dialogo->addAction(tecla);
        }
        return b;
    };
    QStyle* estilo = dialogo->style();
    QToolButton* imprime = botao(
        QStringLiteral("spbImprimeTela"),
        QIcon::fromTheme(QStringLiteral("document-print"), estilo->standardIcon(QStyle::SP_ComputerIcon)),
        QString(), {});
    // The print button has an empty hint and no key, so no action is created for it.
    imprime->hide();
    layout->addWidget(imprime);
    // The stretch after the print button pushes confirm and cancel to the right edge.
    layout->addStretch();
    PainelDeBotoes painel{
        botoes,
        botao(QStringLiteral("spbConfirmar"), estilo->standardIcon(QStyle::SP_DialogApplyButton),
              dicaConfirmar, QKeySequence(Qt::CTRL | Qt::Key_S)),
        botao(QStringLiteral("spbCancelar"), estilo->standardIcon(QStyle::SP_DialogCancelButton),
              dicaCancelar, QKeySequence(Qt::CTRL | Qt::Key_X))};
    layout->addWidget(painel.confirmar);
    layout->addWidget(painel.cancelar);
    return painel;
}

} // namespace zep
