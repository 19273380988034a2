/*
 * Wraps the statements of TB_OPERADORA over the shared Database, holding no state but that
 * reference. lista reads every row through one RowReader and then orders the names in memory. The
 * existence checks count rows by registration, or by CNPJ excluding a registration. insere and
 * atualiza bind the registration, name and CNPJ as parameters.
 */
#include "data/OperadoraStore.h"

#include "common/FixedLocale.h"
#include "data/Database.h"
#include "data/RowReader.h"

#include <algorithm>

namespace zep {

namespace {

// Maps a row by column name, so any statement that selects these four columns can use it; a null
// column reads as empty text.
OperatorRow operadoraFrom(const RowReader& r) {
    return {r.text("NR_REGS_OPER"), r.text("NM_RAZAO_SOCIAL"), r.text("CD_CNPJ_OPER"), r.text("TX_EMAIL")};
}

} // namespace

OperadoraStore::OperadoraStore(Database& db) : db_(db) {}

QList<OperatorRow> OperadoraStore::lista() {
    QList<OperatorRow> rows;
    QSqlQuery q = db_.query(QStringLiteral("SELECT NR_REGS_OPER, NM_RAZAO_SOCIAL, CD_CNPJ_OPER, TX_EMAIL "
                                           "FROM TB_OPERADORA ORDER BY NR_REGS_OPER"));
    // The reader is built once, before the loop, so each column's position is looked up only on
    // the first row and reused for the rest.
    const RowReader r(q, QStringLiteral("TB_OPERADORA"));
    while (db_.next(q))
        rows.append(operadoraFrom(r));
    // The names are ordered here, as a person reads them, rather than by the engine's own collation (bytes in
    // SQLite, the server's locale elsewhere); equal names keep the order of their registrations.
    std::stable_sort(rows.begin(), rows.end(), [](const OperatorRow& a, const OperatorRow& b) {
        return FixedLocale::compareNames(a.NM_RAZAO_SOCIAL, b.NM_RAZAO_SOCIAL) < 0;
    });
    return rows;
}

// COUNT(*) always yields one row, so the result is a number even for an unknown registration; any
// count above zero means registered.
bool OperadoraStore::existe(const QString& registro) {
    return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_OPERADORA WHERE NR_REGS_OPER = ?"), {registro})
               .toInt() > 0;
}

QString OperadoraStore::razaoSocial(const QString& registro) {
    return db_
        .scalar(QStringLiteral("SELECT NM_RAZAO_SOCIAL FROM TB_OPERADORA WHERE NR_REGS_OPER = ?"), {registro})
        .toString();
}

// Excluding the operator's own registration lets an unchanged CNPJ be saved again: registration
// 123456 re-saving its own CNPJ counts 0 and is not reported as taken.
bool OperadoraStore::existeCNPJ(const QString& cnpj, const QString& registro) {
    return db_.scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM TB_OPERADORA WHERE CD_CNPJ_OPER = ? AND NR_REGS_OPER <> ?"),
                      {cnpj, registro})
               .toInt() > 0;
}

// Only registration, name and CNPJ are bound, in column order; TX_EMAIL is not among the columns
// written.
void OperadoraStore::insere(const OperatorRow& operadora) {
    db_.query(QStringLiteral("INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL, CD_CNPJ_OPER) "
                             "VALUES (?, ?, ?)"),
              {operadora.NR_REGS_OPER, operadora.NM_RAZAO_SOCIAL, operadora.CD_CNPJ_OPER});
}

// The registration is bound last because it is the WHERE key, so it cannot be changed through this
// statement.
void OperadoraStore::atualiza(const OperatorRow& operadora) {
    db_.query(QStringLiteral("UPDATE TB_OPERADORA SET NM_RAZAO_SOCIAL = ?, CD_CNPJ_OPER = ? "
                             "WHERE NR_REGS_OPER = ?"),
              {operadora.NM_RAZAO_SOCIAL, operadora.CD_CNPJ_OPER, operadora.NR_REGS_OPER});
}

} // namespace zep
