#pragma once

#include "coleta/BotoesCsv.h"
#include "coleta/ColetaDados.h"
#include "coleta/TfraModeloQuadroCadastro.h"

class QLabel;
class QLineEdit;
class QHBoxLayout;
class QToolButton;

namespace zep {

class GradeDeColeta;
struct Modulos;

// One expense table of the current quarter: the beneficiaries and maternal mortality figures above (before
// 2005), the grid below. The controls map to ColetaDados, which holds the rules, the loading and the saving.
class TfraColetaDados : public TfraModeloQuadroCadastro {
    Q_OBJECT
public:
    TfraColetaDados(Modulos& modulos, Messenger& messenger, QWidget* parent = nullptr);

    ColetaDados& coleta() { return coleta_; }
    GradeDeColeta* stgAtual() const { return grade_; }
    GradeDeColeta* gradeDoQuadro() const override { return grade_; }
    QLineEdit* cedBenef() const { return cedBenef_; }
    QLineEdit* cedTaxa() const { return cedTaxa_; }
    QLineEdit* cedCoef() const { return cedCoef_; }
    // Whether the window closed because the user chose a quarter where the plan is not active.
    bool planoInativo() const { return planoInativo_; }

protected:
    void MostraDados() override;
    bool GravaDados() override;
    void IncluiPeriodo() override {}
    void CarregaPeriodos() override;
    void SelecionaPeriodo() override {}
    void LiberaEdicao() override;
    void DesfazAlteracoes() override;
    bool trocaPeriodo(int indice) override;

private:
    void exporta();
    void importa();
    void exibe();
    void aplicaEditavel();
    // The typed fields handed to the model before it saves.
    void entregaCampos();
    void focaBeneficiariosAcimaDoTotal();

    ColetaDados coleta_;
    QHBoxLayout* linhaCampos_;
    QLabel* lblBenef_;
    QLineEdit* cedBenef_;
    QLabel* lblTaxa_;
    QLineEdit* cedTaxa_;
    QLabel* lblCoef_;
    QLineEdit* cedCoef_;
    GradeDeColeta* grade_;
    BotoesCsv csv_;
    bool planoInativo_ = false;
};

} // namespace zep
