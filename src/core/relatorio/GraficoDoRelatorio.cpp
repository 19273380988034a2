#include "relatorio/GraficoDoRelatorio.h"

namespace zep {

GraficoDoRelatorio::GraficoDoRelatorio(const DocumentoDeRelatorio& documento)
    : periodo_(documento.janela().periodoDoCabecalho()) {
    for (const JanelaDeTrimestres::Entrada& entrada : documento.janela().entradas())
        rotulos_ << entrada.rotulo;
    for (const LinhaDoRelatorio& linha : documento.linhas()) {
        if (std::optional<Serie> s = serie(linha, documento.opcao()))
            series_ << std::move(*s);
    }
}

std::optional<GraficoDoRelatorio::Serie> GraficoDoRelatorio::serie(const LinhaDoRelatorio& linha,
                                                                   OpcaoDoRelatorio opcao) {
    Serie s;
    for (int coluna = 0; coluna < int(linha.colunas.size()); ++coluna) {
        if (const std::optional<double>& valor = linha.colunas[std::size_t(coluna)])
            s.pontos << Ponto{coluna, *valor};
    }
    if (s.pontos.isEmpty())
        return std::nullopt;
    QStringList secao;
    if (porPlano(opcao) && !linha.secao.plano.trimmed().isEmpty())
        secao << linha.secao.plano.trimmed();
    if (porGrupo(opcao) && !linha.secao.grupo.trimmed().isEmpty())
        secao << linha.secao.grupo.trimmed();
    s.legenda = linha.descricao.trimmed();
    if (!secao.isEmpty())
        s.legenda += QStringLiteral(" (%1)").arg(secao.join(QStringLiteral(", ")));
    return s;
}

} // namespace zep
