/*
 * Tests AtomicFile's writing against real files in a temporary directory, reading results back
 * through the readAll and modeOf helpers. Writes go through either the static writeAll or an
 * AtomicFile instance that is written and then committed. Where it matters, the directory listing
 * is checked so that no stray entry is left beside the target. The cases cover old content
 * surviving an uncommitted write, permission bits for new and replaced files, destinations
 * writeAll must refuse, and the wording of the missing-folder error.
 */
#include "common/AtomicFile.h"
#include "common/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace zep;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares equal to empty
// content.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The result of stat is not checked; on failure the zero-initialised struct yields mode 0.
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits, so
    // a regular rw-r--r-- file gives 0644.
    return st.st_mode & 07777;
}

} // namespace

class TstAtomicFile : public QObject {
    Q_OBJECT
private slots:
    // Until commit the name holds the old file; an abandoned write leaves no trace beside it.
    void theOldFileStaysUntilTheNewOneIsComplete() {
        QTemporaryDir dir;
        const QString path = dir.filePath("saida.zep");
        AtomicFile::writeAll(path, "antigo");
        {
            // The inner block destroys the uncommitted file before the checks below, which expect
            // the destruction to leave the old content and no extra entry.
            AtomicFile file(path);
            file.write("novo, pela metade");
            QCOMPARE(readAll(path), QByteArray("antigo"));
        }
        QCOMPARE(readAll(path), QByteArray("antigo"));
        // QDir::Hidden is included so that a hidden temporary left beside the target would also be
        // counted.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"saida.zep"});

        AtomicFile file(path);
        file.write("novo");
        file.commit();
        QCOMPARE(readAll(path), QByteArray("novo"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"saida.zep"});
    }

    void permissions() {
        QTemporaryDir dir;
        // Fixing the umask makes the expected modes independent of the environment; the previous
        // mask is put back at the end.
        const mode_t mask = ::umask(022);
        const QString shared = dir.filePath("shared");
        const QString priv = dir.filePath("private");
        AtomicFile::writeAll(shared, "a");
        AtomicFile::writeAll(priv, "a", AtomicFile::Access::Private);
        // Under umask 022 the default access is expected to give 0644 and Private to give 0600.
        QCOMPARE(modeOf(shared), mode_t(0644));
        QCOMPARE(modeOf(priv), mode_t(0600));
        // A replaced file keeps the permissions its owner gave it.
        ::chmod(QFile::encodeName(shared).constData(), 0640);
        AtomicFile::writeAll(shared, "b");
        QCOMPARE(modeOf(shared), mode_t(0640));
        ::umask(mask);
    }

    // Each row prepares the alvo path differently; writeAll gets ZEP.MDB as the protected path and
    // must throw Error in every case.
    void refusedDestinations_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a symbolic link") << "link";
        QTest::newRow("a folder") << "folder";
        // A hard link reaches the protected file's data under a different name, so comparing names
        // alone would not catch it.
        QTest::newRow("a protected file under another name") << "hard link";
        QTest::newRow("the protected file itself") << "protected";
    }
    void refusedDestinations() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString guarded = dir.filePath("ZEP.MDB");
        AtomicFile::writeAll(guarded, "base");
        QString target = dir.filePath("alvo");
        if (kind == "link")
            QVERIFY(QFile::link(guarded, target));
        else if (kind == "folder")
            QVERIFY(QDir(dir.path()).mkdir("alvo"));
        else if (kind == "hard link")
            QCOMPARE(::link(QFile::encodeName(guarded).constData(), QFile::encodeName(target).constData()),
                     0);
        else
            target = guarded;
        QVERIFY_THROWS_EXCEPTION(Error,
                                 AtomicFile::writeAll(target, "x", AtomicFile::Access::Shared, {guarded}));
        // Checked after every row, so no refused write may have reached the protected file's
        // content.
        QCOMPARE(readAll(guarded), QByteArray("base"));
    }

    void aMissingFolderIsReportedInWords() {
        QTemporaryDir dir;
        try {
            AtomicFile::writeAll(dir.filePath("nada/saida.zep"), "x");
            QFAIL("written");
        } catch (const Error& e) {
            // QVERIFY2 prints the actual text when it fails, which shows any change of wording.
            QVERIFY2(e.text().contains("a pasta não existe"), qPrintable(e.text()));
        }
    }
};

QTEST_GUILESS_MAIN(TstAtomicFile)
#include "tst_atomicfile.moc"
