#include "coleta/TfraAnexo.h"

#include "coleta/ColetaAnexo.h"
#include "coleta/GradeDeColeta.h"
#include "coleta/QuadroCsv.h"
#include "common/Messenger.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QToolButton>

namespace zep {

TfraAnexo::TfraAnexo(ColetaAnexo& coleta, Messenger& messenger, QWidget* parent)
    : TfraModeloQuadroCadastro(messenger, parent), coleta_(coleta),
      grade_(new GradeDeColeta(messenger, this)) {
    setObjectName(QStringLiteral("fraAnexo"));
    // Quarters are added on the characterisation screen only.
    btnIncluiPeriodo()->hide();
    btnEditaPeriodo()->setText(QStringLiteral("Alterar dos dados enviados"));
    csv_ = BotoesCsv::cria(gbxPeriodo(), gbxPeriodo()->layout());
    grade_->setModelo(&coleta_.modelo());
    corpo()->addWidget(grade_, 1);
    fechaCorpo();
    connectGuarded(btnEditaPeriodo(), &QToolButton::clicked, [this] { grade_->setFocus(); });
    connectGuarded(csv_.importar, &QToolButton::clicked, &TfraAnexo::importa);
    connectGuarded(csv_.exportar, &QToolButton::clicked, &TfraAnexo::exporta);
}

void TfraAnexo::MostraDados() {
    pnlTituloQuadro()->setText(coleta_.titulo());
    // An annex that cannot be shown (no rows for the quarter) has said why; the window closes.
    if (!coleta_.carrega()) {
        emit fechaJanela();
        return;
    }
    exibe();
}

void TfraAnexo::exibe() {
    grade_->ajusta();
    aplicaEditavel();
    CarregaPeriodos();
    grade_->setFocus();
}

void TfraAnexo::aplicaEditavel() {
    const bool editavel = coleta_.editavel();
    btnDesfaz()->setEnabled(editavel);
    // A read-only grid is not disabled: it is read, scrolled and copied; its colours follow the model.
    grade_->viewport()->update();
    csv_.importar->setEnabled(editavel);
    btnEditaPeriodo()->setEnabled(!editavel && coleta_.trimestre().isValid());
}

bool TfraAnexo::GravaDados() {
    // The value being typed goes through the cell validation first.
    if (!grade_->confirmaEdicao())
        return false;
    switch (coleta_.grava()) {
    case ColetaAnexo::Gravacao::Gravado:
    case ColetaAnexo::Gravacao::NadaGravado:
        return true;
    case ColetaAnexo::Gravacao::Conflito:
        // The answer to the conflict may have brought in the stored values.
        exibe();
        return false;
    case ColetaAnexo::Gravacao::Recusado:
        break;
    }
    return false;
}

bool TfraAnexo::trocaPeriodo(int indice) {
    if (!grade_->confirmaEdicao())
        return false;
    switch (coleta_.selecionaPeriodo(indice)) {
    case ColetaAnexo::Selecao::Carregado:
        exibe();
        return true;
    case ColetaAnexo::Selecao::Conflito:
        exibe();
        return false;
    case ColetaAnexo::Selecao::Recusado:
        break;
    }
    return false;
}

void TfraAnexo::CarregaPeriodos() {
    preenchePeriodos(coleta_.periodos(), coleta_.trimestres(), coleta_.periodoSelecionado());
}

void TfraAnexo::LiberaEdicao() {
    coleta_.liberaEdicao();
    aplicaEditavel();
}

void TfraAnexo::DesfazAlteracoes() {
    coleta_.desfaz();
    exibe();
}

void TfraAnexo::exporta() {
    if (!grade_->confirmaEdicao())
        return;
    const QString arquivo =
        BotoesCsv::arquivoParaExportar(this, QStringLiteral("Exportar ") + coleta_.titulo());
    if (arquivo.isEmpty())
        return;
    coleta_.exportaCsv(arquivo);
    messenger().message(QuadroCsv::textoDaExportacao(arquivo), MessageKind::Information);
}

void TfraAnexo::importa() {
    if (!grade_->confirmaEdicao())
        return;
    const QString arquivo =
        BotoesCsv::arquivoParaImportar(this, QStringLiteral("Importar ") + coleta_.titulo());
    if (arquivo.isEmpty())
        return;
    // All or nothing; the values read are saved with the annex, on closing or on the next change of quarter.
    const QStringList erros = coleta_.importaCsvDoArquivo(arquivo);
    if (!erros.isEmpty())
        messenger().message(erros.join(QLatin1Char('\n')), MessageKind::Warning);
    else
        messenger().message(QuadroCsv::textoDaImportacao(coleta_.linhasImportadas()),
                            MessageKind::Information);
}

} // namespace zep
