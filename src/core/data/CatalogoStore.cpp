/*
 * Reads the reference tables and the item layout of each quadro through Database, and writes
 * nothing. codeTable serves the small code and description tables. itemTypeFrom and catalogueFrom
 * map item rows, and both take the six yes/no flags from flagsFrom. The remaining methods give a
 * quadro's rows, item positions, count and highest order, or the items without an expense row for
 * one portfolio row of a quarter.
 */
#include "data/CatalogoStore.h"

#include "data/Database.h"
#include "data/RowReader.h"

namespace zep {

namespace {

// A small code table: its code and description columns, in code order.
QList<CodeRow> codeTable(Database& db, const QString& table, const char* code, const char* description) {
    QList<CodeRow> rows;
    // Placeholders bind values, not identifiers, so the table and column names are spliced into
    // the text; %2 appears twice, in the SELECT and in ORDER BY.
    QSqlQuery q = db.query(QStringLiteral("SELECT %2, %3 FROM %1 ORDER BY %2")
                               .arg(table, QLatin1String(code), QLatin1String(description)));
    const RowReader r(q, table);
    while (db.next(q))
        rows.append({r.smallInteger(code), r.text(description)});
    return rows;
}

ItemTypeRow itemTypeFrom(const RowReader& r) {
    // The parent item is read as optional and is empty when its column is NULL.
    return {r.smallInteger("CD_ITEM_DESP_ASST"), r.text("DE_ITEM_DESP_ASST"), CatalogoStore::flagsFrom(r),
            r.optionalSmallInteger("CD_ITEM_DESP_SUPERIOR")};
}

CatalogueRow catalogueFrom(const RowReader& r) {
    CatalogueRow row;
    row.NR_ORDE_ITEM = r.smallInteger("NR_ORDE_ITEM");
    row.CD_ITEM_DESP_ASST = r.smallInteger("CD_ITEM_DESP_ASST");
    row.flags = CatalogoStore::flagsFrom(r);
    row.CD_ITEM_DESP_SUPERIOR = r.optionalSmallInteger("CD_ITEM_DESP_SUPERIOR");
    row.CD_REF_ITEM_DESP_ASST = r.text("CD_REF_ITEM_DESP_ASST");
    row.NR_NIVEL = r.smallInteger("NR_NIVEL");
    row.ID_GERA_EVENTO = r.yesNo("ID_GERA_EVENTO");
    row.DE_ITEM_DESP_ASST = r.text("DE_ITEM_DESP_ASST");
    return row;
}

} // namespace

CatalogoStore::CatalogoStore(Database& db) : db_(db) {}

// Both mappers call this, so every SELECT they read must list all six flag columns, as the queries
// of referencias and doQuadro do.
ItemFlags CatalogoStore::flagsFrom(const RowReader& r) {
    ItemFlags f;
    f.ID_EXPO = r.yesNo("ID_EXPO");
    f.ID_EVEN = r.yesNo("ID_EVEN");
    f.ID_TOTL_DESP = r.yesNo("ID_TOTL_DESP");
    f.ID_RECP = r.yesNo("ID_RECP");
    f.ID_RECP_BENE = r.yesNo("ID_RECP_BENE");
    f.ID_RECP_SGRO = r.yesNo("ID_RECP_SGRO");
    return f;
}

ReferenceTables CatalogoStore::referencias() {
    ReferenceTables referencias;
    referencias.tiposOperadora =
        codeTable(db_, QStringLiteral("TA_TIPO_OPERADORA"), "CD_TIPO_OPER", "DE_TIPO_OPER");
    referencias.condicoes =
        codeTable(db_, QStringLiteral("TA_CONDICAO_CONTRATACAO"), "CD_COND_CTRT", "DE_COND_CTRT");
    referencias.quadros = codeTable(db_, QStringLiteral("TA_QUADRO"), "CD_QUADRO", "DE_QUADRO");
    // Item types are read by their own query between the quadros and the exposed types; each table
    // is one separate statement.
    QSqlQuery q = db_.query(QStringLiteral(
        "SELECT CD_ITEM_DESP_ASST, DE_ITEM_DESP_ASST, ID_EXPO, ID_EVEN, ID_TOTL_DESP, ID_RECP, ID_RECP_BENE, "
        "ID_RECP_SGRO, CD_ITEM_DESP_SUPERIOR FROM TA_TIPO_ITEM_DESP_ASSISTENCIAL ORDER BY "
        "CD_ITEM_DESP_ASST"));
    const RowReader r(q, QStringLiteral("TA_TIPO_ITEM_DESP_ASSISTENCIAL"));
    while (db_.next(q))
        referencias.itens.append(itemTypeFrom(r));
    referencias.tiposExposto =
        codeTable(db_, QStringLiteral("TA_TIPO_EXPOSTO"), "CD_TIPO_EXPOSTO", "DE_TIPO_EXPOSTO");
    return referencias;
}

QList<CatalogueRow> CatalogoStore::doQuadro(int quadro) {
    QList<CatalogueRow> rows;
    // The flags and parent come from the quadro's link rows (Q), so one item can carry different
    // flags in different quadros. Only the description comes from T.
    QSqlQuery q = db_.query(
        QStringLiteral(
            "SELECT Q.NR_ORDE_ITEM, Q.CD_ITEM_DESP_ASST, Q.ID_EXPO, Q.ID_EVEN, Q.ID_TOTL_DESP, Q.ID_RECP, "
            "Q.ID_RECP_BENE, Q.ID_RECP_SGRO, Q.CD_ITEM_DESP_SUPERIOR, Q.CD_REF_ITEM_DESP_ASST, Q.NR_NIVEL, "
            "Q.ID_GERA_EVENTO, T.DE_ITEM_DESP_ASST "
            "FROM RL_QUADRO_TIPO_ITEM_DESP_ASST Q, TA_TIPO_ITEM_DESP_ASSISTENCIAL T "
            "WHERE Q.CD_ITEM_DESP_ASST = T.CD_ITEM_DESP_ASST AND Q.CD_QUADRO = ? "
            "ORDER BY Q.NR_ORDE_ITEM"),
        {quadro});
    const RowReader r(q, QStringLiteral("RL_QUADRO_TIPO_ITEM_DESP_ASST"));
    while (db_.next(q))
        rows.append(catalogueFrom(r));
    return rows;
}

QList<CatalogoStore::Posicao> CatalogoStore::posicoesDoQuadro(int quadro) {
    QList<Posicao> posicoes;
    // A lighter read than doQuadro: only each item's code and position.
    QSqlQuery q = db_.query(QStringLiteral("SELECT CD_ITEM_DESP_ASST, NR_ORDE_ITEM FROM "
                                           "RL_QUADRO_TIPO_ITEM_DESP_ASST WHERE CD_QUADRO = ? "
                                           "ORDER BY NR_ORDE_ITEM"),
                            {quadro});
    const RowReader r(q, QStringLiteral("RL_QUADRO_TIPO_ITEM_DESP_ASST"));
    while (db_.next(q))
        posicoes.append({r.smallInteger("CD_ITEM_DESP_ASST"), r.smallInteger("NR_ORDE_ITEM")});
    return posicoes;
}

int CatalogoStore::contaItens(int quadro) {
    return db_
        .scalar(QStringLiteral("SELECT COUNT(*) AS QtdItens FROM RL_QUADRO_TIPO_ITEM_DESP_ASST "
                               "WHERE CD_QUADRO = ?"),
                {quadro})
        .toInt();
}

int CatalogoStore::maiorOrdem(int quadro) {
    // An empty quadro gives NULL, which toInt turns into 0.
    return db_
        .scalar(QStringLiteral("SELECT MAX(NR_ORDE_ITEM) AS NR_ORDE_ITEM FROM RL_QUADRO_TIPO_ITEM_DESP_ASST "
                               "WHERE CD_QUADRO = ?"),
                {quadro})
        .toInt();
}

QList<int> CatalogoStore::itensSemDespesa(int quadro, const QString& operadora, int condicao, int grupo,
                                          const QDate& trimestre) {
    // Example: a quadro with items 10, 11 and 12, where only item 11 has an expense row for this
    // operator, quarter, condition and group, returns 10 and 12 in NR_ORDE_ITEM order.
    QSqlQuery q = db_.query(
        QStringLiteral(
            "SELECT Q.CD_ITEM_DESP_ASST FROM RL_QUADRO_TIPO_ITEM_DESP_ASST Q WHERE Q.CD_QUADRO = ? "
            "AND NOT EXISTS (SELECT 1 FROM RL_ITEM_DESP_ASSISTENCIAL I WHERE I.CD_ITEM_DESP_ASST = "
            "Q.CD_ITEM_DESP_ASST AND I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN = ? AND I.CD_COND_CTRT = ? "
            "AND I.CD_TIPO_EXPOSTO = ?) ORDER BY Q.NR_ORDE_ITEM"),
        {quadro, operadora, Database::toSql(trimestre), condicao, grupo});
    QList<int> itens;
    const RowReader r(q, QStringLiteral("RL_QUADRO_TIPO_ITEM_DESP_ASST"));
    while (db_.next(q))
        itens << r.smallInteger("CD_ITEM_DESP_ASST");
    return itens;
}

} // namespace zep
