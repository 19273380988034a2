/*
 * Tests FixedLocale's parsing and formatting of dates, times, integers and reals, which follow
 * day/month/year order and the comma as decimal separator, and its Portuguese month and day names.
 * Each _data slot builds a table, and its paired slot fetches every row and compares one call's
 * result with the expected value. Refused input is expected as a null QDate or QTime, or as an
 * empty optional.
 */
#include "common/FixedLocale.h"

#include <QTest>
#include <limits>

using namespace zep;

// Declaring the optional types as metatypes lets QTest::addColumn and QFETCH carry them as column
// values.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<double>)

class TstFixedLocale : public QObject {
    Q_OBJECT
private slots:
    void parseDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("expected");
        // A fixed reference date keeps the rows for missing and two-digit years independent of the
        // clock.
        const QDate today(2025, 6, 10);

        QTest::newRow("full date") << "15/02/2004" << today << QDate(2004, 2, 15);
        QTest::newRow("one-digit parts") << "1/2/2004" << today << QDate(2004, 2, 1);
        QTest::newRow("blanks around parts") << " 15 / 2 / 2004 " << today << QDate(2004, 2, 15);
        // A single separator after the year is tolerated, but one after the month with no year is
        // not, as the "missing year after separator" row expects.
        QTest::newRow("trailing separator") << "15/02/2004/" << today << QDate(2004, 2, 15);
        // With the year left out, the year of the given today is used, here 2025.
        QTest::newRow("day and month take today's year") << "15/02" << today << QDate(2025, 2, 15);
        QTest::newRow("two-digit year, recent") << "01/02/03" << today << QDate(2003, 2, 1);
        // With today in 2025, 74 gives 2074 and 75 gives 1975, so the window runs from 50 years
        // before today's year to 49 after; with today in 2030, 75 gives 2075.
        QTest::newRow("two-digit year, window end") << "01/02/74" << today << QDate(2074, 2, 1);
        QTest::newRow("two-digit year, window start") << "01/02/75" << today << QDate(1975, 2, 1);
        QTest::newRow("window moves with today") << "01/02/75" << QDate(2030, 1, 1) << QDate(2075, 2, 1);
        // Only two-digit years go through the window; three digits are taken as the literal year.
        QTest::newRow("three-digit year as is") << "01/02/205" << today << QDate(205, 2, 1);
        QTest::newRow("leap day") << "29/02/2008" << today << QDate(2008, 2, 29);
        // An impossible date is refused as a null QDate, not rolled over into March.
        QTest::newRow("no leap day") << "29/02/2007" << today << QDate();
        QTest::newRow("month 13") << "15/13/2004" << today << QDate();
        QTest::newRow("day 0") << "0/1/2004" << today << QDate();
        QTest::newRow("year 0") << "01/01/0000" << today << QDate();
        // Only the slash is accepted as separator, and the order is fixed at day, month, year, so
        // a leading 2004 fails as a day.
        QTest::newRow("dashes") << "15-02-2004" << today << QDate();
        QTest::newRow("trailing text") << "15/02/2004 x" << today << QDate();
        QTest::newRow("missing year after separator") << "15/02/" << today << QDate();
        QTest::newRow("five-digit year") << "15/02/20045" << today << QDate();
        QTest::newRow("year first") << "2004/02/15" << today << QDate();
        QTest::newRow("lone number") << "15" << today << QDate();
        QTest::newRow("empty") << "" << today << QDate();
    }
    void parseDate() {
        QFETCH(QString, text);
        QFETCH(QDate, today);
        QFETCH(QDate, expected);
        QCOMPARE(FixedLocale::parseDate(text, today), expected);
    }

    void parseTime_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("expected");
        QTest::newRow("hour and minute") << "10:30" << QTime(10, 30);
        QTest::newRow("lone hour") << "10" << QTime(10, 0);
        QTest::newRow("seconds") << "10:30:15" << QTime(10, 30, 15);
        // The digits after the comma are counted as milliseconds, not read as a fraction: ",5"
        // gives 5 ms, not 500.
        QTest::newRow("milliseconds after the comma") << "10:30:15,5" << QTime(10, 30, 15, 5);
        QTest::newRow("blanks") << " 9 : 05 " << QTime(9, 5);
        // 12 PM stays 12, 12 AM becomes 0, and other PM hours gain 12 (3 PM gives 15); an hour
        // above 12 with a marker is refused, as the "13 PM" row expects.
        QTest::newRow("noon PM") << "12:00 PM" << QTime(12, 0);
        QTest::newRow("midnight AM") << "12:00 AM" << QTime(0, 0);
        QTest::newRow("PM first") << "PM 3:15" << QTime(15, 15);
        QTest::newRow("pm lower case") << "1:00pm" << QTime(13, 0);
        // Hours run from 0 to 23 and minutes from 0 to 59, so 24:00 is refused.
        QTest::newRow("hour 24") << "24:00" << QTime();
        QTest::newRow("minute 60") << "10:60" << QTime();
        QTest::newRow("13 PM") << "13:00 PM" << QTime();
        QTest::newRow("dangling separator") << "10:" << QTime();
        QTest::newRow("point separator") << "10.30" << QTime();
        QTest::newRow("empty") << "" << QTime();
    }
    void parseTime() {
        QFETCH(QString, text);
        QFETCH(QTime, expected);
        QCOMPARE(FixedLocale::parseTime(text), expected);
    }

    void parseInteger_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("expected");
        QTest::newRow("plain") << "12" << std::optional<int>(12);
        // Leading blanks and a sign are accepted, but a trailing blank is not, as a later row
        // expects.
        QTest::newRow("leading blanks and sign") << "  -12" << std::optional<int>(-12);
        QTest::newRow("plus") << "+7" << std::optional<int>(7);
        QTest::newRow("largest") << "2147483647" << std::optional<int>(2147483647);
        // The minimum comes from numeric_limits because a literal -2147483648 is the negation of a
        // value that does not fit in int.
        QTest::newRow("smallest") << "-2147483648" << std::optional<int>(std::numeric_limits<int>::min());
        // One past the largest int gives no value rather than a wrapped one.
        QTest::newRow("too large") << "2147483648" << std::optional<int>();
        QTest::newRow("trailing blank") << "12 " << std::optional<int>();
        // No grouping is accepted: the point makes the whole text invalid.
        QTest::newRow("thousands point") << "1.000" << std::optional<int>();
        QTest::newRow("sign only") << "-" << std::optional<int>();
        QTest::newRow("empty") << "" << std::optional<int>();
    }
    void parseInteger() {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, expected);
        QCOMPARE(FixedLocale::parseInteger(text), expected);
    }

    void parseReal_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("expected");
        // The comma is the only decimal separator; any point is refused, whether meant as grouping
        // or as a decimal point.
        QTest::newRow("decimal comma") << "12,5" << std::optional<double>(12.5);
        QTest::newRow("negative") << "-0,25" << std::optional<double>(-0.25);
        QTest::newRow("blanks both sides") << " 3 " << std::optional<double>(3.0);
        // Either side of the comma may be empty but not both, as the "comma only" row expects.
        QTest::newRow("no integer digits") << ",5" << std::optional<double>(0.5);
        QTest::newRow("no decimals") << "5," << std::optional<double>(5.0);
        // The exponent may be written E or e, with an optional sign, but must follow a mantissa
        // and carry digits.
        QTest::newRow("exponent") << "1,5E3" << std::optional<double>(1500.0);
        QTest::newRow("negative exponent") << "1e-2" << std::optional<double>(0.01);
        QTest::newRow("thousands point refused") << "1.234,5" << std::optional<double>();
        QTest::newRow("decimal point refused") << "12.5" << std::optional<double>();
        QTest::newRow("comma only") << "," << std::optional<double>();
        QTest::newRow("exponent only") << "E5" << std::optional<double>();
        QTest::newRow("exponent without digits") << "1E" << std::optional<double>();
        QTest::newRow("empty") << "" << std::optional<double>();
    }
    void parseReal() {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, expected);
        // QCOMPARE on an optional<double> compares for equality, so the parsed value must equal
        // the expected literal exactly.
        QCOMPARE(FixedLocale::parseReal(text), expected);
    }

    void formats() {
        QCOMPARE(FixedLocale::formatDate(QDate(2007, 3, 5)), QStringLiteral("05/03/2007"));
        // The year is padded to four digits, and a null date formats as an empty string.
        QCOMPARE(FixedLocale::formatDate(QDate(7, 1, 1)), QStringLiteral("01/01/0007"));
        QCOMPARE(FixedLocale::formatDate(QDate()), QString());
        QCOMPARE(FixedLocale::formatTime(QTime(9, 5, 7)), QStringLiteral("09:05:07"));
        // formatFixed rounds half away from zero (2.5 to 0 places gives 3) and prints no minus
        // sign when the result is zero, as -0.001 giving 0,00 shows.
        QCOMPARE(FixedLocale::formatFixed(-1234.565, 2), QStringLiteral("-1234,57"));
        QCOMPARE(FixedLocale::formatFixed(-0.001, 2), QStringLiteral("0,00"));
        QCOMPARE(FixedLocale::formatFixed(2.5, 0), QStringLiteral("3"));
    }

    // Each row gives a date and the expected full and three-letter Portuguese names of its month
    // and weekday.
    void names_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("shortMonth");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("shortDay");
        QTest::newRow("monday in march") << QDate(2007, 3, 5) << "março"
                                         << "mar"
                                         << "segunda-feira"
                                         << "seg";
        QTest::newRow("saturday in february") << QDate(2007, 2, 10) << "fevereiro"
                                              << "fev"
                                              << "sábado"
                                              << "sáb";
        QTest::newRow("sunday in december") << QDate(2007, 12, 16) << "dezembro"
                                            << "dez"
                                            << "domingo"
                                            << "dom";
        // Together the rows reach both ends of the weekday numbering, Monday and Sunday, and both
        // ends of the month numbering, January and December.
        QTest::newRow("tuesday in january") << QDate(2008, 1, 1) << "janeiro"
                                            << "jan"
                                            << "terça-feira"
                                            << "ter";
    }
    void names() {
        QFETCH(QDate, date);
        QFETCH(QString, month);
        QFETCH(QString, shortMonth);
        QFETCH(QString, day);
        QFETCH(QString, shortDay);
        // The month names are indexed by QDate::month, 1 to 12, and the day names by
        // QDate::dayOfWeek, 1 for Monday to 7 for Sunday.
        QCOMPARE(FixedLocale::monthName(date.month()), month);
        QCOMPARE(FixedLocale::shortMonthName(date.month()), shortMonth);
        QCOMPARE(FixedLocale::dayName(date.dayOfWeek()), day);
        QCOMPARE(FixedLocale::shortDayName(date.dayOfWeek()), shortDay);
    }
};

QTEST_GUILESS_MAIN(TstFixedLocale)
#include "tst_fixedlocale.moc"
