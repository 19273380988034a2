#include "common/Error.h"
#include "common/Funcoes.h"
#include "data/Database.h"
#include "support/ServidorDeTeste.h"
#include "support/TempBase.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

using namespace zep;

class TstDatabase : public QObject {
    Q_OBJECT

    // The message a user reads for the failure of work.
    static QString userMessage(const std::function<void()>& work) {
        try {
            work();
        } catch (const DatabaseError& e) {
            return TraduzErroBanco(e.text());
        }
        return QStringLiteral("<no error>");
    }

    // Every entry of a folder, hidden ones included.
    static QStringList entriesOf(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    static mode_t umaskNow() {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }

    static mode_t modeOf(const QString& file) {
        struct stat status {};
        if (::stat(QFile::encodeName(file).constData(), &status) != 0)
            return 0;
        return status.st_mode & 0777;
    }

private slots:
    void createsEveryTableWithItsColumns() {
        test::TempBase base;
        Database db;
        db.open(base.file());
        const QMap<QString, QStringList> expected{
            {"TA_SISTEMA", {"DE_VERSAO_SISTEMA", "DE_VERSAO_BANCO"}},
            {"TA_TIPO_OPERADORA", {"CD_TIPO_OPER", "DE_TIPO_OPER"}},
            {"TA_CONDICAO_CONTRATACAO", {"CD_COND_CTRT", "DE_COND_CTRT"}},
            {"TA_TIPO_EXPOSTO", {"CD_TIPO_EXPOSTO", "DE_TIPO_EXPOSTO"}},
            {"TA_QUADRO", {"CD_QUADRO", "DE_QUADRO"}},
            {"TA_TIPO_ITEM_DESP_ASSISTENCIAL",
             {"CD_ITEM_DESP_ASST", "DE_ITEM_DESP_ASST", "ID_EXPO", "ID_EVEN", "ID_TOTL_DESP", "ID_RECP",
              "ID_RECP_BENE", "ID_RECP_SGRO", "CD_ITEM_DESP_SUPERIOR"}},
            {"RL_QUADRO_TIPO_ITEM_DESP_ASST",
             {"CD_QUADRO", "CD_ITEM_DESP_ASST", "NR_ORDE_ITEM", "ID_EXPO", "ID_EVEN", "ID_TOTL_DESP",
              "ID_RECP", "ID_RECP_BENE", "ID_RECP_SGRO", "CD_ITEM_DESP_SUPERIOR", "CD_REF_ITEM_DESP_ASST",
              "NR_NIVEL", "ID_GERA_EVENTO"}},
            {"TB_OPERADORA", {"NR_REGS_OPER", "NM_RAZAO_SOCIAL", "CD_CNPJ_OPER", "TX_EMAIL"}},
            {"TB_ACOMPANHAMENTO",
             {"NR_REGS_OPER", "DT_INIC_VIGN", "CD_TIPO_OPER", "NR_TOT_BENE", "VL_DESP_NAO_ASST",
              "VL_TAXA_MORTE_MATERN", "VL_COEF_MORTE_MATERN"}},
            {"RL_CARTEIRA_ASSISTENCIAL",
             {"DT_INIC_VIGN", "NR_REGS_OPER", "CD_COND_CTRT", "ID_COND_ATIV", "CD_TIPO_EXPOSTO",
              "VL_TAXA_MORTE_MATERN", "VL_COEF_MORTE_MATERN", "NR_BENE"}},
            {"RL_ITEM_DESP_ASSISTENCIAL",
             {"DT_INIC_VIGN", "NR_REGS_OPER", "CD_COND_CTRT", "CD_TIPO_EXPOSTO", "CD_ITEM_DESP_ASST",
              "NR_ORDE_ITEM", "NR_EXPO", "NR_EVEN", "VL_TOTL_DESP_ASST", "VL_RECP_DESP_ASST",
              "VL_RECP_DESP_BENE", "VL_RECP_SGRO_EXPO", "VL_RECP_COPT_EXPO"}},
            {"TB_ZEP_ANEXO_II_A",
             {"NR_REGS_OPER", "DT_INIC_VIGN", "CD_COND_CTRT", "CD_TIPO_EXPOSTO", "NR_BENE", "NR_EVEN",
              "VL_TOTL_DESP_ASST", "VL_RECP_SGRO_EXPO", "VL_RECP_COPT_EXPO"}},
            {"TB_ZEP_ANEXO_III",
             {"NR_REGS_OPER", "DT_INIC_VIGN", "CD_ITEM_DESP_ASST", "NR_EVEN", "NR_ORDE_ITEM"}},
            {"TB_ZEP_ANEXO_IV",
             {"NR_REGS_OPER", "DT_INIC_VIGN", "CD_ITEM_DESP_ASST", "NR_EXPO", "NR_EVEN", "NR_ORDE_ITEM"}},
        };
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // The server's catalogue holds unquoted names folded to lower case.
            const QSqlRecord record = db.handle().record(test::noServidor() ? it.key().toLower() : it.key());
            QStringList columns;
            for (int i = 0; i < record.count(); ++i)
                columns << record.fieldName(i).toUpper();
            QCOMPARE(columns, it.value());
        }
        QCOMPARE(db.scalar("SELECT DE_VERSAO_BANCO FROM TA_SISTEMA").toString(), QStringLiteral("3.2.0"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM TA_SISTEMA").toInt(), 1);
    }

    void createRefusesAnExistingFile() {
        test::TempBase base;
        QVERIFY_THROWS_EXCEPTION(Error, Database::create(base.file()));
        Database db;
        db.open(base.file());
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM TA_SISTEMA").toInt(), 1);
    }

    // Until it is complete the database exists only under a private temporary name beside the target; then
    // it appears whole, with the mode a shared file has.
    void createPlacesTheFileOnlyWhenComplete() {
        if (test::noServidor())
            QSKIP("a file built beside its name and put in place");
        QTemporaryDir dir;
        const QString file = dir.filePath("ZEP.MDB");
        QStringList whileBuilding;
        QList<mode_t> buildingModes;
        Database::create(file, [&](Database& db) {
            db.query("CREATE TABLE TA_SISTEMA (DE_VERSAO_BANCO TEXT)");
            whileBuilding = entriesOf(dir.path());
            for (const QString& name : std::as_const(whileBuilding))
                buildingModes << modeOf(dir.filePath(name));
        });
        QVERIFY(!whileBuilding.isEmpty());
        QVERIFY(!whileBuilding.contains("ZEP.MDB"));
        QCOMPARE(buildingModes, QList<mode_t>(whileBuilding.size(), 0600));
        QCOMPARE(entriesOf(dir.path()), QStringList{"ZEP.MDB"});
        QCOMPARE(modeOf(file), mode_t(0666 & ~umaskNow()));
        Database db;
        db.open(file);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM TA_SISTEMA").toInt(), 0);
    }

    // A failure midway (the engine's or the program's) leaves no file, so that the next attempt is free
    // to create it.
    void createFailingMidwayLeavesNothing_data() {
        QTest::addColumn<bool>("engineFailure");
        QTest::newRow("engine") << true;
        QTest::newRow("program") << false;
    }
    void createFailingMidwayLeavesNothing() {
        if (test::noServidor())
            QSKIP("a file built beside its name and put in place");
        QFETCH(bool, engineFailure);
        QTemporaryDir dir;
        const QString file = dir.filePath("ZEP.MDB");
        QVERIFY_THROWS_EXCEPTION(Error, Database::create(file, [&](Database& db) {
                                     db.query("CREATE TABLE TA_SISTEMA (DE_VERSAO_BANCO TEXT)");
                                     if (engineFailure)
                                         db.query("INSERT INTO NO_SUCH_TABLE VALUES (1)");
                                     throw Error("stopped");
                                 }));
        QCOMPARE(entriesOf(dir.path()), QStringList());
        Database::create(file);
        Database db;
        db.open(file);
        QCOMPARE(db.scalar("SELECT DE_VERSAO_BANCO FROM TA_SISTEMA").toString(), QStringLiteral("3.2.0"));
    }

    // A link planted under the name is never followed: what it points to is neither created nor written.
    void createRefusesAPlantedLink_data() {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("dangling") << false;
        QTest::newRow("to a file") << true;
    }
    void createRefusesAPlantedLink() {
        if (test::noServidor())
            QSKIP("a link planted in a folder");
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        const QString target = dir.filePath("elsewhere");
        if (targetExists) {
            QFile existing(target);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("kept");
        }
        QVERIFY(QFile::link(target, dir.filePath("ZEP.MDB")));
        QVERIFY_THROWS_EXCEPTION(Error, Database::create(dir.filePath("ZEP.MDB")));
        QCOMPARE(QFileInfo(dir.filePath("ZEP.MDB")).symLinkTarget(), target);
        if (targetExists) {
            QFile kept(target);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("kept"));
        } else {
            QVERIFY(!QFileInfo::exists(target));
        }
        QCOMPARE(entriesOf(dir.path()).size(), targetExists ? 2 : 1);
    }

    // A file or folder the user may not reach is a permission problem, not a missing file. The superuser
    // reaches everything, so the cases mean something only for an ordinary user.
    void unreachableFileReadsAsPermission_data() {
        QTest::addColumn<QString>("locked");
        QTest::addColumn<int>("mode");
        QTest::newRow("folder not searchable") << "folder" << 0;
        QTest::newRow("file not readable") << "file" << 0200;
        QTest::newRow("file not writable") << "file" << 0400;
    }
    void unreachableFileReadsAsPermission() {
        if (test::noServidor())
            QSKIP("the permissions of a file and its folder");
        QFETCH(QString, locked);
        QFETCH(int, mode);
        if (::geteuid() == 0)
            QSKIP("the superuser bypasses permissions");
        test::TempBase base;
        const QString path = locked == "folder" ? base.folder() : base.file();
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
        const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(path).constData(), 0700); });
        Database db;
        QCOMPARE(userMessage([&] { db.open(base.file()); }),
                 locked == "folder"
                     ? QStringLiteral("Sem permissão de acesso à pasta '%1'.").arg(base.folder())
                     : QStringLiteral("Sem permissão de acesso ao arquivo '%1'.").arg(base.file()));
        QVERIFY(!db.isOpen());
    }

    // A server address is checked before any connection: a password in it (which would show in process
    // lists, shell histories and ZEP.INI), a parameter the program does not pass on, a missing database.
    void serverAddressesAreCheckedFirst_data() {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("expected");
        QTest::newRow("password")
            << "postgresql://ana:segredo@db.local/zep"
            << "A senha do servidor de banco de dados não pode estar no endereço; ela vem do "
               "arquivo ~/.pgpass (ou do indicado em PGPASSFILE).";
        QTest::newRow("libpq option")
            << "postgresql://ana@db.local/zep?options=-c%20search_path%3Dx"
            << "Parâmetro inválido no endereço do servidor de banco de dados: \"options\".";
        QTest::newRow("no database")
            << "postgres://db.local/"
            << "Endereço de servidor de banco de dados inválido: \"postgres://db.local/\".";
    }
    void serverAddressesAreCheckedFirst() {
        QFETCH(QString, uri);
        QFETCH(QString, expected);
        QVERIFY(Database::ehServidor(uri));
        Database db;
        try {
            db.open(uri);
            QFAIL("opened");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.text(), expected);
        }
        QVERIFY(!db.isOpen());
    }

    // Failures a user can meet come out in Portuguese, naming the file, never in the engine's English.
    void engineFailuresReadInPortuguese_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not a database") << "garbage"
                                        << "O arquivo '%1' não é um banco de dados.";
        QTest::newRow("empty file") << "empty"
                                    << "O banco de dados '%1' não tem as tabelas deste sistema.";
        QTest::newRow("damaged page") << "corrupt"
                                      << "O banco de dados '%1' está danificado.";
        QTest::newRow("no room") << "full"
                                 << "Não há espaço em disco para gravar o banco de dados '%1'.";
        QTest::newRow("read only") << "readonly"
                                   << "O banco de dados '%1' está somente para leitura; nada foi gravado.";
        QTest::newRow("sum overflow") << "overflow"
                                      << "Um total ultrapassou o maior valor que o banco de dados comporta.";
    }
    void engineFailuresReadInPortuguese() {
        if (test::noServidor())
            QSKIP("a damaged file and SQLite's own limits");
        QFETCH(QString, failure);
        QFETCH(QString, expected);
        test::TempBase base;
        const auto overwrite = [&](qint64 at, const QByteArray& bytes, bool truncate) {
            QFile file(base.file());
            QVERIFY(file.open(truncate ? QIODevice::WriteOnly : QIODevice::ReadWrite));
            QVERIFY(file.seek(at));
            QCOMPARE(file.write(bytes), bytes.size());
        };
        Database db;
        std::function<void()> work = [&] { db.open(base.file()); };
        if (failure == "garbage") {
            overwrite(0, QByteArray(4096, 'x'), true);
        } else if (failure == "empty") {
            overwrite(0, QByteArray(), true);
            work = [&] {
                db.open(base.file());
                db.scalar("SELECT DE_VERSAO_BANCO FROM TA_SISTEMA");
            };
        } else if (failure == "corrupt") {
            qint64 page = 0;
            qint64 size = 0;
            {
                Database reader;
                reader.open(base.file());
                page = reader.scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {"TA_SISTEMA"})
                           .toLongLong();
                size = reader.scalar("PRAGMA page_size").toLongLong();
            }
            QVERIFY(page > 1);
            overwrite((page - 1) * size, QByteArray(size, char(0xFF)), false);
            work = [&] {
                db.open(base.file());
                db.scalar("SELECT DE_VERSAO_BANCO FROM TA_SISTEMA");
            };
        } else {
            db.open(base.file());
            if (failure == "full") {
                // The file may not grow beyond the pages it has.
                db.scalar("PRAGMA max_page_count = 1");
                work = [&] {
                    db.query(
                        "INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL) VALUES (?, zeroblob(?))",
                        {"123455", 1 << 20});
                };
            } else if (failure == "readonly") {
                db.scalar("PRAGMA query_only = 1");
                work = [&] { db.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER) VALUES (?)", {"123455"}); };
            } else {
                work = [&] {
                    db.scalar("SELECT SUM(V) FROM (SELECT ? AS V UNION ALL SELECT ?)",
                              {std::numeric_limits<qint64>::max(), 1});
                };
            }
        }
        QCOMPARE(userMessage(work), QStringLiteral("Operação não realizada! Ocorreu o erro:  ") +
                                        expected.replace("%1", base.file()));
    }

    // The server's failures a user can meet read as the file's do, naming the server database.
    void serverFailuresReadInPortuguese_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no tables") << "empty"
                                   << "O banco de dados '%1' não tem as tabelas deste sistema.";
        QTest::newRow("read only") << "readonly"
                                   << "O banco de dados '%1' está somente para leitura; nada foi gravado.";
        QTest::newRow("sum overflow") << "overflow"
                                      << "Um total ultrapassou o maior valor que o banco de dados comporta.";
        QTest::newRow("connection lost")
            << "lost"
            << "A conexão com o servidor de banco de dados '%1' foi perdida; nada "
               "foi gravado.";
    }
    void serverFailuresReadInPortuguese() {
        QFETCH(QString, failure);
        QFETCH(QString, expected);
        if (!test::noServidor())
            QSKIP("the server's failures");
        test::TempBase base;
        const QString vazia = test::ServidorDeTeste::novaBase();
        const auto remove = qScopeGuard([&] { test::ServidorDeTeste::removeBase(vazia); });
        const QString uri = failure == "empty" ? vazia : base.file();
        Database db;
        db.open(uri);
        Database other;
        std::function<void()> work;
        if (failure == "empty") {
            work = [&] { db.scalar("SELECT DE_VERSAO_BANCO FROM TA_SISTEMA"); };
        } else if (failure == "readonly") {
            // A statement of the session, which the server does not prepare.
            QSqlQuery(db.handle()).exec("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
            work = [&] { db.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER) VALUES (?)", {"123455"}); };
        } else if (failure == "overflow") {
            work = [&] {
                db.scalar("SELECT CAST(? AS BIGINT) + CAST(? AS BIGINT)",
                          {std::numeric_limits<qint64>::max(), 1});
            };
        } else {
            other.open(uri);
            QVERIFY(other
                        .scalar("SELECT pg_terminate_backend(CAST(? AS INTEGER))",
                                {db.scalar("SELECT pg_backend_pid()")})
                        .toBool());
            work = [&] { db.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER) VALUES (?)", {"123455"}); };
        }
        // The server's own texts are shown as they are; the others as every failure of an operation.
        const QString prefixo = expected.contains("servidor de banco de dados")
                                    ? QString()
                                    : QStringLiteral("Operação não realizada! Ocorreu o erro:  ");
        QCOMPARE(userMessage(work), prefixo + expected.replace("%1", Database::descricao(uri)));
        Database check;
        check.open(base.file());
        QCOMPARE(check.scalar("SELECT COUNT(*) FROM TB_OPERADORA").toInt(), 0);
    }

    // A stored date reads back only when it is exactly yyyy-mm-dd; NULL is "no date"; anything else is
    // a failure that names the value rather than a blank date.
    void dateFromSql_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("quarter") << QVariant("2004-04-01") << QDate(2004, 4, 1);
        QTest::newRow("null") << QVariant(QMetaType::fromType<QString>()) << QDate();
        QTest::newRow("month 13") << QVariant("2005-13-01") << QDate();
        QTest::newRow("30 February") << QVariant("2005-02-30") << QDate();
        QTest::newRow("with a time") << QVariant("2005-01-01T00:00:00") << QDate();
        QTest::newRow("one-digit month") << QVariant("2005-1-01") << QDate();
        QTest::newRow("displayed form") << QVariant("01/01/2005") << QDate();
        QTest::newRow("empty text") << QVariant("") << QDate();
        QTest::newRow("a number") << QVariant(20050101) << QDate();
    }
    void dateFromSql() {
        QFETCH(QVariant, stored);
        QFETCH(QDate, expected);
        if (expected.isValid() || stored.isNull()) {
            QCOMPARE(Database::dateFromSql(stored), expected);
            return;
        }
        QString message;
        try {
            Database::dateFromSql(stored);
        } catch (const DatabaseError& e) {
            message = e.text();
        }
        QCOMPARE(message,
                 QStringLiteral("Data inválida gravada no banco de dados: \"%1\".").arg(stored.toString()));
    }

    void duplicateKeyReadsAsPrimaryKeyViolation() {
        test::TempBase base;
        Database db;
        db.open(base.file());
        const QString insert = "INSERT INTO TB_ACOMPANHAMENTO (NR_REGS_OPER, DT_INIC_VIGN) VALUES (?, ?)";
        db.query(insert, {"123455", "2005-01-01"});
        QCOMPARE(userMessage([&] {
                     db.query(insert, {"123455", "2005-01-01"});
                 }),
                 QStringLiteral("Houve violação de chave primária"));
    }

    void writeBlockedByAnotherWorkstationReadsAsLocked() {
        test::TempBase base;
        Database other;
        other.open(base.file());
        Database mine(100);
        mine.open(base.file());
        bool released = false;
        other.transaction([&] {
            other.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER) VALUES (?)", {"123455"});
            QCOMPARE(userMessage([&] {
                         mine.transaction([&] {
                             mine.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER) VALUES (?)", {"000019"});
                         });
                     }),
                     QStringLiteral("Registro está sendo alterado por outro usuário"));
            released = true;
        });
        QVERIFY(released);
        // Once the other workstation commits, the same write goes through.
        mine.transaction(
            [&] { mine.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER) VALUES (?)", {"000019"}); });
        QCOMPARE(mine.scalar("SELECT COUNT(*) FROM TB_OPERADORA").toInt(), 2);
    }

    void missingFileReadsAsNotFound() {
        if (test::noServidor())
            QSKIP("a file path");
        Database db;
        QCOMPARE(userMessage([&] { db.open("/nonexistent/folder/ZEP.MDB"); }),
                 QStringLiteral("Não foi possível localizar o arquivo  '/nonexistent/folder/ZEP.MDB'."));
        QVERIFY(!db.isOpen());
    }

    void failedTransactionWritesNothing() {
        test::TempBase base;
        Database db;
        db.open(base.file());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.transaction([&] {
            db.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER) VALUES (?)", {"123455"});
            db.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER) VALUES (?)", {"123455"});
        }));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM TB_OPERADORA").toInt(), 0);
    }

    void valuesAreBoundNotPasted() {
        test::TempBase base;
        Database db;
        db.open(base.file());
        const QString name = "O'Brien'); DROP TABLE TB_OPERADORA; --";
        db.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL) VALUES (?, ?)", {"123455", name});
        QCOMPARE(db.scalar("SELECT NM_RAZAO_SOCIAL FROM TB_OPERADORA WHERE NR_REGS_OPER = ?", {"123455"})
                     .toString(),
                 name);
    }
};

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
