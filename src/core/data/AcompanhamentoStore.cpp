/*
 * Reads and writes TB_ACOMPANHAMENTO rows through Database, keyed by operator registration and
 * quarter start date. Dates always pass through Database::toSql, and every row read goes through
 * acompanhamentoFrom. le, existe, atualiza and exclui address a row by the same key pair. atualiza
 * and insere are separate calls: atualiza reports whether the key exists, so a caller can insert
 * when it returns false.
 */
#include "data/AcompanhamentoStore.h"

#include "common/Trimestre.h"
#include "data/Database.h"
#include "data/RowReader.h"

namespace zep {

namespace {

// Positional braces follow AcompanhamentoRow's field order. Every column named here must be in the
// SELECT of le. CD_TIPO_OPER is read as optional and may be empty.
AcompanhamentoRow acompanhamentoFrom(const RowReader& r) {
    return {
        r.text("NR_REGS_OPER"),          r.date("DT_INIC_VIGN"),       r.optionalSmallInteger("CD_TIPO_OPER"),
        r.count("NR_TOT_BENE"),          r.amount("VL_DESP_NAO_ASST"), r.amount("VL_TAXA_MORTE_MATERN"),
        r.amount("VL_COEF_MORTE_MATERN")};
}

} // namespace

AcompanhamentoStore::AcompanhamentoStore(Database& db) : db_(db) {}

std::optional<AcompanhamentoRow> AcompanhamentoStore::le(const QString& operadora, const QDate& trimestre) {
    QSqlQuery q =
        db_.query(QStringLiteral("SELECT NR_REGS_OPER, DT_INIC_VIGN, CD_TIPO_OPER, NR_TOT_BENE, "
                                 "VL_DESP_NAO_ASST, VL_TAXA_MORTE_MATERN, VL_COEF_MORTE_MATERN "
                                 "FROM TB_ACOMPANHAMENTO WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ?"),
                  {operadora, Database::toSql(trimestre)});
    // Only the first row is read; a missing row means the quarter is not registered.
    if (!db_.next(q))
        return std::nullopt;
    return acompanhamentoFrom(RowReader(q, QStringLiteral("TB_ACOMPANHAMENTO")));
}

bool AcompanhamentoStore::existe(const QString& operadora, const QDate& trimestre) {
    return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ACOMPANHAMENTO "
                                     "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ?"),
                      {operadora, Database::toSql(trimestre)})
               .toInt() > 0;
}

QDate AcompanhamentoStore::ultimoAntesDe(const QString& operadora, const QDate& antes) {
    // MAX over no matching rows yields NULL, which the header promises becomes an invalid date.
    // The strict "<" leaves the quarter `antes` itself out.
    return Database::dateFromSql(
        db_.scalar(QStringLiteral("SELECT MAX(DT_INIC_VIGN) AS DT_VIGN FROM TB_ACOMPANHAMENTO "
                                  "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN < ?"),
                   {operadora, Database::toSql(antes)}));
}

QList<QDate> AcompanhamentoStore::trimestres(const QString& operadora, const QDate& era) {
    QString sql =
        QStringLiteral("SELECT DISTINCT DT_INIC_VIGN FROM TB_ACOMPANHAMENTO WHERE NR_REGS_OPER = ?");
    QVariantList valores{operadora};
    if (era.isValid()) {
        // The bound is always AnnexEraStart; era only picks the side. Example: an era in 2006 adds
        // ">= AnnexEraStart", and an era in 2003 adds "< AnnexEraStart".
        sql += era >= AnnexEraStart ? QStringLiteral(" AND DT_INIC_VIGN >= ?")
                                    : QStringLiteral(" AND DT_INIC_VIGN < ?");
        valores << Database::toSql(AnnexEraStart);
    }
    sql += QStringLiteral(" ORDER BY DT_INIC_VIGN DESC");
    QList<QDate> trimestres;
    QSqlQuery q = db_.query(sql, valores);
    // The reader is built once and then read after each advance of q.
    const RowReader r(q, QStringLiteral("TB_ACOMPANHAMENTO"));
    while (db_.next(q))
        trimestres << r.date("DT_INIC_VIGN");
    return trimestres;
}

bool AcompanhamentoStore::atualiza(const AcompanhamentoRow& row) {
    const QSqlQuery update = db_.query(
        QStringLiteral(
            "UPDATE TB_ACOMPANHAMENTO SET CD_TIPO_OPER = ?, NR_TOT_BENE = ?, VL_DESP_NAO_ASST = ?, "
            "VL_TAXA_MORTE_MATERN = ?, VL_COEF_MORTE_MATERN = ? "
            "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ?"),
        {Database::toSql(row.CD_TIPO_OPER), Database::toSql(row.NR_TOT_BENE),
         Database::toSql(row.VL_DESP_NAO_ASST), Database::toSql(row.VL_TAXA_MORTE_MATERN),
         Database::toSql(row.VL_COEF_MORTE_MATERN), row.NR_REGS_OPER, Database::toSql(row.DT_INIC_VIGN)});
    // The key columns are only in WHERE, so the key never changes. Zero affected rows means no row
    // had the key.
    return update.numRowsAffected() != 0;
}

void AcompanhamentoStore::insere(const AcompanhamentoRow& row) {
    db_.query(QStringLiteral("INSERT INTO TB_ACOMPANHAMENTO (NR_REGS_OPER, DT_INIC_VIGN, CD_TIPO_OPER, "
                             "NR_TOT_BENE, VL_DESP_NAO_ASST, VL_TAXA_MORTE_MATERN, VL_COEF_MORTE_MATERN) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {row.NR_REGS_OPER, Database::toSql(row.DT_INIC_VIGN), Database::toSql(row.CD_TIPO_OPER),
               Database::toSql(row.NR_TOT_BENE), Database::toSql(row.VL_DESP_NAO_ASST),
               Database::toSql(row.VL_TAXA_MORTE_MATERN), Database::toSql(row.VL_COEF_MORTE_MATERN)});
}

void AcompanhamentoStore::exclui(const QString& operadora, const QDate& trimestre) {
    // Removes only this table's row; the quarter's other tables are not touched here.
    db_.query(QStringLiteral("DELETE FROM TB_ACOMPANHAMENTO WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ?"),
              {operadora, Database::toSql(trimestre)});
}

} // namespace zep
