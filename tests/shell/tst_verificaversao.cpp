/*
 * Tests the version check TOrvVerificaVersaoSis. Each case points ArquivoXmlWeb at a local test
 * server, a file or another kind of address, sets SistemaVersao and starts the check with inicia.
 * It then waits, through respostaDe, for the concluida signal, whose argument says whether a list
 * was read, and reads the verdict back through atualizada, encerraInicio, link and erroDaLista.
 * Time-outs are driven without real waiting: relogio is replaced by a lambda over a local counter
 * and confereOsPrazos is called by hand. The helpers comparaVersoes, linkPodeSerAberto,
 * enderecoConfigurado and processa are called directly.
 */
#include "shell/TOrvVerificaVersaoSis.h"
#include "support/VersionListServer.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <sys/stat.h>

using namespace zep;

// Registers std::optional<QByteArray> with the meta-type system so a QTest data column can hold
// it; the "packet" column, where an empty optional means the server sends nothing, needs this.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

using test::versionList;
using test::VersionListServer;

namespace {

// Starts the check and waits for its answer, or none when it never came. A silent server (given) is held
// to the time-out without waiting for it: once it has the request, the check's clock moves past the limit.
std::optional<bool> respostaDe(TOrvVerificaVersaoSis& v, QTcpServer* silencioso = nullptr) {
    // The lambda holds agora by reference, so it is valid only while this function runs; relogio
    // is cleared before the answer is returned.
    qint64 agora = 0;
    if (silencioso)
        v.relogio = [&agora] { return agora; };
    // Both spies are made before inicia, so a connection or an answer that happens during the
    // start itself is still counted.
    std::unique_ptr<QSignalSpy> conexao;
    if (silencioso)
        conexao = std::make_unique<QSignalSpy>(silencioso, &QTcpServer::newConnection);
    QSignalSpy concluida(&v, &TOrvVerificaVersaoSis::concluida);
    v.inicia();
    if (conexao) {
        // The spy may already hold the connection made while inicia ran; waiting then would block
        // for a second one that never comes. With no connection in 30 s there is no answer to
        // give.
        if (conexao->isEmpty() && !conexao->wait(30000))
            return std::nullopt;
        // From a clock of 0, jumping to exactly tempoLimiteMs puts the silence right at its bound,
        // where theBoundsAreReadFromTheClock shows the fetch ends as unavailable.
        agora = v.tempoLimiteMs;
        v.confereOsPrazos();
    }
    if (concluida.isEmpty() && !concluida.wait(30000))
        return std::nullopt;
    v.relogio = nullptr;
    // The first emission's first argument is the read flag.
    return concluida.first().first().toBool();
}

} // namespace

class TstVerificaVersao : public QObject {
    Q_OBJECT
private slots:
    // Columns per row: the packet served, the read flag concluida must report, then the expected
    // atualizada and encerraInicio, all against an installed 3.2.3.
    void verdict_data() {
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("upToDate");
        QTest::addColumn<bool>("endsStartUp");
        QTest::newRow("same version") << versionList("ZEP", "3.2.3", "N") << true << true << false;
        // The lower-case system name still matches the system's row. "S" lets the old version run,
        // so a newer version does not end start-up; with "N" it does.
        QTest::newRow("newer published, old allowed")
            << versionList("zep", "3.2.4", "S") << true << false << false;
        QTest::newRow("newer published, old refused")
            << versionList("ZEP", "3.2.4", "N") << true << false << true;
        // Parts compare as numbers: 10 beats 2, although "3.10.0" sorts before "3.2.3" as text.
        QTest::newRow("two-digit minor is newer")
            << versionList("ZEP", "3.10.0", "N") << true << false << true;
        QTest::newRow("older published") << versionList("ZEP", "3.2.2", "N") << true << true << false;
        // A list that was read but has no row for the system leaves the check up to date.
        QTest::newRow("no row for the system")
            << versionList("OUTRO2", "9.0.0", "N") << true << true << false;
        // A row without PermiteExecVersaoAntiga counts as not read, like a document that is no
        // packet, and start-up goes on.
        QTest::newRow("a field missing")
            << QByteArray(
                   "<DATAPACKET><ROWDATA><ROW Sistema=\"ZEP\" Versao=\"3.2.4\"/></ROWDATA></DATAPACKET>")
            << false << true << false;
        QTest::newRow("malformed") << QByteArray("<DATAPACKET><ROWDATA><ROW") << false << true << false;
        QTest::newRow("another document")
            << QByteArray("<html><body>erro</body></html>") << false << true << false;
    }
    void verdict() {
        QFETCH(QByteArray, packet);
        QFETCH(bool, read);
        QFETCH(bool, upToDate);
        QFETCH(bool, endsStartUp);
        VersionListServer servidor(packet);
        TOrvVerificaVersaoSis v;
        v.ArquivoXmlWeb = servidor.address();
        v.SistemaVersao = QStringLiteral("3.2.3");
        QCOMPARE(respostaDe(v), std::optional(read));
        QCOMPARE(v.atualizada(), upToDate);
        QCOMPARE(v.encerraInicio(), endsStartUp);
        // The link is checked only where a newer version was read.
        if (read && !upToDate)
            QCOMPARE(v.link(), QString("https://www.orv.gov.br/zep"));
    }

    // A row without LinkDownload (an absent field is a null) is read with an empty link; a document that
    // is not a valid packet leaves its reason to be shown, a list that cannot be had none.
    void aMissingLinkIsEmptyAndABadDocumentSaysWhy_data() {
        // An empty optional in this column makes the server accept the connection and stay silent.
        QTest::addColumn<std::optional<QByteArray>>("packet");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("reason");
        QTest::newRow("no link") << std::optional(QByteArray(
                                        "<DATAPACKET><ROWDATA><ROW Sistema=\"ZEP\" Versao=\"3.2.4\" "
                                        "PermiteExecVersaoAntiga=\"S\"/></ROWDATA></DATAPACKET>"))
                                 << true << false;
        QTest::newRow("malformed") << std::optional(QByteArray("<DATAPACKET><ROWDATA><ROW")) << false << true;
        QTest::newRow("another document")
            << std::optional(QByteArray("<html><body>erro</body></html>")) << false << true;
        QTest::newRow("a field missing")
            << std::optional(QByteArray(
                   "<DATAPACKET><ROWDATA><ROW Sistema=\"ZEP\" Versao=\"3.2.4\"/></ROWDATA></DATAPACKET>"))
            << false << false;
        // With nothing received there is no document to blame, so erroDaLista must stay empty; the
        // silent server is handed to respostaDe so the time-out is forced.
        QTest::newRow("nothing arrives") << std::optional<QByteArray>() << false << false;
    }
    void aMissingLinkIsEmptyAndABadDocumentSaysWhy() {
        QFETCH(std::optional<QByteArray>, packet);
        QFETCH(bool, read);
        QFETCH(bool, reason);
        VersionListServer servidor(packet);
        TOrvVerificaVersaoSis v;
        v.ArquivoXmlWeb = servidor.address();
        v.SistemaVersao = QStringLiteral("3.2.3");
        // Short limit; respostaDe's clock jump lands exactly on it.
        v.tempoLimiteMs = 300;
        // Only the row without a packet passes the server as silent; every other row gets a real
        // answer.
        QCOMPARE(respostaDe(v, packet ? nullptr : &servidor), std::optional(read));
        QCOMPARE(!v.erroDaLista().isEmpty(), reason);
        if (read) {
            // The "no link" row publishes 3.2.4 over 3.2.3, so it is not up to date, and its link
            // comes back as a null QString.
            QVERIFY(!v.atualizada());
            QCOMPARE(v.link(), QString());
        }
    }

    // A server that accepts and never answers must not hold start-up.
    void aSilentServerCountsAsUnavailable() {
        // std::nullopt: the server accepts the connection and never answers.
        VersionListServer servidor(std::nullopt);
        TOrvVerificaVersaoSis v;
        v.ArquivoXmlWeb = servidor.address();
        v.SistemaVersao = QStringLiteral("1.0.0");
        v.tempoLimiteMs = 300;
        QCOMPARE(respostaDe(v, &servidor), std::optional(false));
        // An unavailable list counts as up to date and does not end start-up.
        QVERIFY(v.atualizada());
        QVERIFY(!v.encerraInicio());
    }

    // Silence and the whole fetch are measured by the clock: a moment short of either bound the fetch goes
    // on, at the bound it ends as unavailable.
    void theBoundsAreReadFromTheClock_data() {
        QTest::addColumn<int>("tempoLimiteMs");
        QTest::addColumn<int>("prazoTotalMs");
        QTest::addColumn<qint64>("limite");
        // Each row makes one bound short and the other an hour, so only the short one, limite, can
        // end the fetch.
        QTest::newRow("silence") << 300 << 3600 * 1000 << qint64(300);
        QTest::newRow("total deadline") << 3600 * 1000 << 500 << qint64(500);
    }
    void theBoundsAreReadFromTheClock() {
        QFETCH(int, tempoLimiteMs);
        QFETCH(int, prazoTotalMs);
        QFETCH(qint64, limite);
        VersionListServer servidor(std::nullopt);
        QSignalSpy conexao(&servidor, &QTcpServer::newConnection);
        TOrvVerificaVersaoSis v;
        v.ArquivoXmlWeb = servidor.address();
        v.SistemaVersao = QStringLiteral("1.0.0");
        v.tempoLimiteMs = tempoLimiteMs;
        v.prazoTotalMs = prazoTotalMs;
        // The clock starts at 1000, not 0, so the bounds are measured from the start of the fetch
        // rather than from clock zero.
        qint64 agora = 1000;
        v.relogio = [&] { return agora; };
        QSignalSpy concluida(&v, &TOrvVerificaVersaoSis::concluida);
        v.inicia();
        QVERIFY(!conexao.isEmpty() || conexao.wait(30000));
        // One millisecond short: 1299 for the silence row, 1499 for the total deadline.
        agora += limite - 1;
        v.confereOsPrazos();
        // Lets any queued answer be delivered before checking there is none, since the answer
        // comes from the event loop.
        QCoreApplication::processEvents();
        QVERIFY(concluida.isEmpty());
        // Exactly at the bound (1300 or 1500) the fetch must end, reporting false.
        agora += 1;
        v.confereOsPrazos();
        QVERIFY(concluida.wait(30000));
        QCOMPARE(concluida.first().first().toBool(), false);
    }

    // The answer always comes from the event loop, so a caller may connect after starting; starting again
    // abandons the fetch under way, whose answer never comes.
    void theAnswerComesLaterAndOnlyForTheLastStart() {
        // A local list that publishes 4.0.0 and refuses older versions.
        QTemporaryDir dir;
        QFile f(dir.filePath("zep.xml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(versionList("ZEP", "4.0.0", "N"));
        f.close();
        VersionListServer silencioso(std::nullopt);
        TOrvVerificaVersaoSis v;
        v.SistemaVersao = QStringLiteral("3.2.3");
        QSignalSpy concluida(&v, &TOrvVerificaVersaoSis::concluida);
        v.ArquivoXmlWeb = silencioso.address();
        // The first start targets a silent server; the second, on the file, abandons it.
        v.inicia();
        v.ArquivoXmlWeb = f.fileName();
        v.inicia();
        // Even the file's answer does not arrive inside inicia.
        QVERIFY(concluida.isEmpty());
        QVERIFY(concluida.wait(30000));
        // After the first answer, further events would deliver a late answer from the abandoned
        // fetch; a count of one shows none came.
        QCoreApplication::processEvents();
        QCOMPARE(concluida.size(), 1);
        QCOMPARE(concluida.first().first().toBool(), true);
        // The file's 4.0.0 with "N" ends start-up, proving the answer is the second start's.
        QVERIFY(v.encerraInicio());
    }

    // A server that trickles its bytes is held to the total deadline (read from the clock as bytes
    // arrive), and a body larger than any list is refused: neither holds start-up nor fills the memory.
    void aTricklingOrHugeListCountsAsUnavailable_data() {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<bool>("relogioAvanca");
        // One body byte against an announced 100000; only the clock jump can end this fetch.
        QTest::newRow("a byte and then silence, the deadline passed")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n<") << true;
        // The announced length alone exceeds tamanhoMaximo (1000), before any body arrives.
        QTest::newRow("announced larger than a list")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n<") << false;
        // No length is announced; a real list plus 4000 spaces passes 1000 bytes as it arrives.
        QTest::newRow("sent larger than a list, without a length")
            << QByteArray("HTTP/1.1 200 OK\r\n\r\n") + versionList("ZEP", "4.0.0", "N") +
                   QByteArray(4000, ' ')
            << false;
    }
    void aTricklingOrHugeListCountsAsUnavailable() {
        QFETCH(QByteArray, resposta);
        QFETCH(bool, relogioAvanca);
        // Answers with the bytes given and keeps the connection open.
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        QObject::connect(&servidor, &QTcpServer::newConnection, [&] {
            // Every pending connection gets the handler, not only the first.
            while (QTcpSocket* s = servidor.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [s, resposta] {
                    // Answers once a chunk holding the blank line that ends the request headers
                    // arrives.
                    if (s->readAll().contains("\r\n\r\n"))
                        s->write(resposta);
                });
        });
        TOrvVerificaVersaoSis v;
        v.ArquivoXmlWeb = QStringLiteral("http://127.0.0.1:%1/zep.xml").arg(servidor.serverPort());
        v.SistemaVersao = QStringLiteral("3.2.3");
        // Silence alone would end the fetch much later than any of these cases.
        v.tempoLimiteMs = 3600 * 1000;
        v.prazoTotalMs = 3600 * 1000;
        // Smaller than the two huge rows' bodies, larger than any list they would carry.
        v.tamanhoMaximo = 1000;
        int leituras = 0;
        // The first reading (the start) gives 0 and every later one gives prazoTotalMs, so the
        // first reading after bytes arrive sees the total deadline reached; without relogioAvanca
        // the clock stays at 0.
        v.relogio = [&] { return relogioAvanca && leituras++ > 0 ? qint64(v.prazoTotalMs) : qint64(0); };
        QCOMPARE(respostaDe(v), std::optional(false));
        QVERIFY(!v.encerraInicio());
    }

    // A device or a FIFO named as the local list is refused at once, never read.
    void aDeviceOrFifoIsNoList() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("lista"));
        // mkfifo returns 0 once the named pipe exists; opening it for reading could wait for a
        // writer, and /dev/zero never ends.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        for (const QString& lista : {QStringLiteral("/dev/zero"), fifo}) {
            TOrvVerificaVersaoSis v;
            v.ArquivoXmlWeb = lista;
            v.SistemaVersao = QStringLiteral("3.2.3");
            // Each must be refused with false; respostaDe gives up after 30 s otherwise.
            QCOMPARE(respostaDe(v), std::optional(false));
        }
    }

    // What the list says is shown without its hidden characters: a line break in the link forges no line.
    void hiddenCharactersOfTheListAreShownByTheirCodes() {
        TOrvVerificaVersaoSis v;
        v.SistemaVersao = QStringLiteral("3.2.3");
        // processa is fed a packet directly; the XML character references put a CR in the version
        // and an LF and a tab in the link.
        QVERIFY(v.processa(versionList("ZEP", "4.0.0&#13;", "S", "x&#10;situacao&#9;atualizada")));
        // Each control character appears as [U+XXXX] with its four hex digits.
        QCOMPARE(v.link(), QStringLiteral("x[U+000A]situacao[U+0009]atualizada"));
        QCOMPARE(v.versaoPublicada(), QStringLiteral("4.0.0[U+000D]"));
    }

    void aLocalListAndAnAddressThatIsNoWebAddress() {
        QTemporaryDir dir;
        QFile f(dir.filePath("zep.xml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(versionList("ZEP", "4.0.0", "N"));
        f.close();
        TOrvVerificaVersaoSis v;
        v.SistemaVersao = QStringLiteral("3.2.3");
        v.ArquivoXmlWeb = f.fileName();
        // A plain path is read as a local list (true); 4.0.0 with "N" ends start-up.
        QCOMPARE(respostaDe(v), std::optional(true));
        QVERIFY(v.encerraInicio());
        TOrvVerificaVersaoSis ftp;
        // An ftp address is not fetched, so no list is read.
        ftp.ArquivoXmlWeb = QStringLiteral("ftp://127.0.0.1/zep.xml");
        QCOMPARE(respostaDe(ftp), std::optional(false));
    }

    // expected is the sign of comparaVersoes(a, b): -1, 0 or 1.
    void versionsCompareNumberByNumber_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("equal") << "3.2.3"
                               << "3.2.3" << 0;
        QTest::newRow("patch") << "3.2.3"
                               << "3.2.4" << -1;
        QTest::newRow("two digits") << "3.10.0"
                                    << "3.2.3" << 1;
        // A missing trailing part counts as 0, so "3.2" equals "3.2.0".
        QTest::newRow("missing part is 0") << "3.2"
                                           << "3.2.0" << 0;
        // The fourth part, 1 against an implied 0, decides.
        QTest::newRow("longer is newer") << "3.2.0.1"
                                         << "3.2" << 1;
    }
    void versionsCompareNumberByNumber() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        QCOMPARE(TOrvVerificaVersaoSis::comparaVersoes(a, b), expected);
        // Swapping the arguments must negate the result.
        QCOMPARE(TOrvVerificaVersaoSis::comparaVersoes(b, a), -expected);
    }

    void onlyWebAddressesAreOpened_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        // Only http and https links may be opened; file, bare paths, other schemes and empty text
        // are refused.
        QTest::newRow("https") << "https://www.orv.gov.br/zep/setup" << true;
        QTest::newRow("http") << "http://www.orv.gov.br/zep" << true;
        QTest::newRow("a local program") << "file:///usr/bin/xterm" << false;
        QTest::newRow("a bare path") << "/tmp/instala.sh" << false;
        QTest::newRow("another scheme") << "javascript:alert(1)" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyWebAddressesAreOpened() {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        QCOMPARE(TOrvVerificaVersaoSis::linkPodeSerAberto(link), opened);
    }

    void theAddressIsASettingWithADefault() {
        QTemporaryDir dir;
        // With no ZEP.INI in the directory, the default address is used.
        QCOMPARE(TOrvVerificaVersaoSis::enderecoConfigurado(dir.path()),
                 TOrvVerificaVersaoSis::EnderecoPadrao);
        QFile ini(dir.filePath("ZEP.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // ListaDeVersoes in the [Servidor] section overrides the default; the file uses CRLF line
        // ends.
        ini.write("[Servidor]\r\nListaDeVersoes=http://127.0.0.1:8080/zep.xml\r\n");
        ini.close();
        QCOMPARE(TOrvVerificaVersaoSis::enderecoConfigurado(dir.path()),
                 QString("http://127.0.0.1:8080/zep.xml"));
    }
};

// Runs with a QCoreApplication, so the event loop the check needs exists without a GUI; the moc
// include serves the Q_OBJECT class in this .cpp.
QTEST_GUILESS_MAIN(TstVerificaVersao)
#include "tst_verificaversao.moc"
