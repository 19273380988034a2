/*
 * Tests the writing of the fixed-width submission file. It covers the RecordFields encoders for
 * counts (N, Nb), amounts (M, Mb) and text (T), then SubmissionFileWriter over the fixture's data
 * modules, checked against hand-written golden files for each quarter. grava writes to a path and
 * returns Counts; conteudo returns the bytes, scrambled line by line in disk mode. Errors come as
 * Error or RuleError, and when writing stops the file already at the path must stay as it was.
 * Each test builds a SubmissionFixture, may change its database, and opens a quarter before
 * creating the writer.
 */
#include "SubmissionFixture.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "submission/FixedKeys.h"
#include "submission/RecordFields.h"
#include "submission/SubmissionFileWriter.h"

#include <QTemporaryDir>
#include <QTest>
#include <limits>

using namespace zep;
using namespace zep::test;

class TstSubmissionFile : public QObject {
    Q_OBJECT
private slots:
    void fieldEncodings_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        // A default QVariant is null and becomes an empty optional below.
        const QVariant null;
        QTest::newRow("N pads with zeros") << "N" << QVariant(7) << 3 << "007";
        // The sign goes before the width's digits, so -3 at width 9 gives ten characters.
        QTest::newRow("N negative: sign before w digits") << "N" << QVariant(-3) << 9 << "-000000003";
        // Values too wide for the field keep every digit: ten digits at width 9.
        QTest::newRow("N wider than the field is not cut")
            << "N" << QVariant(1234567890LL) << 9 << "1234567890";
        QTest::newRow("N null in A1 and B1 is 0") << "N" << null << 9 << "000000000";
        // The smallest qint64 has no positive counterpart, yet is written whole with its sign.
        QTest::newRow("N of the smallest count")
            << "N" << QVariant(std::numeric_limits<qint64>::min()) << 9 << "-9223372036854775808";
        // Only the b forms tell null from zero: null gives blanks over the width, zero gives
        // zeros.
        QTest::newRow("N/b null is blanks") << "Nb" << null << 9 << "         ";
        QTest::newRow("N/b zero is digits") << "Nb" << QVariant(0) << 9 << "000000000";
        // M writes the amount in cents, zero-padded to the width: 1.5 becomes 150 after 15 zeros,
        // 18 characters.
        QTest::newRow("M 1,5") << "M" << QVariant(1.5) << 18 << QString(15, u'0') + "150";
        // For M the sign counts within the width: 1 + 14 zeros + 3 digits = 18.
        QTest::newRow("M -1,5: sign inside the width")
            << "M" << QVariant(-1.5) << 18 << "-" + QString(14, u'0') + "150";
        // 1.005 and 2.675 lie just below the half cent as doubles, yet must round up as their
        // decimal digits say; halves round away from zero, so 0.125 gives 13 and -0.005 gives -1.
        QTest::newRow("M 1,005 is 101, not 100") << "M" << QVariant(1.005) << 12 << "000000000101";
        QTest::newRow("M 2,675 is 268") << "M" << QVariant(2.675) << 12 << "000000000268";
        QTest::newRow("M 0,29 is 29") << "M" << QVariant(0.29) << 6 << "000029";
        QTest::newRow("M -1,15 is -115") << "M" << QVariant(-1.15) << 6 << "-00115";
        QTest::newRow("M 0,125 is 13") << "M" << QVariant(0.125) << 12 << "000000000013";
        QTest::newRow("M -0,005 is -1") << "M" << QVariant(-0.005) << 6 << "-00001";
        // A result that rounds to zero cents drops the minus sign.
        QTest::newRow("M -0,004 is 0 without sign") << "M" << QVariant(-0.004) << 6 << "000000";
        QTest::newRow("M of a whole amount") << "M" << QVariant(7.0) << 6 << "000700";
        // 1e20 is 1e22 cents, 23 digits, all kept though the width is 12.
        QTest::newRow("M wider than the field is not cut")
            << "M" << QVariant(1e20) << 12 << "1" + QString(22, u'0');
        // 999.5 cents rounds to 1000, a fourth digit, which still fits the width of 6.
        QTest::newRow("M 9,995 carries into a new digit") << "M" << QVariant(9.995) << 6 << "001000";
        QTest::newRow("M null in A1 and B1 is 0") << "M" << null << 12 << "000000000000";
        QTest::newRow("M/b null is blanks") << "Mb" << null << 18 << QString(18, u' ');
        QTest::newRow("M/b zero is digits") << "Mb" << QVariant(0.0) << 18 << QString(18, u'0');
    }
    void fieldEncodings() {
        QFETCH(QString, code);
        QFETCH(QVariant, value);
        QFETCH(int, width);
        QFETCH(QString, expected);
        // Counts and amounts as the data modules read them; a null is an empty one.
        const std::optional<qint64> count =
            value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong());
        const std::optional<double> amount =
            value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
        // The code column picks the encoder; any code other than N, Nb and M falls through to Mb.
        const QString encoded = code == "N"    ? RecordFields::N(count, width)
                                : code == "Nb" ? RecordFields::Nb(count, width)
                                : code == "M"  ? RecordFields::M(amount, width)
                                               : RecordFields::Mb(amount, width);
        QCOMPARE(encoded, expected);
    }

    // The widest value there is: 309 integer digits and the cents, every one written.
    void theLargestAmountKeepsEveryDigit() {
        // Width 18 is exceeded without cutting; the expected size counts the sign, the integer
        // digits and the two cents digits.
        const QString encoded = RecordFields::M(-std::numeric_limits<double>::max(), 18);
        QCOMPARE(encoded.size(), 1 + 309 + 2);
        QVERIFY(encoded.startsWith("-17976931348623157081"));
        QVERIFY(encoded.endsWith("00"));
    }

    void textIsPaddedButNeverCut() {
        // T pads on the right with blanks and never shortens: the 10-character name stays whole at
        // width 4.
        QCOMPARE(RecordFields::T("Alfa", 6), QString("Alfa  "));
        QCOMPARE(RecordFields::T("Alfa Saúde", 4), QString("Alfa Saúde"));
    }

    void aValueThatIsNoNumberIsRefused() {
        // Infinity and NaN have no digits to write, so M and Mb throw instead of returning text.
        QVERIFY_THROWS_EXCEPTION(Error, RecordFields::M(std::numeric_limits<double>::infinity(), 18));
        QVERIFY_THROWS_EXCEPTION(Error, RecordFields::Mb(std::numeric_limits<double>::quiet_NaN(), 18));
    }

    // Each quarter against its golden file, written by hand from the record tables.
    void writesTheGoldenFile_data() {
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<int>("lines");
        // The line count each quarter's file must report through Counts::total.
        QTest::newRow("before the annexes: A1, B1, C1, Z1 only") << Old << 12;
        QTest::newRow("first annex edition") << FirstEdition << 16;
        QTest::newRow("second annex edition") << SecondEdition << 14;
    }
    void writesTheGoldenFile() {
        QFETCH(QDate, quarter);
        QFETCH(int, lines);
        SubmissionFixture f;
        f.openQuarter(quarter);
        const QString name = "A123455_" + quarter.toString("yyyyMMdd") + ".zep";
        const QByteArray golden = readAll(goldenPath(name));
        // Fails early on a missing or empty golden file instead of on a confusing comparison.
        QVERIFY(!golden.isEmpty());

        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        {
            // A 5000-byte older file, longer than the output, shows that grava replaces the file
            // rather than writing over its start.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(5000, 'x'));
        }
        SubmissionFileWriter writer(f.dm, f.anexoIIA, f.anexoIII, f.anexoIV);
        // Transmitter mode with key 0 writes the plain records that the golden file holds.
        const SubmissionFileWriter::Counts counts = writer.grava(path, SubmissionMode::Transmitter, 0);
        QCOMPARE(readAll(path), golden);
        QCOMPARE(counts.total(), lines);
    }

    // Disk mode scrambles every line under the file key and leaves the line ends as they are.
    void diskModeScramblesEachLine_data() {
        QTest::addColumn<QDate>("quarter");
        QTest::newRow("before the annexes") << Old;
        QTest::newRow("second annex edition") << SecondEdition;
    }
    void diskModeScramblesEachLine() {
        QFETCH(QDate, quarter);
        SubmissionFixture f;
        f.openQuarter(quarter);
        const QList<QByteArray> golden =
            readAll(goldenPath("A123455_" + quarter.toString("yyyyMMdd") + ".zep")).split('\n');
        const quint16 key = FixedKeys().fileKey();
        SubmissionFileWriter writer(f.dm, f.anexoIIA, f.anexoIII, f.anexoIV);
        const QList<QByteArray> scrambled = writer.conteudo(SubmissionMode::Disk, key).split('\n');
        QCOMPARE(scrambled.size(), golden.size());
        for (qsizetype i = 0; i < golden.size(); ++i) {
            QByteArray line = scrambled.at(i);
            QByteArray plain = golden.at(i);
            // Every line but the last ends in a CR before the split LF; the CR stays unscrambled
            // and is removed from both sides before comparing.
            if (i + 1 < golden.size()) {
                QVERIFY(line.endsWith('\r'));
                line.chop(1);
                plain.chop(1);
            }
            QVERIFY(line != plain);
            // DeslocaCaracteres with the same key and 1 must give the plain line back; the line !=
            // plain check above rules out output that was left unchanged.
            QCOMPARE(DeslocaCaracteres(line, key, 1), plain);
        }
    }

    // A name the regulator's code page cannot carry stops the writing; the file of that name stays as it
    // was.
    void aCharacterWithoutWindows1252FormStopsTheWriting() {
        SubmissionFixture f;
        // Ō has no Windows-1252 byte; the error must name it and the record A1 that carries the
        // company name.
        f.dm.db().query("UPDATE TB_OPERADORA SET NM_RAZAO_SOCIAL = ?", {QString("Ōmega Saúde")});
        f.dm.RelocalizaOperadora();
        f.openQuarter(SecondEdition);
        QTemporaryDir dir;
        const QString path = dir.filePath("A123455_20070101.zep");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("anterior");
        }
        SubmissionFileWriter writer(f.dm, f.anexoIIA, f.anexoIII, f.anexoIV);
        try {
            writer.grava(path, SubmissionMode::Transmitter, 0);
            QFAIL("no error");
        } catch (const Error& e) {
            QVERIFY2(e.text().contains("Ō") && e.text().contains("A1"), qPrintable(e.text()));
        }
        // The older content must survive the failed write.
        QCOMPARE(readAll(path), QByteArray("anterior"));
    }

    // A control character in a text field would split the record or forge another one.
    void aControlCharacterInATextFieldStopsTheWriting_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("campo");
        // CR LF followed by Z1000001 would end record A1 early and start a line that reads as a Z1
        // record.
        QTest::newRow("line break in the name")
            << "UPDATE TB_OPERADORA SET NM_RAZAO_SOCIAL = 'Alfa' || char(13, 10) || 'Z1000001'"
            << "NM_RAZAO_SOCIAL";
        QTest::newRow("tab in the tax number")
            << "UPDATE TB_OPERADORA SET CD_CNPJ_OPER = '1122233300018' || char(9)"
            << "CD_CNPJ_OPER";
    }
    void aControlCharacterInATextFieldStopsTheWriting() {
        QFETCH(QString, sql);
        QFETCH(QString, campo);
        SubmissionFixture f;
        f.dm.db().query(sql);
        f.dm.RelocalizaOperadora();
        f.openQuarter(SecondEdition);
        SubmissionFileWriter writer(f.dm, f.anexoIIA, f.anexoIII, f.anexoIV);
        try {
            // conteudo must fail on its own, with no file involved.
            writer.conteudo(SubmissionMode::Transmitter, 0);
            QFAIL("no error");
        } catch (const Error& e) {
            QVERIFY2(e.text().contains("registro A1, campo " + campo), qPrintable(e.text()));
        }
    }

    void aQuarterWithoutItsRowIsNotWritten() {
        SubmissionFixture f;
        // The fixture has no row for this quarter, so linhas must throw RuleError.
        f.openQuarter(QDate(2007, 4, 1));
        SubmissionFileWriter writer(f.dm, f.anexoIIA, f.anexoIII, f.anexoIV);
        QVERIFY_THROWS_EXCEPTION(RuleError, writer.linhas());
    }
};

QTEST_GUILESS_MAIN(TstSubmissionFile)
#include "tst_submissionfile.moc"
