/*
 * Reads and writes the expense rows of RL_ITEM_DESP_ASSISTENCIAL, each keyed by operator, quarter
 * start date, contract condition, group (CD_TIPO_EXPOSTO) and item code. Every statement goes
 * through Database with bound values, and the quarter is passed through Database::toSql. The read
 * joins each row to its item's settings in one table, so the mapper can fill the flags and the
 * parent. insere creates bare rows that gravaColunas later fills with changed figures through
 * GravaColunas, using the store's own value columns as the allowed list.
 */
#include "data/ItemDespesaStore.h"

#include "data/CatalogoStore.h"
#include "data/Database.h"
#include "data/GravaColunas.h"
#include "data/RowReader.h"

namespace zep {

namespace {

// Reads the query's current record, so it runs only after db_.next has moved to a row. The flags
// come from the ID_ columns of RL_QUADRO_TIPO_ITEM_DESP_ASST through CatalogoStore::flagsFrom, and
// the parent item is read as optional.
ItemDespesaRow itemDespesaFrom(const RowReader& r) {
    ItemDespesaRow row;
    row.DT_INIC_VIGN = r.date("DT_INIC_VIGN");
    row.NR_REGS_OPER = r.text("NR_REGS_OPER");
    row.CD_COND_CTRT = r.smallInteger("CD_COND_CTRT");
    row.CD_ITEM_DESP_ASST = r.smallInteger("CD_ITEM_DESP_ASST");
    row.NR_ORDE_ITEM = r.smallInteger("NR_ORDE_ITEM");
    row.NR_EXPO = r.count("NR_EXPO");
    row.NR_EVEN = r.count("NR_EVEN");
    row.VL_TOTL_DESP_ASST = r.amount("VL_TOTL_DESP_ASST");
    row.VL_RECP_DESP_ASST = r.amount("VL_RECP_DESP_ASST");
    row.VL_RECP_DESP_BENE = r.amount("VL_RECP_DESP_BENE");
    row.VL_RECP_SGRO_EXPO = r.amount("VL_RECP_SGRO_EXPO");
    row.CD_TIPO_EXPOSTO = r.smallInteger("CD_TIPO_EXPOSTO");
    row.VL_RECP_COPT_EXPO = r.amount("VL_RECP_COPT_EXPO");
    row.flags = CatalogoStore::flagsFrom(r);
    row.CD_ITEM_DESP_SUPERIOR = r.optionalSmallInteger("CD_ITEM_DESP_SUPERIOR");
    return row;
}

} // namespace

ItemDespesaStore::ItemDespesaStore(Database& db) : db_(db) {}

// Values are bound in placeholder order (operator, quarter, condition, table, group), not in
// parameter order; changing one side without the other silently filters on the wrong column. The
// join to RL_QUADRO_TIPO_ITEM_DESP_ASST drops every row whose item has no entry for that table.
// The join to TA_TIPO_ITEM_DESP_ASSISTENCIAL drops rows whose item is not in the type table.
QList<ItemDespesaRow> ItemDespesaStore::le(const QString& operadora, int quadro, int grupo, int condicao,
                                           const QDate& trimestre) {
    QList<ItemDespesaRow> itens;
    QSqlQuery q = db_.query(
        QStringLiteral(
            "SELECT IA.DT_INIC_VIGN, IA.NR_REGS_OPER, IA.CD_COND_CTRT, IA.CD_ITEM_DESP_ASST, "
            "IA.NR_ORDE_ITEM, IA.NR_EXPO, IA.NR_EVEN, IA.VL_TOTL_DESP_ASST, IA.VL_RECP_DESP_ASST, "
            "IA.VL_RECP_DESP_BENE, IA.VL_RECP_SGRO_EXPO, IA.CD_TIPO_EXPOSTO, IA.VL_RECP_COPT_EXPO, "
            "Q.ID_EXPO, Q.ID_EVEN, Q.ID_TOTL_DESP, Q.ID_RECP, Q.ID_RECP_BENE, Q.ID_RECP_SGRO, "
            "Q.CD_ITEM_DESP_SUPERIOR "
            "FROM RL_ITEM_DESP_ASSISTENCIAL IA, TA_TIPO_ITEM_DESP_ASSISTENCIAL I, "
            "RL_QUADRO_TIPO_ITEM_DESP_ASST Q "
            "WHERE IA.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST AND IA.NR_REGS_OPER = ? "
            "AND IA.DT_INIC_VIGN = ? AND IA.CD_COND_CTRT = ? AND IA.CD_ITEM_DESP_ASST = Q.CD_ITEM_DESP_ASST "
            "AND Q.CD_QUADRO = ? AND IA.CD_TIPO_EXPOSTO = ? ORDER BY IA.NR_ORDE_ITEM"),
        {operadora, Database::toSql(trimestre), condicao, quadro, grupo});
    const RowReader r(q, QStringLiteral("RL_ITEM_DESP_ASSISTENCIAL"));
    while (db_.next(q))
        itens.append(itemDespesaFrom(r));
    return itens;
}

// Counts every row of the line whatever its items' tables. It can therefore exceed the size of le
// for the same line, since le keeps only the items of one table. A NULL or invalid scalar converts
// to 0 through toInt.
int ItemDespesaStore::conta(const QString& operadora, const QDate& trimestre, int condicao, int grupo) {
    return db_
        .scalar(QStringLiteral("SELECT COUNT(*) AS QtdItensDesp FROM RL_ITEM_DESP_ASSISTENCIAL "
                               "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? AND CD_COND_CTRT = ? "
                               "AND CD_TIPO_EXPOSTO = ?"),
                {operadora, Database::toSql(trimestre), condicao, grupo})
        .toInt();
}

// Sums NR_EVEN over every condition and group of the quarter, giving one row per item. The EXISTS
// test keeps only items that have an Anexo III row for the same operator and quarter, without
// multiplying rows the way a join would when several Anexo III rows share an item.
QList<ItemEventsRow> ItemDespesaStore::eventosDosItensDoAnexoIII(const QString& operadora,
                                                                 const QDate& trimestre) {
    QList<ItemEventsRow> rows;
    QSqlQuery q = db_.query(
        QStringLiteral(
            "SELECT I.CD_ITEM_DESP_ASST, SUM(I.NR_EVEN) AS NR_EVEN FROM RL_ITEM_DESP_ASSISTENCIAL I "
            "WHERE I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN = ? "
            "AND EXISTS (SELECT 1 FROM TB_ZEP_ANEXO_III T "
            "WHERE T.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST AND T.NR_REGS_OPER = I.NR_REGS_OPER "
            "AND T.DT_INIC_VIGN = I.DT_INIC_VIGN) GROUP BY I.CD_ITEM_DESP_ASST ORDER BY I.CD_ITEM_DESP_ASST"),
        {operadora, Database::toSql(trimestre)});
    const RowReader r(q, QStringLiteral("RL_ITEM_DESP_ASSISTENCIAL"));
    while (db_.next(q))
        rows.append({r.smallInteger("CD_ITEM_DESP_ASST"), r.sum("NR_EVEN")});
    return rows;
}

// Writes only the key and NR_ORDE_ITEM. Every figure column is left out of the statement, so it
// holds the table's default until gravaColunas writes it.
void ItemDespesaStore::insere(const QString& operadora, const QDate& trimestre, int condicao, int grupo,
                              int item, int ordem) {
    db_.query(QStringLiteral("INSERT INTO RL_ITEM_DESP_ASSISTENCIAL (DT_INIC_VIGN, NR_REGS_OPER, "
                             "CD_COND_CTRT, CD_TIPO_EXPOSTO, CD_ITEM_DESP_ASST, NR_ORDE_ITEM) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {Database::toSql(trimestre), operadora, condicao, grupo, item, ordem});
}

bool ItemDespesaStore::gravaColunas(const QString& operadora, const QDate& trimestre, int condicao, int grupo,
                                    int item, const QMap<QString, QVariant>& colunas) {
    // Only these six columns can be written here. VL_RECP_DESP_ASST is read by le but is not in
    // the list, so passing it makes GravaColunas throw before any statement runs.
    static const QStringList valores{
        QStringLiteral("NR_EXPO"),           QStringLiteral("NR_EVEN"),
        QStringLiteral("VL_TOTL_DESP_ASST"), QStringLiteral("VL_RECP_DESP_BENE"),
        QStringLiteral("VL_RECP_COPT_EXPO"), QStringLiteral("VL_RECP_SGRO_EXPO")};
    // Must stay in the order of the values bound below: operator, quarter, condition, group, item.
    static const QStringList chave{QStringLiteral("NR_REGS_OPER"), QStringLiteral("DT_INIC_VIGN"),
                                   QStringLiteral("CD_COND_CTRT"), QStringLiteral("CD_TIPO_EXPOSTO"),
                                   QStringLiteral("CD_ITEM_DESP_ASST")};
    // An empty map makes GravaColunas return 0, so the result is false even when the row exists;
    // the same false comes back when no row has the key.
    return GravaColunas(db_, QStringLiteral("RL_ITEM_DESP_ASSISTENCIAL"), valores, colunas, chave,
                        {operadora, Database::toSql(trimestre), condicao, grupo, item}) > 0;
}

// Removes every condition and group of that operator's quarter in one statement.
void ItemDespesaStore::exclui(const QString& operadora, const QDate& trimestre) {
    db_.query(
        QStringLiteral("DELETE FROM RL_ITEM_DESP_ASSISTENCIAL WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ?"),
        {operadora, Database::toSql(trimestre)});
}

void ItemDespesaStore::exclui(const QString& operadora, int condicao, int grupo, const QDate& trimestre) {
    QString sql =
        QStringLiteral("DELETE FROM RL_ITEM_DESP_ASSISTENCIAL WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? "
                       "AND CD_COND_CTRT = ?");
    QVariantList valores{operadora, Database::toSql(trimestre), condicao};
    // Group 0 leaves out the CD_TIPO_EXPOSTO test. Condicao 2 with grupo 0 deletes every group of
    // condition 2, while grupo 3 deletes only that group's rows.
    if (grupo != 0) {
        sql += QStringLiteral(" AND CD_TIPO_EXPOSTO = ?");
        valores << grupo;
    }
    db_.query(sql, valores);
}

} // namespace zep
