#pragma once

#include "data/AnnexRows.h"
#include "data/Rows.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zep {

class TdmZEP;

// Anexo III data: the annex rows of an operator, their creation for a new quarter, the Anexo III catalogue
// and the sums that set Anexo III against the Anexo II expense tables for the screen, the validation and
// the reports. Shares the connection and working context of the core data module.
//
// With the period flag an operation reads the four quarters ending with the quarter, in 2005 and 2007
// only from the year's first quarter (AnnexPeriod::withinEdition). Item parents and flags always come from
// the editions in force for the quarter given.
class TdmAnexoIII {
public:
    explicit TdmAnexoIII(TdmZEP& zep);

    // One annex row (empty events) for each item of the quarter's Anexo III edition marked
    // ID_GERA_EVENTO that has none yet, in one transaction; the rows already there keep their events.
    void CriaAnexoIII(const QString& operadora, const QDate& trimestre);
    // Writes the events of these items' annex rows (an empty value: NULL) in one transaction, joining the
    // caller's. A row is never created here: an item without its row is refused with a RuleError naming
    // it, and nothing is written, so that no typed value is dropped unseen. Does not signal: the caller
    // does once its transaction ends.
    void GravaEventosAnexoIII(const QString& operadora, const QDate& trimestre,
                              const QList<ItemEventsRow>& eventos);
    // The annex rows of child items with description, parent and the item's flags. The quarter alone is
    // ordered by operator, quarter and item order; a period by item code, order and quarter.
    QList<AnnexIIIItemRow> AbreAnexoIII(const QString& operadora, bool periodo, const QDate& trimestre);
    // The catalogue of the quarter's Anexo III edition (12 or 17) in item order; empty before 2005.
    QList<CatalogueRow> AbreItensAnexoIII(const QDate& trimestre);
    // Per item, in code order, the events of the quarter's expense rows summed over every portfolio line,
    // for the Anexo III items whose events come from the expense tables (neither ID_EXPO nor ID_EVEN,
    // not 3, 4, 5 or 6). Only items that have expense rows.
    QList<ItemEventsRow> EventosItensAnexoII(const QString& operadora, const QDate& trimestre);
    // Per parent item, in code order: DEPENDENTE the Anexo III events of its children, SUPERIOR the
    // expense events of the items under 3, 4, 5, 9, 11 or 177 (9 counted as 3, 11 as 4), of item 6 when
    // it belongs to the Anexo III edition, and before 2007 of item 5 itself.
    QList<AnnexComparisonRow> ComparaAnexos(const QString& operadora, const QDate& trimestre);
    // Per quarter and parent: the expense events of the items under 3, 4, 5, 6, 9, 11, 170 or 177 (9
    // counted as 3, 11 as 4), those of items 5 and 6 themselves, and the Anexo III events of the children
    // of 96 and 139; ordered by quarter and parent.
    QList<SuperiorEventsRow> TotaisPorItemSuperior(const QString& operadora, bool periodo,
                                                   const QDate& trimestre);
    // Per quarter, the Anexo III events of item 179 (the psychiatric hospitalisations), read from its own
    // annex row.
    QList<QuarterEventsRow> TotalDoItem179(const QString& operadora, bool periodo, const QDate& trimestre);
    // The rows of AbreAnexoIII together with, per quarter, the summed expense events of the child items
    // counted by EventosItensAnexoII that have no annex row in that quarter; ordered by item order, item
    // and quarter.
    QList<AnnexIIIItemRow> AbreAnexoIIIRelatorio(const QString& operadora, bool periodo,
                                                 const QDate& trimestre);

private:
    TdmZEP& zep_;
};

} // namespace zep
