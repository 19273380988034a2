/*
 * Tests start-up, which checks the version list before opening any window. A VersionListServer
 * serves each list, and pointAt writes a ZEP.INI in a temporary folder that points the program at
 * it. Inicio reports its decision through the decidida signal. ModalWatchers answer the version
 * warning and any plain message box. A replaced clock lets the test force the time-out without
 * waiting. Further tests check the warning's texts and size, and that its link opens only web
 * addresses.
 */
#include "common/Funcoes.h"
#include "data/Modulos.h"
#include "shell/Inicio.h"
#include "shell/TfrmOrvAvisoVersao.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmSplash.h"
#include "support/ScriptedMessenger.h"
#include "support/VersionListServer.h"
#include "support/widgets/ModalWatcher.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <optional>

using namespace zep;

// Lets std::optional<QByteArray> be a data column; an empty optional is the row for a server that
// never answers.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

// Receives the addresses the desktop is asked to open.
class Opener : public QObject {
    Q_OBJECT
public:
    // Every address handed over, in order, so the test can tell that nothing was opened.
    QList<QUrl> opened;
public slots:
    // Registered by its name, "open", as the URL handler, so it must stay a slot with this
    // signature.
    void open(const QUrl& url) { opened << url; }
};

class TstInicio : public QObject {
    Q_OBJECT

    static void pointAt(const QTemporaryDir& dir, const QString& address) {
        // Writes the [Servidor] section with ListaDeVersoes set to the server's address, using
        // CRLF line ends.
        QFile ini(dir.filePath("ZEP.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(("[Servidor]\r\nListaDeVersoes=" + address + "\r\n").toUtf8());
    }

private slots:
    // The version check runs before any window: an outdated copy the list no longer allows ends start-up
    // after the warning; an allowed one is warned and goes on; a list that cannot be had never holds it.
    void theVersionCheckDecidesWhetherStartUpGoesOn_data() {
        QTest::addColumn<std::optional<QByteArray>>("list");
        QTest::addColumn<bool>("startsUp");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<bool>("closingNotice");
        QTest::addColumn<bool>("plainMessage");
        QTest::newRow("outdated, old versions refused")
            << std::optional(test::versionList("ZEP", "3.10.0", "N")) << false << true << true << false;
        QTest::newRow("outdated, old versions allowed")
            << std::optional(test::versionList("ZEP", "3.10.0", "S")) << true << true << false << false;
        // Listing the program's own version makes the copy current, so no warning is shown.
        QTest::newRow("current") << std::optional(test::versionList("ZEP", VersaoDoPrograma(), "N")) << true
                                 << false << false << false;
        // A cut-off packet and a non-packet page each produce one plain message but still let
        // start-up go on.
        QTest::newRow("malformed list")
            << std::optional(QByteArray("<DATAPACKET><ROWDATA><ROW")) << true << false << false << true;
        QTest::newRow("not a packet")
            << std::optional(QByteArray("<html><body>erro</body></html>")) << true << false << false << true;
        // An empty optional makes the server accept the request and never answer.
        QTest::newRow("server that never answers")
            << std::optional<QByteArray>() << true << false << false << false;
    }
    void theVersionCheckDecidesWhetherStartUpGoesOn() {
        QFETCH(std::optional<QByteArray>, list);
        QFETCH(bool, startsUp);
        QFETCH(bool, warned);
        QFETCH(bool, closingNotice);
        QFETCH(bool, plainMessage);
        test::VersionListServer server(list);
        QTemporaryDir dir;
        pointAt(dir, server.address());

        bool noticeShown = false;
        // Records whether the closing notice is visible, which marks a refused version, then
        // dismisses the warning with Return.
        test::ModalWatcher warning(test::ModalWatcher::of<TfrmOrvAvisoVersao>(), [&](QDialog* d) {
            noticeShown = d->findChild<QLabel*>("memEncerramento")->isVisibleTo(d);
            QTest::keyClick(d, Qt::Key_Return);
        });
        QStringList plainMessages;
        test::ModalWatcher plain(test::ModalWatcher::of<QMessageBox>(), [&](QDialog* d) {
            plainMessages << static_cast<QMessageBox*>(d)->text();
            QTest::keyClick(d, Qt::Key_Return);
        });
        test::ScriptedMessenger messenger;
        Inicio inicio(dir.path(), messenger);
        // A short time-out; with the clock replaced it acts only when the test moves agora.
        inicio.tempoLimiteMs = 300;
        // A silent server is held to the time-out by the check's clock, moved past it once the request is in.
        qint64 agora = 0;
        // Time stays at zero until the test changes agora, so no real delay can trigger the
        // time-out.
        inicio.relogio = [&] { return agora; };
        QSignalSpy conexao(&server, &QTcpServer::newConnection);
        QSignalSpy decidida(&inicio, &Inicio::decidida);
        inicio.inicia(60000);
        // With a silent server, the test waits for the connection so the request is in. It then
        // sets the clock to exactly tempoLimiteMs, at which confereOsPrazos must end the check.
        if (!list) {
            QVERIFY(!conexao.isEmpty() || conexao.wait(30000));
            agora = inicio.tempoLimiteMs;
            inicio.verificacao()->confereOsPrazos();
        }
        QVERIFY(decidida.wait(30000));
        // decidida's first argument says whether start-up goes on.
        QCOMPARE(decidida.first().first().toBool(), startsUp);
        QCOMPARE(warning.count(), warned ? 1 : 0);
        // A document that is not a list is told in the plain message box, with its reader's text.
        QCOMPARE(plainMessages.size(), plainMessage ? 1 : 0);
        if (plainMessage)
            QVERIFY(!plainMessages.first().isEmpty());
        QCOMPARE(noticeShown, closingNotice);
        // The main window, the modules and the database file exist only when start-up goes on.
        QCOMPARE(inicio.principal() != nullptr, startsUp);
        // Only a start-up that goes on creates the modules, and the database on the first start.
        QCOMPARE(inicio.modulos() != nullptr, startsUp);
        QCOMPARE(QFile::exists(dir.filePath("ZEP.MDB")), startsUp);
        // No case goes through the messenger; warnings and errors appear in their own dialogs.
        QVERIFY(messenger.messages.isEmpty());
    }

    // The splash is up while the list is on its way, before the data modules; a start-up the list ends leaves
    // no window open.
    void theSplashShowsWhileTheListIsOnItsWay() {
        // Counts the visible splash windows among the top-level widgets.
        const auto splashes = [] {
            int n = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                n += qobject_cast<TfrmSplash*>(w) && w->isVisible();
            return n;
        };
        // A silent server keeps the list on its way until the test forces the time-out.
        test::VersionListServer server(std::nullopt);
        QTemporaryDir dir;
        pointAt(dir, server.address());
        test::ScriptedMessenger messenger;
        Inicio inicio(dir.path(), messenger);
        qint64 agora = 0;
        inicio.relogio = [&] { return agora; };
        QSignalSpy conexao(&server, &QTcpServer::newConnection);
        QSignalSpy decidida(&inicio, &Inicio::decidida);
        inicio.inicia(60000);
        QVERIFY(!conexao.isEmpty() || conexao.wait(30000));
        // While the request waits, the splash is up, nothing has been decided and no modules
        // exist.
        QCOMPARE(splashes(), 1);
        QVERIFY(decidida.isEmpty());
        QVERIFY(!inicio.modulos());
        // Moving the clock to the time-out lets start-up go on; the modules are then created and
        // the splash is still up.
        agora = inicio.tempoLimiteMs;
        inicio.verificacao()->confereOsPrazos();
        QVERIFY(decidida.wait(30000));
        QVERIFY(inicio.modulos());
        QCOMPARE(splashes(), 1);

        // A list whose version is above the program's and that refuses old versions ends this
        // second start-up.
        test::VersionListServer refuses(test::versionList("ZEP", "9.9.9", "N"));
        pointAt(dir, refuses.address());
        test::ModalWatcher warning(test::ModalWatcher::of<TfrmOrvAvisoVersao>(),
                                   [&](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
        // This start-up keeps its own clock, since the refusing server answers without any
        // time-out.
        Inicio ended(dir.path(), messenger);
        QSignalSpy fim(&ended, &Inicio::decidida);
        ended.inicia(60000);
        // The first splash is still up, so a second one shows for this start-up.
        QCOMPARE(splashes(), 2);
        QVERIFY(fim.wait(30000));
        QCOMPARE(fim.first().first().toBool(), false);
        QCOMPARE(warning.count(), 1);
        // The ended start-up closed its own splash and opened no main window.
        QCOMPARE(splashes(), 1);
        QVERIFY(!ended.principal());
    }

    void theWarningSaysWhereTheNewVersionIs() {
        // The final argument true makes this warning carry the closing notice checked below.
        TfrmOrvAvisoVersao aviso("ZEP", "3.2.4", "https://www.orv.gov.br/zep", true);
        QCOMPARE(aviso.windowTitle(), QStringLiteral("Atualização da versão do sistema"));
        QCOMPARE(aviso.findChild<QLabel*>("pnlTitulo")->text(),
                 QStringLiteral("  Atualização do sistema ZEP"));
        QCOMPARE(aviso.findChild<QLabel*>("memAviso")->text(),
                 QStringLiteral("Caro usuário, sua versão do sistema ZEP esta desatualizada.\n"
                                "A nova versão 3.2.4 já esta disponivel no site da ORV no endereço: "));
        QCOMPARE(
            aviso.findChild<QLabel*>("memEncerramento")->text(),
            QStringLiteral("A versão atual da sua aplicação não deve mais ser utilizada, por isso, a mesma "
                           "será finalizada. Por favor, atualize a versão do seu aplicativo."));
        // The warning opens at a fixed size.
        QCOMPARE(aviso.size(), QSize(592, 293));
    }

    // Only a web address from the downloaded list is opened; a file or program is shown, never launched.
    void onlyAWebLinkIsOpened_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://www.orv.gov.br/zep" << true;
        QTest::newRow("http") << "http://www.orv.gov.br/zep" << true;
        QTest::newRow("a program") << "file:///bin/sh" << false;
        QTest::newRow("a bare path") << "/usr/bin/xterm" << false;
    }
    void onlyAWebLinkIsOpened() {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        Opener opener;
        // Every scheme the link could use is routed to the Opener, so nothing really opens and
        // each request is recorded.
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, &opener, "open");
        {
            TfrmOrvAvisoVersao aviso("ZEP", "3.2.4", link, false);
            aviso.show();
            // The click lands only after the window is exposed.
            QVERIFY(QTest::qWaitForWindowExposed(&aviso));
            QTest::mouseClick(aviso.findChild<QLabel*>("lblLink"), Qt::LeftButton);
        }
        // The handlers are removed before comparing, so an assertion that fails cannot leave them
        // registered.
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
        // Web links are handed over once, unchanged; a file URL or a bare path is never handed
        // over.
        QCOMPARE(opener.opened, opened ? QList<QUrl>{QUrl(link)} : QList<QUrl>{});
    }
};

QTEST_MAIN(TstInicio)
#include "tst_inicio.moc"
