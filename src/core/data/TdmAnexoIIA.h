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

// Anexo II-A data: the annex rows of an operator per beneficiary group, their creation for a new quarter
// and the Anexo II-A catalogue. Shares the connection and working context of the core data module.
class TdmAnexoIIA {
public:
    explicit TdmAnexoIIA(TdmZEP& zep);

    // The operator's annex rows with their group descriptions, for the quarter or, with the flag, for the
    // four quarters ending with it; ordered by group description (groups 1, 3, 2), then quarter.
    QList<AnnexIIARow> AbreAnexoIIA(const QString& operadora, bool quatroTrimestres, const QDate& trimestre);
    // One empty row per beneficiary group with code above 0 that has none yet, in one transaction; the rows
    // already there keep their figures.
    void CriaAnexoIIA(const QString& operadora, const QDate& trimestre);
    // Writes some of the five figures of a group's annex row (NR_BENE, NR_EVEN, VL_TOTL_DESP_ASST,
    // VL_RECP_COPT_EXPO, VL_RECP_SGRO_EXPO -> value; an empty value as NULL): only the cells a save changed.
    // False when the row does not exist. It does not signal: the annex is written row by row inside its
    // caller's transaction.
    bool GravaColunasAnexoIIA(const QString& operadora, const QDate& trimestre, int grupo,
                              const QMap<QString, QVariant>& colunas);
    // The catalogue of the Anexo II-A edition in force for the quarter (14 or 16), in item order; empty
    // before 2005.
    QList<CatalogueRow> AbreItensAnexoIIA(const QDate& trimestre);

private:
    TdmZEP& zep_;
};

} // namespace zep
