/*
 * Tests the four annex data modules on a fresh database whose catalogue editions 11 to 18 are
 * replaced by a small hand-made tree, so every expected sum can be worked out from the rows
 * written here. AnnexFixture opens a temporary base through the core module and adds two operators
 * and the catalogue in one transaction. It then builds the Anexo II, II-A, III and IV modules on
 * that module. fillSampleRows writes one operator's quarter plus noise from the other operator and
 * from the previous quarter, which a correct result must leave out. periodOperations reduces each
 * period-flag operation to the quarters it returned.
 */
#include "common/Error.h"
#include "common/Trimestre.h"
#include "data/TdmAnexoII.h"
#include "data/TdmAnexoIIA.h"
#include "data/TdmAnexoIII.h"
#include "data/TdmAnexoIV.h"
#include "data/TdmZEP.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"

#include <QSet>
#include <QTest>
#include <functional>

using namespace zep;

namespace {

// The operator every test reads. OutraOperadora only writes noise rows that no result may include.
const QString Operadora = QStringLiteral("123455");
const QString OutraOperadora = QStringLiteral("543210");

// One item of a hand-made catalogue: edition, code, order, parent (0 for a top-level item) and flags as
// letters: X exposed (ID_EXPO), E events (ID_EVEN), G annex row created (ID_GERA_EVENTO).
struct Item {
    // Edition number, written as CD_QUADRO.
    int quadro;
    int codigo;
    // Written both as NR_ORDE_ITEM and, as text, as CD_REF_ITEM_DESP_ASST. The orderings in the
    // quarter results follow it.
    int ordem;
    // Zero writes a null parent and level 1. Any other value writes level 2, even for a grandchild
    // such as 78, which sits under 9 under 3.
    int superior;
    // Letters may come in any order; an empty string clears all three flags.
    const char* flags;
};

// The annex-era editions, small enough to work out every sum by hand.
//  Anexo II 11 / 15: 3 > 9 > 78, 3 > 66, 80; 4 > 11 > 84, 4 > 12; 5; 6; 177 > 130; dental 16, 23, 35;
//    in 11 170 > 131; in 15 5 > 131 and 171 > 179.
//  Anexo III 12 / 17: 3 > 66 (mirror with annex row), 80 (mirror without), 72 (keyed); 4 > 12 (exposed
//    flag); 5 > 91, 92; 6 > 39; 96 > 49; in 17 also 179 (top-level, annex row).
//  Anexo IV 13: 153 (no annex flag) > 13, 99; 18: 153 > 13, 144 (no annex flag), 99.
//  Anexo II-A 14: 501, 502; 16: 501, 502, 503.
QList<Item> handMadeCatalogue() {
    QList<Item> items;
    // Editions 11 and 15 share this tree; the rows after the loop add the parts where the two
    // editions differ.
    for (int quadro : {11, 15})
        items << Item{quadro, 3, 1, 0, ""} << Item{quadro, 9, 2, 3, ""} << Item{quadro, 78, 3, 9, "XE"}
              << Item{quadro, 66, 4, 3, "XE"} << Item{quadro, 80, 5, 3, "XE"} << Item{quadro, 4, 6, 0, ""}
              << Item{quadro, 11, 7, 4, ""} << Item{quadro, 84, 8, 11, "XE"} << Item{quadro, 12, 9, 4, "XE"}
              << Item{quadro, 5, 10, 0, "XE"} << Item{quadro, 6, 13, 0, "XE"} << Item{quadro, 177, 14, 0, ""}
              << Item{quadro, 130, 15, 177, "E"} << Item{quadro, 16, 16, 0, "XE"}
              << Item{quadro, 23, 17, 0, "XE"} << Item{quadro, 35, 18, 0, "XE"};
    items << Item{11, 170, 11, 0, ""} << Item{11, 131, 12, 170, "E"};
    // In 15, item 131 moves under 5. This is why the Anexo II total for 5 grows from 25 to 31 in
    // 2007: item 5's own 20 + 5, plus 131's 6.
    items << Item{15, 131, 11, 5, "E"} << Item{15, 171, 19, 0, ""} << Item{15, 179, 20, 171, "E"};
    for (int quadro : {12, 17})
        items << Item{quadro, 3, 1, 0, ""} << Item{quadro, 66, 2, 3, "G"} << Item{quadro, 80, 3, 3, ""}
              << Item{quadro, 72, 4, 3, "EG"} << Item{quadro, 4, 5, 0, ""} << Item{quadro, 12, 6, 4, "X"}
              << Item{quadro, 5, 7, 0, ""} << Item{quadro, 91, 8, 5, "EG"} << Item{quadro, 92, 9, 5, "EG"}
              << Item{quadro, 6, 10, 0, ""} << Item{quadro, 39, 11, 6, "EG"} << Item{quadro, 96, 12, 0, ""}
              << Item{quadro, 49, 13, 96, "EG"};
    // 179 is top-level and has the annex flag only in 17. It therefore gets an annex row from 2007
    // on, but never appears among the child rows AbreAnexoIII returns.
    items << Item{17, 179, 14, 0, "G"};
    // Neither 153 here nor 144 in 18 carries the G flag, yet criaAnexoIIIAndIV expects both among
    // the Anexo IV rows it creates.
    items << Item{13, 153, 1, 0, ""} << Item{13, 13, 2, 153, "EG"} << Item{13, 99, 3, 153, "XEG"};
    items << Item{18, 153, 1, 0, "G"} << Item{18, 13, 2, 153, "EG"} << Item{18, 144, 3, 153, "E"}
          << Item{18, 99, 4, 153, "XEG"};
    items << Item{14, 501, 1, 0, "XE"} << Item{14, 502, 2, 0, "X"};
    items << Item{16, 501, 1, 0, "XE"} << Item{16, 502, 2, 0, "X"} << Item{16, 503, 3, 0, "XE"};
    return items;
}

// A fresh database with two operators, the hand-made catalogue in place of the shipped editions 11 to 18,
// and the core data module connected to it.
class AnnexFixture {
public:
    // A failed connection throws with the messenger's messages joined, so a broken setup stops the
    // test before any query runs.
    AnnexFixture() {
        test::ScriptedMessenger messenger;
        if (!dm.conecta(base.file(), QString(), messenger))
            throw Error(QStringLiteral("test database did not open: ") + messenger.messages.join(' '));
        // Both operators and the whole catalogue go in under one commit.
        batch([&] {
            for (const QString& op : {Operadora, OutraOperadora})
                test::QuarterBuilder(dm.db()).operadora(op, "Operadora " + op);
            catalogue(handMadeCatalogue());
        });
    }

    // Many rows in one transaction: the database syncs every commit to disk.
    void batch(const std::function<void()>& work) { dm.db().transaction(work); }
    // Runs a statement and discards its result; errors surface from the database layer.
    void exec(const char* sql, const QVariantList& params = {}) {
        dm.db().query(QString::fromUtf8(sql), params);
    }
    // Reads the first column of the first row; a null result reads as 0.
    int number(const char* sql, const QVariantList& params = {}) {
        return dm.db().scalar(QString::fromUtf8(sql), params).toInt();
    }

    // Replaces the catalogue of every edition the items name; each item is described "Item <code>" and
    // carries no flags of its own in the item table, so flags read back can only come from the edition.
    void catalogue(const QList<Item>& items) {
        // Collects each edition and each code once, whatever the number of items naming them.
        QSet<int> quadros;
        QSet<int> codigos;
        for (const Item& i : items) {
            quadros << i.quadro;
            codigos << i.codigo;
        }
        // Only the editions the list names lose their rows; any other edition keeps the shipped
        // catalogue.
        for (int quadro : quadros)
            exec("DELETE FROM RL_QUADRO_TIPO_ITEM_DESP_ASST WHERE CD_QUADRO = ?", {quadro});
        // Each code is deleted and reinserted once, even when several editions use it, so tests
        // can expect "Item <code>" as every description and as every parent description.
        for (int codigo : codigos) {
            exec("DELETE FROM TA_TIPO_ITEM_DESP_ASSISTENCIAL WHERE CD_ITEM_DESP_ASST = ?", {codigo});
            exec("INSERT INTO TA_TIPO_ITEM_DESP_ASSISTENCIAL (CD_ITEM_DESP_ASST, DE_ITEM_DESP_ASST) "
                 "VALUES (?, ?)",
                 {codigo, QStringLiteral("Item %1").arg(codigo)});
        }
        // Flag letters become 0/1 columns. An item absent from an edition simply has no row there,
        // which is how 144 exists in 18 but not in 13.
        for (const Item& i : items) {
            const QString flags = QString::fromLatin1(i.flags);
            exec("INSERT INTO RL_QUADRO_TIPO_ITEM_DESP_ASST (CD_QUADRO, CD_ITEM_DESP_ASST, NR_ORDE_ITEM, "
                 "ID_EXPO, ID_EVEN, CD_ITEM_DESP_SUPERIOR, CD_REF_ITEM_DESP_ASST, NR_NIVEL, ID_GERA_EVENTO) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {i.quadro, i.codigo, i.ordem, int(flags.contains('X')), int(flags.contains('E')),
                  i.superior ? QVariant(i.superior) : QVariant(), QString::number(i.ordem),
                  i.superior ? 2 : 1, int(flags.contains('G'))});
        }
    }

    // The rows of an operator's quarter, written straight into the database.
    test::QuarterBuilder quarter(const QDate& q, const QString& op = Operadora) {
        // The rows land on the given quarter of the given operator; the builder's calls chain.
        return test::QuarterBuilder(dm.db(), op, q);
    }

    // Declared before dm so the file exists when the constructor connects. The four modules are
    // declared after dm because members are built in declaration order and each is built from dm.
    test::TempBase base;
    TdmZEP dm;
    TdmAnexoIIA anexoIIA{dm};
    TdmAnexoIII anexoIII{dm};
    TdmAnexoIV anexoIV{dm};
    TdmAnexoII anexoII{dm};
};

// The expense table of an annex-era quarter, which orders its expense rows.
int expenseTable(const QDate& q) {
    // With this catalogue, this is edition 11 for the 01/10/2006 quarter and edition 15 for
    // 01/01/2007, as the sumsPerParent rows name them.
    return annexEdition(AnnexTable::AnexoII, q);
}

// The hand-made quarter the sums are worked out on; the figures in the tests follow from these rows. The
// other operator's rows and the previous quarter's rows must never be counted.
void fillSampleRows(AnnexFixture& f, const QDate& q) {
    // A null value for a column left empty. Each item entry gives the exposed count first and the
    // events second: item 5's 100 and 20 come back as 100 exposed and 20 events.
    const QVariant none;
    const int table = expenseTable(q);
    // Item 15 is in no edition of the catalogue, so no result may count its 99 and 1.
    f.quarter(q)
        // Expense rows of contract condition 1.
        .itens(1, 0, table,
               {{66, {none, 10}},
                {78, {none, 4}},
                {9, {none, none}},
                {80, {none, 3}},
                {84, {none, 3}},
                {12, {none, 2}},
                {5, {100, 20}},
                {131, {none, 6}},
                {6, {none, 30}},
                {130, {none, 7}},
                {179, {none, 12}},
                {16, {50, 1000}},
                {23, {none, 1}},
                {35, {7, 2}},
                {15, {99, 1}},
                {4, {none, 9}},
                {72, {none, 7}}})
        // Contract condition 2; its row of item 66 equals that of condition 1 and must count as well.
        .itens(2, 0, table, {{66, {none, 10}}, {80, {none, 2}}, {5, {50, 5}}, {6, {none, 0}}, {16, {30, 3}}})
        .anexoIII(66, 24)
        .anexoIII(72, none)
        .anexoIII(91, 15)
        .anexoIII(92, 10)
        .anexoIII(39, 30)
        .anexoIII(49, 8)
        .anexoIII(179, 12)
        .anexoIIA(1, {1000})
        .anexoIIA(2, {200})
        .anexoIIA(3, {300});
    // Noise.
    f.quarter(q, OutraOperadora)
        .itens(1, 0, table, {{66, {none, 999}}, {5, {999, 999}}, {16, {999, 999}}})
        .anexoIII(66, 777)
        .anexoIIA(1, {777});
    // For a q of 2007-01 this is 2006-10, written against its own expense table. When q is
    // 2007-07, as in quarterSumsForTheReports, these 555 and 888 rows land in 2007-04 and show up
    // in period results that reach that quarter.
    const QDate before = q.addMonths(-3);
    f.quarter(before)
        .itens(1, 0, expenseTable(before), {{66, {none, 888}}, {5, {888, 888}}})
        .anexoIII(49, 555)
        .anexoIII(179, 555);
}

// One transaction, so the many inserts cost a single commit.
void fillSampleQuarter(AnnexFixture& f, const QDate& q) {
    f.batch([&] { fillSampleRows(f, q); });
}

// Keeps a missing sum apart from zero in the compared strings, as in "4|0|5" against "72|null".
QString text(const std::optional<qint64>& v) {
    return v ? QString::number(*v) : QStringLiteral("null");
}
// Quarter starts compared by year and month only.
QString month(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM"));
}

// The quarters a list of rows covers, oldest first, each once.
template <typename Row> QList<QDate> quartersOf(const QList<Row>& rows) {
    // Sorted at the end because period results come ordered by item first, as the orderings rows
    // show. The same quarter therefore turns up several times and out of date order.
    QList<QDate> quarters;
    for (const Row& row : rows)
        if (!quarters.contains(row.DT_INIC_VIGN))
            quarters.append(row.DT_INIC_VIGN);
    std::sort(quarters.begin(), quarters.end());
    return quarters;
}

using PeriodOperation = std::function<QList<QDate>(AnnexFixture&, bool, const QDate&)>;

// An operation with the period flag, reduced to the quarters it returned.
template <typename Module, typename Row>
PeriodOperation periodOf(Module AnnexFixture::*module,
                         QList<Row> (Module::*operation)(const QString&, bool, const QDate&)) {
    // Binds the tested operator. The fixture is passed in on each call, so one static list serves
    // every test's own fixture.
    return [=](AnnexFixture& f, bool periodo, const QDate& q) {
        return quartersOf(((f.*module).*operation)(Operadora, periodo, q));
    };
}

// Every operation that takes the period flag.
const QList<std::pair<QString, PeriodOperation>>& periodOperations() {
    // Built once. These ten entries are the only operations periodFlagReach and
    // databaseErrorsPropagate cover, so a new period operation must be added here to be tested.
    static const QList<std::pair<QString, PeriodOperation>> operations{
        {"AbreAnexoIIA", periodOf(&AnnexFixture::anexoIIA, &TdmAnexoIIA::AbreAnexoIIA)},
        {"AbreAnexoIII", periodOf(&AnnexFixture::anexoIII, &TdmAnexoIII::AbreAnexoIII)},
        {"AbreAnexoIIIRelatorio", periodOf(&AnnexFixture::anexoIII, &TdmAnexoIII::AbreAnexoIIIRelatorio)},
        {"TotaisPorItemSuperior", periodOf(&AnnexFixture::anexoIII, &TdmAnexoIII::TotaisPorItemSuperior)},
        {"TotalDoItem179", periodOf(&AnnexFixture::anexoIII, &TdmAnexoIII::TotalDoItem179)},
        {"AbreAnexoIV", periodOf(&AnnexFixture::anexoIV, &TdmAnexoIV::AbreAnexoIV)},
        {"BeneficiariosExpostosAnexoIIA",
         periodOf(&AnnexFixture::anexoIV, &TdmAnexoIV::BeneficiariosExpostosAnexoIIA)},
        {"InternacoesAnexoII", periodOf(&AnnexFixture::anexoIV, &TdmAnexoIV::InternacoesAnexoII)},
        {"TotaisAnexoIIPorItemSuperior",
         periodOf(&AnnexFixture::anexoII, &TdmAnexoII::TotaisAnexoIIPorItemSuperior)},
        {"ExpostosOdontologicos", periodOf(&AnnexFixture::anexoII, &TdmAnexoII::ExpostosOdontologicos)},
    };
    return operations;
}

} // namespace

// Each test builds its own AnnexFixture, so every test starts from a fresh database.
class TstAnexos : public QObject {
    Q_OBJECT
private slots:
    // Worked expectation: asked for 2007-07 with the period, most operations return 2007-01 to
    // 2007-07, while AbreAnexoIIA returns 2006-10 to 2007-07. In every row, AbreAnexoIIA covers
    // four quarters. The others start in January in 2005 and 2007 and cover four quarters in 2006
    // and 2008.
    void periodFlagReach_data() {
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<bool>("periodo");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("firstAnexoIIA");
        QTest::newRow("2007 from January only")
            << QDate(2007, 7, 1) << true << QDate(2007, 1, 1) << QDate(2006, 10, 1);
        QTest::newRow("first quarter of 2007")
            << QDate(2007, 1, 1) << true << QDate(2007, 1, 1) << QDate(2006, 4, 1);
        QTest::newRow("2006 nine months")
            << QDate(2006, 7, 1) << true << QDate(2005, 10, 1) << QDate(2005, 10, 1);
        QTest::newRow("2005 from January only")
            << QDate(2005, 7, 1) << true << QDate(2005, 1, 1) << QDate(2004, 10, 1);
        QTest::newRow("2008 nine months")
            << QDate(2008, 1, 1) << true << QDate(2007, 4, 1) << QDate(2007, 4, 1);
        // Without the period flag, every operation returns the asked quarter alone.
        QTest::newRow("quarter alone")
            << QDate(2007, 7, 1) << false << QDate(2007, 7, 1) << QDate(2007, 7, 1);
    }
    // Every quarter from 2004 to 2008 holds rows each operation reads; the quarters that come back are
    // exactly those of the period.
    void periodFlagReach() {
        QFETCH(QDate, quarter);
        QFETCH(bool, periodo);
        QFETCH(QDate, first);
        QFETCH(QDate, firstAnexoIIA);
        AnnexFixture f;
        f.batch([&] {
            // Runs from 2004-10, the earliest quarter any row expects, to 2008-01. Each quarter
            // holds an Anexo II-A, III and IV row and expense rows for 66, 80, 5 and 16, so a
            // missing quarter can only mean the query skipped it. Quarters after the asked one
            // also exist, so a query that reaches forward is caught.
            for (QDate q(2004, 10, 1); q <= QDate(2008, 1, 1); q = q.addMonths(3)) {
                test::QuarterBuilder rows = f.quarter(q);
                rows.anexoIIA(1, {1}).anexoIII(66, 1).anexoIII(179, 1).anexoIV(13, 1, 1);
                rows.itens(1, 0, expenseTable(q),
                           {{66, {QVariant(), 1}}, {80, {QVariant(), 1}}, {5, {1, 1}}, {16, {1, 1}}});
            }
        });
        // Every quarter from the given start up to the asked one, inclusive. From 2006-10 to
        // 2007-07 it gives four dates.
        const auto quartersFrom = [&](QDate from) {
            QList<QDate> quarters;
            for (; from <= quarter; from = from.addMonths(3))
                quarters.append(from);
            return quarters;
        };
        for (const auto& [name, operation] : periodOperations()) {
            // Only AbreAnexoIIA uses its own, longer reach.
            const QList<QDate> expected = quartersFrom(name == "AbreAnexoIIA" ? firstAnexoIIA : first);
            const QList<QDate> got = operation(f, periodo, quarter);
            // The operation's name is printed when its quarters differ.
            QVERIFY2(got == expected, qPrintable(name));
        }
    }

    // Creating an empty quarter gives exactly three group rows, with every figure null and no
    // contract condition.
    void criaAnexoIIAMakesOneEmptyRowPerGroup() {
        AnnexFixture f;
        const QDate q(2006, 4, 1);
        f.anexoIIA.CriaAnexoIIA(Operadora, q);
        const QList<AnnexIIARow> rows = f.anexoIIA.AbreAnexoIIA(Operadora, false, q);
        QCOMPARE(rows.size(), 3);
        QList<int> groups;
        for (const AnnexIIARow& row : rows) {
            groups << row.CD_TIPO_EXPOSTO;
            QCOMPARE(row.NR_REGS_OPER, Operadora);
            QCOMPARE(row.DT_INIC_VIGN, q);
            QVERIFY(!row.CD_COND_CTRT);
            for (const std::optional<qint64>& value : {row.NR_BENE, row.NR_EVEN})
                QVERIFY(!value);
            for (const std::optional<double>& value :
                 {row.VL_TOTL_DESP_ASST, row.VL_RECP_COPT_EXPO, row.VL_RECP_SGRO_EXPO})
                QVERIFY(!value);
        }
        // The order follows the group descriptions rather than the codes, as orderings also
        // expects.
        QCOMPARE(groups, (QList<int>{1, 3, 2}));
        QCOMPARE(rows.at(1).DE_TIPO_EXPOSTO, QStringLiteral("Beneficiários Não Expostos"));
        // The count covers the whole table, so creation wrote nothing beyond these three rows.
        QCOMPARE(f.number("SELECT COUNT(*) FROM TB_ZEP_ANEXO_II_A"), 3);
    }

    void criaAnexoIIIAndIV_data() {
        QTest::addColumn<QString>("annex");
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<QStringList>("expected");
        // Anexo III creation takes only the G-flagged items of the quarter's edition, each with
        // its order number. 3, 80 and 12 are left out, and 179 joins in 17.
        QTest::newRow("III 2006: annex-row items of 12")
            << "III" << QDate(2006, 10, 1) << QStringList{"66:2", "72:4", "91:8", "92:9", "39:11", "49:13"};
        QTest::newRow("III 2007: annex-row items of 17")
            << "III" << QDate(2007, 1, 1)
            << QStringList{"66:2", "72:4", "91:8", "92:9", "39:11", "49:13", "179:14"};
        // There is no Anexo III edition before 2005, so nothing is created.
        QTest::newRow("III before 2005: nothing") << "III" << QDate(2004, 10, 1) << QStringList{};
        QTest::newRow("IV 2006: every item of 13")
            << "IV" << QDate(2006, 10, 1) << QStringList{"153:1", "13:2", "99:3"};
        QTest::newRow("IV 2007: every item of 18")
            << "IV" << QDate(2007, 1, 1) << QStringList{"153:1", "13:2", "144:3", "99:4"};
    }
    void criaAnexoIIIAndIV() {
        QFETCH(QString, annex);
        QFETCH(QDate, quarter);
        QFETCH(QStringList, expected);
        AnnexFixture f;
        const char* rows;
        if (annex == "III") {
            f.anexoIII.CriaAnexoIII(Operadora, quarter);
            // The sixth column is NULL here so that the loop below can check both annexes alike.
            rows = "SELECT CD_ITEM_DESP_ASST, NR_ORDE_ITEM, NR_REGS_OPER, DT_INIC_VIGN, NR_EVEN, NULL "
                   "FROM TB_ZEP_ANEXO_III ORDER BY NR_ORDE_ITEM";
        } else {
            f.anexoIV.CriaAnexoIV(Operadora, quarter);
            rows = "SELECT CD_ITEM_DESP_ASST, NR_ORDE_ITEM, NR_REGS_OPER, DT_INIC_VIGN, NR_EVEN, NR_EXPO "
                   "FROM TB_ZEP_ANEXO_IV ORDER BY NR_ORDE_ITEM";
        }
        QStringList got;
        QSqlQuery q = f.dm.db().query(QString::fromUtf8(rows));
        while (q.next()) {
            QCOMPARE(q.value(2).toString(), Operadora);
            QCOMPARE(Database::dateFromSql(q.value(3)), quarter);
            // Created rows carry no figures.
            QVERIFY(q.value(4).isNull() && q.value(5).isNull());
            got << q.value(0).toString() + ":" + q.value(1).toString();
        }
        QCOMPARE(got, expected);
    }

    void creationAddsOnlyTheMissingRows_data() {
        QTest::addColumn<QString>("annex");
        QTest::newRow("II-A") << "IIA";
        QTest::newRow("III") << "III";
        QTest::newRow("IV") << "IV";
    }
    // A quarter that already has some annex rows gets the missing ones; the rows there keep their figures,
    // and creating again adds nothing (no path ends in a duplicate key).
    void creationAddsOnlyTheMissingRows() {
        QFETCH(QString, annex);
        AnnexFixture f;
        const QDate q(2006, 10, 1);
        QByteArray kept;
        int all = 0;
        const auto create = [&] {
            if (annex == "IIA")
                f.anexoIIA.CriaAnexoIIA(Operadora, q);
            else if (annex == "III")
                f.anexoIII.CriaAnexoIII(Operadora, q);
            else
                f.anexoIV.CriaAnexoIV(Operadora, q);
        };
        // Each case seeds one row with a figure of 5, then expects the edition's full set: 3
        // groups for II-A, 6 G-flagged items of edition 12 for III, and 3 items of edition 13 for
        // IV.
        if (annex == "IIA") {
            f.quarter(q).anexoIIA(2, {5});
            kept = "SELECT COUNT(*) FROM TB_ZEP_ANEXO_II_A WHERE CD_TIPO_EXPOSTO = 2 AND NR_BENE = 5";
            all = 3;
        } else if (annex == "III") {
            f.quarter(q).anexoIII(49, 5);
            kept = "SELECT COUNT(*) FROM TB_ZEP_ANEXO_III WHERE CD_ITEM_DESP_ASST = 49 AND NR_EVEN = 5";
            all = 6;
        } else {
            f.quarter(q).anexoIV(99, 5, 5);
            kept = "SELECT COUNT(*) FROM TB_ZEP_ANEXO_IV WHERE CD_ITEM_DESP_ASST = 99 AND NR_EXPO = 5";
            all = 3;
        }
        // The table name follows the annex label, except for II-A, whose table is
        // TB_ZEP_ANEXO_II_A.
        const QByteArray count =
            "SELECT COUNT(*) FROM TB_ZEP_ANEXO_" + (annex == "IIA" ? "II_A" : annex).toUtf8();
        // The second round must neither throw nor add rows, and the seeded figure must survive
        // both rounds.
        for (int round = 0; round < 2; ++round) {
            create();
            QCOMPARE(f.number(count.constData()), all);
            QCOMPARE(f.number(kept.constData()), 1);
        }
    }

    void catalogueOfTheQuarterEdition_data() {
        QTest::addColumn<QString>("annex");
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<QList<int>>("items");
        QTest::newRow("II-A 01/10/2006 is 14") << "IIA" << QDate(2006, 10, 1) << QList<int>{501, 502};
        QTest::newRow("II-A 01/01/2007 is 16") << "IIA" << QDate(2007, 1, 1) << QList<int>{501, 502, 503};
        // Unlike CriaAnexoIII, the Anexo III catalogue lists keep parents and items without the G
        // flag, in edition order.
        QTest::newRow("III 01/01/2005 is 12")
            << "III" << QDate(2005, 1, 1) << QList<int>{3, 66, 80, 72, 4, 12, 5, 91, 92, 6, 39, 96, 49};
        QTest::newRow("III 01/01/2007 is 17")
            << "III" << QDate(2007, 1, 1) << QList<int>{3, 66, 80, 72, 4, 12, 5, 91, 92, 6, 39, 96, 49, 179};
        QTest::newRow("IV 01/10/2006 is 13") << "IV" << QDate(2006, 10, 1) << QList<int>{153, 13, 99};
        QTest::newRow("IV 01/04/2008 is 18") << "IV" << QDate(2008, 4, 1) << QList<int>{153, 13, 144, 99};
        QTest::newRow("IV before 2005: none") << "IV" << QDate(2004, 10, 1) << QList<int>{};
    }
    void catalogueOfTheQuarterEdition() {
        QFETCH(QString, annex);
        QFETCH(QDate, quarter);
        QFETCH(QList<int>, items);
        AnnexFixture f;
        const QList<CatalogueRow> rows = annex == "IIA"   ? f.anexoIIA.AbreItensAnexoIIA(quarter)
                                         : annex == "III" ? f.anexoIII.AbreItensAnexoIII(quarter)
                                                          : f.anexoIV.AbreItensAnexoIV(quarter);
        QList<int> got;
        for (const CatalogueRow& row : rows)
            got << row.CD_ITEM_DESP_ASST;
        QCOMPARE(got, items);
    }

    // Child rows only (179 is top-level in 17, 3 is a parent), with the flags and parent of edition 17.
    void abreAnexoIIIJoinsTheQuarterEdition() {
        AnnexFixture f;
        const QDate q(2007, 1, 1);
        fillSampleQuarter(f, q);
        QStringList got;
        for (const AnnexIIIItemRow& r : f.anexoIII.AbreAnexoIII(Operadora, false, q)) {
            QCOMPARE(r.NR_REGS_OPER, Operadora);
            QCOMPARE(r.DT_INIC_VIGN, q);
            // The two-argument arg fills %2 and %3 in one call.
            got << QStringLiteral("%1 %2 ev=%3 ord=%4 sup=%5 '%6' X=%7 E=%8")
                       .arg(r.CD_ITEM_DESP_ASST)
                       .arg(r.DE_ITEM_DESP_ASST, text(r.NR_EVEN))
                       .arg(r.NR_ORDE_ITEM)
                       .arg(r.CD_ITEM_DESP_SUPERIOR)
                       .arg(r.DE_ITEM_DESP_ASST_SUPERIOR)
                       .arg(int(r.ID_EXPO))
                       .arg(int(r.ID_EVEN));
        }
        // 66 reads X=0 E=0 because edition 17 gives it only G, although it is XE in the expense
        // editions. 80 and 12 have no annex rows and are absent.
        QCOMPARE(got, (QStringList{
                          "66 Item 66 ev=24 ord=2 sup=3 'Item 3' X=0 E=0",
                          "72 Item 72 ev=null ord=4 sup=3 'Item 3' X=0 E=1",
                          "91 Item 91 ev=15 ord=8 sup=5 'Item 5' X=0 E=1",
                          "92 Item 92 ev=10 ord=9 sup=5 'Item 5' X=0 E=1",
                          "39 Item 39 ev=30 ord=11 sup=6 'Item 6' X=0 E=1",
                          "49 Item 49 ev=8 ord=13 sup=96 'Item 96' X=0 E=1",
                      }));
    }

    void abreAnexoIVJoinsTheQuarterEdition() {
        AnnexFixture f;
        const QDate q(2006, 10, 1);
        f.quarter(q).anexoIV(99, 40, QVariant()).anexoIV(13, QVariant(), 7).anexoIV(144, 1, 1);
        // The previous quarter's row of 13 must neither replace nor join the asked quarter's row.
        f.quarter(q.addMonths(-3)).anexoIV(13, 1, 1);
        QStringList got;
        for (const AnnexIVRow& r : f.anexoIV.AbreAnexoIV(Operadora, false, q)) {
            QCOMPARE(r.DT_INIC_VIGN, q);
            got << QStringLiteral("%1 %2 x=%3 ev=%4 ord=%5 X=%6 E=%7")
                       .arg(r.CD_ITEM_DESP_ASST)
                       .arg(r.DE_ITEM_DESP_ASST, text(r.NR_EXPO), text(r.NR_EVEN))
                       .arg(r.NR_ORDE_ITEM)
                       .arg(int(r.ID_EXPO))
                       .arg(int(r.ID_EVEN));
        }
        // 144 belongs to edition 18 only and is left out.
        QCOMPARE(got, (QStringList{"13 Item 13 x=null ev=7 ord=2 X=0 E=1",
                                   "99 Item 99 x=40 ev=null ord=3 X=1 E=1"}));
    }

    void orderings_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("periodo");
        QTest::addColumn<QStringList>("expected");
        // For a single quarter the edition's order applies: 153 comes first, with order 1 in 18.
        // With the period, rows sort by item code, then by quarter, so 13 comes before 153.
        QTest::newRow("IV quarter: item order")
            << "IV" << false << QStringList{"153@2007-04", "13@2007-04", "144@2007-04", "99@2007-04"};
        QTest::newRow("IV period: item, order, quarter")
            << "IV" << true << QStringList{"13@2007-01",  "13@2007-04",  "99@2007-01",  "99@2007-04",
                                           "144@2007-01", "144@2007-04", "153@2007-01", "153@2007-04"};
        // 92 and 49 have no rows here. 39 is last by its order of 11 in the quarter, but first by
        // code over the period.
        QTest::newRow("III quarter: item order")
            << "III" << false << QStringList{"66@2007-04", "72@2007-04", "91@2007-04", "39@2007-04"};
        QTest::newRow("III period: item, order, quarter")
            << "III" << true << QStringList{"39@2007-01", "39@2007-04", "66@2007-01", "66@2007-04",
                                            "72@2007-01", "72@2007-04", "91@2007-01", "91@2007-04"};
        // The report adds 80 from its expense row, at its Anexo III order 3. It keeps item order
        // rather than code order even with the period.
        QTest::newRow("III report quarter: item order")
            << "IIIrel" << false
            << QStringList{"66@2007-04", "80@2007-04", "72@2007-04", "91@2007-04", "39@2007-04"};
        QTest::newRow("III report period: item order, quarter")
            << "IIIrel" << true
            << QStringList{"66@2007-01", "66@2007-04", "80@2007-01", "80@2007-04", "72@2007-01",
                           "72@2007-04", "91@2007-01", "91@2007-04", "39@2007-01", "39@2007-04"};
        // Group 3 sorts between 1 and 2 by its description.
        QTest::newRow("II-A quarter: group description")
            << "IIA" << false << QStringList{"1@2007-04", "3@2007-04", "2@2007-04"};
        QTest::newRow("II-A period: group description, quarter")
            << "IIA" << true
            << QStringList{"1@2007-01", "1@2007-04", "3@2007-01", "3@2007-04", "2@2007-01", "2@2007-04"};
    }
    // Rows are inserted out of order, so only the queries' ordering can produce the expected sequences.
    void orderings() {
        QFETCH(QString, operation);
        QFETCH(bool, periodo);
        QFETCH(QStringList, expected);
        AnnexFixture f;
        f.batch([&] {
            for (const QDate& q : {QDate(2007, 1, 1), QDate(2007, 4, 1)}) {
                test::QuarterBuilder rows = f.quarter(q);
                for (int item : {99, 13, 153, 144})
                    rows.anexoIV(item, 1, 1);
                for (int item : {39, 91, 72, 66})
                    rows.anexoIII(item, 1);
                for (int group : {2, 3, 1})
                    rows.anexoIIA(group, {1});
                // Gives the report an expense-only item, and only one, so 66 comes from its annex
                // row alone.
                rows.itens(1, 0, expenseTable(q), {{80, {QVariant(), 1}}});
            }
        });
        const QDate quarter(2007, 4, 1);
        QStringList got;
        // Records code and quarter month, the two keys the orderings are checked on.
        const auto key = [&](int code, const QDate& q) { got << QString::number(code) + "@" + month(q); };
        if (operation == "IV")
            for (const AnnexIVRow& r : f.anexoIV.AbreAnexoIV(Operadora, periodo, quarter))
                key(r.CD_ITEM_DESP_ASST, r.DT_INIC_VIGN);
        else if (operation == "III")
            for (const AnnexIIIItemRow& r : f.anexoIII.AbreAnexoIII(Operadora, periodo, quarter))
                key(r.CD_ITEM_DESP_ASST, r.DT_INIC_VIGN);
        else if (operation == "IIIrel")
            for (const AnnexIIIItemRow& r : f.anexoIII.AbreAnexoIIIRelatorio(Operadora, periodo, quarter))
                key(r.CD_ITEM_DESP_ASST, r.DT_INIC_VIGN);
        else
            for (const AnnexIIARow& r : f.anexoIIA.AbreAnexoIIA(Operadora, periodo, quarter))
                key(r.CD_TIPO_EXPOSTO, r.DT_INIC_VIGN);
        QCOMPARE(got, expected);
    }

    // Worked example for parent 3 in 2006: Anexo III gives 66's 24 plus keyed 72 with no figure,
    // so 24. The expense side gives 66 (10 + 10) + 78 (4) + 80 (3 + 2), so 29. Parent 4 has no
    // annex row below it, so its Anexo III side is 0, not null.
    void sumsPerParent_data() {
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<QStringList>("comparison");
        QTest::addColumn<QStringList>("annexIIIReport");
        QTest::addColumn<QStringList>("annexII");
        // Comparison (parent|Anexo III|expense): 3 = 66 + 72 against 66 (10 + 10) + 78 under 9 + 80 (3 + 2);
        // 4 = 84 under 11 + 12; 5 = 91 + 92 against item 5 (20 + 5) before 2007 and 131 from 2007;
        // 6 = 39 against item 6; 96 only in Anexo III; 177 = 130.
        // Anexo III report (parent|events): as above plus item 5 and 6 themselves, 170 > 131 before 2007
        // and the Anexo III child 49 of 96.
        // Anexo II (top-level|events): children and grandchildren in the Anexo II edition, plus 5 and 6.
        QTest::newRow("01/10/2006: editions 11 and 12")
            << QDate(2006, 10, 1)
            << QStringList{"3|24|29", "4|0|5", "5|25|25", "6|30|30", "96|8|0", "177|0|7"}
            << QStringList{"3|29", "4|5", "5|25", "6|30", "96|8", "170|6", "177|7"}
            << QStringList{"3|29", "4|5", "5|25", "6|30", "170|6", "177|7"};
        // From 2007, the Anexo II total for 5 becomes 31: its own 25 plus 131's 6. 179 now counts
        // under 171 with 12, and 170 no longer appears.
        QTest::newRow("01/01/2007: editions 15 and 17")
            << QDate(2007, 1, 1) << QStringList{"3|24|29", "4|0|5", "5|25|6", "6|30|30", "96|8|0", "177|0|7"}
            << QStringList{"3|29", "4|5", "5|31", "6|30", "96|8", "177|7"}
            << QStringList{"3|29", "4|5", "5|31", "6|30", "171|12", "177|7"};
    }
    void sumsPerParent() {
        QFETCH(QDate, quarter);
        QFETCH(QStringList, comparison);
        QFETCH(QStringList, annexIIIReport);
        QFETCH(QStringList, annexII);
        AnnexFixture f;
        fillSampleQuarter(f, quarter);
        // The quarter's own editions count, whatever expense table the working context holds.
        f.dm.contexto().QuadroAtual = quarter < SecondAnnexEditionStart ? 15 : 11;

        QStringList got;
        for (const AnnexComparisonRow& r : f.anexoIII.ComparaAnexos(Operadora, quarter))
            got << QStringLiteral("%1|%2|%3")
                       .arg(r.CD_ITEM_DESP_SUPERIOR)
                       .arg(text(r.DEPENDENTE), text(r.SUPERIOR));
        QCOMPARE(got, comparison);

        // Each of the three lists is compared separately, so a failure names the query at fault.
        got.clear();
        for (const SuperiorEventsRow& r : f.anexoIII.TotaisPorItemSuperior(Operadora, false, quarter)) {
            QCOMPARE(r.DT_INIC_VIGN, quarter);
            got << QStringLiteral("%1|%2").arg(r.CD_ITEM_DESP_SUPERIOR).arg(text(r.NR_EVEN));
        }
        QCOMPARE(got, annexIIIReport);

        got.clear();
        for (const SuperiorEventsRow& r : f.anexoII.TotaisAnexoIIPorItemSuperior(Operadora, false, quarter)) {
            QCOMPARE(r.DT_INIC_VIGN, quarter);
            got << QStringLiteral("%1|%2").arg(r.CD_ITEM_DESP_SUPERIOR).arg(text(r.NR_EVEN));
        }
        QCOMPARE(got, annexII);
    }

    // 66 and 80 take their events from the expense tables (66: 10 + 10, 80: 3 + 2); 72 is keyed, 12 has an
    // exposed count, 4, 5 and 6 are parents, so none of those is counted however many events they have.
    void eventosItensAnexoII() {
        AnnexFixture f;
        const QDate q(2006, 10, 1);
        fillSampleQuarter(f, q);
        QStringList got;
        for (const ItemEventsRow& r : f.anexoIII.EventosItensAnexoII(Operadora, q))
            got << QStringLiteral("%1|%2").arg(r.CD_ITEM_DESP_ASST).arg(text(r.NR_EVEN));
        // The other operator's 999 and the previous quarter's 888 on item 66 stay out of 66|20.
        QCOMPARE(got, (QStringList{"66|20", "80|5"}));
    }

    // The report adds item 80, which has no annex row, with its expense events (3 + 2) at its Anexo III
    // place; item 66 has an annex row and is reported once, from it.
    void abreAnexoIIIRelatorioAddsExpenseItems() {
        AnnexFixture f;
        const QDate q(2006, 10, 1);
        fillSampleQuarter(f, q);
        QStringList got;
        for (const AnnexIIIItemRow& r : f.anexoIII.AbreAnexoIIIRelatorio(Operadora, false, q))
            got << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(r.CD_ITEM_DESP_ASST)
                       .arg(text(r.NR_EVEN))
                       .arg(r.NR_ORDE_ITEM)
                       .arg(r.CD_ITEM_DESP_SUPERIOR)
                       .arg(r.DE_ITEM_DESP_ASST_SUPERIOR);
        // 80 sits at order 3, between 66 and 72, as in edition 12.
        QCOMPARE(got,
                 (QStringList{"66|24|2|3|Item 3", "80|5|3|3|Item 3", "72|null|4|3|Item 3", "91|15|8|5|Item 5",
                              "92|10|9|5|Item 5", "39|30|11|6|Item 6", "49|8|13|96|Item 96"}));
    }

    // Quarter sums for the Anexo IV report: item 179's own annex row (a parent in 17), dental exposed
    // counts (16: 50 + 30, 23 without any, 35: 7), hospitalisations (item 5: 100 + 50 exposed, 20 + 5
    // events) and the exposed beneficiaries of Anexo II-A (groups 1 and 2: 1000 + 200).
    void quarterSumsForTheReports() {
        AnnexFixture f;
        const QDate q(2007, 1, 1);
        fillSampleQuarter(f, q);
        // Filling 2007-07 also writes its previous-quarter noise into 2007-04. The period ending
        // there therefore finds 555 for 179 and 888 for item 5 in that quarter.
        fillSampleQuarter(f, q.addMonths(6));

        QStringList got;
        for (const QuarterEventsRow& r : f.anexoIII.TotalDoItem179(Operadora, true, q.addMonths(3)))
            got << month(r.DT_INIC_VIGN) + "|" + text(r.NR_EVEN);
        // The period runs from 2007-01 to 2007-04: 12 is the sample annex row and 555 the noise
        // row.
        QCOMPARE(got, (QStringList{"2007-01|12", "2007-04|555"}));

        got.clear();
        for (const ItemExposedRow& r : f.anexoII.ExpostosOdontologicos(Operadora, false, q))
            got << QStringLiteral("%1@%2|%3")
                       .arg(r.CD_ITEM_DESP_ASST)
                       .arg(month(r.DT_INIC_VIGN), text(r.NR_EXPO));
        QCOMPARE(got, (QStringList{"16@2007-01|80", "23@2007-01|null", "35@2007-01|7"}));

        got.clear();
        for (const QuarterExposedEventsRow& r : f.anexoIV.InternacoesAnexoII(Operadora, true, q.addMonths(3)))
            got << month(r.DT_INIC_VIGN) + "|" + text(r.NR_EXPO) + "|" + text(r.NR_EVEN);
        // For 2007-01, 150 = 100 + 50 exposed and 25 = 20 + 5 events.
        QCOMPARE(got, (QStringList{"2007-01|150|25", "2007-04|888|888"}));

        got.clear();
        for (const QuarterBeneficiariesRow& r : f.anexoIV.BeneficiariosExpostosAnexoIIA(Operadora, false, q))
            got << month(r.DT_INIC_VIGN) + "|" + text(r.NR_BENE);
        // Group 3's 300 and the other operator's 777 stay out of 1200.
        QCOMPARE(got, (QStringList{"2007-01|1200"}));
    }

    void databaseErrorsPropagate() {
        AnnexFixture f;
        // With the connection closed, each call must throw DatabaseError rather than return an
        // empty list.
        f.dm.db().close();
        const QDate q(2007, 1, 1);
        for (const auto& [name, operation] : periodOperations())
            QVERIFY_THROWS_EXCEPTION(DatabaseError, operation(f, true, q));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, f.anexoIIA.CriaAnexoIIA(Operadora, q));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, f.anexoIII.CriaAnexoIII(Operadora, q));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, f.anexoIV.CriaAnexoIV(Operadora, q));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, f.anexoIII.EventosItensAnexoII(Operadora, q));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, f.anexoIII.ComparaAnexos(Operadora, q));
    }
};

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TstAnexos)
#include "tst_anexos.moc"
