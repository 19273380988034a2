#include "data/TdmAnexoIIA.h"

#include "common/Trimestre.h"
#include "data/RowReader.h"
#include "data/TdmZEP.h"

namespace zep {

TdmAnexoIIA::TdmAnexoIIA(TdmZEP& zep) : zep_(zep) {}

QList<AnnexIIARow> TdmAnexoIIA::AbreAnexoIIA(const QString& operadora, bool quatroTrimestres,
                                             const QDate& trimestre) {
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
    const RowReader r(q, QStringLiteral("TB_ZEP_ANEXO_II_A"));
    while (zep_.db().next(q)) {
        AnnexIIARow row;
        row.NR_REGS_OPER = r.text("NR_REGS_OPER");
        row.DT_INIC_VIGN = r.date("DT_INIC_VIGN");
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
        QSqlQuery q = db.query(QStringLiteral("SELECT CD_TIPO_EXPOSTO FROM TA_TIPO_EXPOSTO "
                                              "WHERE CD_TIPO_EXPOSTO > 0 ORDER BY DE_TIPO_EXPOSTO"));
        while (zep_.db().next(q))
            grupos.append(RowReader(q, QStringLiteral("TA_TIPO_EXPOSTO")).smallInteger("CD_TIPO_EXPOSTO"));
    }
    db.transaction([&] {
        for (int grupo : grupos)
            db.query(
                QStringLiteral("INSERT INTO TB_ZEP_ANEXO_II_A (NR_REGS_OPER, DT_INIC_VIGN, CD_TIPO_EXPOSTO) "
                               "SELECT ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM TB_ZEP_ANEXO_II_A "
                               "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? AND CD_TIPO_EXPOSTO = ?)"),
                {operadora, Database::toSql(trimestre), grupo, operadora, Database::toSql(trimestre), grupo});
    });
    zep_.notificaMudancaDoTrimestre();
}

bool TdmAnexoIIA::GravaAnexoIIA(const AnnexIIARow& row) {
    const QSqlQuery q = zep_.db().query(
        QStringLiteral("UPDATE TB_ZEP_ANEXO_II_A SET NR_BENE = ?, NR_EVEN = ?, VL_TOTL_DESP_ASST = ?, "
                       "VL_RECP_COPT_EXPO = ?, VL_RECP_SGRO_EXPO = ? "
                       "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? AND CD_TIPO_EXPOSTO = ?"),
        {Database::toSql(row.NR_BENE), Database::toSql(row.NR_EVEN), Database::toSql(row.VL_TOTL_DESP_ASST),
         Database::toSql(row.VL_RECP_COPT_EXPO), Database::toSql(row.VL_RECP_SGRO_EXPO), row.NR_REGS_OPER,
         Database::toSql(row.DT_INIC_VIGN), row.CD_TIPO_EXPOSTO});
    return q.numRowsAffected() > 0;
}

QList<CatalogueRow> TdmAnexoIIA::AbreItensAnexoIIA(const QDate& trimestre) {
    return zep_.AbreCatalogoDoQuadro(annexEdition(AnnexTable::AnexoIIA, trimestre));
}

} // namespace zep
