#pragma once

#include "coleta/CaracterizacaoPeriodo.h"
#include "coleta/TfraModeloQuadroCadastro.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zep {

struct Modulos;

// The characterisation of the operator's quarter: operator type, beneficiary total, plan types and (before
// 2005) beneficiary groups, and the quarter's values. The controls map to CaracterizacaoPeriodo's screen
// state; the rules (checks, questions, deletions and creations) are the model's.
class TfraCadOperadora : public TfraModeloQuadroCadastro {
    Q_OBJECT
public:
    TfraCadOperadora(Modulos& modulos, Messenger& messenger, QWidget* parent = nullptr);

    CaracterizacaoPeriodo& modelo() { return modelo_; }
    // The screen state as the controls hold it.
    CaracterizacaoPeriodo::Tela tela() const;

    QGroupBox* rdgTipoOper() const { return rdgTipoOper_; }
    QLineEdit* cedTotBenef() const { return cedTotBenef_; }
    QCheckBox* plano(int condicao) const { return planos_.at(condicao - 1); }
    QCheckBox* grupo(int condicao, int grupo) const { return grupos_.at(condicao - 1).at(grupo - 1); }
    QLineEdit* cedTaxaMortalMaterna() const { return cedTaxa_; }
    QLineEdit* cedCoefMortalMaterna() const { return cedCoef_; }
    QLineEdit* cedTotDesp() const { return cedTotDesp_; }

protected:
    void MostraDados() override;
    bool GravaDados() override;
    void IncluiPeriodo() override;
    void CarregaPeriodos() override;
    void SelecionaPeriodo() override;
    void LiberaEdicao() override;
    void DesfazAlteracoes() override;
    void AbrindoPeriodos() override;

private:
    void criaCaracterizacao();
    void criaPlanos();
    void criaValores();
    void exibe(const CaracterizacaoPeriodo::Tela& tela);
    void aplicaEditavel();
    void aplicaLayout();
    void foca(const CaracterizacaoPeriodo::Foco& foco);
    void planoClicado(int condicao);
    void grupoClicado(int condicao, int grupo);

    Modulos& modulos_;
    CaracterizacaoPeriodo modelo_;
    QGroupBox* gbCaracterizacao_;
    QGroupBox* rdgTipoOper_;
    QButtonGroup* tipos_;
    QRadioButton* tipoSim_;
    QRadioButton* tipoNao_;
    QLabel* lblTotBenef_;
    QLineEdit* cedTotBenef_;
    QGroupBox* gbPlanos_;
    std::array<QCheckBox*, 3> planos_{};
    std::array<QGroupBox*, 3> caixasDeGrupos_{};
    std::array<std::array<QCheckBox*, 3>, 3> grupos_{};
    QGroupBox* gbValores_;
    QLabel* lblTaxa_;
    QLineEdit* cedTaxa_;
    QLabel* lblCoef_;
    QLineEdit* cedCoef_;
    QLineEdit* cedTotDesp_;
};

} // namespace zep
