#pragma once

#include "coleta/BotoesCsv.h"
#include "coleta/TfraModeloQuadroCadastro.h"

namespace zep {

class ColetaAnexo;
class GradeDeColeta;

// An annex of the current quarter in a grid (Anexo II-A, III, IV): the quarter list of the annex era, the
// grid, CSV. The controls map to the annex's ColetaAnexo, which holds the rules, the loading and the
// saving; the frame is the same for the three annexes.
class TfraAnexo : public TfraModeloQuadroCadastro {
    Q_OBJECT
public:
    TfraAnexo(ColetaAnexo& coleta, Messenger& messenger, QWidget* parent = nullptr);

    GradeDeColeta* stgAtual() const { return grade_; }
    GradeDeColeta* gradeDoQuadro() const override { return grade_; }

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
    void exibe();
    void aplicaEditavel();
    void exporta();
    void importa();

    ColetaAnexo& coleta_;
    GradeDeColeta* grade_;
    BotoesCsv csv_;
};

} // namespace zep
