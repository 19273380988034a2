/*
 * Tests FormatFloat(mask, value), which renders a number through a mask of # and 0 placeholders,
 * commas for grouping, a point for decimals and up to three ;-separated sections. The output
 * always uses a point between groups and a comma before decimals. initTestCase sets a default
 * locale with the opposite conventions, so any leak from the default locale would show in the
 * results. The first table covers the Counts and Money masks and nearby variants, and the second
 * covers optional digits, sections, literals and the empty mask.
 */
#include "common/FormatFloat.h"

#include <QLocale>
#include <QTest>
#include <limits>

using namespace zep;

namespace {
// With the second section empty, a negative falls back to the first section with a minus sign, as
// the "count negative" row expects.
const QString Counts = QStringLiteral("###,###,##0;;###,###,##0");
const QString Money = QStringLiteral("###,###,###,##0.00;;###,###,###,##0.00");
} // namespace

class TstFormatFloat : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The masks never follow the process's locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void masksOfTheSystem_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        // Counts in the grids.
        QTest::newRow("count zero") << Counts << 0.0 << "0";
        QTest::newRow("count grouped") << Counts << 1234567.0 << "1.234.567";
        QTest::newRow("count negative uses positive section with sign")
            << Counts << -1234567.0 << "-1.234.567";
        // Rounding goes half away from zero (2.5 gives 3, -0.5 gives -1), and a carry regroups the
        // digits: 999999.5 becomes 1.000.000.
        QTest::newRow("count fraction rounds half away") << Counts << 2.5 << "3";
        QTest::newRow("count negative half away") << Counts << -0.5 << "-1";
        QTest::newRow("count carry crosses a group") << Counts << 999999.5 << "1.000.000";
        QTest::newRow("count small positive is zero") << Counts << 0.4 << "0";
        // A negative that rounds to zero prints as 0 with no sign.
        QTest::newRow("count small negative never -0") << Counts << -0.4 << "0";
        // Integer digits beyond the placeholders are still printed and grouped by three.
        QTest::newRow("count beyond placeholders") << Counts << 123456789012.0 << "123.456.789.012";
        QTest::newRow("count very large") << Counts << 1e17 << "100.000.000.000.000.000";

        // Money in the grids.
        QTest::newRow("money zero") << Money << 0.0 << "0,00";
        QTest::newRow("money pads decimals") << Money << 1234.5 << "1.234,50";
        QTest::newRow("money negative rounded") << Money << -1234.567 << "-1.234,57";
        // 0.125 is exact in binary, so it is a true tie and goes up; 1.005 is stored slightly
        // below 1.005, so it rounds down to 1,00.
        QTest::newRow("money exact tie goes up") << Money << 0.125 << "0,13";
        QTest::newRow("money stored below the tie") << Money << 1.005 << "1,00";
        QTest::newRow("money negative tiny is zero") << Money << -0.004 << "0,00";
        QTest::newRow("money negative tie away from zero") << Money << -0.005 << "-0,01";
        QTest::newRow("money twelve integer digits") << Money << 123456789012.34 << "123.456.789.012,34";
        QTest::newRow("money fourteen integer digits")
            << Money << 12345678901234.56 << "12.345.678.901.234,56";
        QTest::newRow("money 1e15") << Money << 1e15 << "1.000.000.000.000.000,00";

        QTest::newRow("money one section negative") << "###,###,###,##0.00" << -5.0 << "-5,00";
        QTest::newRow("money one section tiny negative") << "###,###,###,##0.00" << -0.004 << "0,00";
        QTest::newRow("#,##0 zero") << "#,##0" << 0.0 << "0";
        QTest::newRow("#,##0 rounds") << "#,##0" << 1234.5 << "1.235";
        QTest::newRow("#,##0 negative") << "#,##0" << -1234.0 << "-1.234";
        QTest::newRow("#,##0.00 grouped") << "#,##0.00" << 1234567.891 << "1.234.567,89";
        QTest::newRow("#,##0.00 negative below one") << "#,##0.00" << -0.5 << "-0,50";
        // # placeholders alone print no digit for zero, so the whole result is empty; a 0
        // placeholder is needed for a visible 0.
        QTest::newRow("#,### zero is empty") << "#,###" << 0.0 << "";
        QTest::newRow("#,### rounds to empty") << "#,###" << 0.4 << "";
        QTest::newRow("#,### one digit") << "#,###" << 5.0 << "5";
        QTest::newRow("#,### grouped") << "#,###" << 1234567.0 << "1.234.567";
        QTest::newRow("#,### negative") << "#,###" << -1234.0 << "-1.234";
        QTest::newRow("###0 no grouping") << "###0" << 1234567.0 << "1234567";
        QTest::newRow("###0 zero") << "###0" << 0.0 << "0";
        QTest::newRow("##0.00 no grouping") << "##0.00" << 1234.5 << "1234,50";
        QTest::newRow("##0.00 zero") << "##0.00" << 0.0 << "0,00";
        QTest::newRow("##0.00 negative tie") << "##0.00" << -0.125 << "-0,13";
        QTest::newRow("##,###,##0") << "##,###,##0" << 12345678.0 << "12.345.678";
        QTest::newRow("#,###,##0.00") << "#,###,##0.00" << 12.3456 << "12,35";
        // Irregular comma positions still give groups of three, and a lone comma, as in ",0", is
        // enough to turn on grouping.
        QTest::newRow("###,####,##0 groups by three") << "###,####,##0" << 1234567.0 << "1.234.567";
        QTest::newRow("###,####,##0.00") << "###,####,##0.00" << 1234567.5 << "1.234.567,50";
        QTest::newRow(",0 grouped") << ",0" << 1234.0 << "1.234";
        QTest::newRow(",0 zero") << ",0" << 0.0 << "0";
        // 4/7 is about 0.571 and rounds to 1, while 3/7 is about 0.429 and rounds to 0; the five
        // zeros pad each result to 00001 and 00000.
        QTest::newRow("##00000 rounds up to one") << "##00000" << 4.0 / 7.0 << "00001";
        QTest::newRow("##00000 rounds down to zero") << "##00000" << 3.0 / 7.0 << "00000";
        QTest::newRow("##00000 zero") << "##00000" << 0.0 << "00000";
    }
    void masksOfTheSystem() {
        QFETCH(QString, mask);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatFloat(mask, value), expected);
    }

    void generalRules_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        // A 0 after the point always prints a digit, while a # after it drops a trailing zero;
        // when no decimal digit remains, the comma goes too.
        QTest::newRow("optional decimal shown") << "0.0#" << 1.25 << "1,25";
        QTest::newRow("optional decimal dropped") << "0.0#" << 1.5 << "1,5";
        QTest::newRow("required decimal kept") << "0.0#" << 1.0 << "1,0";
        QTest::newRow("no decimals, no comma") << "0.##" << 1.0 << "1";
        // With no 0 before the point, nothing is printed for the integer part, so 0.5 gives ",5".
        QTest::newRow("no integer placeholder digit") << "#.##" << 0.5 << ",5";
        // The 0 forces a digit at its position, so 5 in "#0#" gives a leading zero: "05".
        QTest::newRow("zero in the middle") << "#0#" << 5.0 << "05";
        // An explicit negative section prints the absolute value with no minus, so any sign must
        // come from the section's own text.
        QTest::newRow("negative section without sign") << "#,##0;(#,##0);\"zero\"" << -1234.0 << "(1.234)";
        QTest::newRow("zero section literal") << "#,##0;(#,##0);\"zero\"" << 0.0 << "zero";
        // The section is chosen after rounding: -0.2 rounds to 0 and takes the zero section.
        QTest::newRow("rounded to zero takes zero section") << "#,##0;(#,##0);\"zero\"" << -0.2 << "zero";
        QTest::newRow("two sections: zero uses positive") << "0.00;(0.00)" << 0.0 << "0,00";
        // A semicolon inside quotes is literal text, not a section break; single quotes also
        // delimit literals.
        QTest::newRow("quoted semicolon is text") << "\"a;b\"0" << 5.0 << "a;b5";
        QTest::newRow("single quotes") << "'n='0" << 5.0 << "n=5";
        // The minus sign goes after the leading literal text and just before the digits.
        QTest::newRow("sign after leading text") << "\"R$ \"#,##0.00" << -5.0 << "R$ -5,00";
        QTest::newRow("trailing text") << "0\" %\"" << 12.0 << "12 %";
        QTest::newRow("unquoted literal") << "0x" << 3.0 << "3x";
        // An empty mask gives a general format with a decimal comma that switches to exponent
        // notation for very large or very small values, as 1E20 and -1,5E-7.
        QTest::newRow("empty mask: general") << "" << 1234.5 << "1234,5";
        QTest::newRow("empty mask: fraction") << "" << 0.1 << "0,1";
        QTest::newRow("empty mask: large") << "" << 1e20 << "1E20";
        QTest::newRow("empty mask: small") << "" << -1.5e-7 << "-1,5E-7";
        // NaN and infinities ignore the mask and print as NAN, INF or -INF.
        QTest::newRow("not a number") << "0.00" << std::numeric_limits<double>::quiet_NaN() << "NAN";
        QTest::newRow("infinity") << "0.00" << -std::numeric_limits<double>::infinity() << "-INF";
    }
    void generalRules() {
        QFETCH(QString, mask);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatFloat(mask, value), expected);
    }
};

QTEST_GUILESS_MAIN(TstFormatFloat)
#include "tst_formatfloat.moc"
