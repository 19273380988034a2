/*
 * Lets the user pick the current operator from a combo filled from TdmZEP, with small buttons that
 * open TfrmNovaOperadora to add or edit one. Each activation applies the choice to dm_ at once,
 * not on confirm. lembrada_ records the operator current at opening, and reject restores it unless
 * confirma ran first. After each add or edit dialog the list is rebuilt from dm_, so it shows the
 * changed rows and dm_'s current position.
 */
#include "operadora/TfrmSelOperadora.h"

#include "data/CadastroOperadora.h"
#include "data/TdmZEP.h"
#include "operadora/PainelDeBotoes.h"
#include "operadora/TfrmNovaOperadora.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zep {

TfrmSelOperadora::TfrmSelOperadora(TdmZEP& dm, Messenger& messenger, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dm_(dm), messenger_(messenger), guard_(messenger), dblOperadora_(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Seleciona Operadora"));
    setObjectName(QStringLiteral("TfrmSelOperadora"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* campos = new QWidget(this);
    campos->setObjectName(QStringLiteral("pnlCampos"));
    campos->setAttribute(Qt::WA_StyledBackground);
    auto* camposLayout = new QVBoxLayout(campos);
    camposLayout->setContentsMargins(16, 16, 16, 16);
    camposLayout->setSpacing(4);
    auto* rotulo = new QLabel(QStringLiteral("Operadora"), campos);
    rotulo->setBuddy(dblOperadora_);
    camposLayout->addWidget(rotulo);
    auto* linha = new QHBoxLayout;
    linha->setSpacing(4);
    dblOperadora_->setObjectName(QStringLiteral("dblOperadora"));
    // Wide enough for about 48 average characters.
    dblOperadora_->setMinimumWidth(dblOperadora_->fontMetrics().averageCharWidth() * 48);
    // The combo keeps that minimum width instead of growing to fit long company names.
    dblOperadora_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    linha->addWidget(dblOperadora_, 1);
    // The desktop's icons when it has them; else a sign that says the same.
    const auto botaoPequeno = [campos](const QString& nome, const char* icone, const QString& sinal,
                                       const QString& dica) {
        auto* b = new QToolButton(campos);
        b->setObjectName(nome);
        if (QIcon::hasThemeIcon(QString::fromLatin1(icone)))
            b->setIcon(QIcon::fromTheme(QString::fromLatin1(icone)));
        else
            b->setText(sinal);
        b->setIconSize(QSize(16, 16));
        // The small buttons never take the focus, so clicking them leaves the focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(dica);
        return b;
    };
    QToolButton* adiciona = botaoPequeno(QStringLiteral("btnAdicionaOper"), "list-add", QStringLiteral("+"),
                                         QStringLiteral("Incluir nova Operadora"));
    QToolButton* edita =
        botaoPequeno(QStringLiteral("btnEditaOper"), "document-edit", QStringLiteral("\u270E"),
                     QStringLiteral("Alterar identificação da Operadora"));
    linha->addWidget(adiciona);
    linha->addWidget(edita);
    camposLayout->addLayout(linha);
    root->addWidget(campos);

    const PainelDeBotoes botoes =
        PainelDeBotoes::cria(this, QStringLiteral("Confirmar seleção"), QStringLiteral("Cancelar"));
    QToolButton* confirmar = botoes.confirmar;
    QToolButton* cancelar = botoes.cancelar;
    root->addWidget(botoes.painel);
    root->setSizeConstraint(QLayout::SetFixedSize);

    // activated is emitted only on a user's choice, never by setCurrentIndex, so the index set in
    // mostraLista does not move dm_.
    guard_.connect(dblOperadora_, &QComboBox::activated, this, &TfrmSelOperadora::escolhe);
    guard_.connect(adiciona, &QToolButton::clicked, this, &TfrmSelOperadora::incluiOperadora);
    guard_.connect(edita, &QToolButton::clicked, this, &TfrmSelOperadora::alteraOperadora);
    guard_.connect(confirmar, &QToolButton::clicked, this, &TfrmSelOperadora::confirma);
    connect(cancelar, &QToolButton::clicked, this, &TfrmSelOperadora::reject);

    // The list shows the table as it is now, on the operator that stays current if the user cancels.
    guard_([this] { dm_.RelocalizaOperadora(); });
    mostraLista();
    lembrada_ = dm_.operadoraAtual().NR_REGS_OPER;
}

void TfrmSelOperadora::mostraLista() {
    // The blocker keeps clear, addItem and setCurrentIndex from emitting signals while the list is
    // rebuilt.
    const QSignalBlocker bloqueio(dblOperadora_);
    dblOperadora_->clear();
    for (const OperatorRow& operadora : dm_.operadoras())
        dblOperadora_->addItem(operadora.NM_RAZAO_SOCIAL, operadora.NR_REGS_OPER);
    // An index of -1 leaves the combo with no selection.
    dblOperadora_->setCurrentIndex(dm_.indiceOperadora());
}

void TfrmSelOperadora::escolhe(int indice) {
    // The item data is the registration stored by mostraLista, so positioning is by registration,
    // not by row number.
    dm_.posicionaOperadora(dblOperadora_->itemData(indice).toString());
}

void TfrmSelOperadora::incluiOperadora() {
    TfrmNovaOperadora cadastro(dm_, messenger_, CadastroOperadora::Inclusao, this);
    // The list is rebuilt whether the dialog was accepted or rejected.
    cadastro.exec();
    mostraLista();
}

void TfrmSelOperadora::alteraOperadora() {
    // Without a current operator there is nothing to edit, so no dialog opens.
    if (!dm_.temOperadoraAtual())
        return;
    TfrmNovaOperadora cadastro(dm_, messenger_, CadastroOperadora::Alteracao, this);
    cadastro.exec();
    mostraLista();
}

void TfrmSelOperadora::confirma() {
    // The flag is set before accept, so any later reject on this dialog keeps the chosen operator.
    confirmado_ = true;
    accept();
}

void TfrmSelOperadora::reject() {
    // Whatever was chosen or registered meanwhile, the operator current at opening is current again.
    if (!confirmado_ && !lembrada_.isEmpty()) {
        dm_.posicionaOperadora(lembrada_);
        mostraLista();
    }
    // The rejection goes ahead whether or not a position was restored.
    QDialog::reject();
}

} // namespace zep
