/*
 * Tests the quarter rules in Trimestre: the era cut-off dates, quarter numbers and labels, reading
 * labels and dd/mm/yyyy text back into dates, and choosing table editions from the quarter, the
 * operator type and a total. It also covers listing the calendar quarters and deciding whether a
 * quarter may be added or submitted on a given day. Refusals arrive as RuleError, and ruleErrorOf
 * turns them into text so a single comparison covers both the accepted case and the refused case.
 * The slots share no state and can run in any order.
 */
#include "common/Error.h"
#include "common/Trimestre.h"

#include <QTest>

using namespace zep;

namespace {
// The text of the RuleError the call throws, or an empty text when it throws none.
template <typename Call> QString ruleErrorOf(Call call) {
    try {
        // Only RuleError is caught, so any other exception leaves the helper and fails the running
        // test.
        call();
    } catch (const RuleError& e) {
        return e.text();
    }
    return {};
}
} // namespace

class TstTrimestre : public QObject {
    Q_OBJECT
private slots:
    void cutOffDates() {
        // These dates bound the eras that the edition rules below switch on.
        QCOMPARE(EarliestQuarter, QDate(2002, 1, 1));
        QCOMPARE(OldEraLargeDentalEditionStart, QDate(2002, 7, 1));
        QCOMPARE(OldEraSizeEditionsStart, QDate(2004, 1, 1));
        QCOMPARE(OldEraLastQuarter, QDate(2004, 10, 1));
        QCOMPARE(AnnexEraStart, QDate(2005, 1, 1));
        QCOMPARE(FirstAnnexEditionLastQuarter, QDate(2006, 10, 1));
        QCOMPARE(SecondAnnexEditionStart, QDate(2007, 1, 1));
    }

    void NumeroDoTrimestre_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("number");
        QTest::newRow("january") << QDate(2005, 1, 1) << 1;
        QTest::newRow("april") << QDate(2005, 4, 1) << 2;
        QTest::newRow("july") << QDate(2005, 7, 1) << 3;
        QTest::newRow("october") << QDate(2005, 10, 1) << 4;
        // A date that is not a quarter's first month gives 0, and so does an invalid date.
        QTest::newRow("not a first month") << QDate(2005, 2, 15) << 0;
        QTest::newRow("no date") << QDate() << 0;
    }
    void NumeroDoTrimestre() {
        QFETCH(QDate, date);
        QFETCH(int, number);
        QCOMPARE(zep::NumeroDoTrimestre(date), number);
    }

    void labels() {
        // The long form is "Nº Trimestre de YYYY" and the short form is "Nº Trim YYYY". An invalid
        // date gives an empty label.
        QCOMPARE(NomeDoTrimestre(QDate(2005, 1, 1)), QStringLiteral("1º Trimestre de 2005"));
        QCOMPARE(NomeDoTrimestre(QDate(2006, 10, 1)), QStringLiteral("4º Trimestre de 2006"));
        QCOMPARE(NomeCurtoDoTrimestre(QDate(2006, 7, 1)), QStringLiteral("3º Trim 2006"));
        QCOMPARE(NomeCurtoDoTrimestre(QDate(2002, 4, 1)), QStringLiteral("2º Trim 2002"));
        QCOMPARE(NomeDoTrimestre(QDate()), QString());
    }

    void InicioDoTrimestre_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QDate>("start");
        // Both label forms are read back. A quarter number outside 1 to 4, a non-digit number or
        // year, or an empty label gives an invalid date.
        QTest::newRow("long label") << "4º Trimestre de 2006" << QDate(2006, 10, 1);
        QTest::newRow("short label") << "2º Trim 2005" << QDate(2005, 4, 1);
        QTest::newRow("first quarter") << "1º Trimestre de 2002" << QDate(2002, 1, 1);
        QTest::newRow("number 5") << "5º Trimestre de 2006" << QDate();
        QTest::newRow("number 0") << "0º Trim 2006" << QDate();
        QTest::newRow("no number") << "xº Trim 2005" << QDate();
        QTest::newRow("no year") << "1º Trim 20x5" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void InicioDoTrimestre() {
        QFETCH(QString, label);
        QFETCH(QDate, start);
        QCOMPARE(zep::InicioDoTrimestre(label), start);
    }

    void labelsReadBack() {
        // Every quarter listed up to 2008 reads back to its own start, from both its long label
        // and its short label.
        for (const QuarterEntry& q : zep::calendarQuarters(QDate(2008, 1, 1))) {
            QCOMPARE(zep::InicioDoTrimestre(q.label), q.start);
            QCOMPARE(zep::InicioDoTrimestre(NomeCurtoDoTrimestre(q.start)), q.start);
        }
    }

    void FimDoTrimestre_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("end");
        // Any day of a quarter maps to its last day. February 2004 ends its quarter on 31 March
        // whether or not the year is leap.
        QTest::newRow("february, leap year") << QDate(2004, 2, 15) << QDate(2004, 3, 31);
        QTest::newRow("december") << QDate(2007, 12, 1) << QDate(2007, 12, 31);
        QTest::newRow("last day itself") << QDate(2007, 6, 30) << QDate(2007, 6, 30);
        QTest::newRow("first day") << QDate(2007, 7, 1) << QDate(2007, 9, 30);
        QTest::newRow("no date") << QDate() << QDate();
    }
    void FimDoTrimestre() {
        QFETCH(QDate, date);
        QFETCH(QDate, end);
        QCOMPARE(zep::FimDoTrimestre(date), end);
    }

    void TextoParaData_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("date") << "01/10/2006" << QDate(2006, 10, 1);
        // The rows show that the day, month and year come from fixed places, so separators are not
        // checked and characters after the year are ignored.
        QTest::newRow("separators not checked") << "01-10-2006" << QDate(2006, 10, 1);
        QTest::newRow("blank-padded day") << " 1/10/2006" << QDate(2006, 10, 1);
        QTest::newRow("text after the year ignored") << "01/10/2006 x" << QDate(2006, 10, 1);
        QTest::newRow("no such day") << "31/02/2006" << QDate();
        // "1/10/2006" puts "1/" where the day is read, so the date fails.
        QTest::newRow("one-digit day shifts the fields") << "1/10/2006" << QDate();
        QTest::newRow("letters") << "aa/bb/cccc" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void TextoParaData() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(zep::TextoParaData(text), date);
    }

    void eras() {
        // An invalid date counts as the old era, and 2004-10-01 is still old while 2005-01-01 is
        // not.
        QVERIFY(EhEraAntiga(QDate()));
        QVERIFY(EhEraAntiga(QDate(2004, 10, 1)));
        QVERIFY(!EhEraAntiga(QDate(2005, 1, 1)));
        QCOMPARE(quarterContaining(QDate(2007, 5, 20)), QDate(2007, 4, 1));
        QCOMPARE(quarterContaining(QDate(2007, 12, 31)), QDate(2007, 10, 1));
        QCOMPARE(quarterStart(2007, 3), QDate(2007, 7, 1));
        // A quarter number of 0 gives an invalid date.
        QCOMPARE(quarterStart(2007, 0), QDate());
    }

    void expenseTableEdition_data() {
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<int>("type"); // -1: not set
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("edition");
        // From the annex era on, the edition depends only on the date: 11 up to the last quarter
        // of 2006 and 15 from 2007. The type, the total and the previous edition are ignored.
        QTest::newRow("annex era start, no type") << QDate(2005, 1, 1) << -1 << 0 << 7 << 11;
        QTest::newRow("last first-edition quarter") << QDate(2006, 10, 1) << 1 << 500000 << 7 << 11;
        QTest::newRow("second edition, no type") << QDate(2007, 1, 1) << -1 << 0 << 0 << 15;
        QTest::newRow("large medical 01/10/2004") << QDate(2004, 10, 1) << 1 << 150000 << 0 << 8;
        // Type 1 totals up to 100000 count as small and totals from 100001 as large. For type 0
        // the line falls at 20000.
        QTest::newRow("small medical 2004 at threshold") << QDate(2004, 10, 1) << 1 << 100000 << 0 << 7;
        QTest::newRow("small medical 2003") << QDate(2003, 10, 1) << 1 << 100000 << 0 << 4;
        QTest::newRow("large medical 2003") << QDate(2003, 10, 1) << 1 << 100001 << 0 << 5;
        QTest::newRow("small dental 2003 at threshold") << QDate(2003, 1, 1) << 0 << 20000 << 0 << 2;
        QTest::newRow("large dental 2003") << QDate(2003, 1, 1) << 0 << 20001 << 0 << 3;
        // Before 07/2002 a large type-0 operator still gets edition 2.
        QTest::newRow("large dental before 07/2002") << QDate(2002, 4, 1) << 0 << 20001 << 0 << 2;
        QTest::newRow("large dental from 07/2002") << QDate(2002, 7, 1) << 0 << 20001 << 0 << 3;
        QTest::newRow("small dental 2004") << QDate(2004, 1, 1) << 0 << 20000 << 0 << 9;
        QTest::newRow("large dental 2004") << QDate(2004, 1, 1) << 0 << 20001 << 0 << 10;
        // In the old era, a missing or unknown type, a date between quarter starts, or no date
        // returns the previous edition unchanged.
        QTest::newRow("type not set keeps previous") << QDate(2003, 1, 1) << -1 << 5 << 4 << 4;
        QTest::newRow("unknown type keeps previous") << QDate(2003, 1, 1) << 2 << 5 << 4 << 4;
        QTest::newRow("between eras keeps previous") << QDate(2004, 11, 15) << 0 << 5 << 4 << 4;
        QTest::newRow("no quarter keeps previous") << QDate() << 0 << 5 << 4 << 4;
    }
    void expenseTableEdition() {
        QFETCH(QDate, quarter);
        QFETCH(int, type);
        QFETCH(int, total);
        QFETCH(int, previous);
        QFETCH(int, edition);
        const std::optional<int> operatorType = type < 0 ? std::nullopt : std::optional<int>(type);
        QCOMPARE(zep::expenseTableEdition(quarter, operatorType, total, previous), edition);
    }

    void groupThreeEdition_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("edition");
        // Tables 2 and 9 drop to edition 6 for type-0 totals up to 20000, and tables 4 and 7 drop
        // to 6 for totals up to 100000. Above those lines the selected edition is kept, as it is
        // for tables 3, 8 and 11 whatever the total.
        QTest::newRow("small dental table 2") << 2 << 20000 << 6;
        QTest::newRow("small dental table 9") << 9 << 20000 << 6;
        QTest::newRow("table 9 above threshold") << 9 << 20001 << 9;
        QTest::newRow("large dental table 3") << 3 << 20001 << 3;
        QTest::newRow("small medical table 4") << 4 << 100000 << 6;
        QTest::newRow("small medical table 7") << 7 << 15000 << 6;
        QTest::newRow("table 7 above threshold") << 7 << 100001 << 7;
        QTest::newRow("large medical table 8") << 8 << 50 << 8;
        QTest::newRow("annex era table") << 11 << 0 << 11;
    }
    void groupThreeEdition() {
        QFETCH(int, selected);
        QFETCH(int, total);
        QFETCH(int, edition);
        QCOMPARE(zep::groupThreeEdition(selected, total), edition);
    }

    void dentalOperatorIn2003() {
        const QDate q(2003, 4, 1);
        // Chains the two steps for a type-0 operator in 2003: 20000 gives 2 and then 6, while
        // 20001 gives 3 and stays 3.
        const int small = zep::expenseTableEdition(q, 0, 20000, 0);
        QCOMPARE(small, 2);
        QCOMPARE(zep::groupThreeEdition(small, 20000), 6);
        const int large = zep::expenseTableEdition(q, 0, 20001, 0);
        QCOMPARE(large, 3);
        QCOMPARE(zep::groupThreeEdition(large, 20001), 3);
    }

    void annexEdition_data() {
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<int>("anexoII");
        QTest::addColumn<int>("anexoIIA");
        QTest::addColumn<int>("anexoIII");
        QTest::addColumn<int>("anexoIV");
        // Each annex has its own edition number: 11, 14, 12 and 13 in the first annex edition, 15
        // to 18 from 2007. A date before the annex era or between quarter starts gives 0.
        QTest::newRow("first annex quarter") << QDate(2005, 1, 1) << 11 << 14 << 12 << 13;
        QTest::newRow("last first-edition quarter") << QDate(2006, 10, 1) << 11 << 14 << 12 << 13;
        QTest::newRow("second edition") << QDate(2007, 1, 1) << 15 << 16 << 17 << 18;
        QTest::newRow("later") << QDate(2010, 7, 1) << 15 << 16 << 17 << 18;
        QTest::newRow("old era") << QDate(2004, 10, 1) << 0 << 0 << 0 << 0;
        QTest::newRow("between quarter starts") << QDate(2006, 11, 15) << 0 << 0 << 0 << 0;
    }
    void annexEdition() {
        QFETCH(QDate, quarter);
        QFETCH(int, anexoII);
        QFETCH(int, anexoIIA);
        QFETCH(int, anexoIII);
        QFETCH(int, anexoIV);
        QCOMPARE(zep::annexEdition(AnnexTable::AnexoII, quarter), anexoII);
        QCOMPARE(zep::annexEdition(AnnexTable::AnexoIIA, quarter), anexoIIA);
        QCOMPARE(zep::annexEdition(AnnexTable::AnexoIII, quarter), anexoIII);
        QCOMPARE(zep::annexEdition(AnnexTable::AnexoIV, quarter), anexoIV);
    }

    void calendarQuarters() {
        const QList<QuarterEntry> quarters = zep::calendarQuarters(QDate(2007, 5, 20));
        // From Q1 2002 to the quarter holding 2007-05-20: 5 years × 4 + 2 = 22 entries.
        QCOMPARE(quarters.size(), 22);
        QCOMPARE(quarters.first(), (QuarterEntry{QDate(2002, 1, 1), QStringLiteral("1º Trimestre de 2002")}));
        QCOMPARE(quarters.at(1).start, QDate(2002, 4, 1));
        QCOMPARE(quarters.last(), (QuarterEntry{QDate(2007, 4, 1), QStringLiteral("2º Trimestre de 2007")}));
        QCOMPARE(zep::calendarQuarters(QDate(2007, 3, 31)).last().start, QDate(2007, 1, 1));
        QCOMPARE(zep::calendarQuarters(QDate(2002, 1, 1)).size(), 1);
        // A date before the earliest quarter gives an empty list.
        QVERIFY(zep::calendarQuarters(QDate(2001, 12, 31)).isEmpty());
    }

    void quarterToAdd_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("number");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start"); // invalid: refused
        QTest::newRow("third quarter on 15/09") << 2007 << 3 << QDate(2007, 9, 15) << QDate();
        // A quarter can be added only after its last day has passed, so Q3 2007 is refused on
        // 30/09 and accepted on 01/10.
        QTest::newRow("third quarter on 30/09") << 2007 << 3 << QDate(2007, 9, 30) << QDate();
        QTest::newRow("third quarter on 01/10") << 2007 << 3 << QDate(2007, 10, 1) << QDate(2007, 7, 1);
        QTest::newRow("fourth quarter on 31/12") << 2007 << 4 << QDate(2007, 12, 31) << QDate();
        QTest::newRow("fourth quarter next year") << 2007 << 4 << QDate(2008, 1, 1) << QDate(2007, 10, 1);
        // Any quarter number outside 1 to 4 throws an Error rather than returning a date.
        QTest::newRow("old quarter") << 2002 << 1 << QDate(2007, 5, 20) << QDate(2002, 1, 1);
        QTest::newRow("future year") << 2008 << 1 << QDate(2007, 5, 20) << QDate();
    }
    void quarterToAdd() {
        QFETCH(int, year);
        QFETCH(int, number);
        QFETCH(QDate, today);
        QFETCH(QDate, start);
        if (start.isValid()) {
            QCOMPARE(zep::quarterToAdd(year, number, today), start);
        } else {
            QCOMPARE(ruleErrorOf([&] { zep::quarterToAdd(year, number, today); }),
                     QStringLiteral("Período não pode ser maior que o atual"));
        }
    }

    void quarterToAddRefusesABadNumber() {
        QVERIFY_THROWS_EXCEPTION(Error, zep::quarterToAdd(2007, 5, QDate(2010, 1, 1)));
        QVERIFY_THROWS_EXCEPTION(Error, zep::quarterToAdd(2007, 0, QDate(2010, 1, 1)));
    }

    void submission_data() {
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("allowed");
        const QDate today(2007, 5, 20);
        QTest::newRow("previous quarter") << QDate(2007, 1, 1) << today << true;
        QTest::newRow("older quarter") << QDate(2006, 10, 1) << today << true;
        // A quarter can be submitted only once today lies in a later quarter, so on 2007-05-20 Q1
        // is allowed and Q2 is not.
        QTest::newRow("current quarter") << QDate(2007, 4, 1) << today << false;
        QTest::newRow("future quarter") << QDate(2007, 7, 1) << today << false;
        // On 2007-07-01 the second quarter becomes submittable, while on 2007-06-30 it is still
        // the current quarter.
        QTest::newRow("last day of the next quarter") << QDate(2007, 4, 1) << QDate(2007, 7, 1) << true;
        QTest::newRow("last day of the quarter itself") << QDate(2007, 4, 1) << QDate(2007, 6, 30) << false;
    }
    void submission() {
        QFETCH(QDate, quarter);
        QFETCH(QDate, today);
        QFETCH(bool, allowed);
        QCOMPARE(canSubmitQuarter(quarter, today), allowed);
        // The check throws a RuleError exactly when canSubmitQuarter says no, so the two must
        // agree on every row.
        QCOMPARE(ruleErrorOf([&] { checkQuarterCanBeSubmitted(quarter, today); }),
                 allowed ? QString()
                         : QStringLiteral("Trimestre não pode ser maior que o trimestre corrente"));
    }
};

QTEST_GUILESS_MAIN(TstTrimestre)
#include "tst_trimestre.moc"
