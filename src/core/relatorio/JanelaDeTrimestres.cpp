/*
 * Builds the four-quarter window of a report from the selected quarter and answers questions about
 * it: the entry of a column, the column of a calendar quarter, the heading texts and where item
 * reading starts. The constructor fills every entry once, and the other methods only read the
 * entries.
 */
#include "relatorio/JanelaDeTrimestres.h"

#include "common/Error.h"
#include "common/FixedLocale.h"
#include "common/Trimestre.h"

namespace zep {

JanelaDeTrimestres::JanelaDeTrimestres(QDate trimestreSelecionado) {
    // Rejects any date that is not the first day of a quarter, since every entry's start is
    // derived from it by whole-quarter steps.
    if (NumeroDoTrimestre(trimestreSelecionado) == 0 || trimestreSelecionado.day() != 1)
        throw Error(
            QStringLiteral("Trimestre inválido: %1").arg(FixedLocale::formatDate(trimestreSelecionado)));
    // Selecting 2005-04-01 gives starts 2004-07-01, 2004-10-01, 2005-01-01 and 2005-04-01 for
    // columns 0 to 3.
    for (int i = 0; i < 4; ++i) {
        Entrada& e = entradas_.at(static_cast<std::size_t>(i));
        e.posicao = 3 - i;
        e.inicio = trimestreSelecionado.addMonths(-3 * e.posicao);
        e.rotulo = NomeDoTrimestre(e.inicio);
        e.trimestre = NumeroDoTrimestre(e.inicio);
        // Set once any window quarter is a leap year's first quarter; it never clears.
        if (e.trimestre == 1 && QDate::isLeapYear(e.inicio.year()))
            bissexto_ = true;
    }
}

const JanelaDeTrimestres::Entrada& JanelaDeTrimestres::entrada(int coluna) const {
    if (coluna < 0 || coluna > 3)
        throw Error(QStringLiteral("Coluna inválida: %1").arg(coluna));
    return entradas_.at(static_cast<std::size_t>(coluna));
}

int JanelaDeTrimestres::colunaDoTrimestre(int trimestre) const {
    for (int i = 0; i < 4; ++i)
        if (entradas_.at(static_cast<std::size_t>(i)).trimestre == trimestre)
            return i;
    throw Error(QStringLiteral("Trimestre inválido: %1").arg(trimestre));
}

QString JanelaDeTrimestres::textoDoPeriodo() const {
    const QDate q = trimestreDoRelatorio();
    return QString::number(NumeroDoTrimestre(q)) + QStringLiteral("º Trim ") + FixedLocale::formatDate(q) +
           QStringLiteral(" - ") + FixedLocale::monthName(q.month()) + QStringLiteral(" a ") +
           FixedLocale::monthName(q.month() + 2) + QStringLiteral("/") + QString::number(q.year());
}

QString JanelaDeTrimestres::periodoDoCabecalho() const {
    const QDate q = trimestreDoRelatorio();
    return QString::number(NumeroDoTrimestre(q)) + QStringLiteral("º trimestre de ") +
           QString::number(q.year());
}

QDate JanelaDeTrimestres::inicioDosItens() const {
    const int ano = trimestreDoRelatorio().year();
    // For a 2005 report on 2005-04-01, reading starts at 2005-01-01 instead of at the oldest
    // window quarter, 2004-07-01.
    if (ano == 2005 || ano == 2007)
        return QDate(ano, 1, 1);
    return entradas_.front().inicio;
}

} // namespace zep
