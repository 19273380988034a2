/*
 * Reads and writes the Anexo III annex table TB_ZEP_ANEXO_III and sets it against the Anexo II
 * expense table RL_ITEM_DESP_ASSISTENCIAL. Nearly every query picks its items through
 * RL_QUADRO_TIPO_ITEM_DESP_ASST filtered by CD_QUADRO, with an edition number that annexEdition
 * derives from the quarter. The reads bind operator, first quarter and last quarter through
 * periodParams. CriaAnexoIII has to run before GravaEventosAnexoIII, because the write only
 * updates existing rows. The shared fragments AnnexIIIColumns and AnnexIIIRowsOfChildren keep
 * AbreAnexoIII and AbreAnexoIIIRelatorio on the same columns, which annexIIIRowFrom turns into
 * rows.
 */
#include "data/TdmAnexoIII.h"

#include "common/Error.h"
#include "common/Trimestre.h"
#include "data/RowReader.h"
#include "data/TdmZEP.h"

namespace zep {

namespace {

// The columns of an Anexo III item row, read by annexIIIRowFrom by name.
const QString AnnexIIIColumns = QStringLiteral(
    "A.NR_REGS_OPER, A.DT_INIC_VIGN, A.CD_ITEM_DESP_ASST, A.NR_EVEN, A.NR_ORDE_ITEM, T.DE_ITEM_DESP_ASST, "
    "Q.CD_ITEM_DESP_SUPERIOR, S.DE_ITEM_DESP_ASST AS DE_ITEM_DESP_ASST_SUPERIOR, Q.ID_EXPO, Q.ID_EVEN ");

// The annex rows of child items joined with the Anexo III edition (first parameter), the item's
// description and its parent's description; then operator and first and last quarter.
const QString AnnexIIIRowsOfChildren = QStringLiteral(
    "FROM TB_ZEP_ANEXO_III A "
    "INNER JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST Q ON Q.CD_ITEM_DESP_ASST = A.CD_ITEM_DESP_ASST "
    "INNER JOIN TA_TIPO_ITEM_DESP_ASSISTENCIAL T ON T.CD_ITEM_DESP_ASST = A.CD_ITEM_DESP_ASST "
    "INNER JOIN TA_TIPO_ITEM_DESP_ASSISTENCIAL S ON S.CD_ITEM_DESP_ASST = Q.CD_ITEM_DESP_SUPERIOR "
    "WHERE Q.CD_QUADRO = ? AND A.NR_REGS_OPER = ? AND A.DT_INIC_VIGN BETWEEN ? AND ? ");

// The Anexo III items (catalogue alias Q) whose events are not keyed in the annex but come from the expense
// tables. The parents 3, 4, 5 and 6 carry no flags either and are left out by code.
const QString ItemsCountedFromExpenses =
    QStringLiteral("Q.ID_EXPO = 0 AND Q.ID_EVEN = 0 AND Q.CD_ITEM_DESP_ASST NOT IN (3, 4, 5, 6) ");

// Reads by column name, so every query passed here must expose these names; the aliased parent
// description DE_ITEM_DESP_ASST_SUPERIOR is included.
AnnexIIIItemRow annexIIIRowFrom(const RowReader& r) {
    AnnexIIIItemRow row;
    row.NR_REGS_OPER = r.text("NR_REGS_OPER");
    row.DT_INIC_VIGN = r.date("DT_INIC_VIGN");
    row.CD_ITEM_DESP_ASST = r.smallInteger("CD_ITEM_DESP_ASST");
    row.NR_EVEN = r.count("NR_EVEN");
    row.NR_ORDE_ITEM = r.smallInteger("NR_ORDE_ITEM");
    row.DE_ITEM_DESP_ASST = r.text("DE_ITEM_DESP_ASST");
    row.CD_ITEM_DESP_SUPERIOR = r.smallInteger("CD_ITEM_DESP_SUPERIOR");
    row.DE_ITEM_DESP_ASST_SUPERIOR = r.text("DE_ITEM_DESP_ASST_SUPERIOR");
    row.ID_EXPO = r.yesNo("ID_EXPO");
    row.ID_EVEN = r.yesNo("ID_EVEN");
    return row;
}

// The order matches the fragment's "NR_REGS_OPER = ? AND DT_INIC_VIGN BETWEEN ? AND ?"; callers
// put the edition number in front for CD_QUADRO.
QVariantList periodParams(const QString& operadora, const AnnexPeriod& periodo) {
    return {operadora, Database::toSql(periodo.first), Database::toSql(periodo.last)};
}

} // namespace

TdmAnexoIII::TdmAnexoIII(TdmZEP& zep) : zep_(zep) {}

void TdmAnexoIII::CriaAnexoIII(const QString& operadora, const QDate& trimestre) {
    // The catalogue is read before the transaction; it supplies each item's code and its
    // NR_ORDE_ITEM, which is copied into the row.
    const QList<CatalogueRow> catalogo = AbreItensAnexoIII(trimestre);
    Database& db = zep_.db();
    db.transaction([&] {
        for (const CatalogueRow& item : catalogo) {
            // Only items flagged ID_GERA_EVENTO get an annex row; the others have no Anexo III row
            // to create.
            if (!item.ID_GERA_EVENTO)
                continue;
            // The NOT EXISTS guard keeps reruns from duplicating a row and leaves the events
            // already typed untouched.
            db.query(
                QStringLiteral("INSERT INTO TB_ZEP_ANEXO_III (NR_REGS_OPER, DT_INIC_VIGN, "
                               "CD_ITEM_DESP_ASST, NR_ORDE_ITEM) SELECT ?, ?, ?, ? WHERE NOT EXISTS "
                               "(SELECT 1 FROM TB_ZEP_ANEXO_III WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? "
                               "AND CD_ITEM_DESP_ASST = ?)"),
                {operadora, Database::toSql(trimestre), item.CD_ITEM_DESP_ASST, item.NR_ORDE_ITEM, operadora,
                 Database::toSql(trimestre), item.CD_ITEM_DESP_ASST});
        }
    });
    // The signal comes once, after the whole batch.
    zep_.notificaMudancaDoTrimestre();
}

void TdmAnexoIII::GravaEventosAnexoIII(const QString& operadora, const QDate& trimestre,
                                       const QList<ItemEventsRow>& eventos) {
    Database& db = zep_.db();
    // Each item is one UPDATE keyed by operator, quarter and item code; an empty NR_EVEN is bound
    // through toSql.
    db.transaction([&] {
        for (const ItemEventsRow& item : eventos) {
            const QSqlQuery q = db.query(
                QStringLiteral("UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = ? "
                               "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? AND CD_ITEM_DESP_ASST = ?"),
                {Database::toSql(item.NR_EVEN), operadora, Database::toSql(trimestre),
                 item.CD_ITEM_DESP_ASST});
            // No affected row means the item has no annex row this quarter. The exception leaves
            // the transaction lambda, so the updates already made in this call are not kept. For
            // example, with items 10 and 12 and no row for 12, the error names 12 and item 10
            // keeps its old events.
            if (q.numRowsAffected() < 1)
                throw RuleError(
                    QStringLiteral("O item %1 do Anexo III não existe neste trimestre; nada foi gravado.")
                        .arg(item.CD_ITEM_DESP_ASST));
        }
    });
}

QList<AnnexIIIItemRow> TdmAnexoIII::AbreAnexoIII(const QString& operadora, bool periodo,
                                                 const QDate& trimestre) {
    // A single quarter is ordered for screen display by item order; a period is ordered so that
    // each item's quarters lie together.
    const QString ordem = periodo
                              ? QStringLiteral("ORDER BY A.CD_ITEM_DESP_ASST, A.NR_ORDE_ITEM, A.DT_INIC_VIGN")
                              : QStringLiteral("ORDER BY A.NR_REGS_OPER, A.DT_INIC_VIGN, A.NR_ORDE_ITEM, "
                                               "A.CD_ITEM_DESP_ASST");
    // Parameters are the Anexo III edition for CD_QUADRO, then operator and span. The inner join
    // on the parent description drops every item with no parent, so only child items come back.
    QSqlQuery q =
        zep_.db().query(QStringLiteral("SELECT ") + AnnexIIIColumns + AnnexIIIRowsOfChildren + ordem,
                        QVariantList{annexEdition(AnnexTable::AnexoIII, trimestre)} +
                            periodParams(operadora, AnnexPeriod::withinEdition(trimestre, periodo)));
    QList<AnnexIIIItemRow> rows;
    const RowReader r(q, QStringLiteral("TB_ZEP_ANEXO_III"));
    while (zep_.db().next(q))
        rows.append(annexIIIRowFrom(r));
    return rows;
}

QList<CatalogueRow> TdmAnexoIII::AbreItensAnexoIII(const QDate& trimestre) {
    return zep_.AbreCatalogoDoQuadro(annexEdition(AnnexTable::AnexoIII, trimestre));
}

// Only the one quarter is read (DT_INIC_VIGN = ?). Grouping by item alone adds up the rows of
// every portfolio line: two lines with 4 and 6 events for one item give 10.
QList<ItemEventsRow> TdmAnexoIII::EventosItensAnexoII(const QString& operadora, const QDate& trimestre) {
    QSqlQuery q = zep_.db().query(
        QStringLiteral(
            "SELECT I.CD_ITEM_DESP_ASST, SUM(I.NR_EVEN) AS NR_EVEN "
            "FROM RL_ITEM_DESP_ASSISTENCIAL I "
            "INNER JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST Q ON Q.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST "
            "WHERE Q.CD_QUADRO = ? AND I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN = ? AND ") +
            ItemsCountedFromExpenses +
            QStringLiteral("GROUP BY I.CD_ITEM_DESP_ASST ORDER BY I.CD_ITEM_DESP_ASST"),
        {annexEdition(AnnexTable::AnexoIII, trimestre), operadora, Database::toSql(trimestre)});
    QList<ItemEventsRow> rows;
    const RowReader r(q, QStringLiteral("RL_ITEM_DESP_ASSISTENCIAL"));
    while (zep_.db().next(q))
        rows.append({r.smallInteger("CD_ITEM_DESP_ASST"), r.sum("NR_EVEN")});
    return rows;
}

QList<AnnexComparisonRow> TdmAnexoIII::ComparaAnexos(const QString& operadora, const QDate& trimestre) {
    // Two editions are needed: Anexo III's catalogue places the annex rows, and Anexo II's
    // catalogue places the expense rows.
    const int anexoIII = annexEdition(AnnexTable::AnexoIII, trimestre);
    const int anexoII = annexEdition(AnnexTable::AnexoII, trimestre);
    const QString quarter = Database::toSql(trimestre);
    // Every expense row is one term of the sum: UNION ALL, so that equal rows of different portfolio lines
    // are not merged into one.
    QString sql = QStringLiteral(
        "SELECT CD_ITEM_DESP_SUPERIOR, SUM(DEPENDENTE) AS DEPENDENTE, SUM(SUPERIOR) AS SUPERIOR FROM ("
        "SELECT Q.CD_ITEM_DESP_SUPERIOR AS CD_ITEM_DESP_SUPERIOR, A.NR_EVEN AS DEPENDENTE, 0 AS SUPERIOR "
        "FROM TB_ZEP_ANEXO_III A "
        "INNER JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST Q ON Q.CD_ITEM_DESP_ASST = A.CD_ITEM_DESP_ASST "
        "WHERE Q.CD_QUADRO = ? AND A.NR_REGS_OPER = ? AND A.DT_INIC_VIGN = ? "
        "AND Q.CD_ITEM_DESP_SUPERIOR IS NOT NULL "
        "UNION ALL "
        "SELECT CASE Q.CD_ITEM_DESP_SUPERIOR WHEN 9 THEN 3 WHEN 11 THEN 4 ELSE Q.CD_ITEM_DESP_SUPERIOR END, "
        "0, I.NR_EVEN "
        "FROM RL_ITEM_DESP_ASSISTENCIAL I "
        "INNER JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST Q ON Q.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST "
        "WHERE Q.CD_QUADRO = ? AND I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN = ? "
        "AND Q.CD_ITEM_DESP_SUPERIOR IN (3, 4, 5, 9, 11, 177) "
        "UNION ALL "
        "SELECT 6, 0, I.NR_EVEN "
        "FROM RL_ITEM_DESP_ASSISTENCIAL I "
        "INNER JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST Q ON Q.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST "
        "WHERE Q.CD_QUADRO = ? AND I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN = ? AND I.CD_ITEM_DESP_ASST = 6 ");
    // The parameters form three triples in the order of the UNION branches. The first is the Anexo
    // III edition for the children's events. The second is the Anexo II edition for the expense
    // rows under a parent. The third is the Anexo III edition for item 6, so item 6 counts only
    // when it is in that edition.
    QVariantList params{anexoIII, operadora, quarter,   anexoII, operadora,
                        quarter,  anexoIII,  operadora, quarter};
    // Before 2007 item 5 is itself the hospitalisation line of the expense table, compared with the
    // breakdown of its Anexo III children.
    if (trimestre < SecondAnnexEditionStart) {
        // The extra branch adds item 5's own expense rows under the Anexo II edition. Its triple
        // is appended below in the same order, so the parameter list stays aligned with the
        // placeholders.
        sql += QStringLiteral(
            "UNION ALL "
            "SELECT 5, 0, I.NR_EVEN "
            "FROM RL_ITEM_DESP_ASSISTENCIAL I "
            "INNER JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST Q ON Q.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST "
            "WHERE Q.CD_QUADRO = ? AND I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN = ? AND I.CD_ITEM_DESP_ASST = "
            "5 ");
        params << anexoII << operadora << quarter;
    }
    // Closes the derived table R. A parent with no row in any branch gives no output row at all,
    // rather than a zero.
    sql += QStringLiteral(") R GROUP BY CD_ITEM_DESP_SUPERIOR ORDER BY CD_ITEM_DESP_SUPERIOR");
    // For example, expense rows of 10 events under parent 9 and 5 under parent 3 both land on
    // parent 3, giving SUPERIOR 15 for it.
    QSqlQuery q = zep_.db().query(sql, params);
    QList<AnnexComparisonRow> rows;
    const RowReader r(q, QStringLiteral("TB_ZEP_ANEXO_III"));
    while (zep_.db().next(q))
        rows.append({r.smallInteger("CD_ITEM_DESP_SUPERIOR"), r.sum("DEPENDENTE"), r.sum("SUPERIOR")});
    return rows;
}

QList<SuperiorEventsRow> TdmAnexoIII::TotaisPorItemSuperior(const QString& operadora, bool periodo,
                                                            const QDate& trimestre) {
    // The same operator and span triple is bound three times, once for each branch.
    const QVariantList quarters = periodParams(operadora, AnnexPeriod::withinEdition(trimestre, periodo));
    // The parameters are the Anexo II edition plus the span, then the span alone, then the Anexo
    // III edition plus the span. The middle branch has no catalogue join, so the own rows of items
    // 5 and 6 count whatever the edition. Sums are grouped per quarter, so a period gives one row
    // per quarter and parent.
    QSqlQuery q = zep_.db().query(
        QStringLiteral(
            "SELECT DT_INIC_VIGN, CD_ITEM_DESP_SUPERIOR, SUM(NR_EVEN) AS NR_EVEN FROM ("
            "SELECT I.DT_INIC_VIGN AS DT_INIC_VIGN, "
            "CASE Q.CD_ITEM_DESP_SUPERIOR WHEN 9 THEN 3 WHEN 11 THEN 4 ELSE Q.CD_ITEM_DESP_SUPERIOR END "
            "AS CD_ITEM_DESP_SUPERIOR, I.NR_EVEN AS NR_EVEN "
            "FROM RL_ITEM_DESP_ASSISTENCIAL I "
            "INNER JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST Q ON Q.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST "
            "WHERE Q.CD_QUADRO = ? AND I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN BETWEEN ? AND ? "
            "AND Q.CD_ITEM_DESP_SUPERIOR IN (3, 4, 5, 6, 9, 11, 170, 177) "
            "UNION ALL "
            "SELECT I.DT_INIC_VIGN, I.CD_ITEM_DESP_ASST, I.NR_EVEN "
            "FROM RL_ITEM_DESP_ASSISTENCIAL I "
            "WHERE I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN BETWEEN ? AND ? AND I.CD_ITEM_DESP_ASST IN (5, 6) "
            "UNION ALL "
            "SELECT A.DT_INIC_VIGN, Q.CD_ITEM_DESP_SUPERIOR, A.NR_EVEN "
            "FROM TB_ZEP_ANEXO_III A "
            "INNER JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST Q ON Q.CD_ITEM_DESP_ASST = A.CD_ITEM_DESP_ASST "
            "WHERE Q.CD_QUADRO = ? AND A.NR_REGS_OPER = ? AND A.DT_INIC_VIGN BETWEEN ? AND ? "
            "AND Q.CD_ITEM_DESP_SUPERIOR IN (96, 139)"
            ") R GROUP BY DT_INIC_VIGN, CD_ITEM_DESP_SUPERIOR ORDER BY DT_INIC_VIGN, CD_ITEM_DESP_SUPERIOR"),
        QVariantList{annexEdition(AnnexTable::AnexoII, trimestre)} + quarters + quarters +
            QVariantList{annexEdition(AnnexTable::AnexoIII, trimestre)} + quarters);
    QList<SuperiorEventsRow> rows;
    const RowReader r(q, QStringLiteral("RL_ITEM_DESP_ASSISTENCIAL"));
    while (zep_.db().next(q))
        rows.append({r.date("DT_INIC_VIGN"), r.smallInteger("CD_ITEM_DESP_SUPERIOR"), r.sum("NR_EVEN")});
    return rows;
}

QList<QuarterEventsRow> TdmAnexoIII::TotalDoItem179(const QString& operadora, bool periodo,
                                                    const QDate& trimestre) {
    // Item 179 is a parent in the Anexo III edition, so it is read from its own annex row and not through
    // the child rows of AbreAnexoIII.
    QSqlQuery q = zep_.db().query(
        QStringLiteral("SELECT DT_INIC_VIGN, SUM(NR_EVEN) AS NR_EVEN FROM TB_ZEP_ANEXO_III "
                       "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN BETWEEN ? AND ? AND CD_ITEM_DESP_ASST = 179 "
                       "GROUP BY DT_INIC_VIGN ORDER BY DT_INIC_VIGN"),
        periodParams(operadora, AnnexPeriod::withinEdition(trimestre, periodo)));
    // A quarter with no row for item 179 is absent from the list, not given a zero.
    QList<QuarterEventsRow> rows;
    const RowReader r(q, QStringLiteral("TB_ZEP_ANEXO_III"));
    while (zep_.db().next(q))
        rows.append({r.date("DT_INIC_VIGN"), r.sum("NR_EVEN")});
    return rows;
}

QList<AnnexIIIItemRow> TdmAnexoIII::AbreAnexoIIIRelatorio(const QString& operadora, bool periodo,
                                                          const QDate& trimestre) {
    // The span triple is reused for both UNION branches, each preceded by the Anexo III edition.
    const QVariantList quarters = periodParams(operadora, AnnexPeriod::withinEdition(trimestre, periodo));
    const int anexoIII = annexEdition(AnnexTable::AnexoIII, trimestre);
    // An item counted from the expense tables may also have an annex row (the expense save copies its
    // sum there); the annex row is then the one reported, as on the Anexo III screen, so that no quarter
    // is counted twice.
    QSqlQuery q = zep_.db().query(
        QStringLiteral(
            "SELECT NR_REGS_OPER, DT_INIC_VIGN, CD_ITEM_DESP_ASST, NR_EVEN, NR_ORDE_ITEM, "
            "DE_ITEM_DESP_ASST, CD_ITEM_DESP_SUPERIOR, DE_ITEM_DESP_ASST_SUPERIOR, ID_EXPO, ID_EVEN "
            "FROM (SELECT ") +
            AnnexIIIColumns + AnnexIIIRowsOfChildren +
            QStringLiteral(
                "UNION ALL "
                "SELECT I.NR_REGS_OPER, I.DT_INIC_VIGN, I.CD_ITEM_DESP_ASST, CAST(SUM(I.NR_EVEN) AS "
                "INTEGER), "
                "Q.NR_ORDE_ITEM, T.DE_ITEM_DESP_ASST, Q.CD_ITEM_DESP_SUPERIOR, S.DE_ITEM_DESP_ASST, "
                "Q.ID_EXPO, Q.ID_EVEN "
                "FROM RL_ITEM_DESP_ASSISTENCIAL I "
                "INNER JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST Q ON Q.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST "
                "INNER JOIN TA_TIPO_ITEM_DESP_ASSISTENCIAL T ON T.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST "
                "INNER JOIN TA_TIPO_ITEM_DESP_ASSISTENCIAL S ON S.CD_ITEM_DESP_ASST = "
                "Q.CD_ITEM_DESP_SUPERIOR "
                "WHERE Q.CD_QUADRO = ? AND I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN BETWEEN ? AND ? AND ") +
            ItemsCountedFromExpenses +
            QStringLiteral("AND NOT EXISTS (SELECT 1 FROM TB_ZEP_ANEXO_III X "
                           "WHERE X.NR_REGS_OPER = I.NR_REGS_OPER AND X.DT_INIC_VIGN = I.DT_INIC_VIGN "
                           "AND X.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST) "
                           "GROUP BY I.NR_REGS_OPER, I.DT_INIC_VIGN, I.CD_ITEM_DESP_ASST, Q.NR_ORDE_ITEM, "
                           "T.DE_ITEM_DESP_ASST, Q.CD_ITEM_DESP_SUPERIOR, S.DE_ITEM_DESP_ASST, Q.ID_EXPO, "
                           "Q.ID_EVEN"
                           ") R ORDER BY NR_ORDE_ITEM, CD_ITEM_DESP_ASST, DT_INIC_VIGN"),
        QVariantList{anexoIII} + quarters + QVariantList{anexoIII} + quarters);
    // Both branches are mapped by the same reader, so a column added to AnnexIIIColumns must also
    // be added to the expense branch in the same position.
    QList<AnnexIIIItemRow> rows;
    const RowReader r(q, QStringLiteral("TB_ZEP_ANEXO_III"));
    while (zep_.db().next(q))
        rows.append(annexIIIRowFrom(r));
    return rows;
}

} // namespace zep
