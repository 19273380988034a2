/*
 * Qt Test cases that drive a small dialog built on TfrmModDialogo with simulated clicks and keys,
 * and check what the base class gives every dialog. A handler connected through the base has its
 * exceptions turned into one error message, and BusyScope blocks every way of closing. The tests
 * also cover the hand cursor on buttons, F5 starting a calculator found on PATH, the band's keys
 * and hints, a width that fits the caption, and printing with no printer. Each test builds its own
 * Fixture, and calls mostra() before sending any input so that keys reach an active window.
 * Data-driven cases pair a `_data` slot with QFETCH in the slot of the same name.
 */
#include "common/BusyScope.h"
#include "common/Error.h"
#include "common/TfrmModDialogo.h"
#include "data/TdmZEP.h"
#include "support/ScriptedMessenger.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <stdexcept>

using namespace zep;

namespace {

// A dialog as the screens will write them: its own button, connected through the base, whose handler does
// whatever the test puts in `trabalho`.
class TfrmTeste : public TfrmModDialogo {
public:
    // The button is parented to areaCliente() so it sits in the client area. connectGuarded routes
    // the click through the base, which is where the failing-handler test expects a thrown
    // exception to become a message.
    TfrmTeste(TdmZEP& dm, Messenger& messenger) : TfrmModDialogo(dm, messenger) {
        setWindowTitle(QStringLiteral("Teste"));
        botao = new QPushButton(QStringLiteral("Calcular"), areaCliente());
        botao->setObjectName(QStringLiteral("btnCalcular"));
        connectGuarded(botao, &QPushButton::clicked, &TfrmTeste::calcula);
    }

    // The counter goes up before `trabalho` runs, so a run that throws is still counted. The tests
    // use this count to prove the handler ran again after a failure, and that keys aimed at the
    // band never reached it.
    void calcula() {
        ++execucoes;
        if (trabalho)
            trabalho();
    }

    QPushButton* botao;
    // Left empty, a click only bumps the counter.
    std::function<void()> trabalho;
    int execucoes = 0;
};

using Falha = std::function<void()>;

} // namespace

// Registering the std::function alias lets it be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Falha)

class TstModBase : public QObject {
    Q_OBJECT

    struct Fixture {
        // Members are built in declaration order and destroyed in reverse. That order creates dm
        // and messenger before tela and destroys them after it, which matters because tela is
        // built from references to both.
        TdmZEP dm;
        test::ScriptedMessenger messenger;
        TfrmTeste tela{dm, messenger};

        // Activation matters because simulated shortcuts and Escape go to the active window. The
        // result is false if activation times out, so every caller wraps it in QVERIFY.
        bool mostra() {
            tela.show();
            tela.activateWindow();
            return QTest::qWaitForWindowActive(&tela);
        }
        // Looks up a band button by object name among all descendants, and returns null if there
        // is none.
        QToolButton* faixa(const char* nome) { return tela.findChild<QToolButton*>(nome); }
    };

    // Returns an empty string while the file does not exist, so QTRY_COMPARE keeps polling until
    // the calculator script has written it.
    static QString conteudo(const QString& arquivo) {
        QFile file(arquivo);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    // Each row throws one kind of exception and gives the single message expected. Engine text the
    // base recognises is translated, and other engine text or std exceptions get a fixed prefix
    // followed by two spaces. RuleError and Error texts are shown verbatim.
    void aFailingHandlerIsShownAndTheScreenStaysUsable_data() {
        QTest::addColumn<Falha>("falha");
        QTest::addColumn<QString>("message");
        QTest::newRow("database, translated")
            << Falha([] { throw DatabaseError(QStringLiteral("database table is currently locked"), 6); })
            << "Registro está sendo alterado por outro usuário";
        QTest::newRow("database, untranslated engine text")
            << Falha([] { throw DatabaseError(QStringLiteral("no such table: TB_OPERADORA")); })
            << "Operação não realizada! Ocorreu o erro:  no such table: TB_OPERADORA";
        QTest::newRow("rule, as it is")
            << Falha([] { throw RuleError(QStringLiteral("Período não pode ser maior que o atual")); })
            << "Período não pode ser maior que o atual";
        QTest::newRow("program, as it is")
            << Falha([] { throw Error(QStringLiteral("Não foi possível criar a pasta \"/x\".")); })
            << "Não foi possível criar a pasta \"/x\".";
        QTest::newRow("any other exception")
            << Falha([] { throw std::runtime_error("vector::_M_range_check"); })
            << "Operação não realizada! Ocorreu o erro:  vector::_M_range_check";
    }
    // After the failure, the window must still be visible and the override cursor gone. Clearing
    // `trabalho` and clicking again proves the connection survived: two runs, still only one
    // message, and confirm then closes the dialog as Accepted.
    void aFailingHandlerIsShownAndTheScreenStaysUsable() {
        QFETCH(Falha, falha);
        QFETCH(QString, message);
        Fixture f;
        QVERIFY(f.mostra());
        f.tela.trabalho = falha;
        QTest::mouseClick(f.tela.botao, Qt::LeftButton);
        QCOMPARE(f.messenger.messages, QStringList{message});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
        QVERIFY(f.tela.isVisible());
        QVERIFY(!QApplication::overrideCursor());

        // The same handler runs again, and the band still closes the screen.
        f.tela.trabalho = nullptr;
        QTest::mouseClick(f.tela.botao, Qt::LeftButton);
        QCOMPARE(f.tela.execucoes, 2);
        QCOMPARE(f.messenger.messages.size(), 1);
        QTest::mouseClick(f.faixa("btnConfirmar"), Qt::LeftButton);
        QVERIFY(!f.tela.isVisible());
        QCOMPARE(f.tela.result(), int(QDialog::Accepted));
    }

    // Inside the handler a BusyScope lives for the duration of the work. close(), Escape and the
    // cancel button must all be refused while it exists. Once the scope ends, the cursor is
    // restored and the same Escape rejects the dialog.
    void closingIsRefusedWhileBusy() {
        Fixture f;
        QVERIFY(f.mostra());
        f.tela.trabalho = [&] {
            BusyScope ocupado(f.tela);
            // BusyScope is expected to set the wait cursor as an application override for its
            // lifetime.
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            // The user tries every way out while the work runs.
            QVERIFY(!f.tela.close());
            QTest::keyClick(&f.tela, Qt::Key_Escape);
            QTest::mouseClick(f.faixa("btnCancelar"), Qt::LeftButton);
            QVERIFY(f.tela.isVisible());
        };
        QTest::mouseClick(f.tela.botao, Qt::LeftButton);
        QCOMPARE(f.tela.execucoes, 1);
        QVERIFY(f.tela.isVisible());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(f.messenger.messages.isEmpty());

        // Once the work is over, Escape closes it.
        QTest::keyClick(&f.tela, Qt::Key_Escape);
        QVERIFY(!f.tela.isVisible());
        QCOMPARE(f.tela.result(), int(QDialog::Rejected));
    }

    // The dialog's own button is in the list alongside the three band buttons, so the hand cursor
    // must also reach buttons a screen adds.
    void buttonsPointWithAHand() {
        Fixture f;
        QVERIFY(f.mostra());
        for (QWidget* botao :
             {static_cast<QWidget*>(f.tela.botao), static_cast<QWidget*>(f.faixa("btnImprimir")),
              static_cast<QWidget*>(f.faixa("btnConfirmar")), static_cast<QWidget*>(f.faixa("btnCancelar"))})
            QCOMPARE(botao->cursor().shape(), Qt::PointingHandCursor);
    }

    // Installed order does not decide the winner: with xcalc listed first, gnome-calculator still
    // runs, so the base keeps its own preference order. A name outside that order, such as
    // calc.exe, is never run.
    void f5OpensTheFirstCalculatorOnThePath_data() {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("opened");
        QTest::newRow("first of the list")
            << QStringList{"xcalc", "gnome-calculator", "kcalc"} << "gnome-calculator";
        QTest::newRow("a later one") << QStringList{"xcalc", "mate-calc"} << "mate-calc";
        QTest::newRow("the desktops' own before the stand-alone ones")
            << QStringList{"galculator", "qalculate-gtk", "mate-calc"} << "mate-calc";
        QTest::newRow("none: nothing happens") << QStringList{"calc.exe"} << "";
    }
    // Each fake calculator is a shell script that writes its own name into a marker file. PATH is
    // replaced by the temporary directory alone, so only those scripts can be found. PATH is
    // restored right after F5, so the lookup has to happen while the key is handled. The marker is
    // then polled because the started process runs on its own.
    void f5OpensTheFirstCalculatorOnThePath() {
        QFETCH(QStringList, installed);
        QFETCH(QString, opened);
        QTemporaryDir path;
        const QString marca = path.filePath("aberta");
        for (const QString& nome : installed) {
            QFile script(path.filePath(nome));
            QVERIFY(script.open(QIODevice::WriteOnly));
            // %1 becomes the script's name and %2 the marker path, giving a script like printf
            // mate-calc > '<dir>/aberta'.
            script.write(QStringLiteral("#!/bin/sh\nprintf %1 > '%2'\n").arg(nome, marca).toUtf8());
            script.close();
            // Without the owner-execute bit the script would not count as a program on PATH.
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", path.path().toLocal8Bit());
        Fixture f;
        QVERIFY(f.mostra());
        QTest::keyClick(&f.tela, Qt::Key_F5);
        qputenv("PATH", oldPath);
        if (opened.isEmpty()) {
            // With no calculator found, the absence of the marker is checked at once, with no
            // waiting.
            QVERIFY(!QFile::exists(marca));
        } else {
            QTRY_COMPARE(conteudo(marca), opened);
        }
        QVERIFY(f.messenger.messages.isEmpty());
        QVERIFY(f.tela.isVisible());
    }

    // A dialog is confirmed and cancelled from the keyboard: its band's keys while their button shows, Tab
    // to a button and Enter; each button's hint names its key.
    void theDialogsKeys_data() {
        QTest::addColumn<QStringList>("teclas"); // "Ctrl+S", "Ctrl+X", "Tab", "Enter" or "Esc"
        QTest::addColumn<int>("resultado");      // -1: still open
        QTest::addColumn<bool>("confirmarVisivel");
        QTest::newRow("Ctrl+S confirms") << QStringList{"Ctrl+S"} << int(QDialog::Accepted) << true;
        QTest::newRow("Ctrl+X cancels") << QStringList{"Ctrl+X"} << int(QDialog::Rejected) << true;
        QTest::newRow("Escape cancels") << QStringList{"Esc"} << int(QDialog::Rejected) << true;
        QTest::newRow("Tab to confirm, Enter")
            << QStringList{"Tab", "Enter"} << int(QDialog::Accepted) << true;
        QTest::newRow("Tab to cancel, Enter")
            << QStringList{"Tab", "Tab", "Enter"} << int(QDialog::Rejected) << true;
        QTest::newRow("no Ctrl+S while confirm is hidden") << QStringList{"Ctrl+S"} << -1 << false;
    }
    // Focus starts on the dialog's own button, so one Tab reaches confirm and two reach cancel. In
    // the hidden-confirm row Ctrl+S must do nothing and the dialog stays open. Every row also
    // checks the three hints and that no key ran the own button's handler.
    void theDialogsKeys() {
        QFETCH(QStringList, teclas);
        QFETCH(int, resultado);
        QFETCH(bool, confirmarVisivel);
        Fixture f;
        f.faixa("btnConfirmar")->setVisible(confirmarVisivel);
        QVERIFY(f.mostra());
        f.tela.botao->setFocus();
        for (const QString& tecla : teclas) {
            // Falls back to the dialog itself when no widget has focus, so keyClick never gets a
            // null target.
            QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : &f.tela;
            if (tecla == "Ctrl+S")
                QTest::keyClick(foco, Qt::Key_S, Qt::ControlModifier);
            else if (tecla == "Ctrl+X")
                QTest::keyClick(foco, Qt::Key_X, Qt::ControlModifier);
            else if (tecla == "Tab")
                QTest::keyClick(foco, Qt::Key_Tab);
            else if (tecla == "Enter")
                QTest::keyClick(foco, Qt::Key_Return);
            else
                QTest::keyClick(foco, Qt::Key_Escape);
        }
        // A result of -1 marks the rows where the dialog must still be showing; every other row
        // must have closed it.
        QCOMPARE(f.tela.isVisible(), resultado < 0);
        if (resultado >= 0)
            QCOMPARE(f.tela.result(), resultado);
        QCOMPARE(f.faixa("btnConfirmar")->toolTip(), QStringLiteral("confirmar [Ctrl+S]"));
        QCOMPARE(f.faixa("btnCancelar")->toolTip(), QStringLiteral("cancelar [Ctrl+X]"));
        QCOMPARE(f.faixa("btnImprimir")->toolTip(), QStringLiteral("imprime a tela [Ctrl+P]"));
        QCOMPARE(f.tela.execucoes, 0);
    }

    // Every window opens wide enough for its caption, whatever its contents ask for.
    void theWindowIsAsWideAsItsCaption() {
        Fixture f;
        const QString titulo = QStringLiteral("Enviar Arquivo de Acompanhamento Assistencial");
        f.tela.setWindowTitle(titulo);
        QVERIFY(f.mostra());
        QFont negrito = QApplication::font();
        negrito.setBold(true);
        // larguraDoTitulo is the width the base reserves for a caption. The window must be at
        // least that wide and wider than the caption in a bold font. The minimum width also covers
        // it, so the user cannot shrink the window below the caption.
        QVERIFY(f.tela.width() >= TfrmModBase::larguraDoTitulo(titulo, f.tela));
        QVERIFY(f.tela.width() > QFontMetrics(negrito).horizontalAdvance(titulo));
        QVERIFY(f.tela.minimumWidth() >= TfrmModBase::larguraDoTitulo(titulo, f.tela));
    }

    // Runs only where no default printer exists, so the test never prints. Pressing the band's
    // print button must give a single error and leave the dialog open with no busy cursor.
    void printingWithoutAPrinterSaysSo() {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a printer; the test would print on it");
        Fixture f;
        QVERIFY(f.mostra());
        QTest::mouseClick(f.faixa("btnImprimir"), Qt::LeftButton);
        QCOMPARE(f.messenger.messages, QStringList{"Indisponível para impressão"});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
        QVERIFY(f.tela.isVisible());
        QVERIFY(!QApplication::overrideCursor());
    }
};

// QTEST_MAIN supplies main() with a QApplication. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TstModBase)
#include "tst_modbase.moc"
