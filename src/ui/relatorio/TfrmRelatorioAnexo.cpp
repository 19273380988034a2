/*
 * Holds the annex report dialog: a quarter list above the base dialog's progress widget, and a
 * confirm that computes the report of the current operator for the chosen quarter as a job, then
 * hands the result to the preview, the printer or a workbook. Confirma copies every input into
 * plain values first. The work lambda builds its own data module from them, and the completion
 * lambda stores the result before entrega delivers it. resultado_ is cleared at each start, so it
 * only holds the value of a run that ended after the latest confirm.
 */
#include "relatorio/TfrmRelatorioAnexo.h"

#include "RelatorioDeAnexoImpresso.h"
#include "common/Artwork.h"
#include "common/JobRunner.h"
#include "common/Messenger.h"
#include "data/TdmZEP.h"
#include "relatorio/PlanilhaDeAnexo.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zep {

TfrmRelatorioAnexo::TfrmRelatorioAnexo(TdmZEP& dm, Messenger& messenger, TipoDeRelatorio tipo,
                                       QWidget* parent)
    : TfrmModDlgRelatorio(dm, messenger, parent), tipo_(tipo) {
    setWindowTitle(RelatorioDeAnexo::tituloDaTela(tipo));
    setObjectName(QStringLiteral("frmRelatorioAnexo"));
    QWidget* area = areaDoRelatorio();

    auto* label1 = new QLabel(QStringLiteral("Trimestre"), area);
    label1->setObjectName(QStringLiteral("Label1"));
    cboTrimestre_ = new QComboBox(area);
    cboTrimestre_->setObjectName(QStringLiteral("cboTrimestre"));
    label1->setBuddy(cboTrimestre_);

    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label1);
    layout->addWidget(cboTrimestre_);
    // The widget from ProgAcomp sits under the quarter list. The trailing stretch gives spare
    // height to the bottom, so both stay at the top of the area.
    layout->addWidget(ProgAcomp());
    layout->addStretch(1);
    // Keyboard order runs from the quarter list through the base dialog's three destination
    // buttons, in the order video, printer, workbook.
    setTabOrder(cboTrimestre_, spbVideo());
    setTabOrder(spbVideo(), spbImpressora());
    setTabOrder(spbImpressora(), spbPlanilha());

    // The list is filled after the layout and tab order are set; each entry carries its quarter as
    // a QDate in its item data.
    preencheTrimestres(cboTrimestre_);
}

void TfrmRelatorioAnexo::Confirma() {
    // A second confirm while a run is going does nothing, and so does a confirm with no quarter
    // selected (an empty list gives index -1).
    if (job().running() || cboTrimestre_->currentIndex() < 0)
        return;
    // The operator's registration and the quarter are read here, before the job starts; the work
    // lambda sees only these copies.
    const RelatorioDeAnexo::Parametros p{dm().operadoraAtual().NR_REGS_OPER,
                                         cboTrimestre_->currentData().toDate()};
    // Emptied before the run starts, so resultado() never returns the previous quarter's report
    // while this one is under way.
    resultado_.reset();
    const Database::Location banco = dm().db().location();
    const TipoDeRelatorio tipo = tipo_;
    const Destino para = destino();
    // The run reads inside its own snapshot on its own connection.
    executa<RelatorioDeAnexo::Resultado>(
        [banco, tipo, p](Progresso& progresso) {
            // The work captures only values (location, type, parameters) and never this form or
            // its dm. It connects a data module of its own to the same database location for the
            // chosen operator.
            TdmZEP modulo;
            modulo.conectaTrabalho(banco, p.operadora);
            return RelatorioDeAnexo::calcula(modulo, tipo, p, progresso);
        },
        [this, para](RelatorioDeAnexo::Resultado resultado) {
            // The result is moved into the member first; entrega then works on the stored copy,
            // and its lambdas capture by reference.
            resultado_ = std::move(resultado);
            entrega(*resultado_, para);
        });
}

void TfrmRelatorioAnexo::entrega(const RelatorioDeAnexo::Resultado& resultado, Destino para) {
    if (resultado.documento.vazio()) {
        messenger().message(RelatorioDeAnexo::semDados(tipo_), MessageKind::Information);
        return;
    }
    // The file name gets the quarter number from the month of this date. For example, August gives
    // (8 - 1) / 3 + 1 = 3, so the name ends in "3T" followed by the year and ".xlsx".
    const QDate trimestre = resultado.documento.janela().trimestreDoRelatorio();
    entregaRelatorio(
        para, RelatorioDeAnexo::tituloDoImpresso(tipo_), resultado.documento,
        [&] {
            return RelatorioDeAnexoImpresso::monta(resultado, QDateTime::currentDateTime(),
                                                   Artwork::logotipo(QSize(224, 112)).toImage());
        },
        QStringLiteral("Relatorio %1 %2T%3.xlsx")
            .arg(RelatorioDeAnexo::nomeDoAnexo(tipo_))
            .arg((trimestre.month() - 1) / 3 + 1)
            .arg(trimestre.year()),
        [&](const QString& arquivo) {
            PlanilhaDeAnexo::grava(arquivo, resultado, dm().today(), dm().arquivosProtegidos());
        });
}

} // namespace zep
