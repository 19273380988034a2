/*
 * Tests Settings, which reads and writes the program's ZEP.INI. Reading must leave the file byte
 * for byte as it was, and defaults are added only by gravaPadroesAusentes. A failed write throws
 * an Error that names the file, and the old file and the old values are kept. Every section is
 * parsed by the same rules, and the BancoDeDados section becomes a server URI. Each test makes a
 * Settings over a fresh QTemporaryDir, writes the INI bytes directly through filePath() and then
 * checks the getters, the file's bytes or the folder listing.
 */
#include "common/Error.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "shell/TOrvVerificaVersaoSis.h"
#include "submission/FixedKeys.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>
#include <unistd.h>

using namespace zep;

using Escrita = std::function<void(Settings&)>;
// Registers the write lambda as a metatype so that it can be a QTest data column, as
// addColumn<Escrita> in the failure tests needs.
Q_DECLARE_METATYPE(Escrita)

class TstSettings : public QObject {
    Q_OBJECT

    static QByteArray bytes(const QString& file) {
        QFile f(file);
        // An unreadable or missing file gives an empty array, so the "no file" rows compare equal
        // to their empty ini.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeFile(const QString& file, const QByteArray& content) {
        QFile f(file);
        // A failing QVERIFY returns from this helper only. The calling test goes on running, but
        // it is already recorded as failed.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

private slots:
    void readingWritesNothing_data() {
        QTest::addColumn<QByteArray>("ini");
        // The operator column is the expected operadora(), and an empty string means none.
        QTest::addColumn<QString>("folder"); // "-" for the program's folder
        QTest::addColumn<QString>("operadora");
        // An empty ini means no file is written at all, so the getters' defaults are what is
        // checked.
        QTest::newRow("no file") << QByteArray() << "-"
                                 << "";
        QTest::newRow("folder only") << QByteArray("[Defaults]\nDiretorioBase=/srv/zep\n") << "/srv/zep"
                                     << "";
        QTest::newRow("operator only") << QByteArray("[Defaults]\nOperadora=123455\n") << "-"
                                       << "123455";
        QTest::newRow("both") << QByteArray("[Defaults]\nDiretorioBase=//servidor/zep\nOperadora=000019\n")
                              << "//servidor/zep"
                              << "000019";
        // Section and key names match in any case, blanks around the name and the value are
        // trimmed, CR LF ends a line, and the enclosing quotes are dropped while the inner blank
        // stays.
        QTest::newRow("names in any case, blanks, CR LF, quotes")
            << QByteArray("[defaults]\r\n  diretoriobase = \"/srv/zep 2\" \r\nOPERADORA=123455\r\n")
            << "/srv/zep 2"
            << "123455";
        // The same keys under any section other than Defaults are ignored, so both defaults apply.
        QTest::newRow("keys of another section")
            << QByteArray("[Outros]\nDiretorioBase=/srv/outra\nOperadora=999999\n") << "-"
            << "";
    }
    void readingWritesNothing() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, folder);
        QFETCH(QString, operadora);
        QTemporaryDir program;
        Settings settings(program.path());
        if (!ini.isEmpty())
            writeFile(settings.filePath(), ini);
        // The default folder is the program path with a "/" added, e.g. "/tmp/abc" becomes
        // "/tmp/abc/". A configured folder comes back exactly as written.
        QCOMPARE(settings.diretorioBase(), folder == "-" ? program.path() + "/" : folder);
        QCOMPARE(settings.operadora(), operadora);
        // hasDiretorioBase is true only when the key is actually in the file, not when the default
        // is used.
        QCOMPARE(settings.hasDiretorioBase(), folder != "-");
        // Reading neither creates the file nor rewrites it. The byte comparison below also catches
        // any reformatting.
        QCOMPARE(QFile::exists(settings.filePath()), !ini.isEmpty());
        QCOMPARE(bytes(settings.filePath()), ini);
    }

    void missingKeysAreWrittenOnlyWhenAsked_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QByteArray>("written");
        // "@" stands for the program's folder.
        QTest::newRow("no file") << QByteArray() << QByteArray("[Defaults]\nDiretorioBase=@/\nOperadora=\n");
        // A missing key is appended after the keys that are already in the section, so the
        // existing order is kept.
        QTest::newRow("operator missing") << QByteArray("[Defaults]\nDiretorioBase=/srv/zep\n")
                                          << QByteArray("[Defaults]\nDiretorioBase=/srv/zep\nOperadora=\n");
        QTest::newRow("folder missing") << QByteArray("[Defaults]\nOperadora=123455\n")
                                        << QByteArray("[Defaults]\nOperadora=123455\nDiretorioBase=@/\n");
        // The missing key goes at the end of the Defaults section, before the blank line that
        // precedes [Mais]. The other sections are kept byte for byte.
        QTest::newRow("other sections kept")
            << QByteArray("[Outros]\nChave=1\n\n[Defaults]\nOperadora=123455\n\n[Mais]\nX=2\n")
            << QByteArray(
                   "[Outros]\nChave=1\n\n[Defaults]\nOperadora=123455\nDiretorioBase=@/\n\n[Mais]\nX=2\n");
        // When both keys are present, nothing is rewritten, not even the key order.
        QTest::newRow("both present, untouched")
            << QByteArray("[Defaults]\nOperadora=123455\nDiretorioBase=/srv/zep\n")
            << QByteArray("[Defaults]\nOperadora=123455\nDiretorioBase=/srv/zep\n");
    }
    void missingKeysAreWrittenOnlyWhenAsked() {
        QFETCH(QByteArray, ini);
        QFETCH(QByteArray, written);
        QTemporaryDir program;
        Settings settings(program.path());
        if (!ini.isEmpty())
            writeFile(settings.filePath(), ini);
        settings.gravaPadroesAusentes();
        // replace() changes the array it is called on, so it runs on a copy built from written.
        // Each "@" then becomes the program path, giving e.g. "DiretorioBase=/tmp/abc/".
        QCOMPARE(bytes(settings.filePath()), QByteArray(written).replace("@", program.path().toUtf8()));
    }

    void aWriteThatFailsThrowsNamingTheFile_data() {
        QTest::addColumn<Escrita>("escrita");
        // Each row is one of the four ways Settings writes the file. Every one of them must fail
        // the same way.
        QTest::newRow("folder") << Escrita(
            [](Settings& s) { s.setDiretorioBase(QStringLiteral("/srv/zep")); });
        QTest::newRow("operator") << Escrita([](Settings& s) { s.setOperadora(QStringLiteral("123455")); });
        QTest::newRow("missing keys") << Escrita([](Settings& s) { s.gravaPadroesAusentes(); });
        QTest::newRow("confirmed folder") << Escrita([](Settings& s) {
            // A folder holding a database file, whichever engine the tests run on.
            const QTemporaryDir rede;
            // Putting a database file in the folder makes the failure come from writing the INI
            // rather than from the folder itself.
            Database::create(rede.filePath(QStringLiteral("ZEP.MDB")));
            s.confirmaDiretorioBase(rede.path());
        });
    }
    void aWriteThatFailsThrowsNamingTheFile() {
        QFETCH(Escrita, escrita);
        // A folder in the file's place cannot be written, whoever runs the test.
        QTemporaryDir program;
        Settings settings(program.path());
        // The directory takes the file's path, so opening ZEP.INI for writing fails.
        QVERIFY(QDir(program.path()).mkdir(QStringLiteral("ZEP.INI")));
        // The RuleError clause comes first because catch clauses are tried in order. A refusal
        // must fail the test, not fall through to the Error clause.
        try {
            escrita(settings);
            QFAIL("the write did not fail");
        } catch (const RuleError&) {
            QFAIL("a write failure is not a refusal of a rule");
        } catch (const Error& e) {
            // The message must hold the file's path in double quotes. On failure, QVERIFY2 prints
            // the actual text.
            QVERIFY2(e.text().contains("\"" + settings.filePath() + "\""), qPrintable(e.text()));
        }
        // Nothing of the failed write is kept to be read back.
        QCOMPARE(settings.diretorioBase(), program.path() + "/");
        QCOMPARE(settings.operadora(), QString());
    }

    // A disk that fills up while the file is written (here a file-size limit, which fails the write as a
    // full disk does) leaves the old file whole and says so; nothing is left beside it.
    void aFullDiskKeepsTheOldFile_data() {
        QTest::addColumn<Escrita>("escrita");
        // The new operator has the same length as the old one, so the file is rewritten at the
        // same size.
        QTest::newRow("operator") << Escrita([](Settings& s) { s.setOperadora(QStringLiteral("000019")); });
        QTest::newRow("folder") << Escrita([](Settings& s) {
            // A longer folder makes the new file larger than the old one.
            s.setDiretorioBase(QStringLiteral("/srv/uma/pasta/bem/mais/longa/que/a/antiga"));
        });
    }
    void aFullDiskKeepsTheOldFile() {
        QFETCH(Escrita, escrita);
        QTemporaryDir program;
        Settings settings(program.path());
        const QByteArray old("[Defaults]\nDiretorioBase=/srv/zep\nOperadora=123455\n");
        writeFile(settings.filePath(), old);
        {
            // The limit is scoped to this block, so the checks below run without it.
            const test::FileSizeLimit fullDisk(16);
            // QVERIFY_THROWS_EXCEPTION passes only if the call throws Error or a type derived from
            // it.
            QVERIFY_THROWS_EXCEPTION(Error, escrita(settings));
        }
        QCOMPARE(bytes(settings.filePath()), old);
        // QDir::Hidden is included so that a leftover hidden temporary file would also show up in
        // the listing.
        QCOMPARE(QDir(program.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ZEP.INI"});
    }

    // Every section is read by the same rules: names in any case, values as typed (a comma or a backslash is
    // part of the value), enclosing quotes dropped.
    void everySectionIsReadByTheSameRules() {
        QTemporaryDir program;
        Settings settings(program.path());
        // The section names are spelled in other cases than those used when reading. The value in
        // SERVIDOR is quoted and holds a comma, and transmissor holds a comma and a backslash.
        writeFile(settings.filePath(), "[SERVIDOR]\r\nlistadeversoes = \"file:///srv/zep,1/zep.xml\"\r\n"
                                       "[chaves]\r\nARQUIVO=4321\r\ntransmissor=AB,CD\\EF\r\n");
        // valor() returns the value with its quotes dropped, or nullopt when the key is absent.
        QCOMPARE(settings.valor("Servidor", "ListaDeVersoes"),
                 std::optional<QString>("file:///srv/zep,1/zep.xml"));
        QCOMPARE(settings.valor("Servidor", "Outra"), std::nullopt);
        // The version-list address is read through the same rules from the program folder, comma
        // included.
        QCOMPARE(TOrvVerificaVersaoSis::enderecoConfigurado(program.path()), "file:///srv/zep,1/zep.xml");
        const FixedKeys keys(program.path());
        QCOMPARE(keys.fileKey(), quint16(4321));
        QCOMPARE(keys.transmitterKey(), QStringLiteral("AB,CD\\EF"));
        // With no INI at all, the file key falls back to DefaultFileKey. The temporary
        // QTemporaryDir lasts until the end of this full expression.
        QCOMPARE(FixedKeys(QTemporaryDir().path()).fileKey(), FixedKeys::DefaultFileKey);
    }

    // Section "BancoDeDados" names a server database as a URI for Database (the server as a parameter, so
    // that a socket folder works as a host name does); without "Banco" the database stays the folder's file.
    void serverDatabaseFromItsSection_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("descricao");
        // The user goes before "@", the authority has no host, and server and port travel as query
        // parameters.
        QTest::newRow("host and port")
            << QByteArray("[BancoDeDados]\r\nServidor=db.operadora.local\r\nPorta=5433\r\nBanco=zep\r\n"
                          "Usuario=ana\r\n")
            << "postgresql://ana@/zep?host=db.operadora.local&port=5433"
            << "db.operadora.local:5433/zep";
        // Without a user or a port, only the host parameter is added. The description joins the
        // folder and the database with "/".
        QTest::newRow("socket folder")
            << QByteArray("[bancodedados]\r\nservidor=/var/run/postgresql\r\nbanco=zep\r\n")
            << "postgresql:///zep?host=/var/run/postgresql"
            << "/var/run/postgresql/zep";
        // With no Banco key, bancoNoServidor gives nullopt, which value_or turns into the empty
        // QString that the row expects.
        QTest::newRow("no database") << QByteArray("[BancoDeDados]\r\nServidor=db\r\n") << QString()
                                     << QString();
    }
    void serverDatabaseFromItsSection() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, uri);
        QFETCH(QString, descricao);
        QTemporaryDir program;
        Settings settings(program.path());
        writeFile(settings.filePath(), ini);
        const std::optional<QString> banco = settings.bancoNoServidor();
        QCOMPARE(banco.value_or(QString()), uri);
        // The URI checks run only when a database was configured.
        if (banco) {
            QVERIFY(Database::ehServidor(*banco));
            QCOMPARE(Database::descricao(*banco), descricao);
        }
    }

    void aReadOnlyFileIsNotWritten() {
        // A process whose effective user id is 0 can write files whatever their permission bits,
        // so the test could not see a refusal.
        if (geteuid() == 0)
            QSKIP("root writes a read-only file anyway");
        QTemporaryDir program;
        Settings settings(program.path());
        // The first write creates the file, so its permissions can then be changed.
        settings.setOperadora(QStringLiteral("123455"));
        // Only the owner's read bit is left, so the second write is refused.
        QVERIFY(QFile::setPermissions(settings.filePath(), QFile::ReadOwner));
        QVERIFY_THROWS_EXCEPTION(Error, settings.setOperadora(QStringLiteral("000019")));
        // After the refused write, operadora() still gives the value from the successful one.
        QCOMPARE(settings.operadora(), QStringLiteral("123455"));
    }
};

// Runs the slots under a QCoreApplication. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
