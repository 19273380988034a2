/*
 * Reads the Anexo III rows of an operator's quarter that also have an expense item row, and writes
 * one row's event count, all through Database with dates passed via Database::toSql.
 */
#include "data/AnexoIIIStore.h"

#include "data/Database.h"
#include "data/RowReader.h"

namespace zep {

namespace {

AnexoIIIRow anexoIIIFrom(const RowReader& r) {
    return {r.text("NR_REGS_OPER"), r.date("DT_INIC_VIGN"), r.smallInteger("CD_ITEM_DESP_ASST"),
            r.count("NR_EVEN"), r.smallInteger("NR_ORDE_ITEM")};
}

} // namespace

AnexoIIIStore::AnexoIIIStore(Database& db) : db_(db) {}

QList<AnexoIIIRow> AnexoIIIStore::comItensDeDespesa(const QString& operadora, const QDate& trimestre) {
    QList<AnexoIIIRow> rows;
    // EXISTS keeps a row only when RL_ITEM_DESP_ASSISTENCIAL has the same item, operator and
    // quarter. Unlike a join, several matching expense rows do not repeat it.
    QSqlQuery q =
        db_.query(QStringLiteral(
                      "SELECT I.NR_REGS_OPER, I.DT_INIC_VIGN, I.CD_ITEM_DESP_ASST, I.NR_EVEN, I.NR_ORDE_ITEM "
                      "FROM TB_ZEP_ANEXO_III I WHERE I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN = ? "
                      "AND EXISTS (SELECT 1 FROM RL_ITEM_DESP_ASSISTENCIAL T "
                      "WHERE T.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST AND T.NR_REGS_OPER = I.NR_REGS_OPER "
                      "AND T.DT_INIC_VIGN = I.DT_INIC_VIGN) ORDER BY I.NR_ORDE_ITEM"),
                  {operadora, Database::toSql(trimestre)});
    const RowReader r(q, QStringLiteral("TB_ZEP_ANEXO_III"));
    while (db_.next(q))
        rows.append(anexoIIIFrom(r));
    return rows;
}

void AnexoIIIStore::gravaEventos(const QString& operadora, const QDate& trimestre, int item,
                                 const std::optional<qint64>& eventos) {
    // A key with no row writes nothing, and the caller is not told.
    db_.query(QStringLiteral("UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = ? "
                             "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? AND CD_ITEM_DESP_ASST = ?"),
              {Database::toSql(eventos), operadora, Database::toSql(trimestre), item});
}

} // namespace zep
