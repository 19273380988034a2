#include "coleta/TfraColetaDados.h"

#include "coleta/GradeDeColeta.h"
#include "coleta/QuadroCsv.h"
#include "coleta/ValidadorDeDigitacao.h"
#include "common/Messenger.h"
#include "common/TextosComuns.h"
#include "data/Modulos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zep {

namespace {

// A number field: what it takes while the user types is the model's rule; a loaded value shows whole.
QLineEdit* campo(QWidget* pai, const QString& nome, ValidadorDeDigitacao::Regra aceita) {
    auto* c = new QLineEdit(pai);
    c->setObjectName(nome);
    c->setAlignment(Qt::AlignRight);
    c->setMaximumWidth(110);
    new ValidadorDeDigitacao(c, std::move(aceita));
    return c;
}

} // namespace

TfraColetaDados::TfraColetaDados(Modulos& modulos, Messenger& messenger, QWidget* parent)
    : TfraModeloQuadroCadastro(messenger, parent), coleta_(modulos, messenger), linhaCampos_(new QHBoxLayout),
      lblBenef_(new QLabel(this)),
      cedBenef_(campo(this, QStringLiteral("cedBenef"), &ColetaDados::beneficiariosAceitavel)),
      lblTaxa_(new QLabel(QStringLiteral("Taxa de Mortalidade Materna:"), this)),
      cedTaxa_(campo(this, QStringLiteral("cedTaxa"), &ColetaDados::figuraAceitavel)),
      lblCoef_(new QLabel(QStringLiteral("Coef. Mortalidade Materna:"), this)),
      cedCoef_(campo(this, QStringLiteral("cedCoef"), &ColetaDados::figuraAceitavel)),
      grade_(new GradeDeColeta(messenger, this)) {
    setObjectName(QStringLiteral("fraColetaDados"));
    // Quarters are added on the characterisation screen only.
    btnIncluiPeriodo()->hide();
    btnEditaPeriodo()->setText(QStringLiteral("Alterar dos dados enviados"));
    cedBenef_->setToolTip(
        QStringLiteral("É o total  de beneficiários  da  operadora  no  tipo de plano e\n"
                       "grupo de beneficiário, no último dia útil do trimestre informado."));
    cedTaxa_->setToolTip(TextosComuns::DicaTaxaMortalidadeMaterna);
    cedCoef_->setToolTip(TextosComuns::DicaCoefMortalidadeMaterna);
    lblBenef_->setBuddy(cedBenef_);
    linhaCampos_->addStretch(0);
    linhaCampos_->addWidget(lblBenef_);
    linhaCampos_->addWidget(cedBenef_);
    linhaCampos_->addSpacing(24);
    linhaCampos_->addWidget(lblTaxa_);
    linhaCampos_->addWidget(cedTaxa_);
    linhaCampos_->addWidget(lblCoef_);
    linhaCampos_->addWidget(cedCoef_);
    linhaCampos_->addStretch(1);
    corpo()->addLayout(linhaCampos_);
    grade_->setModelo(&coleta_.modelo());
    corpo()->addWidget(grade_, 1);
    fechaCorpo();
    connectGuarded(btnEditaPeriodo(), &QToolButton::clicked, [this] { grade_->setFocus(); });
    csv_ = BotoesCsv::cria(gbxPeriodo(), gbxPeriodo()->layout());
    connectGuarded(csv_.importar, &QToolButton::clicked, &TfraColetaDados::importa);
    connectGuarded(csv_.exportar, &QToolButton::clicked, &TfraColetaDados::exporta);
}

void TfraColetaDados::exibe() {
    pnlTituloQuadro()->setText(coleta_.titulo());
    lblBenef_->setText(coleta_.rotuloBeneficiarios());
    // In the tables whose label names the whole line, label and field stand at the grid's right edge.
    const bool aDireita = coleta_.beneficiariosADireita();
    linhaCampos_->setStretch(0, aDireita ? 1 : 0);
    linhaCampos_->setStretch(linhaCampos_->count() - 1, aDireita ? 0 : 1);
    cedBenef_->setText(coleta_.beneficiarios());
    cedTaxa_->setText(coleta_.taxa());
    cedCoef_->setText(coleta_.coef());
    const bool beneficiarios = coleta_.mostraBeneficiarios();
    lblBenef_->setVisible(beneficiarios);
    cedBenef_->setVisible(beneficiarios);
    const bool materna = coleta_.mostraMortalidadeMaterna();
    for (QWidget* w : std::initializer_list<QWidget*>{lblTaxa_, cedTaxa_, lblCoef_, cedCoef_})
        w->setVisible(materna);
    grade_->ajusta();
    aplicaEditavel();
    CarregaPeriodos();
    if (beneficiarios) {
        cedBenef_->setFocus();
        cedBenef_->end(false);
    } else {
        grade_->setFocus();
    }
}

void TfraColetaDados::aplicaEditavel() {
    const bool editavel = coleta_.editavel();
    btnDesfaz()->setEnabled(editavel);
    csv_.importar->setEnabled(editavel);
    // A read-only grid is not disabled: it is read, scrolled and copied; its colours follow the model.
    grade_->viewport()->update();
    for (QLineEdit* c : {cedBenef_, cedTaxa_, cedCoef_})
        c->setEnabled(editavel);
    btnEditaPeriodo()->setEnabled(!editavel && coleta_.trimestre().isValid());
}

void TfraColetaDados::entregaCampos() {
    coleta_.setBeneficiarios(cedBenef_->text());
    coleta_.setTaxa(cedTaxa_->text());
    coleta_.setCoef(cedCoef_->text());
}

void TfraColetaDados::MostraDados() {
    coleta_.carrega();
    exibe();
}

bool TfraColetaDados::GravaDados() {
    // The value being typed in the grid goes through the cell validation first.
    if (!grade_->confirmaEdicao())
        return false;
    entregaCampos();
    const ColetaDados::Gravacao gravacao = coleta_.grava();
    focaBeneficiariosAcimaDoTotal();
    switch (gravacao) {
    case ColetaDados::Gravacao::Gravado:
    case ColetaDados::Gravacao::NadaGravado:
    case ColetaDados::Gravacao::SemAlteracao:
        return true;
    case ColetaDados::Gravacao::Conflito:
        // The answer to the conflict may have brought in the stored values: the fields follow the model.
        exibe();
        return false;
    case ColetaDados::Gravacao::Recusado:
        break;
    }
    return false;
}

void TfraColetaDados::focaBeneficiariosAcimaDoTotal() {
    // The beneficiaries above the operator's total were told (and saved): the cursor goes to them.
    if (coleta_.beneficiariosAcimaDoTotal() && cedBenef_->isVisible()) {
        cedBenef_->setFocus();
        cedBenef_->selectAll();
    }
}

bool TfraColetaDados::trocaPeriodo(int indice) {
    if (!grade_->confirmaEdicao())
        return false;
    entregaCampos();
    switch (coleta_.selecionaPeriodo(indice)) {
    case ColetaDados::Selecao::Recusado:
        return false;
    case ColetaDados::Selecao::Conflito:
        exibe();
        return false;
    case ColetaDados::Selecao::PlanoInativo:
        // The table shown was saved; the plan or group is not active in the chosen quarter, so the window
        // closes and the main window says why.
        planoInativo_ = true;
        exibe();
        emit fechaJanela();
        return true;
    case ColetaDados::Selecao::Carregado:
        break;
    }
    exibe();
    return true;
}

void TfraColetaDados::exporta() {
    if (!grade_->confirmaEdicao())
        return;
    const QString arquivo = BotoesCsv::arquivoParaExportar(this, QStringLiteral("Exportar quadro"));
    if (arquivo.isEmpty())
        return;
    coleta_.exportaCsv(arquivo);
    messenger().message(QuadroCsv::textoDaExportacao(arquivo), MessageKind::Information);
}

void TfraColetaDados::importa() {
    if (!grade_->confirmaEdicao())
        return;
    const QString arquivo = BotoesCsv::arquivoParaImportar(this, QStringLiteral("Importar quadro"));
    if (arquivo.isEmpty())
        return;
    // All or nothing: the errors name the file's lines and columns; the values read are saved with the
    // table, on closing or on the next change of quarter.
    const QStringList erros = coleta_.importaCsvDoArquivo(arquivo);
    if (!erros.isEmpty())
        messenger().message(erros.join(QLatin1Char('\n')), MessageKind::Warning);
    else
        messenger().message(QuadroCsv::textoDaImportacao(coleta_.linhasImportadas()),
                            MessageKind::Information);
}

void TfraColetaDados::CarregaPeriodos() {
    preenchePeriodos(coleta_.periodos(), coleta_.trimestres(), coleta_.periodoSelecionado());
}

void TfraColetaDados::LiberaEdicao() {
    coleta_.liberaEdicao();
    aplicaEditavel();
}

void TfraColetaDados::DesfazAlteracoes() {
    coleta_.desfaz();
    exibe();
}

} // namespace zep
