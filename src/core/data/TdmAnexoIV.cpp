/*
 * Reads, creates and writes an operator's Anexo IV rows in TB_ZEP_ANEXO_IV, each holding an item's
 * exposed count and events per quarter. It also gathers two quarterly sums from other tables: the
 * Anexo II-A beneficiaries of groups 1 and 2, and item 5's expense rows. CriaAnexoIV has to run
 * before GravaAnexoIV, because the write only fills existing rows. The period reads share a local
 * periodParams built on AnnexPeriod::withinEdition. Only creation signals the quarter change.
 */
#include "data/TdmAnexoIV.h"

#include "common/Error.h"
#include "common/Trimestre.h"
#include "data/GravaColunas.h"
#include "data/RowReader.h"
#include "data/TdmZEP.h"

#include <algorithm>

namespace zep {

namespace {

// Unlike the Anexo III helper of the same name, this one computes the span itself from the quarter
// and the flag. Its three values match "NR_REGS_OPER = ? AND DT_INIC_VIGN BETWEEN ? AND ?".
QVariantList periodParams(const QString& operadora, const QDate& trimestre, bool periodo) {
    const AnnexPeriod quarters = AnnexPeriod::withinEdition(trimestre, periodo);
    return {operadora, Database::toSql(quarters.first), Database::toSql(quarters.last)};
}

} // namespace

TdmAnexoIV::TdmAnexoIV(TdmZEP& zep) : zep_(zep) {}

void TdmAnexoIV::CriaAnexoIV(const QString& operadora, const QDate& trimestre) {
    const QList<CatalogueRow> catalogo = AbreItensAnexoIV(trimestre);
    Database& db = zep_.db();
    db.transaction([&] {
        // Every catalogue item gets a row, with no ID_GERA_EVENTO filter as in Anexo III. NOT
        // EXISTS keeps reruns from duplicating rows or clearing figures.
        for (const CatalogueRow& item : catalogo)
            db.query(
                QStringLiteral("INSERT INTO TB_ZEP_ANEXO_IV (NR_REGS_OPER, DT_INIC_VIGN, "
                               "CD_ITEM_DESP_ASST, NR_ORDE_ITEM) SELECT ?, ?, ?, ? WHERE NOT EXISTS "
                               "(SELECT 1 FROM TB_ZEP_ANEXO_IV WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? "
                               "AND CD_ITEM_DESP_ASST = ?)"),
                {operadora, Database::toSql(trimestre), item.CD_ITEM_DESP_ASST, item.NR_ORDE_ITEM, operadora,
                 Database::toSql(trimestre), item.CD_ITEM_DESP_ASST});
    });
    zep_.notificaMudancaDoTrimestre();
}

QList<AnnexIVRow> TdmAnexoIV::AbreAnexoIV(const QString& operadora, bool periodo, const QDate& trimestre) {
    // A single quarter is ordered by item order only; a period keeps each item's quarters
    // together.
    const QString ordem = periodo
                              ? QStringLiteral("ORDER BY A.CD_ITEM_DESP_ASST, A.NR_ORDE_ITEM, A.DT_INIC_VIGN")
                              : QStringLiteral("ORDER BY A.NR_ORDE_ITEM, A.CD_ITEM_DESP_ASST");
    // The inner joins skip any annex row whose item is absent from the quarter's Anexo IV edition
    // or has no description.
    QSqlQuery q = zep_.db().query(
        QStringLiteral(
            "SELECT A.NR_REGS_OPER, A.DT_INIC_VIGN, A.CD_ITEM_DESP_ASST, A.NR_EXPO, A.NR_EVEN, "
            "A.NR_ORDE_ITEM, "
            "T.DE_ITEM_DESP_ASST, Q.ID_EXPO, Q.ID_EVEN "
            "FROM TB_ZEP_ANEXO_IV A "
            "INNER JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST Q ON Q.CD_ITEM_DESP_ASST = A.CD_ITEM_DESP_ASST "
            "INNER JOIN TA_TIPO_ITEM_DESP_ASSISTENCIAL T ON T.CD_ITEM_DESP_ASST = A.CD_ITEM_DESP_ASST "
            "WHERE Q.CD_QUADRO = ? AND A.NR_REGS_OPER = ? AND A.DT_INIC_VIGN BETWEEN ? AND ? ") +
            ordem,
        QVariantList{annexEdition(AnnexTable::AnexoIV, trimestre)} +
            periodParams(operadora, trimestre, periodo));
    QList<AnnexIVRow> rows;
    const RowReader r(q, QStringLiteral("TB_ZEP_ANEXO_IV"));
    while (zep_.db().next(q)) {
        AnnexIVRow row;
        row.NR_REGS_OPER = r.text("NR_REGS_OPER");
        row.DT_INIC_VIGN = r.date("DT_INIC_VIGN");
        row.CD_ITEM_DESP_ASST = r.smallInteger("CD_ITEM_DESP_ASST");
        row.NR_EXPO = r.count("NR_EXPO");
        row.NR_EVEN = r.count("NR_EVEN");
        row.NR_ORDE_ITEM = r.smallInteger("NR_ORDE_ITEM");
        row.DE_ITEM_DESP_ASST = r.text("DE_ITEM_DESP_ASST");
        row.ID_EXPO = r.yesNo("ID_EXPO");
        row.ID_EVEN = r.yesNo("ID_EVEN");
        rows.append(row);
    }
    return rows;
}

QList<CatalogueRow> TdmAnexoIV::AbreItensAnexoIV(const QDate& trimestre) {
    return zep_.AbreCatalogoDoQuadro(annexEdition(AnnexTable::AnexoIV, trimestre));
}

// Items are written in ascending code order, as QMap iterates. There is no signal here; the caller
// decides when to notify.
void TdmAnexoIV::GravaAnexoIV(const QString& operadora, const QDate& trimestre,
                              const QMap<int, QMap<QString, QVariant>>& colunasPorItem) {
    static const QStringList valores{QStringLiteral("NR_EXPO"), QStringLiteral("NR_EVEN")};
    static const QStringList chave{QStringLiteral("NR_REGS_OPER"), QStringLiteral("DT_INIC_VIGN"),
                                   QStringLiteral("CD_ITEM_DESP_ASST")};
    Database& db = zep_.db();
    db.transaction([&] {
        for (auto it = colunasPorItem.cbegin(); it != colunasPorItem.cend(); ++it) {
            // NR_EXPO and NR_EVEN are the only writable columns; the key is operator, quarter and
            // the map's item code.
            const int gravadas = GravaColunas(db, QStringLiteral("TB_ZEP_ANEXO_IV"), valores, it.value(),
                                              chave, {operadora, Database::toSql(trimestre), it.key()});
            const bool comValor =
                std::any_of(it->cbegin(), it->cend(), [](const QVariant& v) { return !v.isNull(); });
            // A missing row is an error only when some value is not null. With item 7 unknown this
            // quarter, {NR_EXPO: null} writes nothing and passes, while {NR_EXPO: 12} throws and
            // leaves the transaction.
            if (gravadas == 0 && comValor)
                throw Error(
                    QStringLiteral("O item %1 do Anexo IV não tem registro neste trimestre.").arg(it.key()));
        }
    });
}

// Only groups 1 and 2 are summed; group 3 is left out. With 100 beneficiaries in group 1 and 40 in
// group 2, the quarter reads 140.
QList<QuarterBeneficiariesRow>
TdmAnexoIV::BeneficiariosExpostosAnexoIIA(const QString& operadora, bool periodo, const QDate& trimestre) {
    QSqlQuery q = zep_.db().query(
        QStringLiteral(
            "SELECT DT_INIC_VIGN, SUM(NR_BENE) AS NR_BENE FROM TB_ZEP_ANEXO_II_A "
            "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN BETWEEN ? AND ? AND CD_TIPO_EXPOSTO IN (1, 2) "
            "GROUP BY DT_INIC_VIGN ORDER BY DT_INIC_VIGN"),
        periodParams(operadora, trimestre, periodo));
    QList<QuarterBeneficiariesRow> rows;
    const RowReader r(q, QStringLiteral("TB_ZEP_ANEXO_II_A"));
    while (zep_.db().next(q))
        rows.append({r.date("DT_INIC_VIGN"), r.sum("NR_BENE")});
    return rows;
}

// Reads item 5's own expense rows with no edition filter, summing exposed counts and events over
// every portfolio line per quarter; quarters with no such rows are absent.
QList<QuarterExposedEventsRow> TdmAnexoIV::InternacoesAnexoII(const QString& operadora, bool periodo,
                                                              const QDate& trimestre) {
    QSqlQuery q = zep_.db().query(
        QStringLiteral("SELECT DT_INIC_VIGN, SUM(NR_EXPO) AS NR_EXPO, SUM(NR_EVEN) AS NR_EVEN "
                       "FROM RL_ITEM_DESP_ASSISTENCIAL "
                       "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN BETWEEN ? AND ? AND CD_ITEM_DESP_ASST = 5 "
                       "GROUP BY DT_INIC_VIGN ORDER BY DT_INIC_VIGN"),
        periodParams(operadora, trimestre, periodo));
    QList<QuarterExposedEventsRow> rows;
    const RowReader r(q, QStringLiteral("RL_ITEM_DESP_ASSISTENCIAL"));
    while (zep_.db().next(q))
        rows.append({r.date("DT_INIC_VIGN"), r.sum("NR_EXPO"), r.sum("NR_EVEN")});
    return rows;
}

} // namespace zep
