/*
 * Tests the free helpers gathered in TFuncoes: number and text formatting, case conversion,
 * abbreviation, alignment, dates and calendar sums, document checks, error translation, platform
 * folders and folder removal. Most cases are data-driven, and a _data slot supplies rows to the
 * slot of the same name. Helpers that report problems take a ScriptedMessenger, and the tests
 * check both the text returned and the messages it recorded. ExcluiPasta runs with HOME and
 * XDG_DATA_HOME pointed into a temporary folder and restores them when the slot ends, even when a
 * check fails.
 */
#include "common/TFuncoes.h"
#include "support/ScriptedMessenger.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

using namespace zep;

class TstTFuncoes : public QObject {
    Q_OBJECT
private slots:
    void FormataRealKeepsTheSign() {
        // Width 8 with 2 decimals pads with zeros on the left. For -1.5 the text "-1,50" has 5
        // characters, so three zeros come before the sign, giving "000-1,50".
        QCOMPARE(TFuncoes::FormataReal(8, 2, 1.5), QStringLiteral("00001,50"));
        QCOMPARE(TFuncoes::FormataReal(8, 2, -1.5), QStringLiteral("000-1,50"));
    }

    void textHelpers() {
        QString text = QStringLiteral("a.b.c");
        // RemoveCaractere and Substitui change the string they are given. Substitui replaces every
        // occurrence, not only the first.
        TFuncoes::RemoveCaractere(text, u'.');
        QCOMPARE(text, QStringLiteral("abc"));
        text = QStringLiteral("um dois um");
        TFuncoes::Substitui(text, QStringLiteral("um"), QStringLiteral("três"));
        QCOMPARE(text, QStringLiteral("três dois três"));
        // Only digits and the comma survive, so the currency sign, the blank and the thousands dot
        // are all dropped.
        QCOMPARE(TFuncoes::SomenteDigitosEVirgula(QStringLiteral("R$ 1.234,56")), QStringLiteral("1234,56"));
        QCOMPARE(TFuncoes::TrocaCaractere(QStringLiteral("a-b-c"), u'-', u'/'), QStringLiteral("a/b/c"));
        QVERIFY(TFuncoes::ContemDigito(QStringLiteral("abc1")));
        QVERIFY(!TFuncoes::ContemDigito(QStringLiteral("abc")));
        // The tab is stripped as well, and only the named side is trimmed.
        QCOMPARE(TFuncoes::TiraEspacosEsquerda(QStringLiteral("  \ta b ")), QStringLiteral("a b "));
        QCOMPARE(TFuncoes::TiraEspacosDireita(QStringLiteral(" a b \t ")), QStringLiteral(" a b"));
        QCOMPARE(TFuncoes::Espacos(3), QStringLiteral("   "));
        // Zero blanks give an empty text.
        QCOMPARE(TFuncoes::Espacos(0), QString());
        QCOMPARE(TFuncoes::RemovePontos(QStringLiteral("1.234.567")), QStringLiteral("1234567"));
        QCOMPARE(TFuncoes::Maior(3, 7), 7);
        QCOMPARE(TFuncoes::Menor(3, 7), 3);
    }

    // Start and end are 1-based and inclusive, so 2 to 4 of "ABCDEF" gives "BCD". An end of -1
    // reads to the end of the text, an end before the start gives empty text, and an end past the
    // text stops at its last character.
    void CopiaTrecho_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("expected");
        QTest::newRow("middle") << 2 << 4 << "BCD";
        QTest::newRow("one character") << 3 << 3 << "C";
        QTest::newRow("to the end") << 4 << -1 << "DEF";
        QTest::newRow("end before start") << 4 << 2 << "";
        QTest::newRow("end beyond the text") << 5 << 10 << "EF";
    }
    void CopiaTrecho() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, expected);
        QCOMPARE(TFuncoes::CopiaTrecho(QStringLiteral("ABCDEF"), start, end), expected);
    }

    // Mode 2 capitalises each word and trims the text. A new word starts after a blank, a hyphen,
    // a point or a slash. Connectives such as "da", "das", "de" and "e" stay lower case unless
    // they are the last word.
    void ConverteCaixa_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("capitalised name") << "JOSÉ DA SILVA-COSTA" << 2 << "José da Silva-Costa";
        QTest::newRow("connectives") << "  maria das dores e joão de deus  " << 2
                                     << "Maria das Dores e João de Deus";
        QTest::newRow("word starts after point and slash") << "a.b/c" << 2 << "A.B/C";
        QTest::newRow("connective at the end stays") << "PEDRO DA" << 2 << "Pedro Da";
        // Mode 0 upper-cases and trims, accented letters included. A letter outside the conversion
        // lists, such as "è", is left as it is.
        QTest::newRow("upper case with accents") << " ação básica " << 0 << "AÇÃO BÁSICA";
        QTest::newRow("letters outside the lists stay") << "è" << 0 << "è";
        QTest::newRow("lower case with accents") << "AÇÃO BÁSICA" << 1 << "ação básica";
        // Any other mode trims and lowers only A to Z, so the Ç stays upper case.
        QTest::newRow("other mode: trimmed lower A-Z") << " ABÇ " << 5 << "abÇ";
    }
    void ConverteCaixa() {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        QCOMPARE(TFuncoes::ConverteCaixa(text, mode), expected);
    }

    // Whole words or parts of words are replaced by short forms. "SERVIÇOS" becomes "SERVS", and
    // "EMPRESAS" becomes "EMPRS", which is the short form of the singular plus the S. In
    // "HOSPITALARES" the HOSPITAL part is replaced first, leaving "HOSPARES". Lower-case text
    // matches nothing.
    void Abrevia_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("company") << "COOPERATIVA DE SERVIÇOS ODONTOLÓGICOS"
                                 << "COOP DE SERVS ODONTOS";
        QTest::newRow("plural through the singular") << "EMPRESAS UNIDAS"
                                                     << "EMPRS UNIDAS";
        QTest::newRow("hospital first") << "HOSPITALARES"
                                        << "HOSPARES";
        QTest::newRow("several") << "SOCIEDADE DE ASSISTÊNCIA AOS TRABALHADORES DO MUNICÍPIO"
                                 << "SOC DE ASSIST AOS TRAB DO MUNIC";
        QTest::newRow("lower case untouched") << "cooperativa"
                                              << "cooperativa";
    }
    void Abrevia() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TFuncoes::Abrevia(text), expected);
    }

    // Pads to width 6. Mode 0 aligns left, mode 2 aligns right, and mode 1 centres. When centring
    // "abc", the 3 blanks split into 1 on the left and 2 on the right, so the odd blank goes to
    // the right.
    void AlinhaTexto_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("left") << "abc" << 0 << "abc   ";
        QTest::newRow("centred, odd blank right") << "abc" << 1 << " abc  ";
        QTest::newRow("right") << "abc" << 2 << "   abc";
        QTest::newRow("exact width") << "abcdef" << 1 << "abcdef";
    }
    void AlinhaTexto() {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        test::ScriptedMessenger messenger;
        QCOMPARE(TFuncoes::AlinhaTexto(text, 6, mode, messenger), expected);
        // A text that fits, including one of exactly the width, produces no message.
        QVERIFY(messenger.messages.isEmpty());
    }

    void AlinhaTextoTooLong() {
        test::ScriptedMessenger messenger;
        // A text longer than the width gives an empty result and one message of kind Error.
        QCOMPARE(TFuncoes::AlinhaTexto(QStringLiteral("abcdefg"), 6, 0, messenger), QString());
        QCOMPARE(messenger.messages, QStringList{QStringLiteral(
                                         "Tamanho do texto maior que o tamanho\ndefinido para alinhamento")});
        QCOMPARE(messenger.kinds, QList<MessageKind>{MessageKind::Error});
    }

    void dates() {
        const QDate d(2007, 3, 5);
        // The date 2007-03-05 is a Monday, so the long and short weekday names and the month names
        // are checked in Portuguese.
        QCOMPARE(TFuncoes::NomeDoMes(d), QStringLiteral("março"));
        QCOMPARE(TFuncoes::NomeCurtoDoMes(d), QStringLiteral("mar"));
        QCOMPARE(TFuncoes::NomeDoDiaDaSemana(d), QStringLiteral("segunda-feira"));
        QCOMPARE(TFuncoes::NomeCurtoDoDiaDaSemana(d), QStringLiteral("seg"));
        QCOMPARE(TFuncoes::DataPorExtenso(d), QStringLiteral("5 de março de 2007"));
        QCOMPARE(TFuncoes::DiaDaData(d), 5);
        QCOMPARE(TFuncoes::MesDaData(d), 3);
        QCOMPARE(TFuncoes::AnoDaData(d), 2007);
        QCOMPARE(TFuncoes::PrimeiroDiaDoMes(d), QDate(2007, 3, 1));
        QCOMPARE(TFuncoes::UltimoDiaDoMes(d), QDate(2007, 3, 31));
        QCOMPARE(TFuncoes::DiasDoMesDaData(QDate(2008, 2, 10)), 29);
        // Counts by month numbers only, ignoring the day: (2007 − 2005) × 12 + (2 − 11) = 15.
        QCOMPARE(TFuncoes::DiferencaEmMeses(QDate(2007, 2, 1), QDate(2005, 11, 30)), 15);
        // FormataData pads the day and month to two digits, and a day that does not exist gives an
        // empty text.
        QCOMPARE(TFuncoes::FormataData(QStringLiteral("5/3/2007")), QStringLiteral("05/03/2007"));
        QCOMPARE(TFuncoes::FormataData(QStringLiteral("31/02/2007")), QString());
        // EhData accepts 29 February in a leap year, and ValidaData refuses it in a common year.
        QVERIFY(TFuncoes::EhData(QStringLiteral("29/02/2008")));
        QVERIFY(!TFuncoes::ValidaData(QStringLiteral("29/02/2007")));
        QVERIFY(TFuncoes::EhHora(QStringLiteral("23:59:59")));
        // A minute of 60 is refused.
        QVERIFY(!TFuncoes::EhHora(QStringLiteral("23:60")));
        QCOMPARE(TFuncoes::NumeroDoTrimestre(QDate(2007, 7, 1)), 3);
        QCOMPARE(TFuncoes::NomeDoTrimestre(QDate(2007, 7, 1)), QStringLiteral("3º Trimestre de 2007"));
    }

    void EhBissexto_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("leap");
        QTest::newRow("2008") << 2008 << true;
        QTest::newRow("2007") << 2007 << false;
        // 1900 is a century year that is not divisible by 400, so it is not a leap year, while
        // 2000 is. The February length from DiasNoMes follows the same rule.
        QTest::newRow("1900") << 1900 << false;
        QTest::newRow("2000") << 2000 << true;
    }
    void EhBissexto() {
        QFETCH(int, year);
        QFETCH(bool, leap);
        QCOMPARE(TFuncoes::EhBissexto(year), leap);
        QCOMPARE(TFuncoes::DiasNoMes(year, 2), leap ? 29 : 28);
    }

    void DataValida_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ordinary") << 2007 << 3 << 31 << true;
        QTest::newRow("april 31") << 2007 << 4 << 31 << false;
        QTest::newRow("leap day") << 2000 << 2 << 29 << true;
        QTest::newRow("no leap day") << 1900 << 2 << 29 << false;
        QTest::newRow("month 13") << 2007 << 13 << 1 << false;
        QTest::newRow("day 0") << 2007 << 1 << 0 << false;
        // Only years 1 to 9999 are accepted, so year 0 and year 10000 both fail.
        QTest::newRow("year 0") << 0 << 1 << 1 << false;
        QTest::newRow("year 10000") << 10000 << 1 << 1 << false;
    }
    void DataValida() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, valid);
        QCOMPARE(TFuncoes::DataValida(year, month, day), valid);
    }

    void DiferencaEntreDatas_data() {
        QTest::addColumn<QDate>("date1");
        QTest::addColumn<QDate>("date2");
        QTest::addColumn<int>("years");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("days");
        // For 31 January to 1 March: month 3 − 1 = 2 and day 1 − 31 = −30. One month is borrowed,
        // adding January's 31 days, so the result is 1 month and 1 day.
        QTest::newRow("borrows january's length") << QDate(2007, 1, 31) << QDate(2007, 3, 1) << 0 << 1 << 1;
        QTest::newRow("order does not matter") << QDate(2007, 3, 1) << QDate(2007, 1, 31) << 0 << 1 << 1;
        // For 2005-11-20 to 2007-02-10: the days give 10 − 20 + 30 (November) = 20, and one month
        // is borrowed. The months give 2 − 11 − 1 = −10, and one year is borrowed, so the result
        // is 1 year, 2 months and 20 days.
        QTest::newRow("borrows a year") << QDate(2005, 11, 20) << QDate(2007, 2, 10) << 1 << 2 << 20;
        QTest::newRow("same day") << QDate(2007, 5, 5) << QDate(2007, 5, 5) << 0 << 0 << 0;
        QTest::newRow("whole years") << QDate(2004, 2, 29) << QDate(2008, 2, 29) << 4 << 0 << 0;
    }
    void DiferencaEntreDatas() {
        QFETCH(QDate, date1);
        QFETCH(QDate, date2);
        QFETCH(int, years);
        QFETCH(int, months);
        QFETCH(int, days);
        QCOMPARE(TFuncoes::DiferencaEntreDatas(date1, date2), (DateDifference{years, months, days}));
    }

    void DiasEntreDatas() {
        // Both ends count, so the same day gives 1. January 1 to March 31, 2007 gives 31 + 28 + 31
        // = 90 in either order, and an invalid date gives 0.
        QCOMPARE(TFuncoes::DiasEntreDatas(QDate(2007, 1, 1), QDate(2007, 1, 1)), 1);
        QCOMPARE(TFuncoes::DiasEntreDatas(QDate(2007, 1, 1), QDate(2007, 3, 31)), 90);
        QCOMPARE(TFuncoes::DiasEntreDatas(QDate(2007, 3, 31), QDate(2007, 1, 1)), 90);
        QCOMPARE(TFuncoes::DiasEntreDatas(QDate(), QDate(2007, 1, 1)), 0);
        QVERIFY(!TFuncoes::EhDataValida(QDate()));
        QVERIFY(TFuncoes::EhDataValida(QDate(2007, 1, 1)));
    }

    void SomaAData_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("years");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("expected");
        // Adding a month keeps the day unless the new month is shorter, so 31 January plus one
        // month gives 28 February.
        QTest::newRow("month end clamped") << 0 << 1 << 0 << QDate(2007, 1, 31) << QDate(2007, 2, 28);
        QTest::newRow("back across the year") << 0 << -1 << 0 << QDate(2007, 1, 15) << QDate(2006, 12, 15);
        QTest::newRow("forward across the year") << 0 << 3 << 0 << QDate(2006, 11, 30) << QDate(2007, 2, 28);
        QTest::newRow("whole years in months") << 0 << 25 << 0 << QDate(2005, 3, 10) << QDate(2007, 4, 10);
        QTest::newRow("negative months beyond a year")
            << 0 << -13 << 0 << QDate(2007, 1, 31) << QDate(2005, 12, 31);
        QTest::newRow("leap day to ordinary year") << 0 << 0 << 1 << QDate(2008, 2, 29) << QDate(2009, 2, 28);
        // Days are added after the month is clamped: 31 January plus one month is 28 February, and
        // one more day is 1 March.
        QTest::newRow("days after clamping") << 1 << 1 << 0 << QDate(2007, 1, 31) << QDate(2007, 3, 1);
        // For 2006-12-31: plus 1 year and 2 months gives 2008-02-29, clamped to the leap February.
        // Minus one day then gives 2008-02-28.
        QTest::newRow("all three") << -1 << 2 << 1 << QDate(2006, 12, 31) << QDate(2008, 2, 28);
        // Past the calendar (years 1 to 9999) the result is no date, whatever the sizes given.
        constexpr int most = std::numeric_limits<int>::max();
        constexpr int least = std::numeric_limits<int>::min();
        QTest::newRow("most months") << 0 << most << 0 << QDate(2007, 1, 1) << QDate();
        QTest::newRow("least months") << 0 << least << 0 << QDate(2007, 1, 1) << QDate();
        QTest::newRow("most years") << 0 << 0 << most << QDate(2007, 1, 1) << QDate();
        // Maximal years and months together must still give no date rather than wrapping back into
        // range.
        QTest::newRow("most years and months") << 0 << most << most << QDate(2007, 1, 1) << QDate();
        QTest::newRow("least years") << 0 << 0 << least << QDate(2007, 1, 1) << QDate();
        QTest::newRow("most days") << most << 0 << 0 << QDate(2007, 1, 1) << QDate();
        // One day before 0001-01-01 leaves the calendar.
        QTest::newRow("days before year 1") << -1 << 0 << 0 << QDate(1, 1, 1) << QDate();
        // 2007 + 7992 = 9999, and January + 11 months = December, landing exactly on the last
        // valid day.
        QTest::newRow("last day of the calendar")
            << 0 << 11 << 7992 << QDate(2007, 1, 31) << QDate(9999, 12, 31);
    }
    void SomaAData() {
        QFETCH(int, days);
        QFETCH(int, months);
        QFETCH(int, years);
        QFETCH(QDate, date);
        QFETCH(QDate, expected);
        QCOMPARE(TFuncoes::SomaAData(days, months, years, date), expected);
    }

    void SomaADataKeepsTheTime() {
        const QDateTime start(QDate(2007, 1, 31), QTime(13, 45, 10));
        // The QDateTime overload moves only the date and keeps the time of day.
        QCOMPARE(TFuncoes::SomaAData(0, 1, 0, start), QDateTime(QDate(2007, 2, 28), QTime(13, 45, 10)));
    }

    void neighbouringMonths() {
        const QDate d(2007, 3, 31);
        QCOMPARE(TFuncoes::PrimeiroDiaMesAnterior(d), QDate(2007, 2, 1));
        QCOMPARE(TFuncoes::UltimoDiaMesAnterior(d), QDate(2007, 2, 28));
        QCOMPARE(TFuncoes::PrimeiroDiaProximoMes(d), QDate(2007, 4, 1));
        QCOMPARE(TFuncoes::UltimoDiaProximoMes(d), QDate(2007, 4, 30));
        // The previous month of January is December of the year before.
        QCOMPARE(TFuncoes::UltimoDiaMesAnterior(QDate(2008, 1, 10)), QDate(2007, 12, 31));
    }

    void checks() {
        // The document text is trimmed before the check, and blank text is refused.
        QVERIFY(TFuncoes::ValidaCNPJCPF(QStringLiteral(" 11222333000181 "), 0));
        QVERIFY(!TFuncoes::ValidaCNPJCPF(QStringLiteral("  "), 0));
        QVERIFY(TFuncoes::ValidaRegistroOperadora(QStringLiteral("123455")));
        QVERIFY(!TFuncoes::ValidaRegistroOperadora(QString()));
        QCOMPARE(TFuncoes::TipoDoTexto(QStringLiteral("12,5")), 1);
        QVERIFY(TFuncoes::ConfereTipoTexto(QStringLiteral("12"), 2));
        QCOMPARE(TFuncoes::DeslocaCaracteres(QByteArray("AZ"), 300, 0), QByteArray("\x0f\x28"));
    }

    void ValidaCodigoSeisDigitos_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // 1 2 3 4 5 6: 7+12+15+16+15+12 = 77, remainder 0, check 1.
        QTest::newRow("remainder 0 gives 1") << "123456-01" << true;
        QTest::newRow("wrong check") << "123456-02" << false;
        // 0 0 0 0 0 6: 12, remainder 1, check 0.
        QTest::newRow("remainder 1 gives 0") << "000006-00" << true;
        // 0 0 0 0 0 1: 2, check 9.
        QTest::newRow("11 minus the remainder") << "000001009" << true;
        QTest::newRow("letter among the six") << "12345A-01" << false;
        QTest::newRow("letter as check") << "123456-0X" << false;
        QTest::newRow("too short") << "12345601" << false;
    }
    void ValidaCodigoSeisDigitos() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(TFuncoes::ValidaCodigoSeisDigitos(text), valid);
    }

    void TraduzErroBanco_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        // A message containing the duplicate-key phrase is replaced by the Portuguese text.
        QTest::newRow("duplicate")
            << "would create duplicate values in the index, primary key, or relationship."
            << "Houve violação de chave primária ou relacionamento";
        // An unrecognised message is kept and followed by a line saying the operation was not
        // done.
        QTest::newRow("fallback") << "disk I/O error"
                                  << "disk I/O error\nOperação não realizada! ";
        QTest::newRow("locked as the free function") << "currently locked"
                                                     << "Registro está sendo alterado por outro usuário";
        // The quoted file name is kept, with two blanks before it.
        QTest::newRow("file as the free function") << "Could not find file 'x.mdb'."
                                                   << "Não foi possível localizar o arquivo  'x.mdb'.";
    }
    void TraduzErroBanco() {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QCOMPARE(TFuncoes::TraduzErroBanco(message), expected);
    }

    void FormataCPFCNPJ_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        // Kind 1 applies the CPF mask and kind 0 the CNPJ mask.
        QTest::newRow("CPF") << "11144477735" << 1 << "111.444.777-35";
        QTest::newRow("CNPJ") << "11222333000181" << 0 << "11.222.333/0001-81";
        // A short text fills the mask from the left, and the unfilled digit places become blanks.
        QTest::newRow("short text leaves blanks") << "1114447" << 1 << "111.444.7  -  ";
        // An unknown kind returns the text unchanged.
        QTest::newRow("unknown kind") << "123" << 5 << "123";
    }
    void FormataCPFCNPJ() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        QCOMPARE(TFuncoes::FormataCPFCNPJ(text, kind), expected);
    }

    void platform() {
        QVERIFY(TFuncoes::PastaTemporaria().endsWith(u'/'));
        // The temporary folder is QDir::tempPath with a trailing slash.
        QCOMPARE(TFuncoes::PastaTemporaria(), QDir::tempPath() + u'/');
        // The Windows and system folders come back empty in this run, and the clock cannot be set.
        QCOMPARE(TFuncoes::PastaDoWindows(), QString());
        QCOMPARE(TFuncoes::PastaDoSistema(), QString());
        QVERIFY(!TFuncoes::AcertaRelogio(2007, 1, 1, 0, 0, 0));
        QVERIFY(!TFuncoes::NomeDoComputador().isEmpty());
        // The program version has three dot-separated parts.
        QCOMPARE(TFuncoes::VersaoDoPrograma().count(u'.'), 2);
    }

    void ExcluiPasta() {
        // A private home, so that the trash used is inside the temporary folder.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/share")).toUtf8());
        // The guard runs when the slot returns, including an early return from a failed QVERIFY,
        // so the environment is restored for the slots that follow.
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            // A variable that was unset before is unset again, not set to an empty value.
            if (oldData.isNull())
                qunsetenv("XDG_DATA_HOME");
            else
                qputenv("XDG_DATA_HOME", oldData);
        });

        const QString full = home.path() + QStringLiteral("/full");
        const QString empty = home.path() + QStringLiteral("/empty");
        QVERIFY(QDir().mkpath(full + QStringLiteral("/sub")));
        QVERIFY(QDir().mkpath(empty));
        QFile file(full + QStringLiteral("/sub/a.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();

        // Without the second argument set, a folder with contents is refused and left in place.
        // With it set, the folder and everything inside are removed.
        QVERIFY(!TFuncoes::ExcluiPasta(full, false));
        QVERIFY(QDir(full).exists());
        QVERIFY(TFuncoes::ExcluiPasta(full, true));
        QVERIFY(!QDir(full).exists());
        // An empty folder is removed even with the second argument false, and a missing folder
        // gives false.
        QVERIFY(TFuncoes::ExcluiPasta(empty, false));
        QVERIFY(!QDir(empty).exists());
        QVERIFY(!TFuncoes::ExcluiPasta(home.path() + QStringLiteral("/missing"), true));
        // Checks that no "full" entry appears in a "files" folder relative to the working
        // directory.
        QVERIFY(!QDir(QStringLiteral("files")).exists(QStringLiteral("full")));
    }
};

QTEST_GUILESS_MAIN(TstTFuncoes)
#include "tst_tfuncoes.moc"
