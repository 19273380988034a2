/*
 * Builds the management workbook on PlanilhaDeRelatorio. grava's callback walks the document's
 * sections in order: each one gets its header block at the current row, its lines start ten rows
 * below, and one row is left empty before the next block. Widths and page set-up are applied once,
 * after all sections are written. The header's content depends on the window: the Annex II layout
 * (CabecalhoGerencial::anexoII) changes the title and drops the beneficiary-group and
 * operator-type labels.
 */
#include "relatorio/PlanilhaGerencial.h"

#include "relatorio/CabecalhoGerencial.h"
#include "relatorio/PlanilhaDeRelatorio.h"

namespace zep {

namespace {

using P = PlanilhaDeRelatorio;

// Writes the header block of a section at row r.
void escreveCabecalho(P& folha, lxw_row_t r, const RelatorioGerencial::Resultado& resultado,
                      const SecaoDoRelatorio& secao, const QDate& emissao) {
    const DocumentoDeRelatorio& documento = resultado.documento;
    const RelatorioGerencial::Cabecalho& cabecalho = resultado.cabecalho;
    const JanelaDeTrimestres& janela = documento.janela();
    // Decides both the title and whether row r + 6 in E and row r + 7 in A are filled.
    const bool anexoII = CabecalhoGerencial::anexoII(janela);

    folha.topo(r, emissao,
               anexoII ? QStringLiteral("Relatório Gerencial de Acompanhamento de Assistência - Anexo II")
                       : QStringLiteral("Relatório Gerencial de Acompanhamento de Assistência"));
    // The bold count covers the label "Registro ORV: " including its trailing space; the same
    // counting applies to the other labels.
    folha.prefixado(r + 5, P::A, QStringLiteral("Registro ORV: ") + cabecalho.registro, 14);
    folha.prefixado(r + 5, P::E,
                    QStringLiteral("Tipo de Plano: ") + CabecalhoGerencial::plano(documento.opcao(), secao),
                    14);
    folha.prefixado(r + 6, P::A, QStringLiteral("Operadora: ") + cabecalho.razaoSocial, 10);
    if (!anexoII) {
        folha.prefixado(r + 6, P::E,
                        QStringLiteral("Grupo de Beneficiário: ") +
                            CabecalhoGerencial::grupo(documento.opcao(), secao),
                        22);
        folha.prefixado(r + 7, P::A,
                        QStringLiteral("Tipo de Operadora: ") +
                            CabecalhoGerencial::tipoDeOperadora(cabecalho.quadro),
                        19);
    }
    // In this sheet the period sits in column D; the annex sheets put it in E.
    folha.prefixado(r + 7, P::D, QStringLiteral("Período: ") + janela.periodoDoCabecalho(), 8);
    // When despesaNaoAssistencial tests false, the fixed "0,00" is written rather than going
    // through duasDecimais.
    const QString despesa = cabecalho.despesaNaoAssistencial
                                ? CabecalhoGerencial::duasDecimais(cabecalho.despesaNaoAssistencial)
                                : QStringLiteral("0,00");
    folha.prefixado(r + 7, P::G, QStringLiteral("Desp. não Assist.: ") + despesa, 17);
    folha.legendas(r, TipoDeRelatorio::Gerencial, janela);
}

} // namespace

void PlanilhaGerencial::grava(const QString& caminho, const RelatorioGerencial::Resultado& resultado,
                              const QDate& emissao, const QStringList& protegidos) {
    P::grava(
        caminho, nomeDaPlanilha(),
        [&](P& folha) {
            const JanelaDeTrimestres& janela = resultado.documento.janela();
            lxw_row_t r = 0;
            for (const QList<LinhaDoRelatorio>& secao : resultado.documento.secoes()) {
                // The plan type and group in the header come from the first line's section, so
                // each section list must hold at least one line.
                escreveCabecalho(folha, r, resultado, secao.first().secao, emissao);
                // One empty row after the section.
                r = folha.linhas(r + P::LinhaDosDados, secao, TipoDeRelatorio::Gerencial, janela) + 1;
            }
            // Column A is 42 wide and B to G are 12 wide; H gets no width, and no column gets the
            // increments' number format.
            folha.formata(42, P::G);
        },
        protegidos);
}

} // namespace zep
