#include "SubmissionFixture.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "submission/FixedKeys.h"
#include "submission/SubmissionWorkflow.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using namespace zep;
using namespace zep::test;

namespace {

using Outcome = SubmissionWorkflow::Outcome;

const QString Success = QStringLiteral("Arquivo [ A123455_20070101.zep ] gerado com sucesso!");
const QString ZeroQuestion =
    QStringLiteral("Número de Beneficiários foi informado com valor \"0\"(zero)!\rConfirma geração?");

// A workflow on the fixture's data modules, as the submission window holds it.
struct Run {
    SubmissionFixture f;
    FixedKeys keys;
    SubmissionWorkflow workflow{f.dm, f.anexoIIA, f.anexoIII, f.anexoIV, f.messenger, keys};
    QTemporaryDir destino;

    explicit Run(QDate today = QDate(2008, 1, 15)) : f(today) {}
    SubmissionWorkflow::Result disk(const QDate& q) {
        return workflow.executa(SubmissionMode::Disk, q, destino.path());
    }
    QStringList files() const {
        return QDir(destino.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Limits the size of any file this process writes, so that writes past it fail as on a full disk
// (EFBIG instead of ENOSPC; the signal that would end the process is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

// An old-era quarter of a dental operator whose total of beneficiaries is 0 and whose plans are all off:
// the validation only warns, and asks.
void seedZeroBeneficiaries(Database& db, const QDate& q) {
    acomp(db, q, {0, 0, 0.0, 0.0, 0.0});
    for (int grupo : {1, 2, 3})
        carteira(db, q, {1, grupo, 0, 0, QVariant(), QVariant()});
}

} // namespace

class TstSubmissionWorkflow : public QObject {
    Q_OBJECT
private slots:
    void onlyAQuarterThatHasEndedIsSubmitted_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the current quarter") << QDate(2007, 3, 31) << false;
        QTest::newRow("a later day of the current quarter") << QDate(2007, 2, 10) << false;
        QTest::newRow("the quarter ended yesterday") << QDate(2007, 4, 1) << true;
    }
    void onlyAQuarterThatHasEndedIsSubmitted() {
        QFETCH(QDate, today);
        QFETCH(bool, accepted);
        Run r(today);
        const SubmissionWorkflow::Result result = r.disk(SecondEdition);
        if (accepted) {
            QCOMPARE(result.outcome, Outcome::Written);
            QCOMPARE(r.f.messenger.messages, QStringList{Success});
        } else {
            QCOMPARE(result.outcome, Outcome::Refused);
            QCOMPARE(r.f.messenger.messages,
                     QStringList{"Trimestre não pode ser maior que o trimestre corrente"});
            QCOMPARE(r.f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
            QVERIFY(r.files().isEmpty());
        }
    }

    // The validation passes with warnings: the disk-mode file is the golden file, each line scrambled,
    // compressed with the intermediate file's name and the registration in its header.
    void diskModeWritesTheScrambledCompressedFile() {
        Run r;
        QVERIFY(r.f.dm.contexto().EmTelaDeEnvio);
        const SubmissionWorkflow::Result result = r.disk(SecondEdition);
        QCOMPARE(result.outcome, Outcome::Written);
        const QString validation = r.workflow.linhasDaValidacao().join('\n');
        QVERIFY2(validation.contains("Aviso:") && !validation.contains("Erro:"), qPrintable(validation));
        QVERIFY(!result.abrirValidacao);
        QCOMPARE(r.f.messenger.messages, QStringList{Success});
        QCOMPARE(r.f.messenger.kinds, QList<MessageKind>{MessageKind::Information});
        QCOMPARE(result.arquivo, QDir(r.destino.path()).filePath("A123455_20070101.zep"));
        QCOMPARE(r.files(), QStringList{"A123455_20070101.zep"});

        const Gunzipped g = gunzip(readAll(result.arquivo));
        QVERIFY(g.ok);
        QCOMPARE(g.name, std::optional<QByteArray>("A123455_20070101.rst"));
        QCOMPARE(g.comment, std::optional<QByteArray>("123455"));
        QList<QByteArray> lines = g.data.split('\n');
        const QList<QByteArray> golden = readAll(goldenPath("A123455_20070101.zep")).split('\n');
        QCOMPARE(lines.size(), golden.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QByteArray line = lines.at(i);
            const bool last = i + 1 == lines.size();
            QCOMPARE(line.endsWith('\r'), !last);
            if (!last)
                line.chop(1);
            QCOMPARE(DeslocaCaracteres(line, r.keys.fileKey(), 1) + (last ? "" : "\r"), golden.at(i));
        }
    }

    // The plain file waits for the transmitter in a folder of the run that only the user may read, never
    // under a fixed name in the shared temporary folder, and the folder goes with the run.
    void transmitterModeWritesThePlainFileInAPrivateFolder() {
        QTemporaryDir temporaria;
        const std::optional<QByteArray> tmpdir =
            qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
        qputenv("TMPDIR", temporaria.path().toLocal8Bit());
        // Another user's link under the old fixed name must not be followed.
        const QString plantado = QDir(temporaria.path()).filePath("A123455_20070101.zep");
        const QString alvo = QDir(temporaria.path()).filePath("alvo");
        QVERIFY(QFile::link(alvo, plantado));
        QString pasta;
        {
            Run r;
            const SubmissionWorkflow::Result result =
                r.workflow.executa(SubmissionMode::Transmitter, SecondEdition, QString());
            QCOMPARE(result.outcome, Outcome::Written);
            const QFileInfo arquivo(result.arquivo);
            pasta = arquivo.absolutePath();
            QCOMPARE(arquivo.fileName(), QString("A123455_20070101.zep"));
            QVERIFY(pasta.startsWith(temporaria.path() + '/'));
            QCOMPARE(QFileInfo(pasta).permissions() & 0x0077, QFileDevice::Permissions());
            QCOMPARE(arquivo.permissions() & 0x0077, QFileDevice::Permissions());
            QCOMPARE(readAll(result.arquivo), readAll(goldenPath("A123455_20070101.zep")));
            // The transmitter's result, not the disk mode's message, tells the user how it went.
            QVERIFY(r.f.messenger.messages.isEmpty());
        }
        if (tmpdir)
            qputenv("TMPDIR", *tmpdir);
        else
            qunsetenv("TMPDIR");
        QVERIFY(!QFileInfo::exists(alvo));
        QVERIFY(!QFileInfo::exists(pasta));
    }

    // What the user names as the plain file's place may not be the database, the settings file or
    // anything that is not a regular file; they stay as they were.
    void thePlainFileNeverReplacesTheProgramsOwnFiles_data() {
        QTest::addColumn<QString>("alvo");
        QTest::newRow("the open database") << "ZEP.MDB";
        QTest::newRow("the settings file") << "ZEP.INI";
        QTest::newRow("a device") << "/dev/null";
        QTest::newRow("a folder") << ".";
    }
    void thePlainFileNeverReplacesTheProgramsOwnFiles() {
        QFETCH(QString, alvo);
        Run r;
        const QString ini = QDir(r.f.base.folder()).filePath("ZEP.INI");
        QVERIFY(writeFile(ini, "[Defaults]\r\n"));
        const QString caminho = alvo.startsWith('/') ? alvo : QDir(r.f.base.folder()).filePath(alvo);
        const QByteArray antes = QFileInfo(caminho).isFile() ? readAll(caminho) : QByteArray();
        r.workflow.saidaSimples = caminho;
        r.workflow.arquivosProtegidos << ini;
        QVERIFY_THROWS_EXCEPTION(Error, r.workflow.executa(SubmissionMode::Transmitter, SecondEdition, {}));
        if (QFileInfo(caminho).isFile())
            QCOMPARE(readAll(caminho), antes);
        QVERIFY(r.f.dm.db().scalar("PRAGMA integrity_check").toString() == "ok");
    }

    // A disk that fills up (here: a file size limit, which fails the writes the same way) leaves the older
    // file whole and is reported, never a success.
    void aFullDiskKeepsTheOlderFile_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("disk") << int(SubmissionMode::Disk);
        QTest::newRow("plain file") << int(SubmissionMode::Transmitter);
    }
    void aFullDiskKeepsTheOlderFile() {
        QFETCH(int, mode);
        Run r;
        const QString antigo = mode == int(SubmissionMode::Disk)
                                   ? QDir(r.destino.path()).filePath("A123455_20070101.zep")
                                   : QDir(r.destino.path()).filePath("saida.txt");
        const QByteArray conteudoAntigo(20000, 'x');
        QVERIFY(writeFile(antigo, conteudoAntigo));
        r.workflow.saidaSimples = antigo;
        bool falhou = false;
        {
            FileSizeLimit limite(512);
            try {
                const auto result = r.workflow.executa(SubmissionMode(mode), SecondEdition, r.destino.path());
                falhou = result.outcome == Outcome::Failed;
            } catch (const Error& e) {
                falhou = e.text().contains("Não foi possível gravar");
            }
        }
        QVERIFY(falhou);
        QVERIFY(!r.f.messenger.messages.contains(Success));
        QCOMPARE(readAll(antigo), conteudoAntigo);
        QCOMPARE(r.files(), QStringList{QFileInfo(antigo).fileName()});
    }

    // What passed the validation is what is written: a change another workstation saves after the
    // validation (here while the version is checked) does not reach this file.
    void theFileHoldsWhatWasValidated() {
        Run r;
        Database outra;
        outra.open(r.f.base.file());
        r.workflow.verificaVersao = [&] {
            outra.query("UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EVEN = -1");
            return true;
        };
        r.workflow.saidaSimples = QDir(r.destino.path()).filePath("saida.txt");
        QCOMPARE(r.workflow.executa(SubmissionMode::Transmitter, SecondEdition, {}).outcome,
                 Outcome::Written);
        QCOMPARE(readAll(r.workflow.saidaSimples), readAll(goldenPath("A123455_20070101.zep")));
    }

    // A stored value its column cannot hold (written by another tool or a damaged file) stops the run with
    // a message naming it, instead of being wrapped into a number that passes.
    void storedValuesOutsideTheirColumnStopTheRun_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("coluna");
        QTest::newRow("operator type past 32 bits")
            << "UPDATE TB_ACOMPANHAMENTO SET CD_TIPO_OPER = 4294967297"
            << "CD_TIPO_OPER";
        QTest::newRow("beneficiaries past an integer")
            << "UPDATE TB_ACOMPANHAMENTO SET NR_TOT_BENE = 2147483648"
            << "NR_TOT_BENE";
        QTest::newRow("order past a small integer") << "UPDATE TB_ZEP_ANEXO_III SET NR_ORDE_ITEM = 4294967298"
                                                    << "NR_ORDE_ITEM";
        QTest::newRow("events of 10^18") << "UPDATE TB_ZEP_ANEXO_IV SET NR_EVEN = 1000000000000000000"
                                         << "NR_EVEN";
        QTest::newRow("text in a count") << "UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EXPO = 'abc'"
                                         << "NR_EXPO";
        QTest::newRow("a fraction in a count") << "UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EVEN = 2.5"
                                               << "NR_EVEN";
        QTest::newRow("an infinite amount")
            << "UPDATE RL_ITEM_DESP_ASSISTENCIAL SET VL_TOTL_DESP_ASST = 1e999"
            << "VL_TOTL_DESP_ASST";
    }
    void storedValuesOutsideTheirColumnStopTheRun() {
        QFETCH(QString, sql);
        QFETCH(QString, coluna);
        Run r;
        r.f.dm.db().query(sql);
        try {
            r.disk(SecondEdition);
            QFAIL("the run went on");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.text().contains(coluna), qPrintable(e.text()));
        }
        QVERIFY(r.files().isEmpty());
    }

    // A line break in the company name would split the header record in two: the validation reports it
    // and the file is not written.
    void aControlCharacterInTheRegistrationIsAnError() {
        Run r;
        r.f.dm.db().query("UPDATE TB_OPERADORA SET NM_RAZAO_SOCIAL = 'Alfa\r\nZ1000000'");
        r.f.dm.RelocalizaOperadora();
        QCOMPARE(r.disk(SecondEdition).outcome, Outcome::Closed);
        QVERIFY2(r.workflow.linhasDaValidacao().join('\n').contains("caractere de controle U+000D"),
                 qPrintable(r.workflow.linhasDaValidacao().join('\n')));
        QVERIFY(r.files().isEmpty());
    }

    // Any error of the validation keeps the file from being written and leaves the findings to be shown.
    void errorsOfTheValidationBlockTheFile_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("finding");
        QTest::newRow("registration: invalid CNPJ")
            << "UPDATE TB_OPERADORA SET CD_CNPJ_OPER = '11222333000100'"
            << "CNPJ da operadora inválido";
        QTest::newRow("expense table: negative events")
            << "UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EVEN = -1 WHERE CD_ITEM_DESP_ASST = 7"
            << "valor evento negativo";
    }
    void errorsOfTheValidationBlockTheFile() {
        QFETCH(QString, sql);
        QFETCH(QString, finding);
        Run r;
        r.f.dm.db().query(sql);
        r.f.dm.RelocalizaOperadora();
        const SubmissionWorkflow::Result result = r.disk(SecondEdition);
        QCOMPARE(result.outcome, Outcome::Closed);
        QCOMPARE(r.f.messenger.messages, QStringList{"Foram encontrados erros no Acompanhamento do Período"});
        QCOMPARE(r.f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
        QVERIFY(result.abrirValidacao);
        QVERIFY(r.workflow.grade().temErro());
        QVERIFY(r.workflow.linhasDaValidacao().join('\n').contains(finding));
        QVERIFY(r.files().isEmpty());
    }

    void zeroBeneficiariesAreConfirmed_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes writes the file") << true;
        QTest::newRow("no stops and opens the findings") << false;
    }
    void zeroBeneficiariesAreConfirmed() {
        QFETCH(bool, answer);
        Run r;
        const QDate quarter(2004, 1, 1);
        seedZeroBeneficiaries(r.f.dm.db(), quarter);
        r.f.messenger.answers = {answer};
        const SubmissionWorkflow::Result result = r.disk(quarter);
        QCOMPARE(r.f.messenger.questions, QStringList{ZeroQuestion});
        QCOMPARE(result.abrirValidacao, !answer);
        if (answer) {
            QCOMPARE(result.outcome, Outcome::Written);
            QCOMPARE(r.f.messenger.messages,
                     QStringList{"Arquivo [ A123455_20040101.zep ] gerado com sucesso!"});
            QCOMPARE(r.files(), QStringList{"A123455_20040101.zep"});
        } else {
            QCOMPARE(result.outcome, Outcome::Closed);
            QVERIFY(r.f.messenger.messages.isEmpty());
            QVERIFY(r.files().isEmpty());
        }
    }

    void anEmptyDestinationIsRefused() {
        Run r;
        const SubmissionWorkflow::Result result = r.workflow.executa(SubmissionMode::Disk, SecondEdition, "");
        QCOMPARE(result.outcome, Outcome::Refused);
        QCOMPARE(r.f.messenger.messages, QStringList{"Informe o diretório para gravação do arquivo!"});
        QCOMPARE(r.f.messenger.kinds, QList<MessageKind>{MessageKind::Information});
    }

    // Portfolio rows without their characterisation row pass the validation when nothing is counted.
    void aQuarterWithoutItsRowIsRefused() {
        Run r;
        r.f.dm.db().query("DELETE FROM TB_ACOMPANHAMENTO WHERE DT_INIC_VIGN = ?",
                          {Database::toSql(SecondEdition)});
        r.f.dm.db().query("UPDATE RL_CARTEIRA_ASSISTENCIAL SET NR_BENE = 0");
        const SubmissionWorkflow::Result result = r.disk(SecondEdition);
        QCOMPARE(result.outcome, Outcome::Refused);
        QCOMPARE(r.f.messenger.messages, QStringList{"Não há dados assistenciais gravados nesta data!"});
        QVERIFY(r.files().isEmpty());
    }

    // A compression failure is reported and the file is not claimed; the intermediate file goes too.
    void aFailedCompressionIsNoSuccess() {
        Run r;
        QVERIFY(QDir(r.destino.path()).mkdir("A123455_20070101.zep"));
        const SubmissionWorkflow::Result result = r.disk(SecondEdition);
        QCOMPARE(result.outcome, Outcome::Failed);
        QCOMPARE(r.f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
        QVERIFY2(r.f.messenger.messages.value(0).contains("A123455_20070101.zep"),
                 qPrintable(r.f.messenger.messages.value(0)));
        QCOMPARE(r.files(), QStringList{"A123455_20070101.zep"});
        QVERIFY(QFileInfo(QDir(r.destino.path()).filePath("A123455_20070101.zep")).isDir());
    }

    // The version check comes after the validation and can stop the run before anything is written.
    void theVersionCheckCanStopTheRun() {
        Run r;
        int checks = 0;
        r.workflow.verificaVersao = [&] {
            ++checks;
            return false;
        };
        QCOMPARE(r.disk(SecondEdition).outcome, Outcome::Refused);
        QCOMPARE(checks, 1);
        QVERIFY(r.files().isEmpty());
        r.f.dm.db().query("UPDATE TB_OPERADORA SET CD_CNPJ_OPER = '0'");
        r.f.dm.RelocalizaOperadora();
        QCOMPARE(r.disk(SecondEdition).outcome, Outcome::Closed);
        QCOMPARE(checks, 1);
    }

    void theOpenWorkflowMarksTheSubmissionScreen() {
        SubmissionFixture f;
        {
            FixedKeys keys;
            SubmissionWorkflow workflow(f.dm, f.anexoIIA, f.anexoIII, f.anexoIV, f.messenger, keys);
            QVERIFY(f.dm.contexto().EmTelaDeEnvio);
        }
        QVERIFY(!f.dm.contexto().EmTelaDeEnvio);
    }
};

QTEST_GUILESS_MAIN(TstSubmissionWorkflow)
#include "tst_submissionworkflow.moc"
