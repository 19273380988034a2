#include "common/Appearance.h"
#include "common/BusyScope.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/Trimestre.h"
#include "data/Modulos.h"
#include "data/Settings.h"
#include "envio/TfrmGravarAcompanhamento.h"
#include "envio/TfrmTutorialTransmissao.h"
#include "envio/lateral/TFrmRecebeArquivo.h"
#include "envio/lateral/TfrmBuscarProtocolo.h"
#include "envio/lateral/TfrmIncluirEstabSaude.h"
#include "envio/lateral/TfrmTrocaSenha.h"
#include "shell/TfrmOrvAvisoVersao.h"
#include "shell/TfrmPrincipal.h"
#include "submission/RegistroDeEnvios.h"
#include "submission/RegrasDeEnvio.h"
#include "submission/TKMT.h"
#include "support/FilledQuarter.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"
#include "support/VersionListServer.h"
#include "support/widgets/ModalWatcher.h"
#include "support/widgets/Teclado.h"
#include "support/widgets/Trabalhos.h"
#include "validacao/TfraValidaAssistPeriodo.h"
#include "validacao/TfrmValidarAssistenciaPeriodo.h"
#include "validation/FindingsModel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <optional>
#include <zlib.h>

using namespace zep;

Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

const QString Oper = QStringLiteral("123455");
const QDate Quarter(2007, 1, 1);
const QString Written = QStringLiteral("Arquivo [ A123455_20070101.zep ] gerado com sucesso!");
const QString ErrorsFound = QStringLiteral("Foram encontrados erros no Acompanhamento do Período");

// Where the screenshots go when ZEP_CAPTURAS names a folder.
void capture(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("ZEP_CAPTURAS");
    if (!folder.isEmpty())
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Records what the window says, and lets a test act while a message is up (as a user would while the box
// is on screen).
struct Messenger : test::ScriptedMessenger {
    std::function<void(const QString&)> aoMostrar;
    void message(const QString& text, MessageKind kind) override {
        test::ScriptedMessenger::message(text, kind);
        if (aoMostrar)
            aoMostrar(text);
    }
};

// An operator with one quarter keyed completely (it validates with no error), today in the next year, and
// a messenger that answers from a script. A damaged CNPJ is a registration error that blocks submission.
struct Fixture {
    test::TempBase base;
    Modulos m;
    Messenger messenger;
    QTemporaryDir destination;
    QTemporaryDir lists;

    explicit Fixture(const QString& cnpj = QStringLiteral("11222333000181")) {
        {
            Database db;
            db.open(base.file());
            test::QuarterBuilder(db).operadora(Oper, "Alfa Saúde", cnpj);
        }
        m.dm.setToday([] { return QDate(2008, 1, 15); });
        if (!m.dm.conecta(base.file(), Oper, messenger))
            qFatal("no connection");
        test::FilledQuarter(m.dm, m.anexoIIA, m.anexoIII, m.anexoIV).preenche(Quarter, 0, 2500);
    }

    // The window of a mode, shown and active; the version list is a file that does not exist, so the
    // check cannot be had and does not block.
    std::unique_ptr<TfrmGravarAcompanhamento> open(int mode) {
        auto window = std::make_unique<TfrmGravarAcompanhamento>(m, messenger, mode);
        window->enderecoDaListaDeVersoes = lists.filePath("nenhuma.xml");
        test::mostraAtiva(*window);
        return window;
    }
    QStringList written() const {
        return QDir(destination.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }
};

void typeDestination(TfrmGravarAcompanhamento& w, const QString& folder) {
    w.diredDestino()->clear();
    QTest::keyClicks(w.diredDestino(), QDir::toNativeSeparators(folder));
}

// Types as the keyboard does, also characters outside Latin-1 (a keyboard layout or an input method).
void type(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void confirm(TfrmGravarAcompanhamento& w) {
    QTest::mouseClick(w.spbConfirmar(), Qt::LeftButton);
    test::terminaTrabalhos(w);
}

QString programFolder() {
    QString folder = qEnvironmentVariable("ZEP_HOME");
    while (folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// The stand-in transmitter of the bridge's tests (tests/kmt), built beside this test, installed in a
// temporary folder and registered through ORV/KMT.ini in a temporary $XDG_CONFIG_DIRS.
struct StandIn {
    QTemporaryDir root;
    QString folder = root.filePath("kmt");
    QByteArray oldXdg = qgetenv("XDG_CONFIG_DIRS");

    StandIn() {
        const QString built = QDir(QCoreApplication::applicationDirPath()).filePath("kmt/kmt_standin");
        if (!QFileInfo(built).isExecutable())
            qFatal("the stand-in transmitter is not built: %s", qPrintable(built));
        QDir().mkpath(folder);
        QDir().mkpath(root.filePath("xdg/ORV"));
        QFile::link(built, QDir(folder).filePath("KMT"));
        write(root.filePath("xdg/ORV/KMT.ini"), "PATH=" + QDir(folder).filePath("KMT").toUtf8() + '\n');
        qputenv("XDG_CONFIG_DIRS", root.filePath("xdg").toUtf8());
    }
    ~StandIn() { qputenv("XDG_CONFIG_DIRS", oldXdg); }
    // How the stand-in ends its next run: its exit code, and what it does before (tests/kmt).
    void request(const QString& what) { write(QDir(folder).filePath("saida.txt"), what.toUtf8()); }
    // As if the transmitter had never been installed.
    void uninstall() { QFile::remove(root.filePath("xdg/ORV/KMT.ini")); }
    // What it saw on its last run.
    QMap<QString, QString> report() const {
        QFile file(QDir(folder).filePath("relatorio.txt"));
        QMap<QString, QString> values;
        if (!file.open(QIODevice::ReadOnly))
            return values;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
            values.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
        return values;
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }
};

} // namespace

class TstEnvio : public QObject {
    Q_OBJECT

    QTemporaryDir home_;

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        // The program's folder (destination by default, keys, settings) is a fresh one.
        qputenv("ZEP_HOME", home_.path().toUtf8() + "/");
        Appearance::apply(*qApp);
    }

    // Each mode shows its own fields and caption; the quarter list has the long labels and the destination
    // starts at the program's folder. Confirm shows only while a quarter is selected.
    void eachModeShowsItsOwnFields_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::newRow("disk") << 0 << "Gravar Arquivo de Acompanhamento Assistencial";
        QTest::newRow("transmitter") << 1 << "Enviar Arquivo de Acompanhamento Assistencial";
    }
    void eachModeShowsItsOwnFields() {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        Fixture f;
        auto w = f.open(mode);
        capture(*w, QStringLiteral("envio-modo-%1").arg(mode));
        QCOMPARE(w->windowTitle(), caption);
        // The whole caption fits the title bar, set in bold beside its buttons.
        QFont bold = w->font();
        bold.setBold(true);
        QVERIFY(w->width() > QFontMetrics(bold).horizontalAdvance(caption) + 100);
        QCOMPARE(w->findChild<QLabel*>("Label2")->text(), QStringLiteral("Período"));
        QCOMPARE(w->cbxPeriodo()->currentText(), NomeDoTrimestre(Quarter));
        QVERIFY(w->cbxPeriodo()->toolTip().contains("1º trimestre - meses de janeiro a março"));
        QCOMPARE(w->diredDestino()->isVisible(), mode == 0);
        QCOMPARE(w->btnDestino()->isVisible(), mode == 0);
        QCOMPARE(w->edSenha()->isVisible(), mode == 1);
        QCOMPARE(w->findChild<QLabel*>("Label1")->text(), QStringLiteral("Destino"));
        QCOMPARE(w->findChild<QLabel*>("Label3")->text(), QStringLiteral("Senha: "));
        QCOMPARE(w->diredDestino()->toolTip(), QStringLiteral("Selecione o diretório destino"));
        QCOMPARE(w->edSenha()->echoMode(), QLineEdit::Password);
        QCOMPARE(w->spbCancelar()->toolTip(), QStringLiteral("Fechar [Ctrl+X]"));
        QVERIFY(w->spbConfirmar()->isVisible());
        QCOMPARE(w->diredDestino()->text(), programFolder());
        if (mode == 1)
            QCOMPARE(QApplication::focusWidget(), w->edSenha());
        QVERIFY(f.m.dm.contexto().EmTelaDeEnvio);
        w.reset();
        QVERIFY(!f.m.dm.contexto().EmTelaDeEnvio);
    }

    // Disk mode writes the compressed file into the folder typed and says so; the destination then goes
    // back to the program's folder. Only the first activation sets it: coming back to the window after
    // another one keeps what the user typed.
    void diskModeWritesTheFileIntoTheChosenFolder() {
        Fixture f;
        auto w = f.open(0);
        typeDestination(*w, f.destination.path());
        QWidget other;
        test::mostraAtiva(other);
        test::mostraAtiva(*w);
        QCOMPARE(QDir::fromNativeSeparators(w->diredDestino()->text()), f.destination.path());

        confirm(*w);
        QCOMPARE(f.messenger.messages, QStringList{Written});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Information});
        QCOMPARE(f.written(), QStringList{"A123455_20070101.zep"});
        QVERIFY(QFile(QDir(f.destination.path()).filePath("A123455_20070101.zep")).size() > 0);
        QVERIFY(w->isVisible());
        QVERIFY(!w->fechadaPelaValidacao());
        QVERIFY(w->spbConfirmar()->isEnabled());
        QCOMPARE(w->diredDestino()->text(), programFolder());
    }

    // A quarter the validation finds errors in closes the window for the opener to show the findings; its
    // findings stay for the opener, and nothing is written.
    void errorFindingsCloseTheWindowForTheOpener() {
        Fixture f(QStringLiteral("11222333000100"));
        auto w = f.open(0);
        typeDestination(*w, f.destination.path());
        confirm(*w);
        QCOMPARE(f.messenger.messages, QStringList{ErrorsFound});
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QVERIFY(w->fechadaPelaValidacao());
        QVERIFY(std::any_of(w->achados().cbegin(), w->achados().cend(),
                            [](const Finding& a) { return a.severity == Severity::Error; }));
        QVERIFY(f.written().isEmpty());
    }

    // A password the transmitter cannot be given is refused with its message before anything else: no
    // validation, no file, no call to the transmitter; the focus goes back to the password.
    void aPasswordTheTransmitterCannotTakeIsRefusedFirst_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "SENHA, preenchimento obrigatório";
        QTest::newRow("field separator") << "abc|def" << RegrasDeEnvio::SenhaInvalida;
        QTest::newRow("outside Windows-1252") << "senhaΩ1" << RegrasDeEnvio::SenhaInvalida;
    }
    void aPasswordTheTransmitterCannotTakeIsRefusedFirst() {
        QFETCH(QString, password);
        QFETCH(QString, message);
        StandIn kmt;
        Fixture f;
        auto w = f.open(1);
        type(w->edSenha(), password);
        QCOMPARE(w->edSenha()->text(), password);
        confirm(*w);
        QCOMPARE(f.messenger.messages, QStringList{message});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
        QCOMPARE(f.messenger.captions, QStringList{password.isEmpty() ? "Atenção" : ""});
        QVERIFY(kmt.report().isEmpty());
        QVERIFY(w->achados().isEmpty());
        QVERIFY(w->isVisible());
        QVERIFY(w->spbConfirmar()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w->edSenha());
    }

    // Leaving an empty password for the quarter list says so once and brings the focus back.
    void leavingAnEmptyPasswordForTheListIsRefused() {
        Fixture f;
        auto w = f.open(1);
        QCOMPARE(QApplication::focusWidget(), w->edSenha());
        QTest::keyClick(w->edSenha(), Qt::Key_Backtab);
        QTRY_COMPARE(f.messenger.messages, QStringList{"SENHA, preenchimento obrigatório"});
        QCOMPARE(f.messenger.captions, QStringList{"Atenção"});
        QTRY_COMPARE(QApplication::focusWidget(), w->edSenha());
        QCOMPARE(f.messenger.messages.size(), 1);
    }

    // Transmitter mode through the stand-in transmitter: it receives the ten fields with a CRC that matches
    // a plain file only the user may read; its exit code becomes the window's warning (success included),
    // a transmitter that is not installed the bridge's error without its marker; no plain file is left.
    void transmitterModeSendsThroughTheBridge_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("message");
        QTest::addColumn<MessageKind>("kind");
        QTest::newRow("sent") << "9"
                              << "Transmissão realizada com sucesso." << MessageKind::Warning;
        QTest::newRow("transmission failed")
            << "4"
            << "Erro ao transmitir arquivo. Tente novamente." << MessageKind::Warning;
        QTest::newRow("CRC refused") << "5"
                                     << "Erro ao verificar CRC do arquivo. Tente novamente."
                                     << MessageKind::Warning;
        QTest::newRow("unknown exit")
            << "7"
            << "Ocorreu um erro desconhecido. Tente novamente." << MessageKind::Warning;
        QTest::newRow("transmitter not installed")
            << ""
            << " O KMT não está instalado ou sua instalação foi danificada!" << MessageKind::Error;
    }
    void transmitterModeSendsThroughTheBridge() {
        QFETCH(QString, request);
        QFETCH(QString, message);
        QFETCH(MessageKind, kind);
        StandIn kmt;
        if (request.isEmpty())
            kmt.uninstall();
        else
            kmt.request(request);
        Fixture f;
        auto w = f.open(1);
        QTest::keyClicks(w->edSenha(), "s3nh@");
        confirm(*w);
        QCOMPARE(f.messenger.messages, QStringList{message});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{kind});
        QVERIFY(w->isVisible());
        QVERIFY(w->spbConfirmar()->isEnabled());
        const QMap<QString, QString> seen = kmt.report();
        if (request.isEmpty()) {
            QVERIFY(seen.isEmpty());
            return;
        }
        QCOMPARE(seen.value("verificacao"), QStringLiteral("ok"));
        // Unscrambled health data: only the user may read it, and it does not outlive the send.
        QCOMPARE(seen.value("modo_arquivo"), QStringLiteral("600"));
        QCOMPARE(seen.value("campo2"), Oper);
        QCOMPARE(seen.value("campo3"), QStringLiteral("s3nh@"));
        QCOMPARE(seen.value("campo5"), QStringLiteral("A123455_20070101.zep"));
        QCOMPARE(QFileInfo(seen.value("campo4")).fileName(), seen.value("campo5"));
        QCOMPARE(seen.value("campo6"), QStringLiteral("ZEP"));
        QCOMPARE(seen.value("campo7"), VersaoDoPrograma());
        QCOMPARE(seen.value("campo8"), QStringLiteral("Trimestre : ") + NomeDoTrimestre(Quarter));
        QVERIFY(!QFile::exists(seen.value("campo4")));
    }

    // A send from the window is logged as "zep transmitir" logs the same send: one line with the mode, the
    // file, its CRC, the transmitter's result and the protocol; a send that never reached the transmitter
    // leaves no line.
    void aSendFromTheWindowIsLoggedAsTheCommandLogsIt_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("result");
        QTest::newRow("sent") << "9"
                              << "0";
        QTest::newRow("transmission failed") << "4"
                                             << "5";
        QTest::newRow("transmitter not installed") << ""
                                                   << "";
    }
    void aSendFromTheWindowIsLoggedAsTheCommandLogsIt() {
        QFETCH(QString, request);
        QFETCH(QString, result);
        StandIn kmt;
        if (request.isEmpty())
            kmt.uninstall();
        else
            kmt.request(request);
        Fixture f;
        const RegistroDeEnvios log(f.base.folder());
        auto w = f.open(1);
        QTest::keyClicks(w->edSenha(), "s3nh@");
        confirm(*w);
        const QList<RegistroDeEnvios::Linha> fromWindow = log.linhas();
        if (result.isEmpty()) {
            QVERIFY(fromWindow.isEmpty());
            return;
        }
        QCOMPARE(fromWindow.size(), 1);
        QCOMPARE(fromWindow[0].modo, QStringLiteral("transmissor"));
        QCOMPARE(fromWindow[0].resultado, result);
        QCOMPARE(fromWindow[0].protocolo, result == "0" ? QStringLiteral("2026121300042") : QString());
        QCOMPARE(fromWindow[0].crc, kmt.report().value("campo9"));

        QProcess zep;
        zep.start(QStringLiteral(ZEP_CLI), {"transmitir", "--base", f.base.folder(), "--operadora", Oper,
                                            "--trimestre", Quarter.toString("dd/MM/yyyy"), "--senha-stdin"});
        zep.write("s3nh@\n");
        zep.closeWriteChannel();
        QVERIFY(zep.waitForFinished(-1));
        QCOMPARE(zep.exitCode(), result == "0" ? 0 : 1);
        const QList<RegistroDeEnvios::Linha> both = log.linhas();
        QCOMPARE(both.size(), 2);
        // The same line but for the moment of the send.
        const auto semHora = [](RegistroDeEnvios::Linha linha) {
            linha.dataHora = {};
            return RegistroDeEnvios::texto(linha);
        };
        QCOMPARE(semHora(both[0]), semHora(both[1]));
    }

    // While the transmitter runs, its notice 0x472 is shown, and the window is busy: the close box, Escape
    // and cancel leave it open, and a second confirm starts nothing.
    void theWindowStaysOpenWhileTheTransmitterRuns() {
        StandIn kmt;
        kmt.request("9 avisa-xml");
        Fixture f;
        auto w = f.open(1);
        int notices = 0;
        bool busy = false;
        bool visibleAfterClosing = false;
        bool confirmEnabled = true;
        f.messenger.aoMostrar = [&](const QString& text) {
            if (text != TKMT::XmlGravado)
                return;
            ++notices;
            busy = BusyScope::isBusy(*w);
            QTest::keyClick(w.get(), Qt::Key_Escape);
            w->close();
            QTest::mouseClick(w->spbCancelar(), Qt::LeftButton);
            confirmEnabled = w->spbConfirmar()->isEnabled();
            QTest::mouseClick(w->spbConfirmar(), Qt::LeftButton);
            w->actConfirmar()->trigger();
            QCoreApplication::processEvents();
            visibleAfterClosing = w->isVisible();
        };
        QTest::keyClicks(w->edSenha(), "senha");
        confirm(*w);
        QCOMPARE(notices, 1);
        QVERIFY(busy);
        QVERIFY(visibleAfterClosing);
        QVERIFY(!confirmEnabled);
        QVERIFY(w->isVisible());
        QCOMPARE(f.messenger.messages, (QStringList{"O KMT informa que o XML já foi gravado!",
                                                    "Transmissão realizada com sucesso."}));
        QCOMPARE(f.messenger.kinds, (QList<MessageKind>{MessageKind::Information, MessageKind::Warning}));
        QCOMPARE(RegistroDeEnvios(f.base.folder()).linhas().size(), 1);
        // Once the run is over the window closes as usual.
        QVERIFY(w->spbConfirmar()->isEnabled());
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    // The password shows one "*" per character, as on the side screens.
    void thePasswordEchoesStars() {
        Fixture f;
        auto w = f.open(1);
        QTest::keyClicks(w->edSenha(), "s3nh@");
        QCOMPARE(w->edSenha()->displayText(), QStringLiteral("*****"));
    }

    // A quarter that has not ended is refused, and the focus goes to the quarter list to choose another.
    void aQuarterNotEndedPutsTheFocusOnTheList_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("disk") << 0;
        QTest::newRow("transmitter") << 1;
    }
    void aQuarterNotEndedPutsTheFocusOnTheList() {
        QFETCH(int, mode);
        StandIn kmt;
        Fixture f;
        f.m.dm.setToday([] { return QDate(2007, 3, 31); });
        auto w = f.open(mode);
        if (mode == 1)
            QTest::keyClicks(w->edSenha(), "s3nh@");
        else
            QTest::mouseClick(w->diredDestino(), Qt::LeftButton);
        QVERIFY(QApplication::focusWidget() != w->cbxPeriodo());
        confirm(*w);
        QCOMPARE(f.messenger.messages, QStringList{"Trimestre não pode ser maior que o trimestre corrente"});
        QCOMPARE(QApplication::focusWidget(), w->cbxPeriodo());
        QVERIFY(f.written().isEmpty());
        QVERIFY(kmt.report().isEmpty());
        QVERIFY(w->isVisible());
    }

    // An outdated copy never writes a submission file, even when the list still lets it run; a list that
    // cannot be had does not block.
    void anOutdatedCopyWritesNoFile_data() {
        QTest::addColumn<std::optional<QByteArray>>("list");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("ends");
        QTest::newRow("outdated, old versions allowed")
            << std::optional(test::versionList("ZEP", "9.9.9", "S")) << true << false << false;
        QTest::newRow("outdated, old versions refused")
            << std::optional(test::versionList("ZEP", "9.9.9", "N")) << true << false << true;
        QTest::newRow("current") << std::optional(test::versionList("ZEP", VersaoDoPrograma(), "N")) << false
                                 << true << false;
        QTest::newRow("server that never answers") << std::optional<QByteArray>() << false << true << false;
    }
    // A warning that says the program will end is followed by its end, as at start-up.
    void anOutdatedCopyWritesNoFile() {
        QFETCH(std::optional<QByteArray>, list);
        QFETCH(bool, warned);
        QFETCH(bool, written);
        QFETCH(bool, ends);
        Fixture f;
        test::VersionListServer server(list);
        auto w = f.open(0);
        w->enderecoDaListaDeVersoes = server.address();
        // A server that never answers is given no time at all, so that no test waits out a limit.
        w->tempoLimiteDaListaMs = list ? 30000 : 0;
        int endings = 0;
        w->encerraPrograma = [&] { ++endings; };
        test::ModalWatcher warning(test::ModalWatcher::of<TfrmOrvAvisoVersao>(),
                                   [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
        typeDestination(*w, f.destination.path());
        confirm(*w);
        QCOMPARE(warning.count(), warned ? 1 : 0);
        QCOMPARE(f.written(), written ? QStringList{"A123455_20070101.zep"} : QStringList{});
        QCOMPARE(f.messenger.messages, written ? QStringList{Written} : QStringList{});
        QCOMPARE(endings, ends ? 1 : 0);
        QCOMPARE(w->isVisible(), !ends);
    }

    // The notice before a transmission: its size and texts; confirm goes on, close does not.
    void theNoticeComesBeforeATransmission() {
        Fixture f;
        TfrmTutorialTransmissao notice(f.m.dm, f.messenger);
        test::mostraAtiva(notice);
        capture(notice, QStringLiteral("aviso-importante"));
        QCOMPARE(notice.windowTitle(), QStringLiteral("Aviso Importante"));
        QCOMPARE(notice.size(), QSize(395, 236));
        const QStringList texts = notice.textos();
        QCOMPARE(
            texts.mid(0, 4),
            (QStringList{"Leia com atenção as instruções a seguir, antes de fazer a Transmissão de Dados.",
                         "Conexão com a Internet via Modem:", "1. Conecte o seu computador a Internet.",
                         "Conexão com a Internet via Rede Local:"}));
        QVERIFY(texts.value(4).contains("porta 80"));
        QVERIFY(texts.value(4).contains(TfrmTutorialTransmissao::ServidorDeRecepcao));
        // Every text fits the window.
        for (QLabel* label : notice.findChildren<QLabel*>())
            if (label->isVisible())
                QVERIFY2(notice.rect().contains(QRect(label->mapTo(&notice, QPoint(0, 0)), label->size())),
                         qPrintable(label->objectName()));

        QTest::mouseClick(notice.findChild<QToolButton*>("btnConfirmar"), Qt::LeftButton);
        QCOMPARE(notice.result(), int(QDialog::Accepted));
        test::mostraAtiva(notice);
        QTest::mouseClick(notice.findChild<QToolButton*>("btnCancelar"), Qt::LeftButton);
        QCOMPARE(notice.result(), int(QDialog::Rejected));
        QVERIFY(f.messenger.messages.isEmpty());
    }
    // The hidden entries of the regulator's services open their side screens, given the operator's CNPJ
    // root and registration where they keep them; the entries stay hidden.
    void theHiddenEntriesOpenTheSideScreens() {
        Fixture f;
        Settings settings(f.base.folder());
        TfrmPrincipal principal(f.m, settings, f.messenger);
        test::mostraAtiva(principal);
        const TfrmPrincipal::Acoes& acoes = principal.acoes();
        QStringList opened;
        const auto close = [&](QDialog* d) {
            opened << QString::fromLatin1(d->metaObject()->className());
            if (auto* busca = qobject_cast<TfrmBuscarProtocolo*>(d))
                opened << busca->cnpjRaiz() + u' ' + busca->registro();
            if (auto* troca = qobject_cast<TfrmTrocaSenha*>(d))
                opened << troca->cnpjRaiz() + u' ' + troca->registro();
            QTest::keyClick(d, Qt::Key_Escape);
        };
        test::ModalWatcher busca(test::ModalWatcher::of<TfrmBuscarProtocolo>(), close);
        test::ModalWatcher aviso(test::ModalWatcher::of<TfrmTutorialTransmissao>(), close);
        test::ModalWatcher troca(test::ModalWatcher::of<TfrmTrocaSenha>(), close);
        test::ModalWatcher requerimento(test::ModalWatcher::of<TfrmIncluirEstabSaude>(), close);
        test::ModalWatcher recebe(test::ModalWatcher::of<TFrmRecebeArquivo>(), close);
        // Each entry with what keeps it out of sight: itself, or its hidden menu.
        const QList<std::pair<QAction*, QAction*>> entradas{
            {acoes.actBuscarProtocolo, acoes.actBuscarProtocolo},
            {acoes.actTransmitirArquivo, acoes.actTransmitirArquivo},
            {acoes.actTrocarSenha, acoes.actTrocarSenha},
            {acoes.actColetarDados, acoes.requerimento},
            {acoes.actRecebeArquivo, acoes.actRecebeArquivo}};
        for (const auto& [entrada, oculta] : entradas) {
            entrada->trigger();
            QVERIFY(!oculta->isVisible());
        }
        QCOMPARE(opened,
                 (QStringList{"zep::TfrmBuscarProtocolo", "11222333 123455", "zep::TfrmTutorialTransmissao",
                              "zep::TfrmTrocaSenha", "11222333 123455", "zep::TfrmIncluirEstabSaude",
                              "zep::TFrmRecebeArquivo"}));
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // From the main window: the Internet entry shows the notice first and goes on only on its confirm; a
    // run the validation stops is followed by the validation window with that run's findings.
    void theMainWindowOpensTheSubmissionInItsOrder() {
        Fixture f(QStringLiteral("11222333000100"));
        Settings settings(f.base.folder());
        TfrmPrincipal principal(f.m, settings, f.messenger);
        test::mostraAtiva(principal);
        QVERIFY(principal.acoes().actEnvioInternet->isEnabled());
        QVERIFY(principal.acoes().acGravaAcomp->isEnabled());

        bool readOn = false;
        test::ModalWatcher notice(test::ModalWatcher::of<TfrmTutorialTransmissao>(), [&](QDialog* d) {
            QTest::mouseClick(d->findChild<QToolButton*>(readOn ? "btnConfirmar" : "btnCancelar"),
                              Qt::LeftButton);
        });
        QStringList captions;
        bool confirmIt = false;
        test::ModalWatcher submission(test::ModalWatcher::of<TfrmGravarAcompanhamento>(), [&](QDialog* d) {
            captions << d->windowTitle();
            auto* w = static_cast<TfrmGravarAcompanhamento*>(d);
            if (confirmIt)
                confirm(*w);
            else
                QTest::keyClick(d, Qt::Key_Escape);
        });
        qsizetype findingsShown = -1;
        test::ModalWatcher validation(test::ModalWatcher::of<TfrmValidarAssistenciaPeriodo>(),
                                      [&](QDialog* d) {
                                          findingsShown = static_cast<TfrmValidarAssistenciaPeriodo*>(d)
                                                              ->fraValidaAssistPeriodo1()
                                                              ->modelo()
                                                              .rowCount();
                                          QTest::keyClick(d, Qt::Key_Escape);
                                      });

        principal.acoes().actEnvioInternet->trigger();
        QCOMPARE(notice.count(), 1);
        QCOMPARE(submission.count(), 0);

        readOn = true;
        principal.acoes().actEnvioInternet->trigger();
        QCOMPARE(notice.count(), 2);
        QCOMPARE(captions, QStringList{"Enviar Arquivo de Acompanhamento Assistencial"});
        QCOMPARE(validation.count(), 0);

        confirmIt = true;
        principal.acoes().acGravaAcomp->trigger();
        QCOMPARE(notice.count(), 2);
        QCOMPARE(captions.value(1), QStringLiteral("Gravar Arquivo de Acompanhamento Assistencial"));
        QCOMPARE(f.messenger.messages, QStringList{ErrorsFound});
        QCOMPARE(validation.count(), 1);
        QVERIFY(findingsShown > 0);
    }
};

QTEST_MAIN(TstEnvio)
#include "tst_envio.moc"
