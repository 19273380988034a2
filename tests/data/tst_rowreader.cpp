#include "common/Error.h"
#include "data/Database.h"
#include "data/RowReader.h"
#include "support/ServidorDeTeste.h"
#include "support/TempBase.h"

#include <QTest>
#include <limits>
#include <optional>

using namespace zep;

namespace {

template <typename T> QString shown(const std::optional<T>& value) {
    return value ? QString::number(*value) : QStringLiteral("empty");
}

} // namespace

class TstRowReader : public QObject {
    Q_OBJECT
private slots:
    // Each typed read of a value as the engine hands it over: the value, empty for a null, or refused with
    // the column named when no column of that type could hold it.
    void typedReads_data() {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        const QString refused = QStringLiteral("refused");
        QTest::newRow("count") << "count" << QVariant(qint64(17)) << "17";
        QTest::newRow("count empty") << "count" << QVariant() << "empty";
        QTest::newRow("count bound empty") << "count" << Database::toSql(std::optional<qint64>()) << "empty";
        QTest::newRow("count at the integer's edge")
            << "count" << QVariant(qint64(-2147483648LL)) << "-2147483648";
        QTest::newRow("count past an integer") << "count" << QVariant(qint64(2147483648LL)) << refused;
        QTest::newRow("count with a fraction") << "count" << QVariant(2.5) << refused;
        QTest::newRow("count as text") << "count" << QVariant(QStringLiteral("12")) << refused;
        QTest::newRow("amount") << "amount" << QVariant(1.25) << "1.25";
        QTest::newRow("amount stored whole") << "amount" << QVariant(qint64(3)) << "3";
        QTest::newRow("amount bound") << "amount" << Database::toSql(std::optional<double>(0.35)) << "0.35";
        QTest::newRow("amount empty") << "amount" << QVariant() << "empty";
        QTest::newRow("amount infinite")
            << "amount" << QVariant(std::numeric_limits<double>::infinity()) << refused;
        QTest::newRow("amount as text") << "amount" << QVariant(QStringLiteral("1,5")) << refused;
        QTest::newRow("code") << "code" << QVariant(qint64(32767)) << "32767";
        QTest::newRow("code empty") << "code" << QVariant() << "empty";
        QTest::newRow("code past a small integer") << "code" << QVariant(qint64(32768)) << refused;
        QTest::newRow("sum of any size") << "sum" << QVariant(qint64(5000000000LL)) << "5000000000";
        QTest::newRow("sum of nothing") << "sum" << QVariant() << "empty";
        QTest::newRow("sum with a fraction") << "sum" << QVariant(2.5) << refused;
    }
    void typedReads() {
        QFETCH(QString, read);
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        // The server hands over a value as its column's type holds it: a value no column of the type could
        // hold never reaches a reader there.
        if (test::noServidor() && expected == "refused")
            QSKIP("a value of another type in a column: SQLite's dynamic typing");
        const QString tipo = read == "amount" ? "DOUBLE PRECISION" : read == "sum" ? "BIGINT" : "INTEGER";
        test::TempBase base;
        Database db;
        db.open(base.file());
        QSqlQuery q =
            db.query(test::noServidor() ? QStringLiteral("SELECT CAST(? AS %1) AS NR_EVEN").arg(tipo)
                                        : QStringLiteral("SELECT ? AS NR_EVEN"),
                     {stored});
        QVERIFY(db.next(q));
        const RowReader r(q, QStringLiteral("RL_ITEM_DESP_ASSISTENCIAL"));
        QString got;
        try {
            got = read == "count"    ? shown(r.count("NR_EVEN"))
                  : read == "amount" ? shown(r.amount("NR_EVEN"))
                  : read == "code"   ? shown(r.optionalSmallInteger("NR_EVEN"))
                                     : shown(r.sum("NR_EVEN"));
        } catch (const DatabaseError& e) {
            QVERIFY2(e.text().contains("RL_ITEM_DESP_ASSISTENCIAL.NR_EVEN"), qPrintable(e.text()));
            got = QStringLiteral("refused");
        }
        QCOMPARE(got, expected);
    }

    // A reader made once for a query reads every row's own values, each column by its name however the
    // names are spelled in the call, and still refuses a damaged value of a later row.
    void oneReaderWalksTheRows() {
        test::TempBase base;
        Database db;
        db.open(base.file());
        const QString terceira = test::noServidor() ? QString() : QStringLiteral(" UNION ALL SELECT 3, 'x'");
        QSqlQuery q = db.query(QStringLiteral("SELECT 1 AS NR_ORDE_ITEM, 10 AS NR_EVEN UNION ALL "
                                              "SELECT 2, NULL%1 ORDER BY 1")
                                   .arg(terceira));
        const RowReader r(q, QStringLiteral("TB_ZEP_ANEXO_III"));
        const char evenInABuffer[] = {'N', 'R', '_', 'E', 'V', 'E', 'N', '\0'};
        QVERIFY(db.next(q));
        QCOMPARE(r.smallInteger("NR_ORDE_ITEM"), 1);
        QCOMPARE(r.count("NR_EVEN"), std::optional<qint64>(10));
        QVERIFY(db.next(q));
        QCOMPARE(r.smallInteger("NR_ORDE_ITEM"), 2);
        QCOMPARE(r.count(evenInABuffer), std::optional<qint64>());
        if (test::noServidor())
            QSKIP("a text in a count column: SQLite's dynamic typing");
        QVERIFY(db.next(q));
        QCOMPARE(r.smallInteger("NR_ORDE_ITEM"), 3);
        try {
            r.count("NR_EVEN");
            QFAIL("the text of the third row was read as a count");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.text().contains("TB_ZEP_ANEXO_III.NR_EVEN"), qPrintable(e.text()));
        }
    }
};

QTEST_GUILESS_MAIN(TstRowReader)
#include "tst_rowreader.moc"
