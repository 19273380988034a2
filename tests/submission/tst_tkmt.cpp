/*
 * Tests the TKMT bridge to the external transmitter, and the SubmissionWorkflow and zep command
 * line built on it. A Transmissor links the test transmitter into a temporary folder and registers
 * it through ORV/KMT.ini in a temporary XDG_CONFIG_DIRS. Each test sets the program's next
 * behaviour through saida.txt and reads back what it saw from relatorio.txt. Envio writes a
 * private submission file and calls EnviaArquivo. The checks cover result codes, the protocol
 * fields left on TKMT, file modes, leftover files, messages, exit codes and RegistroDeEnvios
 * lines.
 */
#include "SubmissionFixture.h"
#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/Progresso.h"
#include "submission/CifraParametros.h"
#include "submission/FixedKeys.h"
#include "submission/RegistroDeEnvios.h"
#include "submission/SubmissionWorkflow.h"
#include "submission/TCrc32.h"
#include "submission/TKMT.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>

using namespace zep;
using namespace zep::test;

namespace {

// Expected for every password refusal, whether it comes from TKMT, from the workflow's messenger
// or from the command line's standard error.
const QString SenhaRecusada =
    QStringLiteral("A senha não pode conter o caractere \"|\", quebras de linha nem "
                   "caracteres acentuados fora do padrão Windows-1252.");
const QString OperadoraRecusada =
    QStringLiteral("O código da operadora deve conter 6 algarismos numéricos apenas.");
// The leading space is part of the text: TKMT and CaminhoDoKMT must throw it exactly, while the
// command line prints it trimmed.
const QString NaoInstalado = QStringLiteral(" O KMT não está instalado ou sua instalação foi danificada!");
// The protocol the test transmitter writes on a successful run. It is compared in exitCodes,
// notices, the workflow log and the CLI output.
const QString Protocolo = QStringLiteral("2026121300042");

// Returns only the nine permission bits of st_mode, or -1 when stat fails. For example, a file
// created with 0600 gives 384, which compares equal to the octal literal 0600.
int modo(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// The stand-in transmitter installed in a temporary folder and registered through ORV/KMT.ini in a
// temporary $XDG_CONFIG_DIRS, as an installation on the workstation would be.
struct Transmissor {
    // Root of everything a test installs: kmt/, home/, xdg/ORV/KMT.ini and any damaged programs.
    // It is removed with the object.
    QTemporaryDir raiz;
    // Members are initialized in declaration order, so raiz must stay above pasta and pasta above
    // programa.
    QString pasta = raiz.filePath(QStringLiteral("kmt"));
    QString programa = QDir(pasta).filePath(QStringLiteral("KMT"));
    // Saved before the constructor body changes the variable, so the destructor can put it back
    // after the test.
    QByteArray xdgAntigo = qgetenv("XDG_CONFIG_DIRS");

    Transmissor() {
        QDir().mkpath(pasta);
        QDir().mkpath(raiz.filePath(QStringLiteral("home")));
        // The program is reached through a link in pasta. exitCodes expects the report's pasta
        // value to be "kmt", the name of this folder.
        QFile::link(QStringLiteral(ZEP_KMT_STANDIN), programa);
        registra(programa);
        // The first entry names a folder that is never created, so the lookup must pass a missing
        // directory and find ORV/KMT.ini in the second entry.
        qputenv("XDG_CONFIG_DIRS",
                (raiz.filePath(QStringLiteral("nada")) + u':' + raiz.filePath("xdg")).toUtf8());
    }
    ~Transmissor() { qputenv("XDG_CONFIG_DIRS", xdgAntigo); }

    // Rewrites KMT.ini with a single PATH line; tests call it again to point at a damaged, missing
    // or non-executable program. An empty caminho leaves "PATH=" with nothing after it.
    void registra(const QString& caminho) {
        QDir().mkpath(raiz.filePath(QStringLiteral("xdg/ORV")));
        grava(raiz.filePath(QStringLiteral("xdg/ORV/KMT.ini")), "PATH=" + caminho.toUtf8() + '\n');
    }
    // Without KMT.ini no registration is found, which notInstalled and the CLI's "sem ini" row
    // expect.
    void desinstala() { QFile::remove(raiz.filePath(QStringLiteral("xdg/ORV/KMT.ini"))); }
    // What the stand-in does on its next run (see tests/kmt).
    void pede(const QString& pedido) {
        // Overwrites the file, so only the last request before a run counts.
        grava(QDir(pasta).filePath(QStringLiteral("saida.txt")), pedido.toUtf8());
    }
    // What the stand-in saw on its last run; empty when it did not run.
    QMap<QString, QString> relatorio() const {
        // Each line is split at its first '=' only, so a value may itself contain '=':
        // "campo4=/a=b" gives key campo4 and value "/a=b".
        QMap<QString, QString> valores;
        const QString texto =
            QString::fromUtf8(readAll(QDir(pasta).filePath(QStringLiteral("relatorio.txt"))));
        for (const QString& linha : texto.split(u'\n', Qt::SkipEmptyParts))
            valores.insert(linha.section(u'=', 0, 0), linha.section(u'=', 1));
        return valores;
    }
    // A failed QVERIFY or QCOMPARE here records the failure but returns only from grava, so the
    // calling test goes on.
    static void grava(const QString& caminho, const QByteArray& bytes) {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
};

// A plain submission file in a private folder of the run, as the workflow leaves it for the bridge.
struct Envio {
    // Private folder that receives both the plain file and, through pastaTemporaria, the parameter
    // file. This is why restantes can tell whether either is left.
    QTemporaryDir privada;
    QString nome = QStringLiteral("A123456_20070101.zep");
    QString arquivo = privada.filePath(nome);
    // Written with private access; exitCodes expects the transmitter to report mode 600 for it.
    Envio() { AtomicFile::writeAll(arquivo, "linha 1\r\nlinha 2\r\n", AtomicFile::Access::Private); }
    // The default password mixes accented and euro characters that Windows-1252 can encode.
    // exitCodes checks that campo3 brings it back unchanged.
    int envia(TKMT& kmt, const QString& operadora = QStringLiteral("123456"),
              const QString& senha = QStringLiteral("sênha€")) {
        kmt.pastaTemporaria = privada.path();
        // The CRC text of the file on disk is passed along; the transmitter reports it back as
        // campo9.
        TCrc32 crc;
        crc.Crc32FileName = arquivo;
        return kmt.EnviaArquivo(operadora, senha, arquivo, nome, QStringLiteral("ZEP"),
                                QStringLiteral("3.2.3"), QStringLiteral("Trimestre : 1º Trimestre de 2007"),
                                crc.CRCTexto(), QStringLiteral("0"));
    }
    // An empty list means both the plain file and the parameter file were removed; a list of just
    // nome means only the parameter file went.
    QStringList restantes() const {
        return QDir(privada.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

// Returns the text of an Error thrown by acao, or an empty string when it returns normally; other
// exception types are not caught here.
QString erroDe(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const Error& e) {
        return e.text();
    }
    return QString();
}

} // namespace

// Each slot builds its own Transmissor, files and TKMT. The only shared process state,
// XDG_CONFIG_DIRS, is restored when Transmissor is destroyed.
class TstTkmt : public QObject {
    Q_OBJECT

private slots:
    // Every exit code of the transmitter through the stand-in: the result code, the protocol values, and
    // neither the parameter file nor the plain file left behind, both readable by their owner only while
    // the transmitter had them.
    void exitCodes_data() {
        QTest::addColumn<QString>("pedido");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("protocolo");
        // Exit codes map as 9→0, 1→2, 2→3, 3→4, 4→5 and 5→6; any other code, and a crash, give 1.
        QTest::newRow("9: sent") << "9" << 0 << Protocolo;
        QTest::newRow("1: parameter file") << "1" << 2 << QString();
        QTest::newRow("2: answer file") << "2" << 3 << QString();
        QTest::newRow("3: data file") << "3" << 4 << QString();
        QTest::newRow("4: transmission") << "4" << 5 << QString();
        QTest::newRow("5: CRC") << "5" << 6 << QString();
        QTest::newRow("0: other") << "0" << 1 << QString();
        QTest::newRow("7: other") << "7" << 1 << QString();
        // Exit 9 still counts as sent when the protocol is missing or unreadable, but protocoloTX
        // then stays empty.
        QTest::newRow("9 without protocol") << "9 sem-protocolo" << 0 << QString();
        QTest::newRow("9 with a damaged protocol") << "9 protocolo-invalido" << 0 << QString();
        QTest::newRow("crash") << "crash" << 1 << QString();
    }
    void exitCodes() {
        QFETCH(QString, pedido);
        QFETCH(int, resultado);
        QFETCH(QString, protocolo);
        Transmissor t;
        t.pede(pedido);
        Envio e;
        // The protocol of an earlier transmission of the same file is never taken for this one's.
        QDir(t.pasta).mkpath(QStringLiteral("Protocolos"));
        const QString antigo = QDir(t.pasta).filePath(QStringLiteral("Protocolos/") + e.nome);
        Transmissor::grava(antigo, "<protocolo><protocoloTX>antigo</protocoloTX></protocolo>");
        {
            // The old modification time makes this leftover protocol file older than the run.
            // Since every row but the first expects an empty protocoloTX, its "antigo" text must
            // never be taken.
            QFile f(antigo);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(
                f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
        }
        TKMT kmt{FixedKeys()};
        // Pre-set so the test shows that EnviaArquivo clears it; every failing row expects an
        // empty value afterwards.
        kmt.protocoloTX = QStringLiteral("de um envio anterior");
        QCOMPARE(e.envia(kmt), resultado);
        QCOMPARE(kmt.protocoloTX, protocolo);

        const auto r = t.relatorio();
        QCOMPARE(r.value("verificacao"), QStringLiteral("ok"));
        // A single argument, the parameter file, is expected. The report then gives mode 600 for
        // both files and 700 for the private folder holding the parameter file.
        QCOMPARE(r.value("argumentos"), QStringLiteral("1"));
        QCOMPARE(r.value("pasta"), QStringLiteral("kmt"));
        QCOMPARE(r.value("modo_par"), QStringLiteral("600"));
        QCOMPARE(r.value("modo_arquivo"), QStringLiteral("600"));
        QCOMPARE(r.value("modo_pasta_par"), QStringLiteral("700"));
        QCOMPARE(r.value("campo3"), QStringLiteral("sênha€"));
        // The fourth field of the parameter line carries the plain file's full path.
        QCOMPARE(r.value("campo4"), e.arquivo);
        // Both files are gone after the call whatever the exit code, including a crash.
        QCOMPARE(e.restantes(), QStringList());
        // The protocol fields are filled only on a full success; the compared texts are what the
        // test transmitter writes into its protocol.
        if (pedido == QStringLiteral("9")) {
            QCOMPARE(kmt.operadora, QStringLiteral("123456"));
            QCOMPARE(kmt.tipo_Arquivo, QStringLiteral("ZEP"));
            QCOMPARE(kmt.arquivo, e.nome);
            QCOMPARE(kmt.dataTransmissao, QStringLiteral("13/12/2026 10:00:00"));
            QCOMPARE(kmt.aplicativo, QStringLiteral("ZEP 3.2.3"));
            // informacoesArquivo is "CRC " followed by the CRC the transmitter received as campo9.
            QCOMPARE(kmt.informacoesArquivo, QStringLiteral("CRC ") + r.value("campo9"));
            QCOMPARE(kmt.clienteTransmissao, QStringLiteral("estação 1;estação 2"));
        } else {
            // On any failure the protocol fields stay empty.
            QCOMPARE(kmt.operadora, QString());
            QCOMPARE(kmt.clienteTransmissao, QString());
        }
    }

    // The transmitter's notice 0x472 (a line of its output) is shown while it runs; other output is not.
    void notices() {
        Transmissor t;
        t.pede(QStringLiteral("9 avisa-xml"));
        Envio e;
        TKMT kmt{FixedKeys()};
        QStringList avisos;
        // informa is called once for each notice line while the program runs; the list shows that
        // the program's other output lines are not passed on.
        kmt.informa = [&](const QString& aviso) { avisos << aviso; };
        QCOMPARE(e.envia(kmt), int(TKMT::Enviado));
        QCOMPARE(avisos, QStringList{QStringLiteral("O KMT informa que o XML já foi gravado!")});
        QCOMPARE(kmt.protocoloTX, Protocolo);
    }

    // A transmitter that cannot be started is told with the system's error number; the plain file stays
    // for the workflow and the parameter file goes.
    void startFailure_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<int>("numero");
        // Content with neither a "#!" line nor a known binary format makes exec fail with ENOEXEC.
        // A "#!" naming a missing interpreter makes it fail with ENOENT.
        QTest::newRow("not a program") << QByteArray("\x01\x02 nada\n") << ENOEXEC;
        QTest::newRow("interpreter missing") << QByteArray("#!/nenhum/interpretador\n") << ENOENT;
    }
    void startFailure() {
        QFETCH(QByteArray, conteudo);
        QFETCH(int, numero);
        Transmissor t;
        const QString programa = t.raiz.filePath(QStringLiteral("KMT-danificado"));
        Transmissor::grava(programa, conteudo);
        // Owner read, write and execute, so the failure comes from starting the program and not
        // from a missing permission.
        QVERIFY(QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        t.registra(programa);
        Envio e;
        TKMT kmt{FixedKeys()};
        // The message ends with the errno number, so the ENOENT row ends in "2" on Linux.
        QCOMPARE(
            erroDe([&] { e.envia(kmt); }),
            QStringLiteral(" Erro ao executar o KMT. Isto pode indicar que o KMT não está instalado \rou que "
                           "sua instalação foi danificada. Verifique o código de erro do windows: ") +
                QString::number(numero));
        // The plain file stays for the workflow to remove; only the parameter file is gone.
        QCOMPARE(e.restantes(), QStringList{e.nome});
    }

    // A transmitter that does not end in time is killed: result 1, and the files go all the same.
    void timeOut() {
        Transmissor t;
        // "espera" keeps the program running, so the run can only end through the time limit.
        t.pede(QStringLiteral("espera"));
        Envio e;
        TKMT kmt{FixedKeys()};
        // The clock, not the wall: the limit passes at the second poll.
        kmt.tempoLimiteMs = 60000;
        qint64 agora = 0;
        kmt.relogio = [&] { return agora; };
        int esperas = 0;
        kmt.aguardando = [&] {
            ++esperas;
            agora = 60000;
        };
        // A program killed at the limit gives FalhaGeral, the same result as a crash.
        QCOMPARE(e.envia(kmt), int(TKMT::FalhaGeral));
        QVERIFY(esperas > 0);
        QCOMPARE(e.restantes(), QStringList());
    }

    // A job cancelled while the transmitter runs ends it at the next poll: the call ends with Cancelado
    // and the files go all the same.
    void aCancelledWaitEndsTheTransmitter() {
        Transmissor t;
        t.pede(QStringLiteral("espera"));
        Envio e;
        TKMT kmt{FixedKeys()};
        int perguntas = 0;
        // The first poll answers false and lets the program run; the second answers true and ends
        // it. perguntas staying at 2 shows no poll is asked after cancelling.
        kmt.cancelado = [&] { return ++perguntas == 2; };
        bool cancelado = false;
        try {
            e.envia(kmt);
        } catch (const Cancelado&) {
            cancelado = true;
        }
        QVERIFY(cancelado);
        QCOMPARE(perguntas, 2);
        QCOMPARE(e.restantes(), QStringList());
    }

    // The parameter file: its name, its mode, and its content enciphered by bytes (Windows-1252), padded to
    // the block only when needed.
    void parameterFile_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<int>("letras");
        // The expected sizes fit 8-byte blocks written as two letters per byte. 16 bytes give 32
        // letters with no extra block, 17 bytes are padded to 24 and give 48, and eight "ç" take
        // one byte each in Windows-1252 and give 16.
        QTest::newRow("16 bytes") << "1|123456|ab|c|de" << 32;
        QTest::newRow("17 bytes") << "1|123456|ab|c|def" << 48;
        QTest::newRow("8 characters, 8 bytes") << "çççççççç" << 16;
    }
    void parameterFile() {
        QFETCH(QString, linha);
        QFETCH(int, letras);
        QTemporaryDir pasta;
        const TKMT kmt{FixedKeys()};
        // The pattern requires the operator code, a dash, digits, a dash, "0000", then 0 or 1, and
        // the .par extension.
        const QString par = kmt.GravaParametros(pasta.path(), QStringLiteral("123456"), linha);
        // The file lies directly in the given folder, not in a subfolder of it.
        QCOMPARE(QFileInfo(par).absolutePath(), QFileInfo(pasta.path()).absoluteFilePath());
        QVERIFY2(QRegularExpression(QStringLiteral("^123456-[0-9]+-0000[01]\\.par$"))
                     .match(QFileInfo(par).fileName())
                     .hasMatch(),
                 qPrintable(par));
        QCOMPARE(modo(par), 0600);
        const QByteArray conteudo = readAll(par);
        QCOMPARE(conteudo.size(), letras);
        // The content is read as Latin-1 and must equal CifraParametros of the same line with the
        // default transmitter key.
        QCOMPARE(QString::fromLatin1(conteudo), CifraParametros(linha, FixedKeys::DefaultTransmitterKey));
    }

    // What could shift the fields of the parameter line, or an operator code that is not six ASCII digits,
    // is refused before anything is written or started.
    void refusals_data() {
        QTest::addColumn<QString>("operadora");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("password with |") << "123456"
                                         << "ab|12" << SenhaRecusada;
        QTest::newRow("password with a line feed") << "123456"
                                                   << "ab\n12" << SenhaRecusada;
        QTest::newRow("password with a carriage return") << "123456"
                                                         << "ab\r12" << SenhaRecusada;
        // "ł" has no Windows-1252 byte, so the whole password is refused.
        QTest::newRow("password outside Windows-1252") << "123456"
                                                       << "łódź" << SenhaRecusada;
        QTest::newRow("operator with a letter") << "12345A"
                                                << "x" << OperadoraRecusada;
        QTest::newRow("operator with a sign") << "-12345"
                                              << "x" << OperadoraRecusada;
        QTest::newRow("operator with a blank") << " 12345"
                                               << "x" << OperadoraRecusada;
        QTest::newRow("operator too short") << "12345"
                                            << "x" << OperadoraRecusada;
        // U+0663 is a digit to Unicode but not ASCII, so an isDigit-style check would pass it
        // while this row expects a refusal.
        QTest::newRow("operator with a non-ASCII digit") << "12345\u0663"
                                                         << "x" << OperadoraRecusada;
    }
    void refusals() {
        QFETCH(QString, operadora);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);
        Transmissor t;
        Envio e;
        TKMT kmt{FixedKeys()};
        // A refusal comes before anything is written or started: the plain file is the only entry
        // left, and the empty report shows the program never ran.
        QCOMPARE(erroDe([&] { e.envia(kmt, operadora, senha); }), mensagem);
        QCOMPARE(e.restantes(), QStringList{e.nome});
        QVERIFY(t.relatorio().isEmpty());
    }

    // A transmitter that is not installed, or whose installation is damaged, is told without the marker
    // of the bridge's texts, and the parameter file is gone.
    void notInstalled_data() {
        QTest::addColumn<QString>("caso");
        QTest::newRow("no KMT.ini") << "sem ini";
        QTest::newRow("PATH names a deleted file") << "apagado";
        QTest::newRow("PATH names a file that is not executable") << "sem execucao";
        QTest::newRow("PATH names a folder") << "pasta";
        QTest::newRow("PATH empty") << "vazio";
    }
    void notInstalled() {
        QFETCH(QString, caso);
        Transmissor t;
        if (caso == QStringLiteral("sem ini")) {
            t.desinstala();
        } else if (caso == QStringLiteral("apagado")) {
            // Registers a path inside a folder that was never created.
            t.registra(t.raiz.filePath(QStringLiteral("apagado/KMT")));
        } else if (caso == QStringLiteral("sem execucao")) {
            const QString texto = t.raiz.filePath(QStringLiteral("KMT.txt"));
            Transmissor::grava(texto, "KMT");
            t.registra(texto);
        } else if (caso == QStringLiteral("pasta")) {
            // Registers a folder, which exists but cannot be run.
            t.registra(t.pasta);
        } else {
            t.registra(QString());
        }
        Envio e;
        TKMT kmt{FixedKeys()};
        // Sending and the static path lookup must fail with the same text, and the plain file
        // stays as it was.
        QCOMPARE(erroDe([&] { e.envia(kmt); }), NaoInstalado);
        QCOMPARE(erroDe([] { TKMT::CaminhoDoKMT(); }), NaoInstalado);
        QCOMPARE(e.restantes(), QStringList{e.nome});
    }

    void componentTexts() {
        // Fixed texts, compared exactly.
        QCOMPARE(TKMT::VersaoComponente(), QStringLiteral("1.0"));
        QCOMPARE(TKMT::DataComponente(), QStringLiteral("11/05/2006 17:26"));
    }

    // The whole transmitter-mode run of the submission window: the file is written, sent, logged and
    // removed; the result is shown as the window shows it.
    void workflowSends_data() {
        QTest::addColumn<QString>("pedido");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sent") << "9" << 0 << "Transmissão realizada com sucesso.";
        QTest::newRow("transmission failed") << "4" << 5 << "Erro ao transmitir arquivo. Tente novamente.";
        QTest::newRow("crash") << "crash" << 1 << "Ocorreu um erro desconhecido. Tente novamente.";
    }
    void workflowSends() {
        QFETCH(QString, pedido);
        QFETCH(int, resultado);
        QFETCH(QString, mensagem);
        Transmissor t;
        t.pede(pedido);
        // The fixture supplies the data module, the annexes and a messenger that records every
        // message and its kind.
        SubmissionFixture f;
        const FixedKeys keys;
        SubmissionWorkflow workflow(f.dm, f.anexoIIA, f.anexoIII, f.anexoIV, f.messenger, keys);
        TKMT kmt(keys);
        // envia writes the submission file, hands it to kmt, logs the run and removes the file.
        const auto result =
            workflow.envia(SecondEdition, QStringLiteral("segredo"), kmt, QStringLiteral("3.2.3"));
        QCOMPARE(result.outcome, SubmissionWorkflow::Outcome::Written);
        QCOMPARE(result.resultadoKMT, resultado);
        // The last message is a Warning in every row, success included.
        QCOMPARE(f.messenger.messages.value(f.messenger.messages.size() - 1), mensagem);
        QCOMPARE(f.messenger.kinds.value(f.messenger.kinds.size() - 1), MessageKind::Warning);
        QVERIFY(!QFile::exists(result.arquivo));

        const auto r = t.relatorio();
        QCOMPARE(r.value("verificacao"), QStringLiteral("ok"));
        QCOMPARE(r.value("modo_arquivo"), QStringLiteral("600"));
        // campo2 is the operator, campo3 the password, campo5 the file name and campo8 the period
        // text.
        QCOMPARE(r.value("campo2"), Oper);
        QCOMPARE(r.value("campo3"), QStringLiteral("segredo"));
        QCOMPARE(r.value("campo5"), QStringLiteral("A123455_20070101.zep"));
        QCOMPARE(r.value("campo8"), QStringLiteral("Trimestre : 1º Trimestre de 2007"));

        const auto linhas = RegistroDeEnvios(f.base.folder()).linhas();
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(linhas[0].operadora, Oper);
        QCOMPARE(linhas[0].trimestre, SecondEdition);
        QCOMPARE(linhas[0].modo, QStringLiteral("transmissor"));
        QCOMPARE(linhas[0].arquivo, QStringLiteral("A123455_20070101.zep"));
        // The logged CRC equals the one the transmitter received, and the protocol is logged only
        // for result 0.
        QCOMPARE(linhas[0].crc, r.value("campo9"));
        QCOMPARE(linhas[0].resultado, QString::number(resultado));
        QCOMPARE(linhas[0].protocolo, resultado == 0 ? Protocolo : QString());
    }

    // Refusals and bridge errors end the run with nothing sent and nothing logged.
    void workflowRefuses() {
        Transmissor t;
        SubmissionFixture f;
        const FixedKeys keys;
        SubmissionWorkflow workflow(f.dm, f.anexoIIA, f.anexoIII, f.anexoIV, f.messenger, keys);
        TKMT kmt(keys);
        // A password with "|" is refused through the messenger, with exactly one message, before
        // anything runs.
        QCOMPARE(workflow.envia(SecondEdition, QStringLiteral("a|b"), kmt, QStringLiteral("3.2.3")).outcome,
                 SubmissionWorkflow::Outcome::Refused);
        QCOMPARE(f.messenger.messages, QStringList{SenhaRecusada});
        // An uninstalled transmitter is thrown as an Error rather than returned as Refused.
        t.desinstala();
        QCOMPARE(erroDe([&] { workflow.envia(SecondEdition, QStringLiteral("segredo"), kmt, "3.2.3"); }),
                 NaoInstalado);
        // Neither call started the program or wrote a log line.
        QVERIFY(t.relatorio().isEmpty());
        QVERIFY(RegistroDeEnvios(f.base.folder()).linhas().isEmpty());
    }

    // A file written for the disk is logged too, with the CRC of the file delivered.
    void workflowLogsDisk() {
        SubmissionFixture f;
        const FixedKeys keys;
        SubmissionWorkflow workflow(f.dm, f.anexoIIA, f.anexoIII, f.anexoIV, f.messenger, keys);
        QTemporaryDir destino;
        // Disk mode writes the file into destino and still appends a log line, with result
        // "gerado".
        const auto result = workflow.executa(SubmissionMode::Disk, SecondEdition, destino.path());
        QCOMPARE(result.outcome, SubmissionWorkflow::Outcome::Written);
        const auto linhas = RegistroDeEnvios(f.base.folder()).linhas(Oper);
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(linhas[0].modo, QStringLiteral("disco"));
        QCOMPARE(linhas[0].resultado, QStringLiteral("gerado"));
        // The CRC is recomputed from the delivered file and must match the logged one.
        TCrc32 crc;
        crc.Crc32FileName = result.arquivo;
        QCOMPARE(linhas[0].crc, crc.CRCTexto());
        // linhas with another operator code filters every line out.
        QVERIFY(RegistroDeEnvios(f.base.folder()).linhas(QStringLiteral("654321")).isEmpty());
    }

    // The log is appended to, never rewritten; a field cannot break a line, and a foreign line is skipped.
    void logAppends() {
        QTemporaryDir pasta;
        const RegistroDeEnvios registro(pasta.path());
        // The fields are, in order: time, station, operator, period, mode, file, CRC, result and
        // protocol. The station holds a tab and the protocol a line feed, and both must come back
        // as spaces.
        RegistroDeEnvios::Linha linha{QDateTime(QDate(2026, 12, 13), QTime(10, 0)),
                                      "estação\t1",
                                      Oper,
                                      SecondEdition,
                                      "disco",
                                      "A.zep",
                                      "0000ABCD",
                                      "gerado",
                                      "linha\nquebrada"};
        registro.acrescenta(linha);
        // A line written straight into the log file; linhas must skip it, so only the two appended
        // lines are read back.
        QFile estranho(registro.caminho());
        QVERIFY(estranho.open(QIODevice::Append));
        estranho.write("uma linha que não é do registro\n");
        estranho.close();
        // A second line with another operator shows that linhas(Oper) filters by operator code.
        linha.operadora = QStringLiteral("654321");
        registro.acrescenta(linha);
        const auto linhas = registro.linhas();
        QCOMPARE(linhas.size(), 2);
        QCOMPARE(linhas[0].estacao, QStringLiteral("estação 1"));
        QCOMPARE(linhas[0].protocolo, QStringLiteral("linha quebrada"));
        QCOMPARE(linhas[1].operadora, QStringLiteral("654321"));
        QCOMPARE(registro.linhas(Oper).size(), 1);
    }

    // zep transmitir and zep envios as a user runs them: the password from standard input or a file,
    // never from the command line.
    void cli_data() {
        QTest::addColumn<QString>("pedido");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // "@BASE" is replaced with the fixture's folder inside zep.
        const QStringList base{"transmitir", "--base",      "@BASE",     "--operadora",
                               Oper,         "--trimestre", "01/01/2007"};
        QTest::newRow("sent") << "9" << base + QStringList{"--senha-stdin"} << QByteArray("segredo\n") << 0
                              << "Transmissão realizada com sucesso.\nResultado: 0\n"
                              << "";
        QTest::newRow("password from a file")
            << "9" << base + QStringList{"--senha-arquivo", "@SENHA"} << QByteArray() << 0
            << "Transmissão realizada com sucesso.\nResultado: 0\n"
            << "";
        // A password without a final line feed is still read. Any completed transmission that did
        // not send exits 1 and prints its result code.
        QTest::newRow("transmission failed")
            << "4" << base + QStringList{"--senha-stdin"} << QByteArray("segredo") << 1
            << "Erro ao transmitir arquivo. Tente novamente.\nResultado: 5\n"
            << "";
        // A one-second limit on a program that keeps waiting gives result 1, the same as a crash.
        QTest::newRow("time out") << "espera" << base + QStringList{"--senha-stdin", "--tempo-limite", "1"}
                                  << QByteArray("segredo\n") << 1
                                  << "Ocorreu um erro desconhecido. Tente novamente.\nResultado: 1\n"
                                  << "";
        // Usage errors, refusals and an uninstalled transmitter exit 2, print nothing on standard
        // output and send one line to standard error.
        QTest::newRow("not installed") << "sem ini" << base + QStringList{"--senha-stdin"}
                                       << QByteArray("segredo\n") << 2 << "" << NaoInstalado.trimmed() + '\n';
        QTest::newRow("password with |") << "9" << base + QStringList{"--senha-stdin"}
                                         << QByteArray("seg|redo\n") << 2 << "" << SenhaRecusada + '\n';
        QTest::newRow("empty password")
            << "9" << base + QStringList{"--senha-stdin"} << QByteArray("\n") << 2 << ""
            << "SENHA, preenchimento obrigatório\n";
        QTest::newRow("no password option")
            << "9" << base << QByteArray() << 2 << ""
            << "Informe --senha-stdin ou --senha-arquivo ARQ (um dos dois).\n";
        // The limit must be whole seconds from 1 to 86400, so 0 is refused before anything runs.
        QTest::newRow("bad time limit") << "9" << base + QStringList{"--senha-stdin", "--tempo-limite", "0"}
                                        << QByteArray("segredo\n") << 2 << ""
                                        << "Tempo limite inválido: \"0\" (informe os segundos, de 1 a 86400: "
                                           "--tempo-limite S)\n";
    }
    void cli() {
        QFETCH(QString, pedido);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, entrada);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        Transmissor t;
        if (pedido == QStringLiteral("sem ini"))
            t.desinstala();
        else
            t.pede(pedido);
        SubmissionFixture f;
        // The password file is always written, but only the "@SENHA" row names it.
        const QString senha = t.raiz.filePath(QStringLiteral("senha.txt"));
        Transmissor::grava(senha, "segredo\n");
        args.replaceInStrings(QStringLiteral("@SENHA"), senha);

        const auto run = zep(t, f, args, entrada);
        // Standard error is compared first so a failing run shows its message.
        QCOMPARE(run.err, err);
        QCOMPARE(run.out, out);
        QCOMPARE(run.code, code);

        const auto envios = zep(t, f, {"envios", "--base", "@BASE"});
        QCOMPARE(envios.code, 0);
        // A "Resultado: " line means the transmitter ran, so exactly one log line is expected;
        // chopped drops its final line feed.
        if (run.out.contains(QStringLiteral("Resultado: "))) {
            const auto campos = envios.out.chopped(1).split(u'\t');
            QCOMPARE(campos.size(), 9);
            // Fields 2 to 4 are operator, period and mode, field 5 the file name, field 7 the
            // printed result code, and field 8 the protocol, present only when the run exited 0.
            QCOMPARE(campos.mid(2, 3), (QStringList{Oper, "01/01/2007", "transmissor"}));
            QCOMPARE(campos[5], QStringLiteral("A123455_20070101.zep"));
            QCOMPARE(campos[7], run.out.section(QStringLiteral("Resultado: "), 1).trimmed());
            QCOMPARE(campos[8], code == 0 ? Protocolo : QString());
            QCOMPARE(zep(t, f, {"envios", "--base", "@BASE", "--operadora", "654321"}).out, QString());
        } else {
            // Refusals and an uninstalled transmitter log nothing.
            QCOMPARE(envios.out, QString());
        }
    }

    void enviosUsage() {
        Transmissor t;
        SubmissionFixture f;
        // "12x" is not a valid operator code, so listing ends with usage code 2 and prints nothing
        // on standard output.
        const auto run = zep(t, f, {"envios", "--base", "@BASE", "--operadora", "12x"});
        QCOMPARE(run.code, 2);
        QCOMPARE(run.out, QString());
    }

private:
    struct Run {
        // -1 stays when the process did not finish normally.
        int code = -1;
        QString out;
        QString err;
    };
    static Run zep(const Transmissor& t, const SubmissionFixture& f, QStringList args,
                   const QByteArray& entrada = QByteArray()) {
        args.replaceInStrings(QStringLiteral("@BASE"), f.base.folder());
        QProcess process;
        // The environment is read at call time, so the child inherits the XDG_CONFIG_DIRS set by
        // Transmissor and finds the same KMT.ini. ZEP_HOME is the only variable added.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZEP_HOME"), t.raiz.filePath(QStringLiteral("home")));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(t.raiz.path());
        process.start(QStringLiteral(ZEP_CLI), args);
        // Closing standard input after the bytes gives a password reader end of input. An empty
        // entrada reaches end of input at once, which the "no password option" row relies on.
        process.write(entrada);
        process.closeWriteChannel();
        // The wait has no time limit. A crash or a failed start gives code -1 and keeps only
        // standard error.
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
            return {-1, QString(), QString::fromUtf8(process.readAllStandardError())};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
};

// Runs the tests under QCoreApplication; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TstTkmt)
#include "tst_tkmt.moc"
