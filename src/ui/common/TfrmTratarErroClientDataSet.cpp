/*
 * Builds a fixed-size dialog that shows a conflict message and offers four AcaoConflito options as
 * radio buttons, each with its explanation, plus print and OK buttons. The button group keys each
 * radio button by its option's enum value, so acaoEscolhida casts the checked id straight back.
 * TrataErroAtualizacao runs the dialog modally and maps any close other than OK to Abort.
 */
#include "common/TfrmTratarErroClientDataSet.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zep {

TfrmTratarErroClientDataSet::TfrmTratarErroClientDataSet(TdmZEP& dm, Messenger& messenger,
                                                         const QString& mensagem, QWidget* parent)
    : TfrmModBase(dm, messenger, parent), opcoes_(new QButtonGroup(this)) {
    setWindowTitle(QStringLiteral("Atenção"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* root = new QVBoxLayout(this);
    // SetFixedSize makes the window take the layout's size hint, so the fixed-size memo and
    // fixed-width explanations decide the window's size.
    root->setSizeConstraint(QLayout::SetFixedSize);
    root->addWidget(new QLabel(QStringLiteral("ocorreu uma falha na atualização dos dados..."), this));
    root->addWidget(new QLabel(QStringLiteral("o que você deseja fazer ??"), this));

    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memMensagem"));
    memo->setReadOnly(true);
    // Tab moves the focus on to the options instead of being taken by the memo.
    memo->setTabChangesFocus(true);
    memo->setFixedSize(420, 90);
    memo->setPlainText(
        QString(MensagemDoConflito(mensagem)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    root->addWidget(memo);

    const struct {
        const char* nome;
        QString titulo;
        QString explicacao;
        AcaoConflito acao;
    } opcoes[] = {
        {"rbCombinar", QStringLiteral("Combinar os dados"),
         QStringLiteral(
             "Traz os dados mais atuais do registro, MANTENDO as alterações realizadas por você. (merge)"),
         AcaoConflito::Merge},
        {"rbAtualizar", QStringLiteral("Atualizar os dados"),
         QStringLiteral("Traz os dados mais atuais do registro, DESCARTANDO todas as alterações realizadas "
                        "por você. (refresh)"),
         AcaoConflito::Refresh},
        {"rbCancelar", QStringLiteral("Cancelar"),
         QStringLiteral(
             "Cancela esta tela de tratamento de erros e também a atualização do registro, sem fazer "
             "nenhuma operação."),
         AcaoConflito::Cancel},
        {"rbRetornar", QStringLiteral("Retornar a tela anterior"),
         QStringLiteral(
             "Retorna a tela anterior para que você possa alterar os dados e tentar uma nova atualização."),
         AcaoConflito::Abort},
    };
    for (const auto& opcao : opcoes) {
        auto* botao = new QRadioButton(opcao.titulo, this);
        botao->setObjectName(QString::fromLatin1(opcao.nome));
        // The id is the AcaoConflito value. acaoEscolhida casts this value back, and the Abort
        // preselection below looks its button up by it.
        opcoes_->addButton(botao, static_cast<int>(opcao.acao));
        root->addWidget(botao);
        auto* explicacao = new QLabel(opcao.explicacao, this);
        explicacao->setObjectName(QString::fromLatin1(opcao.nome) + QStringLiteral("Explicacao"));
        explicacao->setWordWrap(true);
        explicacao->setFixedWidth(400);
        // Indents each explanation by the radio indicator's width plus 6 pixels, so it lines up
        // under its button's caption.
        explicacao->setIndent(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + 6);
        root->addWidget(explicacao);
    }
    // Abort ("Retornar a tela anterior") starts checked. In an exclusive group the user cannot
    // clear the choice, so one option is always checked when OK is pressed.
    opcoes_->button(static_cast<int>(AcaoConflito::Abort))->setChecked(true);

    auto* botoes = new QHBoxLayout;
    auto* imprimir = new QPushButton(
        QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_ComputerIcon)),
        QString(), this);
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    imprimir->setToolTip(QStringLiteral("Imprime a tela"));
    // With autoDefault off, the print button does not become the default when it takes focus, so
    // Enter keeps pressing OK.
    imprimir->setAutoDefault(false);
    botoes->addWidget(imprimir);
    botoes->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    botoes->addWidget(ok);
    root->addLayout(botoes);

    connectGuarded(imprimir, &QPushButton::clicked, &TfrmTratarErroClientDataSet::ImprimeTela);
    connectGuarded(ok, &QPushButton::clicked, &TfrmTratarErroClientDataSet::accept);
}

AcaoConflito TfrmTratarErroClientDataSet::acaoEscolhida() const {
    // Valid only because each radio button's id was assigned from its enum value.
    return static_cast<AcaoConflito>(opcoes_->checkedId());
}

AcaoConflito TrataErroAtualizacao(TdmZEP& dm, Messenger& messenger, const QString& mensagem,
                                  QWidget* parent) {
    TfrmTratarErroClientDataSet tela(dm, messenger, mensagem, parent);
    // Any close besides OK, such as Escape or the title bar's close button, gives Abort, the same
    // as the preselected option.
    return tela.exec() == QDialog::Accepted ? tela.acaoEscolhida() : AcaoConflito::Abort;
}

} // namespace zep
