/*
 * Turns calendar-quarter figures into stored report lines. escreve converts each Valor to an
 * optional, reorders the figures into window columns, stamps the current section and attaches the
 * increments from incrementos before appending the line to the document. The section set by
 * defineSecao applies to every later escreve call.
 */
#include "relatorio/EscritorDeLinhas.h"

#include "common/Trimestre.h"

#include <algorithm>

namespace zep {

EscritorDeLinhas::EscritorDeLinhas(DocumentoDeRelatorio& documento, QList<QDate> iniciosDeEdicao)
    : documento_(documento), iniciosDeEdicao_(std::move(iniciosDeEdicao)) {}

LinhaDoRelatorio& EscritorDeLinhas::escreve(const QString& descricao, double ordem,
                                            const std::array<Valor, 4>& trimestres, bool negrito,
                                            bool decimais) {
    std::array<std::optional<double>, 4> porTrimestre;
    std::transform(trimestres.begin(), trimestres.end(), porTrimestre.begin(), opcional);
    LinhaDoRelatorio linha;
    linha.descricao = descricao;
    linha.ordem = ordem;
    linha.secao = secao_;
    linha.colunas = documento_.janela().emOrdemDaJanela(porTrimestre);
    linha.negrito = negrito;
    linha.decimais = decimais;
    if (const auto inc = incrementos(documento_.janela(), iniciosDeEdicao_, linha.colunas)) {
        linha.incrementoTrimestral = inc->trimestral;
        linha.incrementoAcumulado = inc->acumulado;
    }
    return documento_.acrescenta(std::move(linha));
}

std::optional<EscritorDeLinhas::Incrementos>
EscritorDeLinhas::incrementos(const JanelaDeTrimestres& janela, const QList<QDate>& iniciosDeEdicao,
                              const std::array<std::optional<double>, 4>& colunas) {
    if (std::none_of(colunas.begin(), colunas.end(), [](const auto& c) { return c.has_value(); }))
        return std::nullopt;
    const QDate q = janela.trimestreDoRelatorio();
    if (q <= EarliestQuarter || iniciosDeEdicao.contains(q))
        return Incrementos{};
    std::array<double, 4> w;
    std::transform(colunas.begin(), colunas.end(), w.begin(), [](const auto& c) { return c.value_or(0.0); });
    QDate inicio;
    // The latest edition start not after the report quarter; it stays invalid if every start is
    // later.
    for (const QDate& e : iniciosDeEdicao)
        if (e <= q && (!inicio.isValid() || e > inicio))
            inicio = e;
    // k picks the base column of the accumulated increment: index 3 is the report quarter, so 2 is
    // the quarter before, 1 the one two before and 0 the oldest.
    std::size_t k = 0;
    if (inicio.isValid() && q == inicio.addMonths(3))
        k = 2;
    else if (inicio.isValid() && q == inicio.addMonths(6))
        k = 1;
    // Example: columns 50, 60, 80, 100 with no recent edition start give a quarterly increment of
    // 100·(100−80)/80 = 25 and an accumulated one of 100·(100−50)/50 = 100.
    return Incrementos{dividir(100.0 * (w[3] - w[2]), w[2]), dividir(100.0 * (w[3] - w[k]), w[k])};
}

} // namespace zep
