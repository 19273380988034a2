/*
 * Runs the built command-line program ZEP_CLI as a child process and checks each command's exit
 * code, standard output and standard error. TstCli keeps a private home given as ZEP_HOME, an
 * empty working folder that refused runs must leave empty, and a shared database that initTestCase
 * seeds once with one operator and one quarter. Tests that change data build a TempBase of their
 * own. argumentos replaces @BASE and, when test::noServidor() is true, turns --base folders into
 * --servidor URIs. zep() starts almost every run; the concurrent-import test starts two processes
 * itself with the same environment.
 */
#include "common/FixedLocale.h"
#include "common/Funcoes.h"
#include "common/Trimestre.h"
#include "data/Database.h"
#include "support/QuarterBuilder.h"
#include "support/ServidorDeTeste.h"
#include "support/TempBase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace zep;

namespace {

// The registration initTestCase seeds into the shared database; tests with a base of their own
// seed it too.
const QString Oper = QStringLiteral("123455");

// What one run of the tool left: its exit code and both outputs.
struct Run {
    // zep() also returns -1 for a run that did not end normally, so such a run never matches an
    // expected exit code.
    int code = -1;
    QString out;
    QString err;
};

} // namespace

// The command-line tool as a user meets it: the built program, run in a private home and an empty working
// folder, on a database with one operator and one quarter.
class TstCli : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    // The working folder of every run. badArguments checks that it stays empty, so a refused
    // command must not have written a relative path such as x.txt into it.
    QTemporaryDir cwd_;
    // The shared database, made in initTestCase and used by the tests that pass @BASE; restaurar
    // later restores it from its own backup.
    std::unique_ptr<test::TempBase> base_;
    // A file that is not a backup: the database file, or on the server engine a file of database bytes.
    QTemporaryDir outros_;
    QString naoEBackup_;

    // The arguments of a run, "@BASE" standing for the database folder. On the server engine a test
    // database's folder given to --base becomes its URI given to --servidor.
    QStringList argumentos(QStringList args) const {
        // Replaces @BASE anywhere in an argument, including the option=value form --base=@BASE.
        args.replaceInStrings(QStringLiteral("@BASE"), base_->folder());
        // When test::noServidor() is false, the arguments go out unchanged.
        if (!test::noServidor())
            return args;
        const QString base = QStringLiteral("--base");
        // Both spellings are handled: --base followed by its folder, and --base=folder. When
        // servidorDaPasta gives an empty URI for a folder, its --base is kept as given.
        for (qsizetype i = 0; i < args.size(); ++i) {
            if (args.at(i) == base && i + 1 < args.size()) {
                const QString uri = test::TempBase::servidorDaPasta(args.at(i + 1));
                if (!uri.isEmpty()) {
                    args[i] = QStringLiteral("--servidor");
                    args[i + 1] = uri;
                }
            } else if (args.at(i).startsWith(base + '=')) {
                // mid(base.size() + 1) skips --base and the equals sign, so --base=/p gives /p.
                const QString uri = test::TempBase::servidorDaPasta(args.at(i).mid(base.size() + 1));
                if (!uri.isEmpty())
                    args[i] = QStringLiteral("--servidor=") + uri;
            }
        }
        return args;
    }

    // Runs zep with argumentos(args); standard output goes to stdoutFile when one is given.
    Run zep(const QStringList& args, const QString& stdoutFile = QString()) {
        QProcess process;
        // The system environment is kept, and ZEP_HOME is set to the private home; the backup test
        // expects the Backup folder there.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZEP_HOME"), home_.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(cwd_.path());
        // When a file is given, standard output goes there and out stays empty;
        // failedWriteOfTheOutput passes /dev/full.
        if (!stdoutFile.isEmpty())
            process.setStandardOutputFile(stdoutFile);
        // ZEP_CLI is a macro holding the path of the built program.
        process.start(QStringLiteral(ZEP_CLI), argumentos(args));
        // waitForFinished(-1) waits without a time limit. A program that fails to start or crashes
        // gives code -1, with only its standard error kept.
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
            return {-1, QString(), QString::fromUtf8(process.readAllStandardError())};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // The report of args written as a workbook and as a printout, each to its --saida (their contents are
    // tested where they are made).
    void gravaPlanilhaEImpresso(const QStringList& args) {
        // A folder of its own, removed when the function ends, so the report files never land in
        // cwd_.
        QTemporaryDir dir;
        // One run per format, each checked by the file's first bytes: PK, the zip signature an
        // xlsx file starts with, and %PDF.
        for (const auto& [formato, inicio] :
             {std::pair<QString, QByteArray>{"xlsx", "PK"}, {"pdf", "%PDF"}}) {
            const QString saida = dir.filePath("relatorio." + formato);
            const Run r = zep(args + QStringList{"--formato", formato, "--saida", saida});
            QCOMPARE(r.err, QString());
            // On success the tool prints only the path it wrote, followed by a newline.
            QCOMPARE(r.out, saida + '\n');
            QCOMPARE(r.code, 0);
            QFile gravado(saida);
            QVERIFY(gravado.open(QIODevice::ReadOnly));
            QVERIFY(gravado.readAll().startsWith(inicio));
        }
    }

    // A database folder holding a ZEP.MDB with these bytes.
    static QString baseWith(const QTemporaryDir& dir, const QByteArray& bytes) {
        QFile file(dir.filePath(QStringLiteral("ZEP.MDB")));
        // A short write also counts as failure; qFatal ends the whole test program at once.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the database file");
        // Returns the folder rather than the file, since --base takes a folder.
        return dir.path();
    }

private slots:
    void initTestCase() {
        // initTestCase runs once before all test functions, so the shared database and both
        // folders serve every test.
        QVERIFY(home_.isValid() && cwd_.isValid());
        base_ = std::make_unique<test::TempBase>();
        // When noServidor() is true, the file is 4096 bytes: the text SQLite format 3 followed by
        // zero bytes.
        naoEBackup_ = test::noServidor()
                          ? baseWith(outros_, QByteArray("SQLite format 3").leftJustified(4096, '\0')) +
                                QStringLiteral("/ZEP.MDB")
                          : base_->file();
        // The seed is one operator, Alfa Odonto, and its quarter from 2004-04-01, which most
        // commands below name as 01/04/2004.
        Database db;
        db.open(base_->file());
        db.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL, CD_CNPJ_OPER) VALUES (?, ?, ?)",
                 {Oper, "Alfa Odonto", "11222333000181"});
        db.query("INSERT INTO TB_ACOMPANHAMENTO (NR_REGS_OPER, DT_INIC_VIGN, CD_TIPO_OPER, NR_TOT_BENE) "
                 "VALUES (?, ?, ?, ?)",
                 {Oper, Database::toSql(QDate(2004, 4, 1)), 1, 0});
    }

    // Arguments that are not exactly what a command takes are refused before any work: exit 2, the
    // reason on standard error, nothing on standard output and nothing written.
    void badArguments_data() {
        // args is the whole command line; message must appear somewhere in standard error.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Each quarter case appends its quarter to this prefix, so only the quarter text differs
        // between cases.
        const QStringList validar{"validar", "--base", "@BASE", "--operadora", Oper, "--trimestre"};
        const QString badQuarter = QStringLiteral("Trimestre inválido: \"%1\"");
        // Each value is refused with the same message quoting it: an extra year digit, a year past
        // 9999, dashes, trailing text, no leading zeros, a leading space, a day other than 1, a
        // month that starts no quarter, zeros, and full-width digits.
        for (const char* quarter : {"01/04/20049", "01/01/10000", "01-04-2004", "01/04/2004xyz", "1/4/2004",
                                    " 01/04/2004", "02/04/2004", "01/05/2004", "00/00/0000", "３１/04/2004"})
            QTest::addRow("quarter %s", quarter) << validar + QStringList{quarter} << badQuarter.arg(quarter);
        // mid(0, 5) drops the trailing --trimestre, so the option is missing rather than empty.
        QTest::newRow("quarter missing") << validar.mid(0, 5) << "Informe o trimestre pelo seu primeiro dia";

        const QString badOperator = QStringLiteral("Operadora inválida: \"%1\"");
        // Each value is refused with the text quoted: five digits, seven digits, a letter and a
        // dot.
        for (const char* registro : {"x2x7x6x1x1x1x", "12345", "1234556", "12345a", "12.345"})
            QTest::addRow("operator %s", registro)
                << QStringList{"trimestres", "--base", "@BASE", "--operadora", registro}
                << badOperator.arg(registro);
        // Well formed, but no such operator exists in the database.
        QTest::newRow("operator unknown")
            << QStringList{"trimestres", "--base", "@BASE", "--operadora", "000019"}
            << "Operadora 000019 não cadastrada.";

        // The same stray word after a complete command is refused for each command.
        const QString stray = QStringLiteral("Argumento inesperado: \"extra\"");
        QTest::newRow("stray: catalogo")
            << QStringList{"catalogo", "--quadro", "2", "--base", "@BASE", "extra"} << stray;
        QTest::newRow("stray: operadoras") << QStringList{"operadoras", "--base", "@BASE", "extra"} << stray;
        QTest::newRow("stray: trimestres")
            << QStringList{"trimestres", "--base", "@BASE", "--operadora", Oper, "extra"} << stray;
        QTest::newRow("stray: validar") << validar + QStringList{"01/04/2004", "extra"} << stray;
        // An empty --pdf value is refused before any validation runs.
        QTest::newRow("validar: --pdf without a file")
            << validar + QStringList{"01/04/2004", "--pdf", ""} << "Informe o arquivo do relatório em --pdf.";
        // Only the file name is checked in the message.
        QTest::newRow("validar: --pdf into a missing folder")
            << validar + QStringList{"01/04/2004", "--pdf", "no/such/folder/r.pdf"} << "r.pdf";
        QTest::newRow("stray: gerar")
            << QStringList{"gerar",       "--base",     "@BASE",   "--operadora", Oper,
                           "--trimestre", "01/04/2004", "--saida", "x.txt",       "extra"}
            << stray;
        QTest::newRow("stray: criar-base") << QStringList{"criar-base", "one", "extra"} << stray;

        QTest::newRow("table not in TA_QUADRO")
            << QStringList{"catalogo", "--quadro", "99", "--base", "@BASE"} << "Quadro 99 não cadastrado.";
        // A table number that is not a number gets the usage line instead.
        QTest::newRow("table not a number")
            << QStringList{"catalogo", "--quadro", "2x", "--base", "@BASE"} << "Uso: zep catalogo --quadro N";
        // Errors in subcommands end with a pointer to that command's help.
        const QString seeHelp = QStringLiteral(" (veja zep operadora --help)");
        const QStringList incluir{"operadora", "incluir", "--base", "@BASE"};
        QTest::newRow("operadora: no action")
            << QStringList{"operadora", "--base", "@BASE"} << "Informe a ação: incluir ou alterar" + seeHelp;
        QTest::newRow("operadora: unknown action")
            << QStringList{"operadora", "excluir", "--operadora", Oper, "--base", "@BASE"}
            << "Ação desconhecida: \"excluir\" (informe incluir ou alterar)" + seeHelp;
        QTest::newRow("operadora incluir: option missing")
            << incluir + QStringList{"--registro", "000027", "--razao", "Gama"}
            << "Falta a opção --cnpj" + seeHelp;
        // incluir takes --registro and alterar takes --operadora, as the operadora test shows;
        // each option is refused by the action it does not fit.
        QTest::newRow("operadora incluir: --operadora")
            << incluir + QStringList{"--operadora", Oper, "--razao", "Gama"}
            << "A opção --operadora não se aplica a incluir" + seeHelp;
        QTest::newRow("operadora alterar: --registro")
            << QStringList{"operadora",  "alterar", "--operadora", Oper,
                           "--registro", "000027",  "--base",      "@BASE"}
            << "A opção --registro não se aplica a alterar" + seeHelp;
        QTest::newRow("operadora alterar: nothing to change")
            << QStringList{"operadora", "alterar", "--operadora", Oper, "--base", "@BASE"}
            << "Informe o que alterar: --razao e/ou --cnpj" + seeHelp;
        QTest::newRow("operadora alterar: unknown operator")
            << QStringList{"operadora", "alterar", "--operadora", "000019",
                           "--razao",   "Beta",    "--base",      "@BASE"}
            << "Operadora 000019 não cadastrada.";
        QTest::newRow("stray: operadora") << incluir + QStringList{"extra"} << stray;
        const QString seeTrimestre = QStringLiteral(" (veja zep trimestre --help)");
        const QStringList trimestre{"--base", "@BASE", "--operadora", Oper, "--trimestre", "01/04/2004"};
        QTest::newRow("trimestre: no action")
            << QStringList{"trimestre"} + trimestre
            << "Informe a ação: incluir, mostrar ou caracterizar" + seeTrimestre;
        QTest::newRow("trimestre: unknown action")
            << QStringList{"trimestre", "excluir"} + trimestre
            << "Ação desconhecida: \"excluir\" (informe incluir, mostrar ou caracterizar)" + seeTrimestre;
        QTest::newRow("trimestre mostrar: --sim") << QStringList{"trimestre", "mostrar", "--sim"} + trimestre
                                                  << "A opção --sim não se aplica a mostrar" + seeTrimestre;
        // 01/10/2001 is a quarter's first day, but it comes before the first quarter the program
        // accepts.
        QTest::newRow("trimestre incluir: before 2002")
            << QStringList{"trimestre",   "incluir", "--base",      "@BASE",
                           "--operadora", Oper,      "--trimestre", "01/10/2001"}
            << "Trimestre inválido: \"01/10/2001\" (o primeiro trimestre é 01/01/2002)" + seeTrimestre;
        QTest::newRow("trimestre incluir: not a first day")
            << QStringList{"trimestre",   "incluir", "--base",      "@BASE",
                           "--operadora", Oper,      "--trimestre", "02/10/2006"}
            << "Trimestre inválido: \"02/10/2006\"";
        QTest::newRow("trimestre mostrar: not registered")
            << QStringList{"trimestre",   "mostrar", "--base",      "@BASE",
                           "--operadora", Oper,      "--trimestre", "01/10/2006"}
            << "Trimestre 01/10/2006 não cadastrado para a operadora " + Oper + ".";
        // Each pair is one bad value, and the expected message quotes both the option and the
        // value.
        for (const auto& [option, value] :
             QList<QPair<QString, QString>>{{"--tipo", "2"},
                                            {"--total-beneficiarios", "1,5"},
                                            {"--total-beneficiarios", "-3"},
                                            {"--planos", "1,4"},
                                            {"--grupos", "1-0"},
                                            {"--despesa-nao-assistencial", "1.2"},
                                            {"--taxa-mortalidade", "abc"}})
            QTest::addRow("trimestre caracterizar: %s %s", qPrintable(option), qPrintable(value))
                << QStringList{"trimestre", "caracterizar", option, value} + trimestre
                << QString("Valor inválido para %1: \"%2\"").arg(option, value) + seeTrimestre;
        // Groups are given as plan-group, so 2-1 belongs to plan 2, which --planos 1 leaves
        // unticked.
        QTest::newRow("trimestre caracterizar: group of an unticked plan")
            << QStringList{"trimestre", "caracterizar", "--planos", "1", "--grupos", "2-1"} + trimestre
            << "O grupo 2-1 pertence a um tipo de plano não marcado";
        const QString seeQuadro = QStringLiteral(" (veja zep quadro --help)");
        const QStringList quadro{"--base",      "@BASE",      "--operadora", Oper,
                                 "--trimestre", "01/04/2004", "--condicao",  "1"};
        // 01/04/2004 predates 2005, so group 0 is refused there.
        QTest::newRow("quadro: group 0 before 2005")
            << QStringList{"quadro", "exportar", "--grupo", "0"} + quadro
            << "O grupo 0 vale para trimestres a partir de 2005; antes deles, informe o grupo 1, 2 ou 3" +
                   seeQuadro;
        QTest::newRow("quadro: group out of range")
            << QStringList{"quadro", "exportar", "--grupo", "4"} + quadro
            << "--grupo inválido: \"4\" (informe de 0 a 3)" + seeQuadro;
        QTest::newRow("quadro importar: no file")
            << QStringList{"quadro", "importar", "--grupo", "1"} + quadro
            << "Falta a opção --arquivo" + seeQuadro;
        QTest::newRow("quadro exportar: --liberar")
            << QStringList{"quadro", "exportar", "--grupo", "1", "--liberar"} + quadro
            << "A opção --liberar não se aplica a exportar" + seeQuadro;
        const QString seeAnexo = QStringLiteral(" (veja zep anexo --help)");
        const QStringList anexo{"--base", "@BASE", "--operadora", Oper, "--trimestre", "01/04/2004"};
        QTest::newRow("anexo: unknown annex")
            << QStringList{"anexo", "exportar", "--anexo", "V"} + anexo
            << "--anexo inválido: \"V\" (informe II-A, III ou IV)" + seeAnexo;
        QTest::newRow("anexo: quarter before 2005")
            << QStringList{"anexo", "exportar", "--anexo", "II-A"} + anexo
            << "Os anexos valem para trimestres a partir de 2005" + seeAnexo;
        QTest::newRow("anexo importar: no file") << QStringList{"anexo", "importar", "--anexo", "IV"} + anexo
                                                 << "Falta a opção --arquivo" + seeAnexo;
        // @BASE is a folder, so given as --arquivo it is not a regular file.
        QTest::newRow("anexo importar: a folder as the file")
            << QStringList{"anexo",  "importar", "--anexo",     "IV", "--arquivo",   "@BASE",
                           "--base", "@BASE",    "--operadora", Oper, "--trimestre", "01/04/2007"}
            << "não é um arquivo comum";
        const QString seeRestaurar = QStringLiteral(" (veja zep restaurar --help)");
        QTest::newRow("restaurar: no file") << QStringList{"restaurar", "--total"}
                                            << "Informe o arquivo: zep restaurar ARQUIVO" + seeRestaurar;
        QTest::newRow("restaurar: no scope") << QStringList{"restaurar", "x.bkp", "--base", "@BASE"}
                                             << "Informe --total ou --operadora" + seeRestaurar;
        QTest::newRow("restaurar: two scopes")
            << QStringList{"restaurar", "x.bkp", "--total", "--operadora", Oper}
            << "Informe --total ou --operadora" + seeRestaurar;
        QTest::newRow("restaurar: a quarter of every operator")
            << QStringList{"restaurar", "x.bkp", "--total", "--trimestre", "01/04/2004"}
            << "A opção --trimestre não se aplica a --total" + seeRestaurar;
        // x.bkp does not exist in the empty working folder.
        QTest::newRow("restaurar: missing file")
            << QStringList{"restaurar", "x.bkp", "--total", "--base", "@BASE"} << "Arquivo inexistente";
        // The file given would be refused as a backup, yet the expected message concerns the
        // operator, so the operator is checked first.
        QTest::newRow("restaurar: unknown operator")
            << QStringList{"restaurar", naoEBackup_, "--operadora", "000019", "--base", "@BASE"}
            << "Operadora 000019 não cadastrada.";
        QTest::newRow("criar-base into an empty name") << QStringList{"criar-base", ""} << "Informe a pasta";
        QTest::newRow("empty --base")
            << QStringList{"operadoras", "--base", ""} << "Informe a pasta do banco de dados";
        // The second --operadora is valid and the first is not, yet the duplicate is what gets
        // reported.
        QTest::newRow("option given twice")
            << QStringList{"trimestres", "--base", "@BASE", "--operadora", "000019", "--operadora", Oper}
            << "A opção --operadora foi informada mais de uma vez";
        QTest::newRow("unknown option")
            << QStringList{"operadoras", "--bogus"} << "Opção desconhecida: --bogus";
        QTest::newRow("option without its value")
            << QStringList{"trimestres", "--operadora"} << "Falta o valor da opção --operadora";
        // No command at all and an unknown command both give the general usage line.
        QTest::newRow("no command") << QStringList{} << "Uso: zep COMANDO";
        QTest::newRow("unknown command") << QStringList{"apagar"} << "Uso: zep COMANDO";
    }
    void badArguments() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run run = zep(args);
        QCOMPARE(run.code, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        // No entries, hidden ones included: a refused run must leave nothing, not even a relative
        // output file.
        QCOMPARE(QDir(cwd_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Well-formed arguments still do the work, with the output as before.
    void goodArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("output");
        // One tab-separated line per quarter: the date and the name NomeDoTrimestre gives it.
        QTest::newRow("trimestres") << QStringList{"trimestres", "--base", "@BASE", "--operadora", Oper}
                                    << "01/04/2004\t" + NomeDoTrimestre(QDate(2004, 4, 1)) + '\n';
        // Registration, CNPJ and company name, separated by tabs.
        QTest::newRow("operadoras") << QStringList{"operadoras", "--base", "@BASE"}
                                    << Oper + "\t11222333000181\tAlfa Odonto\n";
        QTest::newRow("option=value")
            << QStringList{"operadoras", "--base=@BASE"} << Oper + "\t11222333000181\tAlfa Odonto\n";
    }
    void goodArguments() {
        QFETCH(QStringList, args);
        QFETCH(QString, output);
        const Run run = zep(args);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, output);
        QCOMPARE(run.code, 0);
    }

    // Asking for help is not a usage error: the help goes to standard output and the exit is 0.
    void help_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("zep --help") << QStringList{"--help"} << "Uso: zep COMANDO";
        // Each command's help must name the command as zep followed by it.
        for (const char* command :
             {"criar-base", "catalogo", "trimestres", "operadoras", "operadora", "validar", "gerar", "versao",
              "trimestre", "quadro", "anexo", "transmitir", "envios", "backup", "restaurar"})
            QTest::addRow("%s --help", command)
                << QStringList{command, "--help"} << "zep " + QString(command);
    }
    void help() {
        QFETCH(QStringList, args);
        QFETCH(QString, fragment);
        const Run run = zep(args);
        QCOMPARE(run.code, 0);
        QVERIFY2(run.out.contains(fragment), qPrintable(run.out));
        QCOMPARE(run.err, QString());
    }

    // The backup goes to the program's Backup folder and reads back; a file that is not one is refused.
    void backup() {
        // The expected path is ZEP_HOME's Backup folder plus ZEP, today as ddMMyyyy, and .bkp.
        const QString file =
            home_.path() + "/Backup/ZEP" + QDate::currentDate().toString("ddMMyyyy") + ".bkp";
        const Run written = zep({"backup", "--base", "@BASE"});
        QCOMPARE(written.err, QString());
        QCOMPARE(written.out, file + '\n');
        QCOMPARE(written.code, 0);

        // ler prints a backup's records as text, one per line.
        const Run read = zep({"backup", "ler", file});
        QCOMPARE(read.err, QString());
        QVERIFY2(read.out.startsWith("A1" + Oper), qPrintable(read.out));
        // The output ends in a newline, so the last section is empty and section -2 is the last
        // record.
        QVERIFY(read.out.section('\n', -2, -2).startsWith("Z1"));
        QCOMPARE(read.code, 0);

        // The refused file gives exactly one line on standard error and exit 2.
        const Run refused = zep({"backup", "ler", naoEBackup_});
        QCOMPARE(refused.out, QString());
        QCOMPARE(refused.err, QString("Arquivo de recuperação está aberto ou corrompido\n"));
        QCOMPARE(refused.code, 2);
    }

    // A restore reads the whole file first: a simulation or a refused question changes nothing, a scope
    // the file lacks is exit 1, a file that is not a backup exit 2; confirmed, it copies the database
    // first and tells what it deleted and inserted.
    void restaurar() {
        // A backup written with an explicit --saida into the private home.
        const QString file = home_.filePath("copia.bkp");
        QCOMPARE(zep({"backup", "--base", "@BASE", "--saida", file}).code, 0);
        const QStringList total{"restaurar", file, "--total", "--base", "@BASE"};
        // The shared database holds one quarter, so a Total restore deletes and inserts one
        // TB_ACOMPANHAMENTO row and no operator row.
        const QString counts = "TB_ACOMPANHAMENTO\t1\t1\n";

        // --simular prints the plan as a table: a header, then for each table the rows to delete
        // and to insert.
        const Run simulated = zep(total + QStringList{"--simular"});
        QCOMPARE(simulated.err, QString());
        QVERIFY2(simulated.out.startsWith("tabela\texcluir\tincluir\nTB_OPERADORA\t0\t0\n" + counts),
                 qPrintable(simulated.out));
        QCOMPARE(simulated.code, 0);

        // Without --sim the confirmation question goes to standard error and is answered Não: exit
        // 2 and nothing on standard output.
        const Run refused = zep(total);
        QCOMPARE(refused.out, QString());
        QVERIFY2(refused.err.startsWith(
                     "Esta operação irá sobrepor os dados existentes\nno banco de dados.\n"
                     "Confirma Operação.\n\nAntes de recuperar, a base atual será copiada em:\n" +
                     home_.path() + "/Backup/ZEP"),
                 qPrintable(refused.err));
        // The question names the copy it would make, ending in -antes-da-recuperacao.bkp.
        QVERIFY(refused.err.endsWith("-antes-da-recuperacao.bkp Não\n"));
        QCOMPARE(refused.code, 2);
        // Either there is no Backup folder yet, or it holds no file with antes in its name, so no
        // copy was made.
        QVERIFY(!QDir(home_.filePath("Backup")).exists() ||
                QDir(home_.filePath("Backup")).entryList({"*antes*"}).isEmpty());

        // With --sim the restore runs, and the counts are printed under past-tense headings.
        const Run restored = zep(total + QStringList{"--sim"});
        QVERIFY2(restored.out.startsWith("Recuperação Concluída\nCópia da base anterior: " + home_.path() +
                                         "/Backup/ZEP"),
                 qPrintable(restored.out));
        QVERIFY(restored.out.contains("tabela\texcluídas\tincluídas\nTB_OPERADORA\t0\t0\n" + counts));
        QCOMPARE(restored.code, 0);

        // The file holds only the 01/04/2004 quarter, so the 01/01/2007 scope has nothing to
        // restore: exit 1, not a usage error.
        const Run empty = zep({"restaurar", file, "--operadora", Oper, "--trimestre", "01/01/2007", "--base",
                               "@BASE", "--sim"});
        QCOMPARE(empty.err, QString("Não existem acompanhamentos a recuperar.\n"));
        QCOMPARE(empty.code, 1);

        const Run corrupt = zep({"restaurar", naoEBackup_, "--total", "--base", "@BASE", "--sim"});
        QCOMPARE(corrupt.err, QString("Arquivo de recuperação está aberto ou corrompido\n"));
        QCOMPARE(corrupt.code, 2);
    }

    // The start-up check from the command line: the exit says whether start-up would go on.
    void versionCheck_data() {
        QTest::addColumn<QString>("packet");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("code");
        // %1 is the listed version and %2 is S or N. For an outdated version, S lets start-up go
        // on with exit 0 and N stops it with exit 1.
        const QString row = "<DATAPACKET><ROWDATA><ROW Sistema=\"ZEP\" Versao=\"%1\" "
                            "PermiteExecVersaoAntiga=\"%2\" LinkDownload=\"https://www.orv.gov.br/zep\"/>"
                            "</ROWDATA></DATAPACKET>";
        QTest::newRow("current") << row.arg("3.2.3", "N") << "atualizada" << 0;
        QTest::newRow("outdated, allowed") << row.arg("3.2.10", "S") << "desatualizada" << 0;
        QTest::newRow("outdated, refused") << row.arg("3.2.10", "N") << "desatualizada" << 1;
        // An empty list and an unreadable file do not stop start-up; both exit 0.
        QTest::newRow("no entry") << QString("<DATAPACKET><ROWDATA/></DATAPACKET>") << "sem-entrada" << 0;
        QTest::newRow("unreadable") << QString("<html>") << "indisponivel" << 0;
    }
    void versionCheck() {
        QFETCH(QString, packet);
        QFETCH(QString, situation);
        QFETCH(int, code);
        // The list is written to a temporary file, which the check reads through --lista.
        QTemporaryDir dir;
        QFile list(dir.filePath("zep.xml"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(packet.toUtf8());
        list.close();
        const Run run = zep({"versao", "--lista", list.fileName()});
        QCOMPARE(run.code, code);
        // Tab-separated output: local with the program's version comes first, situacao with the
        // outcome comes last.
        QVERIFY2(run.out.startsWith("local\t" + VersaoDoPrograma() + "\n") &&
                     run.out.endsWith("situacao\t" + situation + "\n"),
                 qPrintable(run.out));
        // Without --lista, versao prints only the version.
        QCOMPARE(zep({"versao"}).out, VersaoDoPrograma() + "\n");
    }

    // --pdf writes the printout of the findings it lists: the same verdict, the operator and the quarter;
    // the exit code stays the validation's.
    void validarWritesThePrintout() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("validacao.pdf"));
        const QStringList args{"validar", "--base",      "@BASE",     "--operadora",
                               Oper,      "--trimestre", "01/04/2004"};
        const Run plain = zep(args);
        // The run is made without and with --pdf to show that --pdf changes neither the exit code
        // nor the text.
        const Run run = zep(args + QStringList{"--pdf", pdf});
        QCOMPARE(run.code, plain.code);
        QCOMPARE(run.out, plain.out);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");

        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // pdftotext is needed to read the printout back; the checks above have already run before
        // any skip.
        if (tool.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QProcess text;
        // -layout keeps the page layout, and - sends the text to standard output.
        text.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(-1) && text.exitCode() == 0);
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        // The verdict is the last line of the plain output after its first colon and space, so a
        // line A: B gives B. section with a single index returns just that field, so a second
        // colon and space would cut it.
        const QString verdict =
            plain.out.trimmed().section(QLatin1Char('\n'), -1).section(QStringLiteral(": "), 1);
        QVERIFY2(verdict.contains(QStringLiteral("erro(s)")), qPrintable(plain.out));
        // The registration is printed with a dash before its last digit, so 123455 becomes
        // 12345-5, and 01/04/2004 is printed as 2º Trimestre de 2004.
        for (const QString& expected :
             {QStringLiteral("Relatório de Validação de Dados Assistenciais"), QStringLiteral("12345-5"),
              QStringLiteral("Alfa Odonto"), QStringLiteral("2º Trimestre de 2004"), verdict})
            QVERIFY2(printed.contains(expected), qPrintable(expected + "\n" + printed));
    }

    // Output that could not be written is a failure, never a success.
    void failedWriteOfTheOutput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("operadoras") << QStringList{"operadoras", "--base", "@BASE"};
        QTest::newRow("catalogo") << QStringList{"catalogo", "--quadro", "2", "--base", "@BASE"};
        QTest::newRow("validar") << QStringList{"validar", "--base",      "@BASE",     "--operadora",
                                                Oper,      "--trimestre", "01/04/2004"};
        QTest::newRow("zep --help") << QStringList{"--help"};
        QTest::newRow("trimestres --help") << QStringList{"trimestres", "--help"};
    }
    void failedWriteOfTheOutput() {
        QFETCH(QStringList, args);
        // /dev/full opens but fails every write, so the tool cannot write its output; machines
        // without it skip the test.
        if (!QFile::exists("/dev/full"))
            QSKIP("no /dev/full on this machine");
        const Run run = zep(args, "/dev/full");
        // Even --help, which otherwise exits 0, must exit 2 when its text cannot be written.
        QCOMPARE(run.code, 2);
        QVERIFY2(run.err.contains("Não foi possível escrever na saída padrão."), qPrintable(run.err));
    }

    // A database the tool cannot use is told in Portuguese, as the screens tell it, with exit 2.
    void unusableDatabase_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // 4096 bytes of x are not a database; an empty file holds none of the program's tables.
        QTest::newRow("not a database") << QByteArray(4096, 'x') << "O arquivo '%1' não é um banco de dados.";
        QTest::newRow("left empty") << QByteArray()
                                    << "O banco de dados '%1' não tem as tabelas deste sistema.";
    }
    void unusableDatabase() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        if (test::noServidor())
            QSKIP("a damaged file");
        QTemporaryDir dir;
        const QString folder = baseWith(dir, bytes);
        const Run run = zep({"operadoras", "--base", folder});
        QCOMPARE(run.code, 2);
        // The two spaces after the colon are part of the expected text, and the path named is the
        // ZEP.MDB file, not the folder.
        QCOMPARE(run.err, "Operação não realizada! Ocorreu o erro:  " +
                              message.arg(dir.filePath(QStringLiteral("ZEP.MDB"))) + '\n');
        QCOMPARE(run.out, QString());
    }

    // A stored quarter that is not a date stops the listing with the value named, instead of a blank line.
    void storedDateThatIsNotADate() {
        // A database of its own, so the shared one only ever holds valid dates.
        test::TempBase base;
        {
            Database db;
            db.open(base.file());
            // db is destroyed at the end of the block, before the tool runs.
            db.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL) VALUES (?, ?)",
                     {Oper, "Alfa"});
            // 2005-13-01 has month 13, so it cannot be read as a date.
            db.query("INSERT INTO TB_ACOMPANHAMENTO (NR_REGS_OPER, DT_INIC_VIGN) VALUES (?, ?)",
                     {Oper, "2005-13-01"});
        }
        const Run run = zep({"trimestres", "--base", base.folder(), "--operadora", Oper});
        QCOMPARE(run.code, 2);
        QCOMPARE(run.err, QStringLiteral("Operação não realizada! Ocorreu o erro:  Data inválida gravada no "
                                         "banco de dados: \"2005-13-01\".\n"));
        QCOMPARE(run.out, QString());
    }

    // Registering and correcting operators runs the operator dialog's checks: the values are stored
    // normalised and printed as stored; the first refusal is the dialog's message with exit 1; what alterar
    // is not given stays as it was.
    void operadora() {
        // The runs go in order on one fresh database, and each expects the state the earlier ones
        // left.
        const test::TempBase base;
        // Worked through the first run: registration 1 is stored padded to 000001, the name is
        // trimmed, and the CNPJ loses its dots, slash and dash to give 01234567890107. The third
        // run's punctuated CNPJ normalises to that same value, so it is refused as already taken.
        const struct {
            QStringList args;
            int code;
            QString out;
            QString err;
        } runs[] = {
            {{"incluir", "--registro", "1", "--razao", " Gama Saúde ", "--cnpj", "1.234.567/8901-07"},
             0,
             "000001\t01234567890107\tGama Saúde\n",
             ""},
            {{"incluir", "--registro", "12345-6", "--razao", "Delta", "--cnpj", "11222333000181"},
             1,
             "",
             "Código da operadora inválido!\n"},
            {{"incluir", "--registro", "000027", "--razao", "Delta", "--cnpj", "01.234.567/8901-07"},
             1,
             "",
             "Já foi cadastrada operadora com este CNPJ!\n"},
            {{"incluir", "--registro", "000027", "--razao", "   ", "--cnpj", "11222333000181"},
             1,
             "",
             "Entre com a razão social da operadora\n"},
            {{"alterar", "--operadora", "000001", "--razao", "Gama Nova"},
             0,
             "000001\t01234567890107\tGama Nova\n",
             ""},
            {{"alterar", "--operadora", "000001", "--cnpj", "11.222.333/0001-81"},
             0,
             "000001\t11222333000181\tGama Nova\n",
             ""},
        };
        // Each run passes operadora, --base and its own arguments; err, out and code must all
        // match exactly.
        for (const auto& expected : runs) {
            const Run run = zep(QStringList{"operadora", "--base", base.folder()} + expected.args);
            QCOMPARE(run.err, expected.err);
            QCOMPARE(run.out, expected.out);
            QCOMPARE(run.code, expected.code);
        }
        // One operator is left, with the name and CNPJ set by the two alterar runs.
        QCOMPARE(zep({"operadoras", "--base", base.folder()}).out, "000001\t11222333000181\tGama Nova\n");
    }

    // Adding, showing and characterising quarters runs the rules of the "Período" window on the real date:
    // a refusal is its message with exit 1 and nothing written; a loss question is answered no unless
    // --sim; an older quarter's characterisation changes only with --liberar. Success prints the quarter.
    void trimestre() {
        // A database of its own with one operator and no quarter.
        const test::TempBase base;
        {
            Database db;
            db.open(base.file());
            db.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL) VALUES (?, ?)",
                     {Oper, "Alfa"});
        }
        // Computed when the test runs, so the refused quarter follows the real date.
        const QDate running = quarterContaining(QDate::currentDate());
        // The question asked when a plan is unticked. Its own CR LF breaks are part of the
        // expected text, followed by the printed answer.
        const QString perda =
            "A alteração no Tipo de Plano de Produtos implicará \r\nna PERDA DE TODOS OS DADOS "
            "anteriormente digitados da condição desmarcada.\r\nConfirma a alteração ?";
        // Plan lines come in the order 1, 3, 2, while arg fills %1, %2 and %3 in turn. So arg(a,
        // b, c) sets plan 1 to a, plan 2 to b and plan 3 to c; arg(ativo, ativo, inativo) marks
        // plans 1 and 2 active.
        const QString carteira2006 = "carteira\t1\t0\t%1\t\ncarteira\t3\t0\t%3\t\ncarteira\t2\t0\t%2\t\n";
        // %1 is the non-care expense as printed and %2 whether the quarter may be edited. The
        // input 1.000 is stored as 1000, and 1.234,5 is printed back as 1234,5.
        const QString mostra2006 = "tipo\t1\ntotal-beneficiarios\t1000\ndespesa-nao-assistencial\t%1\n"
                                   "taxa-mortalidade\t0\ncoef-mortalidade\t0\nquadro\t11\neditavel\t%2\n";
        // 01/10/2006 is added first and stays the latest quarter. The later-added 01/07/2006 and
        // 01/10/2004 are older, so their type, plans and groups need --liberar, while 01/07/2006's
        // non-care expense changes without it.
        const struct {
            QStringList args;
            int code;
            QString out;
            QString err;
        } runs[] = {
            {{"incluir", "--trimestre", "01/10/2006"}, 0, "01/10/2006\t4º Trimestre de 2006\n", ""},
            {{"incluir", "--trimestre", "01/10/2006"}, 1, "", "Período já cadastrado!\n"},
            {{"incluir", "--trimestre", FixedLocale::formatDate(running)},
             1,
             "",
             "Período não pode ser maior que o atual\n"},
            {{"mostrar", "--trimestre", "01/10/2006"},
             0,
             "tipo\t\ntotal-beneficiarios\t0\ndespesa-nao-assistencial\t\ntaxa-mortalidade\t0\n"
             "coef-mortalidade\t0\nquadro\t11\neditavel\tsim\n" +
                 carteira2006.arg("inativo", "inativo", "inativo"),
             ""},
            {{"caracterizar", "--trimestre", "01/10/2006", "--total-beneficiarios", "500"},
             1,
             "",
             "Pelo menos um Tipo de Plano deve ser selecionado!\n"},
            {{"caracterizar", "--trimestre", "01/10/2006", "--tipo", "1", "--total-beneficiarios", "1.000",
              "--planos", "1,2", "--despesa-nao-assistencial", "1.234,5"},
             0,
             mostra2006.arg("1234,5", "sim") + carteira2006.arg("ativo", "ativo", "inativo"),
             ""},
            {{"caracterizar", "--trimestre", "01/10/2006", "--planos", "1"}, 1, "", perda + " Não\n"},
            {{"caracterizar", "--trimestre", "01/10/2006", "--planos", "1", "--sim"},
             0,
             mostra2006.arg("1234,5", "sim") + carteira2006.arg("ativo", "inativo", "inativo"),
             perda + " Sim\n"},
            {{"incluir", "--trimestre", "01/07/2006"}, 0, "01/07/2006\t3º Trimestre de 2006\n", ""},
            {{"caracterizar", "--trimestre", "01/07/2006", "--tipo", "1"},
             1,
             "",
             "O trimestre não é o último da operadora: o tipo, o total de beneficiários, os tipos de plano e "
             "os "
             "grupos só podem ser alterados com --liberar.\n"},
            {{"incluir", "--trimestre", "01/10/2004"}, 0, "01/10/2004\t4º Trimestre de 2004\n", ""},
            {{"caracterizar", "--trimestre", "01/10/2004", "--planos", "1", "--grupos", "1-1", "--liberar"},
             1,
             "",
             "Informe se a operadora é exclusivamente odontológica antes de selecionar os grupos de "
             "beneficiários.\n"},
            {{"caracterizar", "--trimestre", "01/10/2004", "--planos", "1", "--grupos", "1-1", "--tipo", "0",
              "--liberar"},
             0,
             "tipo\t0\ntotal-beneficiarios\t0\ndespesa-nao-assistencial\t0\ntaxa-mortalidade\t0\n"
             "coef-mortalidade\t0\nquadro\t9\neditavel\tnao\ncarteira\t1\t1\tativo\t\n"
             "carteira\t1\t2\tinativo\t\ncarteira\t1\t3\tinativo\t\ncarteira\t3\t1\tinativo\t\n"
             "carteira\t3\t2\tinativo\t\ncarteira\t3\t3\tinativo\t\ncarteira\t2\t1\tinativo\t\n"
             "carteira\t2\t2\tinativo\t\ncarteira\t2\t3\tinativo\t\n",
             ""},
            {{"caracterizar", "--trimestre", "01/07/2006", "--despesa-nao-assistencial", "10"},
             0,
             "tipo\t\ntotal-beneficiarios\t0\ndespesa-nao-assistencial\t10\ntaxa-mortalidade\t0\n"
             "coef-mortalidade\t0\nquadro\t11\neditavel\tnao\n" +
                 carteira2006.arg("inativo", "inativo", "inativo"),
             ""},
        };
        for (const auto& expected : runs) {
            // Each run is trimestre and its action, then --base and --operadora, then the rest of
            // the entry's arguments.
            const Run run = zep(QStringList{"trimestre", expected.args.constFirst(), "--base", base.folder(),
                                            "--operadora", Oper} +
                                expected.args.mid(1));
            QCOMPARE(run.err, expected.err);
            QCOMPARE(run.out, expected.out);
            QCOMPARE(run.code, expected.code);
        }
    }

    // The expense table commands work on their own database: one operator with an older and a latest
    // quarter of 2007, plan 1 active in both and its table keyed, plan 2 inactive. Every run starts from it.
    static QStringList quadro(const test::TempBase& base, const QString& acao, const QString& trimestre,
                              const QString& condicao = QStringLiteral("1")) {
        // Only group 0 is used, so every quarter passed must be from 2005 on; the seeded quarters
        // are in 2007.
        return {"quadro",      acao,      "--base",     base.folder(), "--operadora", Oper,
                "--trimestre", trimestre, "--condicao", condicao,      "--grupo",     "0"};
    }
    // 01/04/2007 is seeded after 01/01/2007 and is the operator's latest quarter; the older one
    // changes only with --liberar.
    static void semeiaQuadros(const test::TempBase& base) {
        Database db;
        db.open(base.file());
        test::QuarterBuilder b(db);
        b.operadora(Oper, "Alfa Saúde", "11222333000181");
        for (const QDate& q : {QDate(2007, 1, 1), QDate(2007, 4, 1)})
            b.trimestre(q, 1, 1000).carteiraCompleta(false).carteira(1, 0, true).quadroPreenchido(1, 0, 15);
    }

    // The table as CSV: the header, one line per catalogue item in the grid's order, values as the grid
    // shows them; imported back it changes nothing.
    void quadroExportaEReimporta() {
        const test::TempBase base;
        semeiaQuadros(base);
        const Run exportado = zep(quadro(base, "exportar", "01/04/2007"));
        QCOMPARE(exportado.err, QString());
        QCOMPARE(exportado.code, 0);
        // linhas.at(1) is the first item line, and item 6 comes first.
        const QStringList linhas = exportado.out.split(u'\n');
        QCOMPARE(
            linhas.first(),
            QStringLiteral("item;descricao;expostos;eventos;despesa;recuperacao;coparticipacao;seguros"));
        // Empty fields are empty cells; amounts have a comma and two decimals.
        QCOMPARE(linhas.at(1), QStringLiteral("6;1 Consultas médicas;10;5;100,00;;2,00;3,00"));

        QTemporaryDir dir;
        const QString arquivo = dir.filePath("quadro.csv");
        // Exported again into a file through stdoutFile, so the file holds exactly the text shown
        // above.
        QCOMPARE(zep(quadro(base, "exportar", "01/04/2007"), arquivo).code, 0);
        const Run importado = zep(quadro(base, "importar", "01/04/2007") + QStringList{"--arquivo", arquivo});
        QCOMPARE(importado.err, QString());
        QCOMPARE(importado.code, 0);
        // The export after the import must match the one before it.
        QCOMPARE(zep(quadro(base, "exportar", "01/04/2007")).out, exportado.out);
    }

    // An import validates everything first: any error is one line on standard error with exit 1 and nothing
    // written; an older quarter changes only with --liberar; a plan not active in the quarter is refused
    // with the main window's message.
    void quadroImporta_data() {
        QTest::addColumn<QString>("trimestre");
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<bool>("liberar");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("err");
        QTest::addColumn<QString>("eventos"); // of item 6 afterwards, as exported
        // Only the listed columns are imported; the export afterwards still shows item 6's 10
        // expostos.
        QTest::newRow("latest quarter") << "01/04/2007"
                                        << "1" << QByteArray("item;eventos\n6;13\n") << false << 0 << ""
                                        << "13";
        QTest::newRow("one bad cell") << "01/04/2007"
                                      << "1" << QByteArray("item;eventos;despesa\n6;7;1\n7;1;abc\n") << false
                                      << 1 << "linha 3, despesa: Valor inválido\n"
                                      << "5";
        // 01/01/2007 is not the operator's latest quarter, so it is read-only unless --liberar is
        // given.
        QTest::newRow("older quarter without --liberar")
            << "01/01/2007"
            << "1" << QByteArray("item;eventos\n6;7\n") << false << 1
            << "O trimestre 01/01/2007 não é o último da operadora e está somente para consulta; use "
               "--liberar "
               "para alterá-lo.\n"
            << "5";
        QTest::newRow("older quarter with --liberar")
            << "01/01/2007"
            << "1" << QByteArray("item;eventos\n6;7\n") << true << 0 << ""
            << "7";
        // Condition 2 is not active in the seeded quarters.
        QTest::newRow("plan not active") << "01/04/2007"
                                         << "2" << QByteArray("item;eventos\n6;7\n") << false << 1
                                         << "Tipo de Plano desabilitado para esta operadora no período\n"
                                         << "5";
    }
    void quadroImporta() {
        QFETCH(QString, trimestre);
        QFETCH(QString, condicao);
        QFETCH(QByteArray, csv);
        QFETCH(bool, liberar);
        QFETCH(int, code);
        QFETCH(QString, err);
        QFETCH(QString, eventos);
        // A fresh base for each row, so each case starts from the seed.
        const test::TempBase base;
        semeiaQuadros(base);
        // The export before the import, compared whole when the import fails.
        const QString antes = zep(quadro(base, "exportar", trimestre)).out;
        QTemporaryDir dir;
        QFile arquivo(dir.filePath("quadro.csv"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly) && arquivo.write(csv) == csv.size());
        arquivo.close();
        QStringList args =
            quadro(base, "importar", trimestre, condicao) + QStringList{"--arquivo", arquivo.fileName()};
        if (liberar)
            args << "--liberar";
        const Run run = zep(args);
        QCOMPARE(run.err, err);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.code, code);
        const QString depois = zep(quadro(base, "exportar", trimestre)).out;
        // Only item 6's events are checked, between the expostos field and the despesa field.
        QVERIFY(depois.contains("\n6;1 Consultas médicas;10;" + eventos + ";"));
        if (code != 0)
            QCOMPARE(depois, antes);
    }

    // Two imports into one quarter at once, run a few times. Different cells of one item (one file keying
    // the events, the other the expenses) both survive and both runs succeed. Two files keying the same
    // cell either run one after the other (the later one's value stays) or meet: the one that read before
    // the other's save is refused with the conflict, exit 1, nothing of it written.
    void quadroImportacoesSimultaneas_data() {
        QTest::addColumn<QByteArray>("primeiro");
        QTest::addColumn<QByteArray>("segundo");
        QTest::addColumn<bool>("mesmaCelula");
        QTest::newRow("events and expenses of one item")
            << QByteArray("item;eventos\n6;17\n") << QByteArray("item;despesa\n6;250,00\n") << false;
        QTest::newRow("the same cell")
            << QByteArray("item;eventos\n6;17\n") << QByteArray("item;eventos\n6;18\n") << true;
    }
    void quadroImportacoesSimultaneas() {
        QFETCH(QByteArray, primeiro);
        QFETCH(QByteArray, segundo);
        QFETCH(bool, mesmaCelula);
        QTemporaryDir dir;
        // The files are written once and shared by all four rounds.
        const QString arquivos[2] = {dir.filePath("primeiro.csv"), dir.filePath("segundo.csv")};
        for (int i = 0; i < 2; ++i) {
            QFile arquivo(arquivos[i]);
            const QByteArray& csv = i == 0 ? primeiro : segundo;
            // QFile closes on destruction at the end of each pass, so both files are complete
            // before any import reads them.
            QVERIFY(arquivo.open(QIODevice::WriteOnly) && arquivo.write(csv) == csv.size());
        }
        // Four rounds, each on a fresh database, because the two runs may interleave differently
        // each time.
        for (int vez = 0; vez < 4; ++vez) {
            const test::TempBase base;
            semeiaQuadros(base);
            // Both runs are started here rather than through zep(), so both are running before
            // either is waited for. They get the same environment, working folder and argumentos
            // rewriting that zep() applies.
            QProcess processos[2];
            for (int i = 0; i < 2; ++i) {
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                environment.insert(QStringLiteral("ZEP_HOME"), home_.path());
                processos[i].setProcessEnvironment(environment);
                processos[i].setWorkingDirectory(cwd_.path());
                processos[i].start(QStringLiteral(ZEP_CLI),
                                   argumentos(quadro(base, "importar", "01/04/2007") +
                                              QStringList{"--arquivo", arquivos[i]}));
            }
            int codigos[2];
            for (int i = 0; i < 2; ++i) {
                // Standard output is never read; only the exit code and standard error are
                // checked.
                QVERIFY(processos[i].waitForFinished(-1) &&
                        processos[i].exitStatus() == QProcess::NormalExit);
                codigos[i] = processos[i].exitCode();
                const QString err = QString::fromUtf8(processos[i].readAllStandardError());
                if (codigos[i] == 0) {
                    QCOMPARE(err, QString());
                } else {
                    // A refusal is allowed only when both files key the same cell.
                    QVERIFY2(mesmaCelula, qPrintable(err));
                    QCOMPARE(codigos[i], 1);
                    QCOMPARE(err, QStringLiteral("Registro está sendo alterado por outro usuário\n"));
                }
            }
            const QString linha = zep(quadro(base, "exportar", "01/04/2007")).out.split(u'\n').value(1);
            if (!mesmaCelula) {
                // Different cells: the first file's 17 events and the second's 250,00 are both
                // stored.
                QCOMPARE(linha, QStringLiteral("6;1 Consultas médicas;10;17;250,00;;2,00;3,00"));
            } else {
                // Never both refused; a refused run's value is not the one stored.
                QVERIFY(codigos[0] == 0 || codigos[1] == 0);
                QVERIFY(linha == QStringLiteral("6;1 Consultas médicas;10;17;100,00;;2,00;3,00") ||
                        linha == QStringLiteral("6;1 Consultas médicas;10;18;100,00;;2,00;3,00"));
                if (codigos[0] != 0)
                    QVERIFY(linha.contains(u";18;"));
                if (codigos[1] != 0)
                    QVERIFY(linha.contains(u";17;"));
            }
        }
    }

    // The annex commands work on their own database: one operator with an older and a latest quarter of
    // 2007, their Anexo II-A rows keyed in part, no Anexo III or IV rows. Every run starts from it.
    static QStringList anexo(const test::TempBase& base, const QString& acao, const QString& anexo,
                             const QString& trimestre) {
        // Every annex command names the annex, the base, Oper and the quarter.
        return {"anexo",       acao,          "--anexo", anexo,         "--base",
                base.folder(), "--operadora", Oper,      "--trimestre", trimestre};
    }
    // Anexo II-A rows for groups 1, 2 and 3 in both 2007 quarters, with 01/04/2007 the latest; {}
    // leaves a row's figures empty.
    static void semeiaAnexos(const test::TempBase& base) {
        Database db;
        db.open(base.file());
        test::QuarterBuilder b(db);
        b.operadora(Oper, "Alfa Saúde", "11222333000181");
        for (const QDate& q : {QDate(2007, 1, 1), QDate(2007, 4, 1)})
            b.trimestre(q, 1, 1000).anexoIIA(1, {10, {}, 1234.5}).anexoIIA(2, {}).anexoIIA(3, {5});
    }

    // The annex as CSV: what the screen shows, the total row included; imported back it changes nothing.
    void anexoExportaEReimporta() {
        const test::TempBase base;
        semeiaAnexos(base);
        const Run exportado = zep(anexo(base, "exportar", "II-A", "01/04/2007"));
        QCOMPARE(exportado.err, QString());
        // Rows come in the order 1, 3, 2. The total quantity is 10 + 5 = 15, and the expense
        // 1234.5 shows as 1.234,50, with a dot between thousands and a comma before two decimals.
        QCOMPARE(exportado.out,
                 QStringLiteral("grupo;descricao;quantidade;eventos;despesa;coparticipacao;seguros\n"
                                "1;Beneficiários Expostos;10;;1.234,50;;\n"
                                "3;Beneficiários Não Expostos;5;;;;\n"
                                "2;Expostos Não Beneficiários;;;;;\n"
                                "total;Total;15;;1.234,50;;\n"));
        QCOMPARE(exportado.code, 0);

        QTemporaryDir dir;
        const QString arquivo = dir.filePath("anexo.csv");
        // Exported into a file through stdoutFile, then imported back.
        QCOMPARE(zep(anexo(base, "exportar", "II-A", "01/04/2007"), arquivo).code, 0);
        const Run importado =
            zep(anexo(base, "importar", "II-A", "01/04/2007") + QStringList{"--arquivo", arquivo});
        QCOMPARE(importado.err, QString());
        QCOMPARE(importado.code, 0);
        QCOMPARE(zep(anexo(base, "exportar", "II-A", "01/04/2007")).out, exportado.out);
    }

    // An import takes the cells the screen lets be keyed and checks everything first: any error is told,
    // every one, with exit 1 and nothing written; an older quarter changes only with --liberar.
    void anexoImporta_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("trimestre");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<bool>("liberar");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("err");
        QTest::addColumn<QString>("linha"); // a line of the export afterwards
        // A total row in the file does not make the import fail.
        QTest::newRow("II-A latest quarter")
            << "II-A"
            << "01/04/2007" << QByteArray("grupo;quantidade;eventos\n3;7;2\ntotal;1;1\n") << false << 0 << ""
            << "3;Beneficiários Não Expostos;7;2;;;";
        QTest::newRow("II-A every error")
            << "II-A"
            << "01/04/2007" << QByteArray("grupo;quantidade;seguros\n3;7;\n1;x;\n2;1;5\n9;1;\n") << false << 1
            << "linha 3, quantidade: Valor inválido\nlinha 4, seguros: célula não editável\n"
               "linha 5, grupo: o grupo \"9\" não pertence a este anexo\n"
            << "3;Beneficiários Não Expostos;5;;;;";
        QTest::newRow("II-A older quarter without --liberar")
            << "II-A"
            << "01/01/2007" << QByteArray("grupo;quantidade\n3;7\n") << false << 1
            << "O trimestre 01/01/2007 não é o último da operadora e está somente para consulta; use "
               "--liberar para alterá-lo.\n"
            << "3;Beneficiários Não Expostos;5;;;;";
        QTest::newRow("II-A older quarter with --liberar")
            << "II-A"
            << "01/01/2007" << QByteArray("grupo;quantidade\n3;7\n") << true << 0 << ""
            << "3;Beneficiários Não Expostos;7;;;;";
        // The seed has no Anexo III or IV rows. Importing into the latest quarter creates them,
        // and the export then shows the keyed events.
        QTest::newRow("III latest quarter, rows created")
            << "III"
            << "01/04/2007" << QByteArray("item;eventos\n39;4\n") << false << 0 << ""
            << "39;4.1 - Consultas em clínica médica;4";
        QTest::newRow("IV latest quarter, rows created")
            << "IV"
            << "01/04/2007" << QByteArray("item;eventos\n13;4\n") << false << 0 << ""
            << "13;1.1 Partos normais;;4";
        // Item 153 is a heading line in the export, and its cells cannot be keyed.
        QTest::newRow("IV heading refused") << "IV"
                                            << "01/04/2007" << QByteArray("item;eventos\n153;4\n") << false
                                            << 1 << "linha 2, eventos: célula não editável\n"
                                            << "153;1 Atenção materna e neonatal;;";
    }
    void anexoImporta() {
        QFETCH(QString, nome);
        QFETCH(QString, trimestre);
        QFETCH(QByteArray, csv);
        QFETCH(bool, liberar);
        QFETCH(int, code);
        QFETCH(QString, err);
        QFETCH(QString, linha);
        const test::TempBase base;
        semeiaAnexos(base);
        const QString antes = zep(anexo(base, "exportar", nome, trimestre)).out;
        QTemporaryDir dir;
        QFile arquivo(dir.filePath("anexo.csv"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly) && arquivo.write(csv) == csv.size());
        arquivo.close();
        QStringList args =
            anexo(base, "importar", nome, trimestre) + QStringList{"--arquivo", arquivo.fileName()};
        if (liberar)
            args << "--liberar";
        const Run run = zep(args);
        QCOMPARE(run.err, err);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.code, code);
        const QString depois = zep(anexo(base, "exportar", nome, trimestre)).out;
        // The expected line is matched whole, between newlines.
        QVERIFY2(depois.contains("\n" + linha + "\n"), qPrintable(depois));
        if (code != 0)
            QCOMPARE(depois, antes);
    }

    // A quarter without Anexo III rows (an older one: only an editable quarter gets its rows when it opens)
    // is refused by both commands with the screen's message, even with --liberar, and nothing is created.
    void anexoIIISemItens() {
        const test::TempBase base;
        semeiaAnexos(base);
        QTemporaryDir dir;
        QFile arquivo(dir.filePath("anexo.csv"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly) && arquivo.write("item;eventos\n39;4\n") > 0);
        arquivo.close();
        // The export and the import, even with --liberar, get the same refusal.
        for (const QStringList& args : {anexo(base, "exportar", "III", "01/01/2007"),
                                        anexo(base, "importar", "III", "01/01/2007") +
                                            QStringList{"--arquivo", arquivo.fileName(), "--liberar"}}) {
            const Run run = zep(args);
            QCOMPARE(run.err,
                     QStringLiteral("Não existem itens do Anexo III para a operadora neste trimestre\n"));
            QCOMPARE(run.out, QString());
            QCOMPARE(run.code, 1);
        }
        Database db;
        db.open(base.file());
        // No Anexo III row exists anywhere afterwards, so neither command created any.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM TB_ZEP_ANEXO_III").toInt(), 0);
    }

    // The management report: the document as CSV (or the printout's text) on standard output or in --saida;
    // an empty report exits 1, a selection the report cannot run exits 2.
    void relatorioGerencial_data() {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("inicio"); // of standard output
        QTest::addColumn<QString>("err");
        // Every CSV report starts with this header, and inicio runs up to the first data row.
        const QString cabecalho = QStringLiteral(
            "plano;grupo;ordem;descricao;negrito;decimais;item;w1;w2;w3;w4;total;inc_trim;inc_acum\n");
        // For option 0 the first data row shows the 40 beneficiaries of the seeded portfolio row.
        QTest::newRow("csv") << QStringList{"--trimestre", "01/04/2004", "--opcao", "0"} << 0
                             << cabecalho + "1;1;10;Nº de beneficiários expostos;1;0;;;;;40;;0;0\n"
                             << QString();
        // An empty --grupos value is accepted, and the row shows no group.
        QTest::newRow("csv by plan") << QStringList{"--trimestre", "01/04/2004", "--opcao",
                                                    "1",           "--grupos",   ""}
                                     << 0 << cabecalho + "1;;10;Nº de beneficiários;1;0;;;;;40;;0;0\n"
                                     << QString();
        QTest::newRow("texto") << QStringList{"--trimestre", "01/04/2004", "--opcao",
                                              "3",           "--formato",  "texto"}
                               << 0 << "Relatório Gerencial de Acompanhamento da Assistência\n"
                               << QString();
        // A workbook can only be written to a file.
        QTest::newRow("xlsx without a file")
            << QStringList{"--trimestre", "01/04/2004", "--opcao", "3", "--formato", "xlsx"} << 2 << QString()
            << "Informe o arquivo de saída: --saida ARQUIVO";
        QTest::newRow("unknown format")
            << QStringList{"--trimestre", "01/04/2004", "--opcao", "3", "--formato", "html"} << 2 << QString()
            << "Formato desconhecido: html (csv, texto, xlsx ou pdf)";
        // An empty --planos leaves no plan checked.
        QTest::newRow("no plan checked")
            << QStringList{"--trimestre", "01/04/2004", "--opcao", "1", "--planos", ""} << 2 << QString()
            << "Não há opção selecionada!";
        QTest::newRow("bad plan list")
            << QStringList{"--trimestre", "01/04/2004", "--opcao", "1", "--planos", "1;2"} << 2 << QString()
            << "--planos";
        QTest::newRow("bad option") << QStringList{"--trimestre", "01/04/2004", "--opcao", "4"} << 2
                                    << QString() << "Opção de relatório inválida: 4";
        QTest::newRow("group option from 2005")
            << QStringList{"--trimestre", "01/04/2005", "--opcao", "2"} << 2 << QString()
            << "A opção 2 não existe para trimestres a partir de 2005";
        // 01/07/2004 is not a registered quarter of the operator, so the run exits 1 like an empty
        // report.
        QTest::newRow("quarter not registered")
            << QStringList{"--trimestre", "01/07/2004", "--opcao", "3"} << 1 << QString()
            << "Não há dados assistenciais gravados nesta data!";
    }
    void relatorioGerencial() {
        QFETCH(QStringList, extra);
        QFETCH(int, code);
        QFETCH(QString, inicio);
        QFETCH(QString, err);
        const test::TempBase base;
        {
            Database db;
            db.open(base.file());
            // One 2004 quarter with plan 1, group 1 active, 40 beneficiaries and one expense item.
            test::QuarterBuilder(db)
                .operadora(Oper, "Alfa Saúde", "11222333000181")
                .trimestre(QDate(2004, 4, 1), 1, 1000)
                .carteira(1, 1, true, 40)
                .itens(1, 1, 7, {{6, {10, 4, 100, 0}}});
        }
        const Run r =
            zep(QStringList{"relatorio", "gerencial", "--base", base.folder(), "--operadora", Oper} + extra);
        // err must be contained and inicio must be a prefix; an empty expectation matches any
        // text.
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
        QVERIFY2(r.out.startsWith(inicio), qPrintable(r.out.left(300)));
        QCOMPARE(r.code, code);
        // A run that fails or finds nothing writes nothing to standard output.
        if (code != 0)
            QCOMPARE(r.out, QString());
    }

    void relatorioGerencialEmArquivo() {
        const test::TempBase base;
        {
            Database db;
            db.open(base.file());
            test::QuarterBuilder(db)
                .operadora(Oper, "Alfa Saúde")
                .trimestre(QDate(2004, 4, 1), 1, 1000)
                .carteira(1, 1, true, 40);
        }
        const QStringList args{"relatorio", "gerencial",   "--base",     base.folder(), "--operadora",
                               Oper,        "--trimestre", "01/04/2004", "--opcao",     "3"};
        // The report is printed to standard output first, then written with --saida; the file must
        // hold exactly the same text as UTF-8.
        const Run naTela = zep(args);
        QCOMPARE(naTela.code, 0);
        QTemporaryDir dir;
        const QString arquivo = dir.filePath("relatorio.csv");
        const Run emArquivo = zep(args + QStringList{"--saida", arquivo});
        QCOMPARE(emArquivo.code, 0);
        QCOMPARE(emArquivo.out, arquivo + '\n');
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), naTela.out);
        // The program's own files are never a destination.
        if (!test::noServidor())
            QCOMPARE(zep(args + QStringList{"--saida", base.file()}).code, 2);

        // The same report is then also written as a workbook and as a PDF.
        gravaPlanilhaEImpresso(args);
    }

    // The annex reports: the same formats and exits as the management report; the management options do
    // not apply; a window without annex rows says so and exits 1.
    void relatorioDeAnexo_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("inicio"); // of standard output
        QTest::addColumn<QString>("err");
        const QString cabecalho = QStringLiteral(
            "plano;grupo;ordem;descricao;negrito;decimais;item;w1;w2;w3;w4;total;inc_trim;inc_acum\n");
        QTest::newRow("IV csv") << QStringList{"anexo-iv", "--trimestre", "01/04/2006"} << 0
                                << cabecalho + ";;1000.1;Expostos;1;0;;;;;;;;\n"
                                << QString();
        QTest::newRow("II-A text") << QStringList{"anexo-iia", "--trimestre", "01/04/2006", "--formato",
                                                  "texto"}
                                   << 0
                                   << "Relatório Gerencial de Acompanhamento da Assistência - Anexo II - A\n"
                                      "Registro ORV: 123455\nOperadora: Alfa Saúde\n"
                                   << QString();
        // The seed has Anexo II-A and IV rows but no Anexo III rows, so that report is empty and
        // exits 1.
        QTest::newRow("III without rows") << QStringList{"anexo-iii", "--trimestre", "01/04/2006"} << 1
                                          << QString() << "Não há dados do Anexo III\n";
        // 01/04/2004 is not a quarter of this base.
        QTest::newRow("II-A without rows") << QStringList{"anexo-iia", "--trimestre", "01/04/2004"} << 1
                                           << QString() << "Não há dados do Anexo II- A \n";
        QTest::newRow("management option")
            << QStringList{"anexo-iv", "--trimestre", "01/04/2006", "--opcao", "3"} << 2 << QString()
            << "A opção --opcao não se aplica a anexo-iv";
        // A missing --trimestre and an unknown report name are usage errors whose message names
        // them.
        QTest::newRow("no quarter") << QStringList{"anexo-iv"} << 2 << QString() << "--trimestre";
        QTest::newRow("unknown report")
            << QStringList{"anexo-v", "--trimestre", "01/04/2006"} << 2 << QString() << "anexo-v";
    }
    void relatorioDeAnexo() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, inicio);
        QFETCH(QString, err);
        const test::TempBase base;
        {
            Database db;
            db.open(base.file());
            test::QuarterBuilder(db)
                .operadora(Oper, "Alfa Saúde")
                .trimestre(QDate(2006, 4, 1), 1, 1000)
                .anexoIIA(1, {40, 4, 100.5})
                .anexoIV(13, QVariant(), 7);
        }
        // The report name and its options come before --base and --operadora.
        const Run r =
            zep(QStringList{"relatorio"} + args + QStringList{"--base", base.folder(), "--operadora", Oper});
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
        QVERIFY2(r.out.startsWith(inicio), qPrintable(r.out.left(300)));
        QCOMPARE(r.code, code);
        if (code != 0)
            QCOMPARE(r.out, QString());
        // Each successful report is also written as a workbook and as a PDF.
        if (code == 0)
            gravaPlanilhaEImpresso({"relatorio", args.constFirst(), "--trimestre", "01/04/2006", "--base",
                                    base.folder(), "--operadora", Oper});
    }

    // A command works on one database: a folder's file or a server's, never both; a server is named by its
    // postgresql:// address.
    void baseOuServidor_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("err");
        QTest::newRow("both") << QStringList{"operadoras", "--base", "/tmp", "--servidor",
                                             "postgresql://zep@/zep"}
                              << "Informe --base PASTA ou --servidor URI, não os dois.\n";
        QTest::newRow("not an address")
            << QStringList{"operadoras", "--servidor", "zep@servidor/zep"}
            << "Informe o servidor como postgresql://usuario@servidor:porta/banco: --servidor URI\n";
        // The URI carries a password after the user name. The tool refuses it and points to the
        // .pgpass file that PostgreSQL clients read.
        QTest::newRow("password")
            << QStringList{"operadoras", "--servidor", "postgresql://zep:x@servidor/zep"}
            << "A senha do servidor de banco de dados não pode estar no endereço; ela vem "
               "do arquivo ~/.pgpass (ou do indicado em PGPASSFILE).\n";
    }
    void baseOuServidor() {
        QFETCH(QStringList, args);
        QFETCH(QString, err);
        const Run r = zep(args);
        // Standard error must match exactly, and the exit code must be 2.
        QCOMPARE(r.err, err);
        QCOMPARE(r.code, 2);
    }

    // migrar copies a ZEP.MDB into an empty server database whole: every table and row, so that the server
    // answers as the file did; a server database with tables is refused and left as it was.
    void migrar() {
        // migrar without --servidor is refused on either engine; the rest of the test needs a
        // server.
        QCOMPARE(zep({"migrar", "--base", "/tmp"}).code, 2);
        if (!test::noServidor())
            QSKIP("needs the server engine");
        QTemporaryDir dir;
        const QString arquivo = dir.filePath("ZEP.MDB");
        // A new database file, seeded with one row in each of six tables, both annex tables
        // included.
        Database::create(arquivo);
        {
            Database db;
            db.open(arquivo);
            test::QuarterBuilder(db)
                .operadora(Oper, "Alfa Saúde", "11222333000181")
                .trimestre(QDate(2006, 4, 1), 1, 1000)
                .carteira(1, 0, true, 40)
                .itens(1, 0, 11, {{6, {10, 4, 100.25, 0, 0, 0}}})
                .anexoIIA(1, {40, 4, 100.5})
                .anexoIV(13, QVariant(), 7);
        }
        const QString uri = test::ServidorDeTeste::novaBase();
        // The scope guard drops the server database on every way out, including when a failed
        // QCOMPARE returns early.
        const auto remove = qScopeGuard([&] { test::ServidorDeTeste::removeBase(uri); });
        const Run r = zep({"migrar", "--base", dir.path(), "--servidor", uri});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        // The output lists each table with its row count, and its last line ends with the target's
        // description.
        QVERIFY2(r.out.contains("TB_ZEP_ANEXO_IV\t1\n") && r.out.contains("TB_OPERADORA\t1\n"),
                 qPrintable(r.out));
        QVERIFY(r.out.endsWith(" para " + Database::descricao(uri) + '\n'));
        // Each report must read the same from the file as from the server.
        for (const QString& relatorio : {QStringLiteral("gerencial"), QStringLiteral("anexo-iv")}) {
            QStringList args{"relatorio", relatorio, "--operadora", Oper, "--trimestre", "01/04/2006"};
            if (relatorio == QStringLiteral("gerencial"))
                args << "--opcao"
                     << "3";
            const Run doArquivo = zep(args + QStringList{"--base", dir.path()});
            QCOMPARE(doArquivo.code, 0);
            QCOMPARE(zep(args + QStringList{"--servidor", uri}).out, doArquivo.out);
        }
        // A table the schema does not have is refused, its name never reaching the server's statements.
        QTemporaryDir estranho;
        const QString outro = estranho.filePath("ZEP.MDB");
        // A copy of the seeded file plus one table the schema lacks, whose name contains SQL text.
        QVERIFY(QFile::copy(arquivo, outro));
        {
            Database db;
            db.open(outro);
            db.query("CREATE TABLE \"X; DROP TABLE TB_OPERADORA\" (A INTEGER)");
        }
        const QString vazia = test::ServidorDeTeste::novaBase();
        const auto removeVazia = qScopeGuard([&] { test::ServidorDeTeste::removeBase(vazia); });
        const Run recusada = zep({"migrar", "--base", estranho.path(), "--servidor", vazia});
        QCOMPARE(recusada.code, 2);
        QCOMPARE(recusada.err,
                 "O arquivo '" + outro + "' tem uma tabela que não é deste sistema; nada foi migrado.\n");
        Database servidorVazio;
        servidorVazio.open(vazia);
        // The refused migration left the empty server database without a single table.
        QVERIFY(servidorVazio.handle().tables(QSql::Tables).isEmpty());

        // uri received tables in the first migration, so a second migration into it is refused.
        const Run denovo = zep({"migrar", "--base", dir.path(), "--servidor", uri});
        QCOMPARE(denovo.code, 2);
        QCOMPARE(denovo.err, "O banco de dados '" + Database::descricao(uri) +
                                 "' do servidor já tem tabelas e não será alterado.\n");
    }

    // criar-base builds the database whole and never replaces one.
    void criarBase() {
        // When noServidor() is true, criar-base works on a server database; otherwise it works on
        // a folder.
        if (test::noServidor()) {
            // An empty server database gets the tables; one that has them is left alone.
            const QString uri = test::ServidorDeTeste::novaBase();
            const auto remove = qScopeGuard([&] { test::ServidorDeTeste::removeBase(uri); });
            const Run first = zep({"criar-base", "--servidor", uri});
            QCOMPARE(first.err, QString());
            QCOMPARE(first.out, "Banco de dados criado: " + Database::descricao(uri) + '\n');
            QCOMPARE(first.code, 0);
            const Run again = zep({"criar-base", "--servidor", uri});
            QCOMPARE(again.code, 2);
            QCOMPARE(again.err, "O banco de dados '" + Database::descricao(uri) +
                                    "' do servidor já tem tabelas e não será alterado.\n");
            Database db;
            db.open(uri);
            // TA_SISTEMA holds exactly one row, with the database version 3.2.0.
            QCOMPARE(db.scalar("SELECT DE_VERSAO_BANCO FROM TA_SISTEMA").toString(), QStringLiteral("3.2.0"));
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM TA_SISTEMA").toInt(), 1);
            return;
        }
        QTemporaryDir dir;
        // The folder nova does not exist yet; criar-base makes both the folder and its ZEP.MDB.
        const QString folder = dir.filePath("nova");
        const QString file = QDir(folder).filePath("ZEP.MDB");
        const Run first = zep({"criar-base", folder});
        QCOMPARE(first.out, "Banco de dados criado: " + file + '\n');
        QCOMPARE(first.code, 0);
        Database db;
        db.open(file);
        QCOMPARE(db.scalar("SELECT DE_VERSAO_BANCO FROM TA_SISTEMA").toString(), QStringLiteral("3.2.0"));
        // Closed before the second run, which must find the file still in place.
        db.close();

        const Run again = zep({"criar-base", folder});
        QCOMPARE(again.code, 2);
        QCOMPARE(again.err, "O arquivo \"" + file + "\" já existe e não será sobrescrito.\n");
        // Only ZEP.MDB remains, so the refused run left no other file in the folder.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"ZEP.MDB"});
    }
};

// Builds a main() with a QCoreApplication that runs every private slot of TstCli in order,
// initTestCase first.
QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
