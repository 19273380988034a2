/*
 * Turns a report document into chart series: one series per line with at least one figure, each
 * point placed at its window column, with the window's labels and header period kept alongside.
 * Lines without figures count as headings. A legend that occurs more than once gets the latest
 * heading of its section as a prefix, so the series can be told apart.
 */
#include "relatorio/GraficoDoRelatorio.h"

#include <QHash>
#include <utility>

namespace zep {

GraficoDoRelatorio::GraficoDoRelatorio(const DocumentoDeRelatorio& documento)
    : periodo_(documento.janela().periodoDoCabecalho()) {
    for (const JanelaDeTrimestres::Entrada& entrada : documento.janela().entradas())
        rotulos_ << entrada.rotulo;
    // The heading each offered line sits under, within its section.
    QStringList titulos;
    for (const QList<LinhaDoRelatorio>& secao : documento.secoes()) {
        // The heading restarts empty at each section, so a line before any heading in its section
        // gets no prefix.
        QString titulo;
        for (const LinhaDoRelatorio& linha : secao) {
            if (std::optional<Serie> s = serie(linha, documento.opcao())) {
                series_ << std::move(*s);
                titulos << titulo;
            } else if (!linha.descricao.trimmed().isEmpty()) {
                titulo = linha.descricao.trimmed();
            }
        }
    }
    QHash<QString, int> vezes;
    for (const Serie& s : std::as_const(series_))
        ++vezes[s.legenda];
    for (qsizetype i = 0; i < series_.size(); ++i) {
        QString titulo = titulos.at(i);
        // Unique legends, and repeated ones without a heading, keep their plain text.
        if (vezes.value(series_.at(i).legenda) < 2 || titulo.isEmpty())
            continue;
        if (titulo.endsWith(QLatin1Char(':')))
            titulo.chop(1);
        // Example: two "Despesa" series under the headings "Consultas:" and "Exames" become
        // "Consultas: Despesa" and "Exames: Despesa".
        series_[i].legenda = QStringLiteral("%1: %2").arg(titulo.trimmed(), series_.at(i).legenda);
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
