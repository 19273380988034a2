/*
 * Reads, creates and writes an operator's Anexo II-A rows in TB_ZEP_ANEXO_II_A, one per
 * beneficiary group and quarter, and returns the Anexo II-A catalogue. All work goes through the
 * core data module's database. CriaAnexoIIA inserts key-only rows that GravaColunasAnexoIIA later
 * fills cell by cell. Only creation signals the quarter change. AbreAnexoIIA reads the rows back
 * with each group's description joined from TA_TIPO_EXPOSTO.
 */
#include "data/TdmAnexoIIA.h"

#include "common/Trimestre.h"
#include "data/GravaColunas.h"
#include "data/RowReader.h"
#include "data/TdmZEP.h"

namespace zep {

TdmAnexoIIA::TdmAnexoIIA(TdmZEP& zep) : zep_(zep) {}

QList<AnnexIIARow> TdmAnexoIIA::AbreAnexoIIA(const QString& operadora, bool quatroTrimestres,
                                             const QDate& trimestre) {
    // Unlike the Anexo III and IV reads, the span here comes from AnnexPeriod::fourQuarters, not
    // withinEdition; its first and last quarter feed the BETWEEN below.
    const AnnexPeriod periodo = AnnexPeriod::fourQuarters(trimestre, quatroTrimestres);
    QSqlQuery q = zep_.db().query(
        QStringLiteral(
            "SELECT A.NR_REGS_OPER, A.DT_INIC_VIGN, A.CD_COND_CTRT, A.CD_TIPO_EXPOSTO, T.DE_TIPO_EXPOSTO, "
            "A.NR_BENE, A.NR_EVEN, A.VL_TOTL_DESP_ASST, A.VL_RECP_COPT_EXPO, A.VL_RECP_SGRO_EXPO "
            "FROM TB_ZEP_ANEXO_II_A A "
            "INNER JOIN TA_TIPO_EXPOSTO T ON T.CD_TIPO_EXPOSTO = A.CD_TIPO_EXPOSTO "
            "WHERE A.NR_REGS_OPER = ? AND A.DT_INIC_VIGN BETWEEN ? AND ? "
            "ORDER BY T.DE_TIPO_EXPOSTO, A.CD_TIPO_EXPOSTO, A.DT_INIC_VIGN, A.CD_COND_CTRT"),
        {operadora, Database::toSql(periodo.first), Database::toSql(periodo.last)});
    QList<AnnexIIARow> rows;
    // Fields are read by column name, so the aliases in the SELECT must keep these names.
    const RowReader r(q, QStringLiteral("TB_ZEP_ANEXO_II_A"));
    while (zep_.db().next(q)) {
        AnnexIIARow row;
        row.NR_REGS_OPER = r.text("NR_REGS_OPER");
        row.DT_INIC_VIGN = r.date("DT_INIC_VIGN");
        // Read as optional because CriaAnexoIIA inserts only the three key columns, leaving the
        // contract condition unset on a fresh row.
        row.CD_COND_CTRT = r.optionalSmallInteger("CD_COND_CTRT");
        row.CD_TIPO_EXPOSTO = r.smallInteger("CD_TIPO_EXPOSTO");
        row.DE_TIPO_EXPOSTO = r.text("DE_TIPO_EXPOSTO");
        row.NR_BENE = r.count("NR_BENE");
        row.NR_EVEN = r.count("NR_EVEN");
        row.VL_TOTL_DESP_ASST = r.amount("VL_TOTL_DESP_ASST");
        row.VL_RECP_COPT_EXPO = r.amount("VL_RECP_COPT_EXPO");
        row.VL_RECP_SGRO_EXPO = r.amount("VL_RECP_SGRO_EXPO");
        rows.append(row);
    }
    return rows;
}

void TdmAnexoIIA::CriaAnexoIIA(const QString& operadora, const QDate& trimestre) {
    Database& db = zep_.db();
    QList<int> grupos;
    {
        // The groups are read before the transaction opens, ordered by description; code 0 and
        // below is never given a row.
        QSqlQuery q = db.query(QStringLiteral("SELECT CD_TIPO_EXPOSTO FROM TA_TIPO_EXPOSTO "
                                              "WHERE CD_TIPO_EXPOSTO > 0 ORDER BY DE_TIPO_EXPOSTO"));
        while (zep_.db().next(q))
            grupos.append(RowReader(q, QStringLiteral("TA_TIPO_EXPOSTO")).smallInteger("CD_TIPO_EXPOSTO"));
    }
    // The NOT EXISTS guard makes a rerun harmless: with groups 1, 2 and 3 and a row for group 2
    // already present, only 1 and 3 are inserted, and group 2 keeps its figures.
    db.transaction([&] {
        for (int grupo : grupos)
            db.query(
                QStringLiteral("INSERT INTO TB_ZEP_ANEXO_II_A (NR_REGS_OPER, DT_INIC_VIGN, CD_TIPO_EXPOSTO) "
                               "SELECT ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM TB_ZEP_ANEXO_II_A "
                               "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? AND CD_TIPO_EXPOSTO = ?)"),
                {operadora, Database::toSql(trimestre), grupo, operadora, Database::toSql(trimestre), grupo});
    });
    // Runs only after the transaction call returns, so listeners are told once for the whole
    // batch, not per group.
    zep_.notificaMudancaDoTrimestre();
}

bool TdmAnexoIIA::GravaColunasAnexoIIA(const QString& operadora, const QDate& trimestre, int grupo,
                                       const QMap<QString, QVariant>& colunas) {
    // Only these five columns are writable here; the three key columns below locate the row and
    // are passed in the same order as their values.
    static const QStringList valores{QStringLiteral("NR_BENE"), QStringLiteral("NR_EVEN"),
                                     QStringLiteral("VL_TOTL_DESP_ASST"), QStringLiteral("VL_RECP_COPT_EXPO"),
                                     QStringLiteral("VL_RECP_SGRO_EXPO")};
    static const QStringList chave{QStringLiteral("NR_REGS_OPER"), QStringLiteral("DT_INIC_VIGN"),
                                   QStringLiteral("CD_TIPO_EXPOSTO")};
    // GravaColunas returns a count of rows written; 0 means no row matched the key, which is
    // reported as false.
    return GravaColunas(zep_.db(), QStringLiteral("TB_ZEP_ANEXO_II_A"), valores, colunas, chave,
                        {operadora, Database::toSql(trimestre), grupo}) > 0;
}

QList<CatalogueRow> TdmAnexoIIA::AbreItensAnexoIIA(const QDate& trimestre) {
    // The edition number is derived from the quarter, so two quarters of different editions get
    // different catalogues.
    return zep_.AbreCatalogoDoQuadro(annexEdition(AnnexTable::AnexoIIA, trimestre));
}

} // namespace zep
