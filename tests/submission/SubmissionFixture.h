#pragma once

// The small quarters behind the golden submission files of tests/data/submission (written by hand from
// the record tables, see make_goldens.py there).
//
// One operator, "Alfa Saúde", with three quarters: 01/10/2003 (table 4, edge values: nulls, negatives,
// amounts that binary doubles hold just below the half, a value wider than its field), 01/04/2006 (first
// annex edition) and 01/01/2007 (second annex edition, a quarter that passes the validation with
// warnings only). The catalogues of the editions used are replaced by a few items so that the files stay
// readable.

#include "data/Database.h"
#include "data/TdmAnexoIIA.h"
#include "data/TdmAnexoIII.h"
#include "data/TdmAnexoIV.h"
#include "data/TdmZEP.h"
#include "support/Gunzip.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"

#include <QFile>
#include <QStringList>
#include <optional>

namespace zep::test {

inline const QString Oper = QStringLiteral("123455");
inline const QDate Old(2003, 10, 1);
inline const QDate FirstEdition(2006, 4, 1);
inline const QDate SecondEdition(2007, 1, 1);

inline QString goldenPath(const QString& name) {
    return QStringLiteral(ZEP_TEST_DATA "/submission/") + name;
}

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline void insert(Database& db, const QString& table, const QStringList& columns,
                   const QVariantList& values) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    db.query(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
             values);
}

// A catalogue item of a hand-made edition: item, order, parent (0: none) and the columns the user keys,
// as letters: X exposed, E events, T total, R recovery, B participation, S insurance.
struct CatalogueItem {
    int item;
    int order;
    int parent;
    QString flags;
};

inline void replaceCatalogue(Database& db, int quadro, const QList<CatalogueItem>& items) {
    db.query(QStringLiteral("DELETE FROM RL_QUADRO_TIPO_ITEM_DESP_ASST WHERE CD_QUADRO = ?"), {quadro});
    for (const CatalogueItem& i : items) {
        const auto flag = [&](char letter) { return i.flags.contains(QLatin1Char(letter)) ? 1 : 0; };
        insert(db, QStringLiteral("RL_QUADRO_TIPO_ITEM_DESP_ASST"),
               {"CD_QUADRO", "CD_ITEM_DESP_ASST", "NR_ORDE_ITEM", "ID_EXPO", "ID_EVEN", "ID_TOTL_DESP",
                "ID_RECP", "ID_RECP_BENE", "ID_RECP_SGRO", "CD_ITEM_DESP_SUPERIOR", "NR_NIVEL",
                "ID_GERA_EVENTO"},
               {quadro, i.item, i.order, flag('X'), flag('E'), flag('T'), flag('R'), flag('B'), flag('S'),
                i.parent ? QVariant(i.parent) : QVariant(), i.parent ? 2 : 1, 1});
    }
}

// A characterisation row of the operator's quarter from its values in column order: CD_TIPO_OPER,
// NR_TOT_BENE, VL_DESP_NAO_ASST, VL_TAXA_MORTE_MATERN, VL_COEF_MORTE_MATERN.
inline void acomp(Database& db, const QDate& q, const QVariantList& values) {
    QuarterBuilder(db, Oper).trimestre(q, values.value(0), values.value(1), values.value(2), values.value(3),
                                       values.value(4));
}

// A portfolio row of the operator's quarter: condition, group, active flag, beneficiaries, maternal
// mortality rate and coefficient.
inline void carteira(Database& db, const QDate& q, const QVariantList& values) {
    QuarterBuilder(db, Oper, q)
        .carteira(values.value(0).toInt(), values.value(1).toInt(), values.value(2).toBool(), values.value(3),
                  values.value(4), values.value(5));
}

inline void seedQuarters(Database& db) {
    const QVariant null;
    QuarterBuilder seed(db);
    seed.operadora(Oper, QStringLiteral("Alfa Saúde"), QStringLiteral("11222333000181"));

    // 01/10/2003: medical-hospital operator with 250 beneficiaries, so table 4.
    replaceCatalogue(db, 4, {{6, 1, 0, "XETR"}, {5, 2, 0, "XETR"}, {13, 3, 5, "E"}, {1, 98, 0, "ETR"}});
    seed.trimestre(Old, 1, 250, 1234.5, 0.5, null)
        .carteira(2, 1, true, 0, null, 0.125)
        .carteira(1, 3, true, 50, 0.0, 0.0)
        .carteira(1, 1, true, 200, 1.25, null)
        .carteira(3, 1, false, 0, null, null)
        .carteira(1, 2, false)
        .itens(1, 1, 4,
               // The last value of item 5, VL_RECP_DESP_ASST, is a column the file never carries.
               {{5, {12, 3, -1.5, 1.005, 2.675, 0.0, 99.99}},
                {13, {null, 7}},
                {6, {null, 0, 1.5}},
                // Item 9 is not in table 4: the expense table does not show it, and neither does the file.
                {9, {1, 1, 1.0, 1.0, 1.0, 1.0}, 4}})
        .itens(1, 3, 4, {{1, {null, 4, 1000000.0}}})
        .itens(2, 1, 4, {{6, {123456789LL, -3, 12345678901234.56, -0.004, 0.125, 2.5}}})
        // A stray annex row before the annexes existed never reaches the file.
        .anexoIIA(1, {1, 1, 1.0, 1.0, 1.0});

    // 01/04/2006: first annex edition (tables 11, 12, 13); type and total not informed.
    replaceCatalogue(db, 11, {{6, 1, 0, "XETBS"}, {7, 2, 0, "XETBS"}, {8, 3, 0, "T"}});
    replaceCatalogue(db, 12, {{5, 1, 0, ""}, {131, 2, 5, ""}, {132, 3, 5, ""}});
    replaceCatalogue(db, 13, {{153, 1, 0, ""}, {13, 2, 153, "E"}, {14, 3, 153, "E"}});
    seed.trimestre(FirstEdition, null, null, 0.1, null, null)
        .carteira(1, 0, true, 10)
        .carteira(2, 0, false)
        .carteira(3, 0, true, 5)
        .itens(1, 0, 11, {{7, {5, 6, 7.77, null, 0.01}}, {6, {}}})
        .itens(3, 0, 11, {{8, {null, null, 100.0}}})
        .anexoIIA(1, {10, 20, 30.5, 1.5, -1.5})
        .anexoIIA(2, {})
        .anexoIIA(3, {0, 0, 0.0, null, 0.0})
        .anexoIII(132, null)
        .anexoIII(131, 42)
        .anexoIV(14, 100, -2)
        .anexoIV(153, null, null)
        .anexoIV(13, null, 8);

    // 01/01/2007: second annex edition (tables 15, 17, 18), valid with warnings only.
    replaceCatalogue(db, 15, {{7, 1, 0, "XETBS"}, {2, 2, 0, "TBS"}});
    replaceCatalogue(db, 17, {{139, 1, 0, ""}, {49, 2, 139, "E"}, {50, 3, 139, "E"}});
    replaceCatalogue(db, 18, {{153, 1, 0, ""}, {126, 2, 153, "E"}});
    seed.trimestre(SecondEdition, 1, 100, 2500.0, 0.0, 0.0)
        .carteira(1, 0, true, 100)
        .carteira(2, 0, false, 0)
        .carteira(3, 0, false, 0)
        .itens(1, 0, 15, {{7, {40, 55, 1234.56, 10.0, 5.5, 0.0}}, {2, {null, null, 0.0, null, 0.0, 0.0}}})
        .anexoIIA(1, {60, 70, 800.5, 0.0, 0.0})
        .anexoIIA(2, {10, 5, 50.0})
        .anexoIIA(3, {30, 0, 0.0, 0.0, 0.0})
        .anexoIII(49, 12)
        .anexoIII(50, 0)
        .anexoIV(153, null, null)
        .anexoIV(126, null, 9);
}

// A database with the quarters above and the data modules connected to it on the operator.
struct SubmissionFixture {
    TempBase base;
    TdmZEP dm;
    TdmAnexoIIA anexoIIA{dm};
    TdmAnexoIII anexoIII{dm};
    TdmAnexoIV anexoIV{dm};
    ScriptedMessenger messenger;

    explicit SubmissionFixture(QDate today = QDate(2008, 1, 15)) {
        {
            Database db;
            db.open(base.file());
            seedQuarters(db);
        }
        dm.setToday([today] { return today; });
        if (!dm.conecta(base.file(), Oper, messenger) || !dm.temOperadoraAtual())
            qFatal("no connection");
    }
    void openQuarter(const QDate& q) {
        dm.contexto().TrimestreAtual = q;
        dm.AbreTrimestre(Oper, q);
    }
};

} // namespace zep::test
