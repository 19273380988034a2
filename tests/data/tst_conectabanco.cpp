/*
 * Qt tests for TdmZEP::ConectaBanco against temporary databases from test::TempBase, with Settings
 * pointing at a folder and a ScriptedMessenger recording any messages shown to the user. Each test
 * first seeds the database through its own Database connection, then builds Settings and the data
 * module, connects, and checks the result, the recorded messages, the INI keys and the chosen
 * operator or quarter. Two tests skip themselves when test::noServidor() returns true.
 */
#include "data/Settings.h"
#include "data/TdmZEP.h"
#include "support/ScriptedMessenger.h"
#include "support/ServidorDeTeste.h"
#include "support/TempBase.h"

#include <QFile>
#include <QSettings>
#include <QTest>

using namespace zep;

class TstConectaBanco : public QObject {
    Q_OBJECT

    static void addOperator(const QString& file, const QString& reg, const QString& name) {
        // Each call opens its own Database, so the row is written before the data module opens the
        // file; every operator gets the same CNPJ.
        Database db;
        db.open(file);
        db.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL, CD_CNPJ_OPER) VALUES (?, ?, ?)",
                 {reg, name, "11222333000181"});
    }

    // Returns an empty string when the INI can't be opened, so a later startsWith check fails
    // instead of reading a missing file.
    static QString iniText(const Settings& settings) {
        QFile file(settings.filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

private slots:
    void withoutIniLooksInProgramFolderAndWritesBothKeys() {
        if (test::noServidor())
            QSKIP("the file found without a ZEP.INI");
        test::TempBase base; // the database sits in the program folder itself
        Settings settings(base.folder());
        // The INI must not exist yet, so every key checked below was written by
        // gravaPadroesAusentes.
        QVERIFY(!QFile::exists(settings.filePath()));
        TdmZEP dm;
        test::ScriptedMessenger messenger;
        // The connection step: the missing keys are written, then the data module connects.
        settings.gravaPadroesAusentes();
        QVERIFY(dm.ConectaBanco(settings, messenger));
        QVERIFY(messenger.messages.isEmpty());
        QSettings ini(settings.filePath(), QSettings::IniFormat);
        // The folder found this way is stored with a trailing slash.
        QCOMPARE(ini.value("Defaults/DiretorioBase").toString(), base.folder() + "/");
        QVERIFY(ini.contains("Defaults/Operadora"));
        QCOMPARE(ini.value("Defaults/Operadora").toString(), QString());
        // Reads the raw file because QSettings can't show whether [Defaults] is the first section.
        QVERIFY(iniText(settings).startsWith("[Defaults]"));
    }

    void positionsOnRememberedOperator_data() {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("expected");
        // The test inserts 000019 as "Zeta Saúde" and 123455 as "Alfa Odonto"; sorted by name,
        // Alfa comes first, so an unknown or empty number leaves 123455 current.
        QTest::newRow("remembered") << "000019"
                                    << "000019";
        QTest::newRow("unknown stays on first by name") << "999999"
                                                        << "123455";
        QTest::newRow("empty stays on first by name") << ""
                                                      << "123455";
    }
    void positionsOnRememberedOperator() {
        QFETCH(QString, remembered);
        QFETCH(QString, expected);
        test::TempBase base;
        addOperator(base.file(), "000019", "Zeta Saúde");
        addOperator(base.file(), "123455", "Alfa Odonto");
        Settings settings(base.folder());
        settings.setOperadora(remembered);
        TdmZEP dm;
        test::ScriptedMessenger messenger;
        QVERIFY(dm.ConectaBanco(settings, messenger));
        QCOMPARE(dm.operadoras().size(), 2);
        QCOMPARE(dm.operadoras().first().NM_RAZAO_SOCIAL, QStringLiteral("Alfa Odonto"));
        QCOMPARE(dm.operadoraAtual().NR_REGS_OPER, expected);
        // These counts come from rows already in the TempBase database, not from anything this
        // test inserts.
        QCOMPARE(dm.referencias().condicoes.size(), 3);
        QCOMPARE(dm.referencias().tiposExposto.size(), 4);
    }

    void refusesAnotherDatabaseVersion_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("accepted");
        // The version must match exactly: "3.2.0 " with a trailing blank is refused just like a
        // newer version.
        QTest::newRow("exact") << "3.2.0" << true;
        QTest::newRow("newer") << "3.2.1" << false;
        QTest::newRow("trailing blank") << "3.2.0 " << false;
    }
    void refusesAnotherDatabaseVersion() {
        QFETCH(QString, version);
        QFETCH(bool, accepted);
        test::TempBase base;
        {
            // The inner scope closes this connection before ConectaBanco opens the same file.
            Database db;
            db.open(base.file());
            db.query("UPDATE TA_SISTEMA SET DE_VERSAO_BANCO = ?", {version});
        }
        Settings settings(base.folder());
        TdmZEP dm;
        test::ScriptedMessenger messenger;
        QCOMPARE(dm.ConectaBanco(settings, messenger), accepted);
        QCOMPARE(dm.conectado(), accepted);
        if (accepted) {
            QVERIFY(messenger.messages.isEmpty());
        } else {
            // The text is matched literally, including the double space after the colon.
            QCOMPARE(
                messenger.messages,
                QStringList{"Operação não realizada! Ocorreu o erro:  Versão Incorreta do Banco de Dados"});
            QCOMPARE(messenger.kinds, QList<MessageKind>{MessageKind::Error});
            // A refused connection also leaves no current operator.
            QVERIFY(!dm.temOperadoraAtual());
        }
    }

    void missingDatabaseLeavesItDisconnected() {
        if (test::noServidor())
            QSKIP("a missing file");
        QTemporaryDir program;
        Settings settings(program.path());
        // The base folder points at a "rede" subfolder that doesn't exist, so ZEP.MDB can't be
        // found.
        settings.setDiretorioBase(program.path() + "/rede");
        TdmZEP dm;
        test::ScriptedMessenger messenger;
        settings.gravaPadroesAusentes();
        QVERIFY(!dm.ConectaBanco(settings, messenger));
        QCOMPARE(messenger.messages,
                 QStringList{"Não foi possível localizar o arquivo  '" + program.path() + "/rede/ZEP.MDB'."});
        // The folder as typed stays; only the missing operator key is written.
        QSettings ini(settings.filePath(), QSettings::IniFormat);
        QCOMPARE(ini.value("Defaults/DiretorioBase").toString(), program.path() + "/rede");
        QVERIFY(ini.contains("Defaults/Operadora"));
    }

    void latestQuarterBeforeTodayBecomesCurrent() {
        test::TempBase base;
        addOperator(base.file(), "123455", "Alfa Odonto");
        {
            Database db;
            db.open(base.file());
            // With today fixed at 2005-04-01, that date itself is not before today, so 2005-01-01
            // is the latest quarter that counts.
            for (const char* date : {"2004-10-01", "2005-01-01", "2005-04-01"})
                db.query("INSERT INTO TB_ACOMPANHAMENTO (NR_REGS_OPER, DT_INIC_VIGN) VALUES (?, ?)",
                         {"123455", date});
        }
        TdmZEP dm;
        dm.setToday([] { return QDate(2005, 4, 1); });
        test::ScriptedMessenger messenger;
        Settings settings(base.folder());
        QVERIFY(dm.ConectaBanco(settings, messenger));
        QList<bool> eras;
        // Connected after ConectaBanco, so only signals raised by the UltimoTrimestre calls below
        // are recorded.
        connect(&dm, &TdmZEP::menusDoTrimestre, this, [&](bool antigo) { eras << antigo; });
        QCOMPARE(dm.UltimoTrimestre("123455"), QDate(2005, 1, 1));
        QCOMPARE(dm.contexto().TrimestreAtual, QDate(2005, 1, 1));
        // An operator with no rows gives an invalid QDate.
        QCOMPARE(dm.UltimoTrimestre("000019"), QDate());
        // Two signals arrive over the two calls: false after the operator with a quarter, then
        // true after the one without.
        QCOMPARE(eras, (QList<bool>{false, true}));
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstConectaBanco)
#include "tst_conectabanco.moc"
