/*
 * Reads and writes RL_CARTEIRA_ASSISTENCIAL rows through Database, keyed by operator, quarter,
 * contract condition and beneficiary group. le joins each row to its condition's description.
 * ativas and confereTotal summarise a quarter. insere creates an inactive row with no figures,
 * which grava or gravaColunas fill in later. exclui removes every row of a quarter.
 */
#include "data/CarteiraStore.h"

#include "data/Database.h"
#include "data/GravaColunas.h"
#include "data/RowReader.h"

#include <cmath>

namespace zep {

namespace {

CarteiraRow carteiraFrom(const RowReader& r) {
    // Order follows CarteiraRow's fields; DE_COND_CTRT comes from the joined
    // TA_CONDICAO_CONTRATACAO.
    return {r.date("DT_INIC_VIGN"),
            r.text("NR_REGS_OPER"),
            r.smallInteger("CD_COND_CTRT"),
            r.yesNo("ID_COND_ATIV"),
            r.smallInteger("CD_TIPO_EXPOSTO"),
            r.amount("VL_TAXA_MORTE_MATERN"),
            r.amount("VL_COEF_MORTE_MATERN"),
            r.count("NR_BENE"),
            r.text("DE_COND_CTRT")};
}

} // namespace

CarteiraStore::CarteiraStore(Database& db) : db_(db) {}

QList<CarteiraRow> CarteiraStore::le(const QString& operadora, const QDate& trimestre) {
    QList<CarteiraRow> linhas;
    // The inner join drops any row whose condition code has no entry in TA_CONDICAO_CONTRATACAO.
    QSqlQuery q = db_.query(
        QStringLiteral(
            "SELECT CA.DT_INIC_VIGN, CA.NR_REGS_OPER, CA.CD_COND_CTRT, CA.ID_COND_ATIV, "
            "CA.CD_TIPO_EXPOSTO, CA.VL_TAXA_MORTE_MATERN, CA.VL_COEF_MORTE_MATERN, CA.NR_BENE, "
            "CC.DE_COND_CTRT "
            "FROM RL_CARTEIRA_ASSISTENCIAL CA, TA_CONDICAO_CONTRATACAO CC "
            "WHERE CA.NR_REGS_OPER = ? AND CA.CD_COND_CTRT = CC.CD_COND_CTRT AND CA.DT_INIC_VIGN = ? "
            "ORDER BY CC.DE_COND_CTRT DESC, CA.CD_TIPO_EXPOSTO"),
        {operadora, Database::toSql(trimestre)});
    const RowReader r(q, QStringLiteral("RL_CARTEIRA_ASSISTENCIAL"));
    while (db_.next(q))
        linhas.append(carteiraFrom(r));
    return linhas;
}

int CarteiraStore::ativas(const QString& operadora, const QDate& trimestre) {
    // Counts only rows whose active flag is 1; rows just made by insere are 0.
    return db_
        .scalar(QStringLiteral("SELECT COUNT(NR_REGS_OPER) AS TOTAL FROM RL_CARTEIRA_ASSISTENCIAL "
                               "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? AND ID_COND_ATIV = 1"),
                {operadora, Database::toSql(trimestre)})
        .toInt();
}

bool CarteiraStore::confereTotal(const QString& operadora, const QDate& trimestre, qint64 total) {
    // Group 2 is the one the header names "Expostos Não Beneficiários", left out of the sum.
    const QVariant soma =
        db_.scalar(QStringLiteral("SELECT SUM(NR_BENE) AS TOTALBENE FROM RL_CARTEIRA_ASSISTENCIAL "
                                  "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? AND CD_TIPO_EXPOSTO <> 2"),
                   {operadora, Database::toSql(trimestre)});
    // The sum is truncated to a whole number before it is compared (a fraction can only come from another
    // program, the column holding counts).
    const QVariant checada = RowReader::checkedReal(soma, QStringLiteral("RL_CARTEIRA_ASSISTENCIAL.NR_BENE"));
    // Example: a stored sum of 120.7 truncates to 120 and matches a total of 120.
    if (checada.typeId() == QMetaType::Double)
        return std::trunc(checada.toDouble()) == double(total);
    // A NULL sum, from no rows or only empty counts, counts as 0, so a total of 0 passes on an
    // empty quarter.
    return (checada.isNull() ? 0 : checada.toLongLong()) == total;
}

void CarteiraStore::insere(const QString& operadora, const QDate& trimestre, int condicao, int grupo) {
    // The active flag is fixed at 0 and the three figure columns are not listed, so they start
    // empty.
    db_.query(QStringLiteral("INSERT INTO RL_CARTEIRA_ASSISTENCIAL (DT_INIC_VIGN, NR_REGS_OPER, "
                             "CD_COND_CTRT, ID_COND_ATIV, CD_TIPO_EXPOSTO) VALUES (?, ?, ?, 0, ?)"),
              {Database::toSql(trimestre), operadora, condicao, grupo});
}

void CarteiraStore::grava(const CarteiraRow& row) {
    // Every key column is in WHERE; a key with no row updates nothing, and no result is returned.
    db_.query(
        QStringLiteral("UPDATE RL_CARTEIRA_ASSISTENCIAL SET ID_COND_ATIV = ?, VL_TAXA_MORTE_MATERN = ?, "
                       "VL_COEF_MORTE_MATERN = ?, NR_BENE = ? WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? "
                       "AND CD_COND_CTRT = ? AND CD_TIPO_EXPOSTO = ?"),
        {row.ID_COND_ATIV ? 1 : 0, Database::toSql(row.VL_TAXA_MORTE_MATERN),
         Database::toSql(row.VL_COEF_MORTE_MATERN), Database::toSql(row.NR_BENE), row.NR_REGS_OPER,
         Database::toSql(row.DT_INIC_VIGN), row.CD_COND_CTRT, row.CD_TIPO_EXPOSTO});
}

bool CarteiraStore::gravaColunas(const QString& operadora, const QDate& trimestre, int condicao, int grupo,
                                 const QMap<QString, QVariant>& colunas) {
    // The columns gravaColunas may write. Any other name in `colunas` does not come through this
    // list.
    static const QStringList valores{QStringLiteral("NR_BENE"), QStringLiteral("VL_TAXA_MORTE_MATERN"),
                                     QStringLiteral("VL_COEF_MORTE_MATERN")};
    static const QStringList chave{QStringLiteral("NR_REGS_OPER"), QStringLiteral("DT_INIC_VIGN"),
                                   QStringLiteral("CD_COND_CTRT"), QStringLiteral("CD_TIPO_EXPOSTO")};
    // The key values are bound in the same order as the names in chave. A positive result from
    // GravaColunas is taken to mean a row was written.
    return GravaColunas(db_, QStringLiteral("RL_CARTEIRA_ASSISTENCIAL"), valores, colunas, chave,
                        {operadora, Database::toSql(trimestre), condicao, grupo}) > 0;
}

void CarteiraStore::exclui(const QString& operadora, const QDate& trimestre) {
    // Removes the rows of every condition and group of the quarter at once.
    db_.query(
        QStringLiteral("DELETE FROM RL_CARTEIRA_ASSISTENCIAL WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ?"),
        {operadora, Database::toSql(trimestre)});
}

} // namespace zep
