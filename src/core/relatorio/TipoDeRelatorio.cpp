/*
 * Decides for each report type where accumulated increments restart and which window columns the
 * printout and the workbook show. It does so by comparing each column's quarter and the report
 * quarter with the catalogue edition starts.
 */
#include "relatorio/TipoDeRelatorio.h"

#include "common/Trimestre.h"

namespace zep {

namespace {
// The catalogue edition a quarter belongs to: 0 before 2005, 1 for 2005 and 2006, 2 from 2007.
int edicaoDoCatalogo(QDate trimestre) {
    if (trimestre < AnnexEraStart)
        return 0;
    return trimestre < SecondAnnexEditionStart ? 1 : 2;
}
} // namespace

QList<QDate> iniciosDeEdicao(TipoDeRelatorio tipo) {
    switch (tipo) {
    case TipoDeRelatorio::Gerencial:
    case TipoDeRelatorio::AnexoIV:
        return {EarliestQuarter};
    case TipoDeRelatorio::AnexoIIA:
        return {EarliestQuarter, AnnexEraStart, SecondAnnexEditionStart};
    case TipoDeRelatorio::AnexoIII:
        return {EarliestQuarter, SecondAnnexEditionStart};
    }
    // Reached only for a value outside the enumerators.
    return {EarliestQuarter};
}

bool impressaoMostraValores(TipoDeRelatorio tipo, const JanelaDeTrimestres& janela, int coluna) {
    const QDate trimestre = janela.entrada(coluna).inicio;
    const QDate ultimo = janela.trimestreDoRelatorio();
    switch (tipo) {
    case TipoDeRelatorio::Gerencial:
        // A report quarter of 2007-Q1 with a column of 2006-Q4 gives editions 2 and 1, so that
        // column is blanked; a report quarter before 2005 shows every column.
        return !(ultimo >= AnnexEraStart && edicaoDoCatalogo(trimestre) < edicaoDoCatalogo(ultimo));
    case TipoDeRelatorio::AnexoIII:
    case TipoDeRelatorio::AnexoIV:
        // A report quarter of 2007-Q2 hides a column of 2006-Q3, and any report quarter hides a
        // column from before 2005.
        return !(trimestre < AnnexEraStart ||
                 (trimestre < SecondAnnexEditionStart && ultimo >= SecondAnnexEditionStart));
    case TipoDeRelatorio::AnexoIIA:
        return trimestre >= AnnexEraStart;
    }
    return true;
}

bool impressaoMostraRotulo(TipoDeRelatorio tipo, const JanelaDeTrimestres& janela, int coluna) {
    if (!impressaoMostraValores(tipo, janela, coluna))
        return false;
    // An annex caption follows its values; the management caption also hides a label holding
    // "2001" even when its values print.
    return tipo != TipoDeRelatorio::Gerencial ||
           !janela.entrada(coluna).rotulo.contains(QStringLiteral("2001"));
}

bool planilhaMostraColuna(TipoDeRelatorio tipo, const JanelaDeTrimestres& janela, int coluna) {
    const QDate trimestre = janela.entrada(coluna).inicio;
    if (tipo != TipoDeRelatorio::Gerencial)
        return trimestre >= AnnexEraStart;
    return trimestre.year() != 2001 &&
           !(janela.trimestreDoRelatorio() >= AnnexEraStart && trimestre.year() < 2005);
}

} // namespace zep
