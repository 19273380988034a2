#include "relatorio/PlanilhaDeAnexo.h"

#include "relatorio/PlanilhaDeRelatorio.h"

namespace zep {

namespace {

using P = PlanilhaDeRelatorio;

// Column A of the annex sheets is narrower than the management sheet's.
constexpr double LarguraDaDescricao = 33;

} // namespace

QString PlanilhaDeAnexo::nomeDaPlanilha(TipoDeRelatorio tipo) {
    switch (tipo) {
    case TipoDeRelatorio::AnexoIIA:
        return QStringLiteral("Anexo II-A");
    case TipoDeRelatorio::AnexoIII:
        return QStringLiteral("Relatório do Anexo III");
    case TipoDeRelatorio::AnexoIV:
    case TipoDeRelatorio::Gerencial:
        break;
    }
    return QStringLiteral("Relatório do Anexo IV");
}

void PlanilhaDeAnexo::grava(const QString& caminho, const RelatorioDeAnexo::Resultado& resultado,
                            const QDate& emissao, const QStringList& protegidos) {
    P::grava(
        caminho, nomeDaPlanilha(resultado.tipo),
        [&](P& folha) {
            const JanelaDeTrimestres& janela = resultado.documento.janela();
            lxw_row_t r = 0;
            // The annex documents hold one section; any further one gets its own header block.
            for (const QList<LinhaDoRelatorio>& secao : resultado.documento.secoes()) {
                folha.topo(r, emissao, RelatorioDeAnexo::tituloDaPlanilha(resultado.tipo));
                folha.prefixado(r + 5, P::A, QStringLiteral("Registro ORV: ") + resultado.registro, 14);
                folha.prefixado(r + 6, P::A, QStringLiteral("Operadora: ") + resultado.razaoSocial, 10);
                folha.prefixado(r + 7, P::E, QStringLiteral("Período: ") + janela.periodoDoCabecalho(), 8);
                folha.legendas(r, resultado.tipo, janela);
                r = folha.linhas(r + P::LinhaDosDados, secao, resultado.tipo, janela) + 1;
            }
            folha.formata(LarguraDaDescricao, P::H, true);
            // The header block repeats on every printed page.
            P::verifica(worksheet_repeat_rows(folha.folha(), 0, P::LinhaDasLegendas));
        },
        protegidos);
}

} // namespace zep
