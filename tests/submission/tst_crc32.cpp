/*
 * Checks TCrc32 against a bit-by-bit CRC-32 kept in the test. It covers file checksums as numbers
 * and as eight-digit upper-case hex text, the zero result and Error messages for paths that cannot
 * be read, and the percentages reported through OnProgress at a set ProgressStep. Each test writes
 * its content into the QTemporaryDir held by the test object and sets Crc32FileName before calling
 * CalculaCRC or CRCTexto. A ScriptedMessenger passed to the constructor records every message
 * shown, so rows can require silence on success.
 */
#include "submission/TCrc32.h"
#include "support/ScriptedMessenger.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zep;

namespace {

// Bit-by-bit CRC-32 (reflected polynomial 0xEDB88320, inverted at both ends), independent of zlib.
quint32 referenceCrc(const QByteArray& bytes) {
    // Each byte is XORed into the low end and shifted out one bit at a time; (0u - (crc & 1u)) is
    // all ones when the low bit was set and zero otherwise, so the polynomial is XORed in only
    // then, without a branch.
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // The final inversion makes an empty input give 0, which is the "empty file" row's 00000000.
    return ~crc;
}

// Deterministic content that is not a short repeat: byte i is (7i + i/251) & 0xFF, so for i = 251
// it is (1757 + 1) & 0xFF = 222; the i/251 term shifts the 256-byte cycle of 7i, so long rows
// differ from one cycle to the next.
QByteArray patterned(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

} // namespace

class TstCrc32 : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // WriteOnly truncates, so rows reusing one name start from empty; a failed open or short write
    // ends the whole run with qFatal rather than letting a row compare against stale content.
    QString write(const QString& name, const QByteArray& content) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    // Every later write goes into this folder, so nothing can run without it.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void crcOfFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty file") << QByteArray() << "00000000";
        // 123456789 is the standard CRC-32 check input, and CBF43926 is its standard check value.
        QTest::newRow("check value") << QByteArray("123456789") << "CBF43926";
        QTest::newRow("one byte") << QByteArray("a") << "E8B7BE43";
        // Rows sized at and around 16384-byte blocks, as their names put it, expect whatever the
        // reference function gives, formatted by HexaDoCRC, whose own rows below pin that
        // formatting down.
        QTest::newRow("whole blocks")
            << patterned(3 * 16384) << TCrc32::HexaDoCRC(referenceCrc(patterned(3 * 16384)));
        QTest::newRow("block and a byte")
            << patterned(16385) << TCrc32::HexaDoCRC(referenceCrc(patterned(16385)));
        QTest::newRow("byte short of a block")
            << patterned(16383) << TCrc32::HexaDoCRC(referenceCrc(patterned(16383)));
        QTest::newRow("every byte value")
            << patterned(256 * 1021) << TCrc32::HexaDoCRC(referenceCrc(patterned(256 * 1021)));
    }
    void crcOfFile() {
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        test::ScriptedMessenger messenger;
        TCrc32 crc(&messenger);
        crc.Crc32FileName = write(QStringLiteral("file.zep"), content);
        // Both entry points must agree: the text form, and the number formatted afterwards.
        QCOMPARE(crc.CRCTexto(), text);
        QCOMPARE(TCrc32::HexaDoCRC(crc.CalculaCRC()), text);
        // A successful run must show nothing.
        QVERIFY(messenger.messages.isEmpty());
    }

    void hexaDoCRC_data() {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0u << "00000000";
        QTest::newRow("255") << 255u << "000000FF";
        // Leading zeros pad to eight digits: 43981 is 0xABCD, so 0000ABCD.
        QTest::newRow("43981") << 43981u << "0000ABCD";
        QTest::newRow("most significant byte first") << 0x12345678u << "12345678";
        QTest::newRow("all bits") << 0xFFFFFFFFu << "FFFFFFFF";
    }
    void hexaDoCRC() {
        QFETCH(quint32, value);
        QFETCH(QString, text);
        QCOMPARE(TCrc32::HexaDoCRC(value), text);
    }

    void missingFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("windowOnError");
        QTest::addColumn<bool>("shown");
        const QString missing = dir_.filePath(QStringLiteral("A123456_20070101.zep"));
        QTest::newRow("missing, window on error") << missing << true << true;
        QTest::newRow("missing, no window") << missing << false << false;
        // A folder and an empty name count as missing files and give the same message text.
        QTest::newRow("a folder") << dir_.path() << true << true;
        QTest::newRow("no name") << QString() << true << true;
    }
    void missingFile() {
        QFETCH(QString, name);
        QFETCH(bool, windowOnError);
        QFETCH(bool, shown);
        test::ScriptedMessenger messenger;
        TCrc32 crc(&messenger);
        crc.Crc32FileName = name;
        crc.WindowOnError = windowOnError;
        int events = 0;
        crc.ProgressStep = 10;
        crc.OnProgress = [&events](int) { ++events; };

        // Failure returns 0 and fires no progress event even with ProgressStep set; CalculaCRC and
        // CRCTexto each show their own message, hence two identical Error entries when
        // WindowOnError is on.
        QCOMPARE(crc.CalculaCRC(), 0u);
        QCOMPARE(crc.CRCTexto(), QStringLiteral("00000000"));
        QCOMPARE(events, 0);
        if (shown) {
            const QString text = "File " + name + " does not exist.";
            QCOMPARE(messenger.messages, QStringList({text, text}));
            QCOMPARE(messenger.kinds, QList<MessageKind>({MessageKind::Error, MessageKind::Error}));
        } else {
            QVERIFY(messenger.messages.isEmpty());
        }
    }

    void missingFileWithoutMessenger() {
        // A default-constructed object has no messenger; WindowOnError still defaults to true, and
        // a missing file must only give 0.
        TCrc32 crc;
        QVERIFY(crc.WindowOnError);
        crc.Crc32FileName = dir_.filePath(QStringLiteral("nothing.zep"));
        QCOMPARE(crc.CalculaCRC(), 0u);
    }

    void progress_data() {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<int>("step");
        QTest::addColumn<QList<int>>("events");
        // The rows expect a report at 0, then each time the percent has risen by at least the step
        // since the last report, then 100. With step 25 over ten blocks, 10 and 20 are skipped and
        // 30 is reported; 40 and 50 are under 30 + 25, so 60 is next. A zero step turns reporting
        // off, and an empty file reports only 0.
        QTest::newRow("off") << qsizetype(10 * 16384) << 0 << QList<int>();
        QTest::newRow("every block") << qsizetype(10 * 16384) << 10
                                     << QList<int>({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
        QTest::newRow("step of 25") << qsizetype(10 * 16384) << 25 << QList<int>({0, 30, 60, 90, 100});
        QTest::newRow("step of 100") << qsizetype(10 * 16384) << 100 << QList<int>({0, 100});
        // Two and a half blocks: the full blocks end at 40 % and 80 %. 40 is under the step of 50,
        // 80 is reported, and the short last block gives 100.
        QTest::newRow("short last block") << qsizetype(16384 * 5 / 2) << 50 << QList<int>({0, 80, 100});
        QTest::newRow("smaller than a block") << qsizetype(9) << 1 << QList<int>({0, 100});
        QTest::newRow("empty file") << qsizetype(0) << 1 << QList<int>({0});
    }
    void progress() {
        QFETCH(qsizetype, size);
        QFETCH(int, step);
        QFETCH(QList<int>, events);
        const QByteArray content = patterned(size);
        TCrc32 crc;
        crc.Crc32FileName = write(QStringLiteral("progress.zep"), content);
        crc.ProgressStep = step;
        QList<int> seen;
        crc.OnProgress = [&seen](int percent) { seen << percent; };

        QCOMPARE(crc.CalculaCRC(), referenceCrc(content));
        QCOMPARE(seen, events);
        // progress() keeps the last percent reported.
        if (!events.isEmpty())
            QCOMPARE(crc.progress(), events.last());
    }

    void progressWithoutHandler() {
        TCrc32 crc;
        crc.Crc32FileName = write(QStringLiteral("nohandler.zep"), QByteArray("123456789"));
        // A step without an OnProgress handler is allowed, and progress() still reaches 100.
        crc.ProgressStep = 5;
        QCOMPARE(crc.CRCTexto(), QStringLiteral("CBF43926"));
        QCOMPARE(crc.progress(), 100);
    }
};

QTEST_GUILESS_MAIN(TstCrc32)
#include "tst_crc32.moc"
