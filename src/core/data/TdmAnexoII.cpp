/*
 * Runs the Anexo II queries over the core module's connection. For an operator and a quarter,
 * AnnexPeriod::withinEdition gives the first and last quarter to include. Each method reads its
 * grouped result through a RowReader labelled RL_ITEM_DESP_ASSISTENCIAL, so a bad stored value
 * reports that table. Results come one row per date and item: ordered by date then item in
 * TotaisAnexoIIPorItemSuperior, and by item then date in ExpostosOdontologicos.
 */
#include "data/TdmAnexoII.h"

#include "common/Trimestre.h"
#include "data/RowReader.h"
#include "data/TdmZEP.h"

namespace zep {

TdmAnexoII::TdmAnexoII(TdmZEP& zep) : zep_(zep) {}

QList<SuperiorEventsRow> TdmAnexoII::TotaisAnexoIIPorItemSuperior(const QString& operadora, bool periodo,
                                                                  const QDate& trimestre) {
    // The first and last quarters become the BETWEEN bounds of every branch below.
    const AnnexPeriod quarters = AnnexPeriod::withinEdition(trimestre, periodo);
    // params holds quadro, operator, first and last. The two hierarchy branches need all four and
    // the third branch only the last three, so params + params + params.mid(1) supplies eleven
    // values in placeholder order.
    const QVariantList params{annexEdition(AnnexTable::AnexoII, trimestre), operadora,
                              Database::toSql(quarters.first), Database::toSql(quarters.last)};
    // A child counts for its parent when the parent is top-level (P has no parent), a grandchild for its
    // grandparent when that one is top-level (G has no parent).
    QSqlQuery q = zep_.db().query(
        QStringLiteral(
            "SELECT DT_INIC_VIGN, CD_ITEM_DESP_SUPERIOR, SUM(NR_EVEN) AS NR_EVEN FROM ("
            "SELECT I.DT_INIC_VIGN AS DT_INIC_VIGN, P.CD_ITEM_DESP_ASST AS CD_ITEM_DESP_SUPERIOR, "
            "I.NR_EVEN AS NR_EVEN "
            "FROM RL_ITEM_DESP_ASSISTENCIAL I "
            "INNER JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST Q ON Q.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST "
            "INNER JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST P "
            "ON P.CD_QUADRO = Q.CD_QUADRO AND P.CD_ITEM_DESP_ASST = Q.CD_ITEM_DESP_SUPERIOR "
            "WHERE Q.CD_QUADRO = ? AND I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN BETWEEN ? AND ? "
            "AND P.CD_ITEM_DESP_SUPERIOR IS NULL "
            "UNION ALL "
            "SELECT I.DT_INIC_VIGN, G.CD_ITEM_DESP_ASST, I.NR_EVEN "
            "FROM RL_ITEM_DESP_ASSISTENCIAL I "
            "INNER JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST Q ON Q.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST "
            "INNER JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST P "
            "ON P.CD_QUADRO = Q.CD_QUADRO AND P.CD_ITEM_DESP_ASST = Q.CD_ITEM_DESP_SUPERIOR "
            "INNER JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST G "
            "ON G.CD_QUADRO = P.CD_QUADRO AND G.CD_ITEM_DESP_ASST = P.CD_ITEM_DESP_SUPERIOR "
            "WHERE Q.CD_QUADRO = ? AND I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN BETWEEN ? AND ? "
            "AND G.CD_ITEM_DESP_SUPERIOR IS NULL "
            "UNION ALL "
            "SELECT I.DT_INIC_VIGN, I.CD_ITEM_DESP_ASST, I.NR_EVEN "
            "FROM RL_ITEM_DESP_ASSISTENCIAL I "
            "WHERE I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN BETWEEN ? AND ? AND I.CD_ITEM_DESP_ASST IN (5, 6)"
            ") R GROUP BY DT_INIC_VIGN, CD_ITEM_DESP_SUPERIOR ORDER BY DT_INIC_VIGN, CD_ITEM_DESP_SUPERIOR"),
        params + params + params.mid(1));
    // Top-level items themselves and items deeper than a grandchild match neither hierarchy
    // branch, so they add nothing unless coded 5 or 6. Example: two children of a top-level item
    // with 7 and 3 events in one quarter give that item 10 for that date.
    QList<SuperiorEventsRow> rows;
    const RowReader r(q, QStringLiteral("RL_ITEM_DESP_ASSISTENCIAL"));
    // The grouping key is a join key or the literal code 5 or 6, never null, so smallInteger is
    // used; a group whose events are all null sums to null and reads as an empty optional.
    while (zep_.db().next(q))
        rows.append({r.date("DT_INIC_VIGN"), r.smallInteger("CD_ITEM_DESP_SUPERIOR"), r.sum("NR_EVEN")});
    return rows;
}

QList<ItemExposedRow> TdmAnexoII::ExpostosOdontologicos(const QString& operadora, bool periodo,
                                                        const QDate& trimestre) {
    const AnnexPeriod quarters = AnnexPeriod::withinEdition(trimestre, periodo);
    // SUM per item and date adds the rows of one item in one quarter, for example exposures 40 and
    // 60 give 100. A group whose rows are all null sums to null.
    QSqlQuery q = zep_.db().query(
        QStringLiteral("SELECT CD_ITEM_DESP_ASST, DT_INIC_VIGN, SUM(NR_EXPO) AS NR_EXPO "
                       "FROM RL_ITEM_DESP_ASSISTENCIAL "
                       "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN BETWEEN ? AND ? "
                       "AND CD_ITEM_DESP_ASST IN (16, 23, 35) "
                       "GROUP BY CD_ITEM_DESP_ASST, DT_INIC_VIGN ORDER BY CD_ITEM_DESP_ASST, DT_INIC_VIGN"),
        {operadora, Database::toSql(quarters.first), Database::toSql(quarters.last)});
    QList<ItemExposedRow> rows;
    const RowReader r(q, QStringLiteral("RL_ITEM_DESP_ASSISTENCIAL"));
    // Only items 16, 23 and 35 can appear, and an item with no rows in a quarter gives no row
    // rather than a zero.
    while (zep_.db().next(q))
        rows.append({r.smallInteger("CD_ITEM_DESP_ASST"), r.date("DT_INIC_VIGN"), r.sum("NR_EXPO")});
    return rows;
}

} // namespace zep
