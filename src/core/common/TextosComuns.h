#pragma once

#include <QString>

namespace zep {

// The texts the system shows in more than one place, each defined once so that the screens, the command
// line and the rules never drift apart.
namespace TextosComuns {

// A typed, pasted or imported value that the field or cell cannot hold.
inline const QString ValorInvalido = QStringLiteral("Valor inválido");

// A quarter that has not ended: it cannot be added, and it cannot be submitted.
inline const QString PeriodoMaiorQueOAtual = QStringLiteral("Período não pode ser maior que o atual");
inline const QString TrimestreMaiorQueOCorrente =
    QStringLiteral("Trimestre não pode ser maior que o trimestre corrente");

// The formulas behind the maternal mortality figures, the hints of their fields on the characterisation
// and on the expense table screens.
inline const QString DicaTaxaMortalidadeMaterna =
    QStringLiteral("Taxa de Mortalidade Materna (TMM):\n"
                   "número de óbitos por causas maternas ocorridos em um local e ano,\n"
                   "multiplicado por 100.000 e dividido pelo número de mulheres de\n"
                   "15 a 49 anos do mesmo local e ano.");
inline const QString DicaCoefMortalidadeMaterna =
    QStringLiteral("Coeficiente de Mortalidade Materna (CMM):\n"
                   "número de óbitos por causas maternas ocorridos em um local e ano,\n"
                   "multiplicado por 100.000 e dividido pelo número de nascidos vivos\n"
                   "do mesmo local e ano.");

// A quarter with nothing to submit or to report.
inline const QString SemDadosAssistenciais =
    QStringLiteral("Não há dados assistenciais gravados nesta data!");

// The regulator's directorate that issues the system, under the regulator's name on every printout and
// report workbook.
inline const QString Diretoria = QStringLiteral("Diretoria de Acompanhamento da Assistência à Saúde");

} // namespace TextosComuns

} // namespace zep
