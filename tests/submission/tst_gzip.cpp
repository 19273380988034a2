/*
 * Tests TGzip::compress, which turns a source file into a gzip destination whose header can carry
 * the source's file name and a comment. The results are read back with the fixture's gunzip and
 * readAll and, when one is installed, with the system gzip. Failures are caught as Error and must
 * name the path at fault. Every test works inside its own QTemporaryDir, so paths are built with
 * filePath and nothing outlives the test.
 */
#include "SubmissionFixture.h"
#include "common/Error.h"
#include "submission/TGzip.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zep;
using namespace zep::test;

namespace {

// Stops the run with qFatal when the file cannot be fully written, so a test never goes on with a
// half-prepared input.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Text that does not repeat, so that it spans several blocks of the compressor also when compressed.
QByteArray noisyText(int size) {
    QByteArray text;
    quint32 x = 12345;
    while (text.size() < size) {
        // Linear congruential step from a fixed seed, so the text is the same on every run; a CRLF
        // is added whenever (x >> 8) % 97 is 0.
        x = x * 1103515245u + 12345u;
        text.append(char('A' + (x >> 16) % 26));
        if ((x >> 8) % 97 == 0)
            text.append("\r\n");
    }
    return text;
}

} // namespace

class TstGzip : public QObject {
    Q_OBJECT
private slots:
    void compressesWithItsHeaderFields_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("withFileName");
        QTest::newRow("submission: name and registration")
            << QByteArray("A1 linha\r\nZ1") << "123455" << true;
        QTest::newRow("empty file") << QByteArray() << "123455" << true;
        // 300 KiB of such text is meant to need several compressor blocks even after compression.
        QTest::newRow("several blocks") << noisyText(300 * 1024) << "123455" << true;
        QTest::newRow("name only") << QByteArray("B1") << "" << true;
        // An empty comment and a false withFileName must leave those header fields out altogether,
        // as the nullopt comparisons below require.
        QTest::newRow("no header fields") << QByteArray("B1") << "" << false;
    }
    void compressesWithItsHeaderFields() {
        QFETCH(QByteArray, content);
        QFETCH(QString, comment);
        QFETCH(bool, withFileName);
        QTemporaryDir dir;
        const QString source = dir.filePath("A123455_20070101.rst");
        const QString destination = dir.filePath("A123455_20070101.zep");
        writeFile(source, content);
        // An existing destination must be replaced, not appended to; the full-content comparison
        // after gunzip proves it.
        writeFile(destination, "an older file");

        TGzip::compress(source, destination, comment, withFileName);

        QCOMPARE(readAll(source), content);
        const QByteArray gz = readAll(destination);
        // 1f 8b is the gzip magic and 08 the deflate method.
        QVERIFY(gz.startsWith("\x1f\x8b\x08"));
        const Gunzipped g = gunzip(gz);
        QVERIFY(g.ok);
        QCOMPARE(g.data, content);
        // The stored name is the source's name, not the destination's .zep name.
        QCOMPARE(g.name, withFileName ? std::optional<QByteArray>("A123455_20070101.rst") : std::nullopt);
        QCOMPARE(g.comment, comment.isEmpty() ? std::nullopt : std::optional<QByteArray>(comment.toLatin1()));
    }

    // Whatever the regulator unpacks the file with must read it: the system's gzip is one such reader.
    void theSystemGzipReadsIt() {
        const QString gzip = QStandardPaths::findExecutable("gzip");
        // QSKIP marks the test skipped instead of failed when gzip is not installed.
        if (gzip.isEmpty())
            QSKIP("no gzip on this machine");
        QTemporaryDir dir;
        const QByteArray content = noisyText(100 * 1024);
        writeFile(dir.filePath("A.rst"), content);
        TGzip::compress(dir.filePath("A.rst"), dir.filePath("A.zep"), "123455");
        QProcess process;
        // -d decompresses and -c writes to standard output, which is compared byte for byte.
        process.start(gzip, {"-dc", dir.filePath("A.zep")});
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(process.readAllStandardOutput(), content);
    }

    // A failure names the file it could not open or write and leaves no destination file.
    void failuresNameTheFile_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("named");
        QTest::newRow("missing source") << "missing.rst"
                                        << "out.zep"
                                        << "missing.rst";
        QTest::newRow("source is a folder") << "folder"
                                            << "out.zep"
                                            << "folder";
        QTest::newRow("destination folder missing") << "in.rst"
                                                    << "nowhere/out.zep"
                                                    << "nowhere/out.zep";
        QTest::newRow("destination is a folder") << "in.rst"
                                                 << "folder"
                                                 << "folder";
    }
    void failuresNameTheFile() {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(QString, named);
        QTemporaryDir dir;
        writeFile(dir.filePath("in.rst"), "B1");
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        // compress must throw; reaching QFAIL means it returned normally.
        try {
            TGzip::compress(dir.filePath(source), dir.filePath(destination), "123455");
            QFAIL("no error");
        } catch (const Error& e) {
            QVERIFY2(e.text().contains(dir.filePath(named)), qPrintable(e.text()));
        }
        // No out.zep may remain, whichever row failed, and the source keeps what was written to
        // it.
        QVERIFY(!QFileInfo(dir.filePath("out.zep")).exists());
        QCOMPARE(readAll(dir.filePath("in.rst")), QByteArray("B1"));
    }
};

QTEST_GUILESS_MAIN(TstGzip)
#include "tst_gzip.moc"
