#pragma once

#include "relatorio/DocumentoDeRelatorio.h"
#include "relatorio/ValorDoRelatorio.h"

#include <QDate>
#include <QList>
#include <array>
#include <optional>

namespace zep {

// Writes a report's lines into its document: stamps each line with the current section, puts the
// calendar-quarter figures into window order and computes the line's two increments.
class EscritorDeLinhas {
public:
    // `iniciosDeEdicao`: where the report's increments restart (see iniciosDeEdicao(TipoDeRelatorio)).
    EscritorDeLinhas(DocumentoDeRelatorio& documento, QList<QDate> iniciosDeEdicao);

    // The plan type and group the following lines belong to.
    void defineSecao(const SecaoDoRelatorio& secao) { secao_ = secao; }
    const SecaoDoRelatorio& secao() const { return secao_; }

    // Appends a line with the figures of calendar quarters 1 to 4 (empty and null figures leave the
    // quarter without value) and returns it, so that the caller can set its total and item.
    LinhaDoRelatorio& escreve(const QString& descricao, double ordem, const std::array<Valor, 4>& trimestres,
                              bool negrito, bool decimais);

    struct Incrementos {
        double trimestral = 0.0;
        double acumulado = 0.0;
    };
    // The increments of a line with these window columns (oldest first; a missing figure counts as 0), in
    // percent: the report quarter over the quarter before, and over the first window quarter on or after
    // the latest edition start — the quarter before when the report quarter is the one right after that
    // start, the one two before when it is two after, else the oldest. Both are 0 for a report quarter on
    // or before 01/01/2002 or on an edition start, and a zero divisor gives 0. No increments for a line
    // without any figure.
    static std::optional<Incrementos> incrementos(const JanelaDeTrimestres& janela,
                                                  const QList<QDate>& iniciosDeEdicao,
                                                  const std::array<std::optional<double>, 4>& colunas);

private:
    DocumentoDeRelatorio& documento_;
    QList<QDate> iniciosDeEdicao_;
    SecaoDoRelatorio secao_;
};

} // namespace zep
