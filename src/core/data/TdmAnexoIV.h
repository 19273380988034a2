#pragma once

#include "data/AnnexRows.h"
#include "data/Rows.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace zep {

class TdmZEP;

// Anexo IV data: the annex rows of an operator, their creation for a new quarter, the Anexo IV catalogue
// and the populations the Anexo IV report divides by. Shares the connection and working context of the
// core data module. The period flag reads the four quarters ending with the quarter, in 2005 and 2007
// only from the year's first quarter (AnnexPeriod::withinEdition).
class TdmAnexoIV {
public:
    explicit TdmAnexoIV(TdmZEP& zep);

    // One empty annex row for every item of the quarter's Anexo IV edition that has none yet, in one
    // transaction; the rows already there keep their figures.
    void CriaAnexoIV(const QString& operadora, const QDate& trimestre);
    // The annex rows with the item's description and flags in the quarter's Anexo IV edition. The quarter
    // alone is ordered by item order; a period by item code, order and quarter.
    QList<AnnexIVRow> AbreAnexoIV(const QString& operadora, bool periodo, const QDate& trimestre);
    // The catalogue of the quarter's Anexo IV edition (13 or 18) in item order; empty before 2005.
    QList<CatalogueRow> AbreItensAnexoIV(const QDate& trimestre);
    // Writes exposed and events figures (NR_EXPO, NR_EVEN -> value; an empty one as NULL) of the quarter's
    // annex rows, by item code: only the cells a save changed, in one transaction (joining the caller's).
    // Throws when an item given a figure has no row: the figure would otherwise be lost without a word. The
    // caller signals the change once its own transaction has ended.
    void GravaAnexoIV(const QString& operadora, const QDate& trimestre,
                      const QMap<int, QMap<QString, QVariant>>& colunasPorItem);
    // Per quarter, the beneficiaries of the Anexo II-A rows of groups 1 and 2 (the exposed ones).
    QList<QuarterBeneficiariesRow> BeneficiariosExpostosAnexoIIA(const QString& operadora, bool periodo,
                                                                 const QDate& trimestre);
    // Per quarter, the exposed beneficiaries and events of the expense rows of item 5 (hospitalisations).
    QList<QuarterExposedEventsRow> InternacoesAnexoII(const QString& operadora, bool periodo,
                                                      const QDate& trimestre);

private:
    TdmZEP& zep_;
};

} // namespace zep
