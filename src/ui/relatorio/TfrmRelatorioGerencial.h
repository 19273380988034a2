#pragma once

#include "common/TextosComuns.h"
#include "relatorio/RelatorioGerencial.h"
#include "relatorio/TfrmModDlgRelatorio.h"

#include <optional>

class QComboBox;
class QLabel;
class QListWidget;

namespace zep {

// "Emitir Relatório de Indicadores": the management report of one of the operator's quarters, by plan type
// and beneficiary group, plan type, group or for the whole operator (the option of the menu entry that
// opened it). Confirm computes the report as a job (RelatorioGerencial::calcula on its own connection, a
// progress bar over its sections, Escape or close offers to cancel) and then shows it in the preview,
// prints it or writes it as a workbook where the user chooses and opens it. The group list shows only for
// the options that split by group or a quarter before 2005; each list is enabled only for the options that
// read it.
class TfrmRelatorioGerencial : public TfrmModDlgRelatorio {
    Q_OBJECT
public:
    TfrmRelatorioGerencial(TdmZEP& dm, Messenger& messenger, OpcaoDoRelatorio opcao,
                           QWidget* parent = nullptr);

    OpcaoDoRelatorio opcao() const { return opcao_; }
    QComboBox* cboTrimestre() const { return cboTrimestre_; }
    QListWidget* chklbPlano() const { return chklbPlano_; }
    QListWidget* chklbExposto() const { return chklbExposto_; }
    QLabel* Label3() const { return label3_; }
    // The value of the last run that ended, if any.
    const std::optional<RelatorioGerencial::Resultado>& resultado() const { return resultado_; }

    // What an empty report says.
    static QString semDados() { return TextosComuns::SemDadosAssistenciais; }

protected:
    void Confirma() override;

private:
    void trimestreMudou();
    RelatorioGerencial::Parametros parametros() const;
    void entrega(const RelatorioGerencial::Resultado& resultado, Destino destino);

    OpcaoDoRelatorio opcao_;
    QComboBox* cboTrimestre_;
    QListWidget* chklbPlano_;
    QListWidget* chklbExposto_;
    QLabel* label3_;
    std::optional<RelatorioGerencial::Resultado> resultado_;
};

} // namespace zep
