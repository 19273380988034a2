/*
 * Checks the free-standing helpers in Funcoes.h through Qt Test, mostly as data-driven pairs: each
 * X_data slot builds a table of named rows and the matching X slot fetches one row at a time and
 * compares the helper's result. The helpers covered classify and check typed text, pad and format
 * numbers, validate registration numbers, reversibly shift bytes, build version and description
 * strings, translate database messages and prepare SQL literals. Later helpers include field
 * values and a day-weighted mean of four values. Two file-level QVariants stand for an unassigned
 * value and a database null, and several tables share them.
 */
#include "common/Error.h"
#include "common/Funcoes.h"

#include <QTest>

using namespace zep;

namespace {
// A default-constructed, invalid QVariant; the helpers treat it as "no value at all", which
// isUnassigned recognises.
const QVariant Unassigned;
// A QVariant typed as double but built without a value; the rows treat it as a database null
// (isNullValue(Null) is expected true), unlike Unassigned or a zero.
const QVariant Null{QMetaType::fromType<double>()};
} // namespace

// Each private slot is a Qt Test function; a slot whose name ends in _data is run first by the
// framework to fill the rows for the slot of the same name.
class TstFuncoes : public QObject {
    Q_OBJECT
private slots:
    // The rows show that dates are checked against the calendar (2007 is not a leap year), that
    // the year may be left out or given with two digits, and that a decimal comma, not a point,
    // makes a real.
    void TipoDoTexto_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::newRow("date") << "15/02/2004" << TextKind::Date;
        QTest::newRow("day and month") << "15/02" << TextKind::Date;
        QTest::newRow("short year") << "1/2/03" << TextKind::Date;
        QTest::newRow("no such day") << "29/02/2007" << TextKind::None;
        QTest::newRow("integer") << "12" << TextKind::Integer;
        QTest::newRow("negative integer") << "-12" << TextKind::Integer;
        // A trailing blank keeps the text from being a plain integer, yet it still classifies as a
        // real rather than as nothing.
        QTest::newRow("trailing blank makes a real") << "12 " << TextKind::Real;
        // 2147483648 is one more than the largest 32-bit signed integer, so it no longer counts as
        // an integer and falls through to real.
        QTest::newRow("beyond 32 bits is a real") << "2147483648" << TextKind::Real;
        QTest::newRow("decimal comma") << "12,5" << TextKind::Real;
        QTest::newRow("exponent") << "1,5E3" << TextKind::Real;
        // The point is not accepted as a thousands separator, so grouped input classifies as none.
        QTest::newRow("thousands point is nothing") << "1.234" << TextKind::None;
        QTest::newRow("time") << "10:30" << TextKind::Time;
        QTest::newRow("time with seconds") << "10:30:15" << TextKind::Time;
        QTest::newRow("hour 25") << "25:00" << TextKind::None;
        QTest::newRow("word") << "abc" << TextKind::None;
        QTest::newRow("empty") << "" << TextKind::None;
    }
    void TipoDoTexto() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        // The kind column is an int, so the TextKind result must compare as a plain integer.
        QCOMPARE(zep::TipoDoTexto(text), kind);
    }

    // Kind codes in these rows: 0 accepts any text, 1 real, 2 integer, 3 date, 4 time; the match
    // is exact, since "12" passes as kind 2 but fails as kind 1.
    void ConfereTipoTexto_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("expected");
        QTest::newRow("kind 0 accepts anything") << "abc" << 0 << true;
        QTest::newRow("date") << "15/02/2004" << 3 << true;
        QTest::newRow("not a date") << "15/15/2004" << 3 << false;
        QTest::newRow("integer is not a real") << "12" << 1 << false;
        QTest::newRow("real") << "12,5" << 1 << true;
        QTest::newRow("integer") << "12" << 2 << true;
        QTest::newRow("time") << "10:30" << 4 << true;
    }
    void ConfereTipoTexto() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(bool, expected);
        QCOMPARE(zep::ConfereTipoTexto(text, kind), expected);
    }

    // The rows show that CompletaZeros only pads on the left and never cuts (seven digits stay
    // seven), that Replica gives an empty string for a zero or negative count, and that
    // LogicoParaTexto's second argument chooses between the words True/False and the numbers -1/0.
    void textHelpers() {
        QCOMPARE(SomenteDigitos(QStringLiteral("12.345-6/ab")), QStringLiteral("123456"));
        QCOMPARE(CompletaZeros(QStringLiteral("123"), 6), QStringLiteral("000123"));
        QCOMPARE(CompletaZeros(QStringLiteral("1234567"), 6), QStringLiteral("1234567"));
        QCOMPARE(CompletaZeros(QString(), 3), QStringLiteral("000"));
        QCOMPARE(Replica(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
        QCOMPARE(Replica(QStringLiteral("ab"), 0), QString());
        QCOMPARE(Replica(QStringLiteral("ab"), -1), QString());
        QCOMPARE(FormataDataComBarras(QStringLiteral("15022004")), QStringLiteral("15/02/2004"));
        QCOMPARE(LogicoParaTexto(true, true), QStringLiteral("True"));
        QCOMPARE(LogicoParaTexto(false, true), QStringLiteral("False"));
        QCOMPARE(LogicoParaTexto(true, false), QStringLiteral("-1"));
        QCOMPARE(LogicoParaTexto(false, false), QStringLiteral("0"));
        QVERIFY(MaiorQueZero(1));
        QVERIFY(!MaiorQueZero(0));
        QVERIFY(!MaiorQueZero(-1));
    }

    // Zeros pad the magnitude to the width and the minus sign is put in front afterwards, so -42
    // at width 5 gives six characters; a value wider than the width is never cut.
    void FormataInteiro_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded") << qint64(42) << 5 << "00042";
        QTest::newRow("negative sign outside the width") << qint64(-42) << 5 << "-00042";
        QTest::newRow("wider than the width") << qint64(123456) << 3 << "123456";
        QTest::newRow("zero width") << qint64(0) << 0 << "0";
    }
    void FormataInteiro() {
        QFETCH(qint64, value);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(zep::FormataInteiro(value, width), expected);
    }

    // Unlike FormataInteiro, the width here counts the whole result including sign and comma: 1.5
    // at width 8 gives "00001,50" and -1.5 gives "-0001,50", both eight characters.
    void FormataReal_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("positive") << 8 << 2 << 1.5 << "00001,50";
        QTest::newRow("sign moves to the front") << 8 << 2 << -1.5 << "-0001,50";
        // -123.5 with two decimals needs exactly seven characters, "-123,50", so no padding zeros
        // are left.
        QTest::newRow("no room for blanks") << 7 << 2 << -123.5 << "-123,50";
        // With no decimals a tie rounds away from zero: 2.5 gives 3, padded to six digits.
        QTest::newRow("no decimals, half away") << 6 << 0 << 2.5 << "000003";
        // -0.001 rounds to zero at two decimals and is written without a minus sign.
        QTest::newRow("negative rounding to zero") << 8 << 2 << -0.001 << "00000,00";
        QTest::newRow("wider than the width") << 3 << 1 << 12345.67 << "12345,7";
    }
    void FormataReal() {
        QFETCH(int, width);
        QFETCH(int, decimals);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(zep::FormataReal(width, decimals, value), expected);
    }

    // The rows show that the value is six digits with the last one a check digit, that a dash is
    // dropped before checking, that shorter input is padded with zeros on the left ("19" is
    // checked as "000019") and that seven digits or an empty text fail.
    void ValidaRegistroOperadora_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("check digit 5") << "123455" << true;
        QTest::newRow("wrong check digit") << "123454" << false;
        QTest::newRow("with the mask's dash") << "12345-5" << true;
        QTest::newRow("seven digits") << "1234555" << false;
        QTest::newRow("remainder 0 gives 1") << "000001" << true;
        QTest::newRow("remainder 1 gives 0") << "000060" << true;
        QTest::newRow("padded on the left") << "19" << true;
        QTest::newRow("padded, wrong") << "12345" << false;
        QTest::newRow("empty") << "" << false;
    }
    void ValidaRegistroOperadora() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(zep::ValidaRegistroOperadora(text), valid);
    }

    // Kind 0 expects 14 digits and kind 1 expects 11; punctuation is dropped first, a digit string
    // of the other length fails, an all-zero number fails, and any other kind or an empty text
    // fails.
    void ValidaCNPJCPF_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("valid");
        QTest::newRow("CNPJ with punctuation") << "11.222.333/0001-81" << 0 << true;
        QTest::newRow("CNPJ wrong second digit") << "11222333000180" << 0 << false;
        QTest::newRow("CNPJ wrong first digit") << "11222333000191" << 0 << false;
        QTest::newRow("CNPJ all zeros") << "00000000000000" << 0 << false;
        QTest::newRow("CNPJ fifteen digits") << "112223330001810" << 0 << false;
        QTest::newRow("CPF") << "111.444.777-35" << 1 << true;
        QTest::newRow("CPF wrong digit") << "11144477734" << 1 << false;
        QTest::newRow("CPF given as CNPJ") << "11144477735" << 0 << false;
        QTest::newRow("CNPJ given as CPF") << "11222333000181" << 1 << false;
        QTest::newRow("unknown kind") << "11222333000181" << 2 << false;
        QTest::newRow("empty") << "" << 0 << false;
    }
    void ValidaCNPJCPF() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(bool, valid);
        QCOMPARE(zep::ValidaCNPJCPF(text, kind), valid);
    }

    // Mode 0 adds a key-derived shift to every byte modulo 256 and mode 1 subtracts the same
    // shift, so one undoes the other.
    void DeslocaCaracteres_data() {
        QTest::addColumn<quint16>("key");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        // key 300: c = 100, h = 150, so mode 0 subtracts 50.
        QTest::newRow("forward") << quint16(300) << 0 << QByteArray("AZ") << QByteArray("\x0f\x28");
        // Mode 1 adds the 50 back: 0x0f + 50 is 0x41 ('A') and 0x28 + 50 is 0x5a ('Z').
        QTest::newRow("backward") << quint16(300) << 1 << QByteArray("\x0f\x28") << QByteArray("AZ");
        // 1 - 50 is -49, which wraps modulo 256 to 207, i.e. 0xcf.
        QTest::newRow("wraps below zero") << quint16(300) << 0 << QByteArray("\x01") << QByteArray("\xcf");
        // A key of 32768 or more is a negative 16-bit number, divided towards zero and shifted
        // arithmetically; only the low eight bits of c and h count. 65535 is -1: c = 0, h = -1 -> 0xff, mode
        // 0 adds 1.
        QTest::newRow("key -1") << quint16(65535) << 0 << QByteArray("A") << QByteArray("B");
        // 32768 is -32768: c = -10922 -> 0x56, h = -16384 -> 0x00, mode 0 adds 0x56.
        QTest::newRow("key -32768") << quint16(32768) << 0 << QByteArray("A") << QByteArray("\x97");
        // Mode 1 takes the 0x56 back off: 0x97 - 0x56 is 0x41, 'A'.
        QTest::newRow("key -32768 back") << quint16(32768) << 1 << QByteArray("\x97") << QByteArray("A");
        // 32767 is the largest positive key: c = 10922 -> 0xaa, h = 16383 -> 0xff.
        QTest::newRow("key 32767") << quint16(32767) << 0 << QByteArray("A") << QByteArray("\xec");
        // A mode other than 0 or 1 returns the bytes untouched.
        QTest::newRow("other mode unchanged") << quint16(300) << 2 << QByteArray("AZ") << QByteArray("AZ");
    }
    void DeslocaCaracteres() {
        QFETCH(quint16, key);
        QFETCH(int, mode);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QCOMPARE(zep::DeslocaCaracteres(input, key, mode), expected);
    }

    // Every byte value from 0 to 255 goes through mode 0 and back through mode 1 for several keys,
    // including 0 and the negative key 65535, and must come back unchanged.
    void DeslocaCaracteresRoundTrip() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        for (const quint16 key : {quint16(0), quint16(1), quint16(7), quint16(12345), quint16(65535)}) {
            const QByteArray scrambled = zep::DeslocaCaracteres(all, key, 0);
            QCOMPARE(zep::DeslocaCaracteres(scrambled, key, 1), all);
        }
        // The QString overload encodes each character as one Latin-1 byte, so ç, ã and á come back
        // as 0xe7, 0xe3 and 0xe1; a character outside Latin-1, such as U+2713, makes it throw
        // Error.
        const QByteArray line = zep::DeslocaCaracteres(QStringLiteral("B1Atenção Básica"), 4321, 0);
        QCOMPARE(zep::DeslocaCaracteres(line, 4321, 1), QByteArray("B1Aten\xe7\xe3o B\xe1sica"));
        QVERIFY_THROWS_EXCEPTION(Error, zep::DeslocaCaracteres(QStringLiteral("x\u2713"), 4321, 0));
    }

    // Parts with more than one digit are not printed in full; the rows pin which trailing digits
    // survive, e.g. minor 12 appears as "2".
    void VersaoDoPrograma_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("release");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the program's") << 3 << 2 << 3 << "3.2.3";
        QTest::newRow("last digit of two") << 3 << 12 << 0 << "3.2.0";
        QTest::newRow("three digits keep two") << 10 << 2 << 105 << "0.2.5";
        QTest::newRow("four digits") << 1000 << 0 << 0 << "00.0.0";
    }
    void VersaoDoPrograma() {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, release);
        QFETCH(QString, expected);
        QCOMPARE(zep::VersaoDoPrograma(major, minor, release), expected);
    }

    // The overload without arguments must agree with the version numbers the build defines as
    // macros.
    void VersaoDoProgramaFromBuild() {
        QCOMPARE(zep::VersaoDoPrograma(),
                 zep::VersaoDoPrograma(ZEP_VERSION_MAJOR, ZEP_VERSION_MINOR, ZEP_VERSION_PATCH));
    }

    // Output groups thousands with points and uses a decimal comma; precision counts significant
    // digits, so 1234.5678 at precision 5 becomes 1234.6 and is then shown with two decimals as
    // "1.234,60".
    void FormataNumero_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouped") << 1234567.891 << 15 << 2 << "1.234.567,89";
        QTest::newRow("no decimals") << -1234.5 << 15 << 0 << "-1.235";
        QTest::newRow("precision cuts digits") << 1234.5678 << 5 << 2 << "1.234,60";
        QTest::newRow("zero") << 0.0 << 15 << 2 << "0,00";
        // 0.125 is exact in binary, so this tie rounds up to 0,13.
        QTest::newRow("tie") << 0.125 << 15 << 2 << "0,13";
        // 1e20 has more integer digits than the precision of 15 allows, so it falls back to
        // exponent notation.
        QTest::newRow("more integer digits than precision") << 1e20 << 15 << 2 << "1E20";
    }
    void FormataNumero() {
        QFETCH(double, value);
        QFETCH(int, precision);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(zep::FormataNumero(value, precision, decimals), expected);
    }

    // The rows show that the condition picks the first part and the group adds " - " and a second
    // part; group 0 adds nothing, condition 0 leaves the first part empty but keeps the suffix,
    // and out-of-range values for both give an empty string.
    void DescricaoCarteira_data() {
        QTest::addColumn<int>("condition");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1/1") << 1 << 1 << "Individual e Familiar - Beneficiários Expostos";
        QTest::newRow("2/0") << 2 << 0 << "Coletivo com Patrocinador";
        QTest::newRow("3/3") << 3 << 3 << "Coletivo sem Patrocinador - Beneficiários Não Expostos";
        QTest::newRow("0/2") << 0 << 2 << " - Expostos Não Beneficiários";
        QTest::newRow("4/4") << 4 << 4 << "";
    }
    void DescricaoCarteira() {
        QFETCH(int, condition);
        QFETCH(int, group);
        QFETCH(QString, expected);
        QCOMPARE(zep::DescricaoCarteira(condition, group), expected);
    }

    void TraduzErroBanco_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        // Messages are recognised by phrases inside them, not by equality.
        QTest::newRow("locked") << "Could not update; currently locked by user 'Admin'."
                                << "Registro está sendo alterado por outro usuário";
        // When both the lock phrase and the duplicate-key phrase occur, the lock translation is
        // chosen, so lock is checked first.
        QTest::newRow("locked wins over duplicate")
            << "currently locked; would create duplicate values in the index, primary key, or relationship"
            << "Registro está sendo alterado por outro usuário";
        QTest::newRow("conversion") << "'x' is not a valid integer value"
                                    << "Houve um erro de conversão ao tentar gravar os dados.";
        // Whatever follows the matched phrase is appended after the Portuguese text, which is why
        // two spaces appear before the quoted path.
        QTest::newRow("missing file") << "Could not find file 'C:\\Dados\\ZEP.MDB'."
                                      << "Não foi possível localizar o arquivo  'C:\\Dados\\ZEP.MDB'.";
        // The phrase is found regardless of letter case.
        QTest::newRow("missing file in capitals") << "COULD NOT FIND FILE '/base/ZEP.MDB'."
                                                  << "Não foi possível localizar o arquivo  '/base/ZEP.MDB'.";
        QTest::newRow("duplicate") << "The changes you requested to the table were not successful because "
                                      "they would create duplicate "
                                      "values in the index, primary key, or relationship."
                                   << "Houve violação de chave primária";
        // Messages already in Portuguese pass through unchanged instead of getting the generic
        // prefix.
        QTest::newRow("permission passes as it is") << "Sem permissão de acesso à pasta '/base'."
                                                    << "Sem permissão de acesso à pasta '/base'.";
        QTest::newRow("server passes as it is")
            << "A conexão com o servidor de banco de dados 'db:5432/zep' foi perdida; nada foi gravado."
            << "A conexão com o servidor de banco de dados 'db:5432/zep' foi perdida; nada foi gravado.";
        // Any unrecognised message is wrapped in a generic prefix, again with two spaces before
        // the original text.
        QTest::newRow("anything else") << "disk I/O error"
                                       << "Operação não realizada! Ocorreu o erro:  disk I/O error";
    }
    void TraduzErroBanco() {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QCOMPARE(zep::TraduzErroBanco(message), expected);
    }

    // With a width of 15 the integer part is kept to its last 12 digits, and the rows fix when the
    // decimals are cut to two: "12,3456" is cut, while "123456789012,3456" is left alone.
    void AjustaValorDigitado_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("16 integer digits keep the last 12") << "1234567890123456,789"
                                                            << "567890123456,789";
        QTest::newRow("four decimals cut to two") << "12,3456"
                                                  << "12,34";
        QTest::newRow("12 digits unchanged") << "123456789012"
                                             << "123456789012";
        QTest::newRow("13 digits keep the last 12") << "1234567890123"
                                                    << "234567890123";
        QTest::newRow("exactly the width unchanged") << "123456789012,34"
                                                     << "123456789012,34";
        QTest::newRow("12 digits, long decimals unchanged") << "123456789012,3456"
                                                            << "123456789012,3456";
        QTest::newRow("13 digits with a comma") << "1234567890123,5"
                                                << "234567890123,5";
        QTest::newRow("trailing comma") << "12,"
                                        << "12,";
        // A text that starts with the comma still has its decimals cut to two.
        QTest::newRow("leading comma") << ",567"
                                       << ",56";
    }
    void AjustaValorDigitado() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(zep::AjustaValorDigitado(text, 15), expected);
    }

    // Grouping points are dropped and the decimal comma becomes a point; an empty or blank text
    // becomes "null", or "0" when the flag is true, while an integer text with inner spaces passes
    // as it is.
    void sqlLiterals() {
        QCOMPARE(NumeroParaSQL(QStringLiteral("1.234,56"), false), QStringLiteral("1234.56"));
        QCOMPARE(NumeroParaSQL(QStringLiteral("-0,5"), true), QStringLiteral("-0.5"));
        QCOMPARE(NumeroParaSQL(QString(), false), QStringLiteral("null"));
        QCOMPARE(NumeroParaSQL(QString(), true), QStringLiteral("0"));
        QCOMPARE(InteiroParaSQL(QStringLiteral("1.234"), false), QStringLiteral("1234"));
        QCOMPARE(InteiroParaSQL(QStringLiteral("  "), false), QStringLiteral("null"));
        QCOMPARE(InteiroParaSQL(QStringLiteral("  "), true), QStringLiteral("0"));
        QCOMPARE(InteiroParaSQL(QStringLiteral(" 12 "), false), QStringLiteral(" 12 "));
    }

    // Non-null values pass through unchanged; a null becomes an Int 0 when the flag is true and an
    // unassigned variant otherwise, and isNullValue tells a null apart from both an unassigned
    // value and a zero.
    void ValorDoCampo() {
        QCOMPARE(zep::ValorDoCampo(QVariant(5), false), QVariant(5));
        QCOMPARE(zep::ValorDoCampo(QVariant(0.0), false), QVariant(0.0));
        const QVariant zero = zep::ValorDoCampo(Null, true);
        QCOMPARE(zero.typeId(), QMetaType::Int);
        QCOMPARE(zero.toInt(), 0);
        QVERIFY(isUnassigned(zep::ValorDoCampo(Null, false)));
        QVERIFY(isNullValue(Null));
        QVERIFY(!isNullValue(Unassigned));
        QVERIFY(!isNullValue(QVariant(0)));
    }

    // The four values are weighted by days: 90, 91, 92 and 92 (365 in all), or 91 for the first in
    // a leap year. Zero, null and unassigned values are left out of the divisor unless keepZeros
    // keeps the zeros. A single usable non-zero value comes back as it is, with its own type.
    void MediaPonderadaPorDias_data() {
        QTest::addColumn<QVariant>("x1");
        QTest::addColumn<QVariant>("x2");
        QTest::addColumn<QVariant>("x3");
        QTest::addColumn<QVariant>("x4");
        QTest::addColumn<bool>("keepZeros");
        QTest::addColumn<bool>("leap");
        QTest::addColumn<QVariant>("expected");
        const QVariant u = Unassigned;
        QTest::newRow("only one value") << QVariant(10) << u << u << u << false << false << QVariant(10);
        // (10 x 90 + 20 x 91) / 181, the divisor being the days of the first two values only.
        QTest::newRow("two values") << QVariant(10) << QVariant(20) << u << u << false << false
                                    << QVariant((10.0 * 90 + 20.0 * 91) / 181);
        QTest::newRow("leap year") << QVariant(10) << QVariant(20) << u << u << false << true
                                   << QVariant((10.0 * 91 + 20.0 * 91) / 182);
        // Only the second and fourth values count: (20 x 91 + 30 x 92) / (91 + 92) = 183.
        QTest::newRow("zeros left out") << QVariant(0) << QVariant(20) << QVariant(0) << QVariant(30) << false
                                        << false << QVariant((20.0 * 91 + 30.0 * 92) / 183);
        // Keeping the zeros makes the divisor all 365 days, while the numerator is unchanged.
        QTest::newRow("zeros kept") << QVariant(0) << QVariant(20) << QVariant(0) << QVariant(30) << true
                                    << false << QVariant((20.0 * 91 + 30.0 * 92) / 365);
        QTest::newRow("null left out") << Null << QVariant(20) << u << QVariant(30) << false << false
                                       << QVariant((20.0 * 91 + 30.0 * 92) / 183);
        // Even with zeros kept, a lone non-zero value is returned as the int 7, not weighted.
        QTest::newRow("one non-zero among zeros")
            << QVariant(0) << QVariant(7) << Null << QVariant(0) << true << false << QVariant(7);
        // With nothing usable the result is an unassigned variant; two zeros that are kept give
        // the double 0.0 instead.
        QTest::newRow("all unassigned") << u << u << u << u << false << false << u;
        QTest::newRow("null and unassigned") << Null << Null << u << u << true << false << u;
        QTest::newRow("only zeros, left out")
            << QVariant(0) << QVariant(0.0) << Null << u << false << false << u;
        QTest::newRow("only zeros, kept")
            << QVariant(0) << QVariant(0) << u << u << true << false << QVariant(0.0);
    }
    void MediaPonderadaPorDias() {
        QFETCH(QVariant, x1);
        QFETCH(QVariant, x2);
        QFETCH(QVariant, x3);
        QFETCH(QVariant, x4);
        QFETCH(bool, keepZeros);
        QFETCH(bool, leap);
        QFETCH(QVariant, expected);
        const QVariant mean = zep::MediaPonderadaPorDias(x1, x2, x3, x4, keepZeros, leap);
        // Validity is compared first so that an unassigned expectation needs no type or value
        // check.
        QCOMPARE(mean.isValid(), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(mean.typeId(), expected.typeId());
            // Adding 1.0 to both sides keeps qFuzzyCompare meaningful when the expected value is
            // zero, where it would otherwise fail.
            QVERIFY(qFuzzyCompare(1.0 + mean.toDouble(), 1.0 + expected.toDouble()));
        }
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TstFuncoes)
#include "tst_funcoes.moc"
