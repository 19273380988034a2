#include "operadora/PainelDeBotoes.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>
#include <QToolButton>

namespace zep {

PainelDeBotoes PainelDeBotoes::cria(QWidget* dialogo, const QString& dicaConfirmar,
                                    const QString& dicaCancelar) {
    auto* botoes = new QWidget(dialogo);
    botoes->setObjectName(QStringLiteral("pnlBotoes"));
    botoes->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(botoes);
    layout->setContentsMargins(8, 4, 8, 4);
    const auto botao = [botoes](const QString& nome, const QIcon& icone, const QString& dica) {
        auto* b = new QToolButton(botoes);
        b->setObjectName(nome);
        b->setIcon(icone);
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(dica);
        return b;
    };
    QStyle* estilo = dialogo->style();
    QToolButton* imprime = botao(
        QStringLiteral("spbImprimeTela"),
        QIcon::fromTheme(QStringLiteral("document-print"), estilo->standardIcon(QStyle::SP_ComputerIcon)),
        QString());
    imprime->hide();
    layout->addWidget(imprime);
    layout->addStretch();
    PainelDeBotoes painel{botoes,
                          botao(QStringLiteral("spbConfirmar"),
                                estilo->standardIcon(QStyle::SP_DialogApplyButton), dicaConfirmar),
                          botao(QStringLiteral("spbCancelar"),
                                estilo->standardIcon(QStyle::SP_DialogCancelButton), dicaCancelar)};
    layout->addWidget(painel.confirmar);
    layout->addWidget(painel.cancelar);
    return painel;
}

} // namespace zep
