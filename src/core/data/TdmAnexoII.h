#pragma once

#include "data/AnnexRows.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zep {

class TdmZEP;

// Sums over the Anexo II expense tables (RL_ITEM_DESP_ASSISTENCIAL of the annex era) for the Anexo III
// screen and the Anexo IV report. Shares the connection and working context of the core data module.
// The period flag reads the four quarters ending with the quarter, in 2005 and 2007 only from the year's
// first quarter (AnnexPeriod::withinEdition).
class TdmAnexoII {
public:
    explicit TdmAnexoII(TdmZEP& zep);

    // Per quarter and top-level item of the quarter's Anexo II edition (11 or 15), the events of the
    // operator's expense rows of its children and grandchildren, plus those of items 5 and 6 themselves;
    // ordered by quarter and item. Only items with expense rows below them.
    QList<SuperiorEventsRow> TotaisAnexoIIPorItemSuperior(const QString& operadora, bool periodo,
                                                          const QDate& trimestre);
    // Per item and quarter, the exposed beneficiaries of the expense rows of the dental items 16, 23 and
    // 35; ordered by item and quarter.
    QList<ItemExposedRow> ExpostosOdontologicos(const QString& operadora, bool periodo,
                                                const QDate& trimestre);

private:
    TdmZEP& zep_;
};

} // namespace zep
