/*
 * Qt Test cases for the side screens: protocol search, password change, file reception, its
 * information window and the health establishment request. Each case builds one screen through a
 * factory lambda into a Fixture, which owns the data module and a scripted messenger and shows the
 * screen active. The case then drives the screen with simulated clicks and keys and inspects the
 * focus, the visibility, the dialog result and what the messenger recorded. Data-driven cases
 * carry the factories in a table column. SenhaObrigatoria::verifica is also checked on its own,
 * without a screen, for each field and moment.
 */
#include "common/Appearance.h"
#include "data/TdmZEP.h"
#include "envio/lateral/TFrmInformeORV.h"
#include "envio/lateral/TFrmRecebeArquivo.h"
#include "envio/lateral/TfrmBuscarProtocolo.h"
#include "envio/lateral/TfrmIncluirEstabSaude.h"
#include "envio/lateral/TfrmTrocaSenha.h"
#include "submission/SenhaObrigatoria.h"
#include "support/ScriptedMessenger.h"
#include "support/widgets/ModalWatcher.h"
#include "support/widgets/Teclado.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace zep;

namespace {

using Fabrica = std::function<TfrmModBase*(TdmZEP&, Messenger&)>;

// Both password screens get the same two fixed strings; no check here compares against them.
const Fabrica Busca = [](TdmZEP& dm, Messenger& m) {
    return new TfrmBuscarProtocolo(dm, m, QStringLiteral("11222333000181"), QStringLiteral("123455"));
};
const Fabrica Troca = [](TdmZEP& dm, Messenger& m) {
    return new TfrmTrocaSenha(dm, m, QStringLiteral("11222333000181"), QStringLiteral("123455"));
};
const Fabrica Recebe = [](TdmZEP& dm, Messenger& m) { return new TFrmRecebeArquivo(dm, m); };
const Fabrica Informe = [](TdmZEP& dm, Messenger& m) { return new TFrmInformeORV(dm, m); };
const Fabrica Requerimento = [](TdmZEP& dm, Messenger& m) { return new TfrmIncluirEstabSaude(dm, m); };

// One side screen, shown and active, with a messenger that records what it says. None of them reads the
// database, so the data module stays unconnected.
struct Fixture {
    // Declared before tela so the data module and the messenger are already built when the factory
    // runs in the initializer list, and are destroyed after the screen.
    TdmZEP dm;
    test::ScriptedMessenger messenger;
    // QPointer turns null when the screen is deleted elsewhere, as fileReception expects after
    // cancel; deleting a null pointer in the destructor then does nothing.
    QPointer<TfrmModBase> tela;

    explicit Fixture(const Fabrica& fabrica) : tela(fabrica(dm, messenger)) { test::mostraAtiva(*tela); }
    ~Fixture() { delete tela; }

    // Returns null when no QLineEdit has that object name, so a wrong name makes the focus
    // comparisons fail rather than pass.
    QLineEdit* campo(const char* nome) const { return tela->findChild<QLineEdit*>(nome); }
    QToolButton* faixa(const char* nome) const { return tela->findChild<QToolButton*>(nome); }
    // Lets the checks that wait for the focus to settle run.
    static void assenta() { QCoreApplication::processEvents(); }
};

} // namespace

// Lets QTest::addColumn and QFETCH hold a std::function in the test data table.
Q_DECLARE_METATYPE(Fabrica)

class TstTelasLaterais : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every case, so the screens get the program's palette and fonts.
    void initTestCase() { Appearance::apply(*qApp); }

    // Each row gives a factory, the expected window title and the object names of every line edit
    // on the screen; the first name must hold the initial focus.
    void captionAndPasswordFields_data() {
        QTest::addColumn<Fabrica>("fabrica");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("campos");
        QTest::newRow("protocol search") << Busca << "Busca de Protocolos" << QStringList{"edtSenha"};
        QTest::newRow("password change")
            << Troca << "Troca de Senha" << QStringList{"edtSenhaAtual", "edtNovaSenha"};
        QTest::newRow("file reception") << Recebe << "Receber Arquivo da ORV" << QStringList{"edtSenha"};
    }
    void captionAndPasswordFields() {
        QFETCH(Fabrica, fabrica);
        QFETCH(QString, titulo);
        QFETCH(QStringList, campos);
        Fixture f(fabrica);
        QCOMPARE(f.tela->windowTitle(), titulo);
        // Equal counts prove the screen has no line edit besides the ones listed.
        QCOMPARE(f.tela->findChildren<QLineEdit*>().size(), campos.size());
        // The first field has the focus; every field hides what is typed and keeps its case.
        QCOMPARE(QApplication::focusWidget(), f.campo(qPrintable(campos.first())));
        for (const QString& nome : campos) {
            QLineEdit* campo = f.campo(qPrintable(nome));
            QVERIFY(campo);
            QCOMPARE(campo->echoMode(), QLineEdit::Password);
            campo->setFocus();
            // Mixed case shows that the text is kept as typed; its six characters give six masked
            // characters on screen.
            QTest::keyClicks(campo, QStringLiteral("SeNha9"));
            QCOMPARE(campo->text(), QStringLiteral("SeNha9"));
            QCOMPARE(campo->displayText(), QStringLiteral("******"));
        }
        // Accumulated with |=, so any one label with the exact hint text is enough.
        bool dica = false;
        for (const QLabel* label : f.tela->findChildren<QLabel*>())
            dica |=
                label->text() == QStringLiteral("(Atenção: considerar maiúsculas e minúsculas diferentes)");
        QVERIFY(dica);
        QVERIFY(f.faixa("btnImprimir") && f.faixa("btnConfirmar") && f.faixa("btnCancelar"));
        // Opening the screen and typing into filled fields must not raise any message.
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // Which text and title each field's check gives, on confirm and as the focus leaves it.
    void theCheckNamesTheFieldAndItsTitle_data() {
        using C = SenhaObrigatoria::Campo;
        using M = SenhaObrigatoria::Momento;
        // Columns: which field, when the check runs, and the text and title of the expected
        // warning.
        QTest::addColumn<C>("campo");
        QTest::addColumn<M>("momento");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        const QString senha = QStringLiteral("SENHA, preenchimento obrigatório");
        const QString atual = QStringLiteral("SENHA ATUAL, preenchimento obrigatório");
        const QString nova = QStringLiteral("NOVA SENHA, preenchimento obrigatório");
        QTest::newRow("password, confirm") << C::Senha << M::Confirmacao << senha << "Atenção";
        QTest::newRow("password, leaving") << C::Senha << M::Saida << senha << "Atenção";
        QTest::newRow("current, confirm") << C::SenhaAtual << M::Confirmacao << atual << "Atenção-Erro";
        QTest::newRow("current, leaving") << C::SenhaAtual << M::Saida << atual << "Atenção";
        QTest::newRow("new, confirm") << C::NovaSenha << M::Confirmacao << nova << "Atenção-Erro";
        QTest::newRow("new, leaving") << C::NovaSenha << M::Saida << nova << "Atenção-Erro";
    }
    void theCheckNamesTheFieldAndItsTitle() {
        QFETCH(SenhaObrigatoria::Campo, campo);
        QFETCH(SenhaObrigatoria::Momento, momento);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        // Extra parentheses keep the braced initializer's comma from splitting the macro
        // arguments; an empty value must give exactly this warning.
        QCOMPARE(SenhaObrigatoria::verifica(campo, momento, QString()),
                 (SenhaObrigatoria::Aviso{texto, titulo}));
        // A blank is a character like any other.
        QCOMPARE(SenhaObrigatoria::verifica(campo, momento, QStringLiteral(" ")), std::nullopt);
    }

    // preenchido names the one field typed into before confirm (empty for none), mensagem is the
    // single expected message (empty for none), foco is the field that must hold the focus
    // afterwards.
    void confirmWithAnEmptyPasswordWarnsAndReturnsTheFocus_data() {
        QTest::addColumn<Fabrica>("fabrica");
        QTest::addColumn<QString>("preenchido");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("search, empty") << Busca << ""
                                       << "SENHA, preenchimento obrigatório"
                                       << "edtSenha";
        QTest::newRow("search, filled: nothing happens") << Busca << "edtSenha"
                                                         << ""
                                                         << "edtSenha";
        QTest::newRow("change, both empty") << Troca << ""
                                            << "SENHA ATUAL, preenchimento obrigatório"
                                            << "edtSenhaAtual";
        // Worked case: current password filled and new one empty, so confirm warns about the new
        // password and puts the focus in edtNovaSenha.
        QTest::newRow("change, new empty") << Troca << "edtSenhaAtual"
                                           << "NOVA SENHA, preenchimento obrigatório"
                                           << "edtNovaSenha";
        QTest::newRow("change, current empty") << Troca << "edtNovaSenha"
                                               << "SENHA ATUAL, preenchimento obrigatório"
                                               << "edtSenhaAtual";
    }
    void confirmWithAnEmptyPasswordWarnsAndReturnsTheFocus() {
        QFETCH(Fabrica, fabrica);
        QFETCH(QString, preenchido);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        Fixture f(fabrica);
        if (!preenchido.isEmpty()) {
            // Typed in the field the user reaches by clicking it, which moves the focus without a check
            // (the field left is the current one, only when it is empty and another control gets it).
            QLineEdit* campo = f.campo(qPrintable(preenchido));
            QTest::mouseClick(campo, Qt::LeftButton);
            QTest::keyClicks(campo, QStringLiteral("x"));
            // Drops anything the click and typing recorded.
            f.messenger.messages.clear();
        }
        // The focus sits in the last field when confirm is pressed.
        QList<QLineEdit*> campos = f.tela->findChildren<QLineEdit*>();
        // Cleared after settling so only what confirm produces is compared below.
        QTest::mouseClick(campos.last(), Qt::LeftButton);
        Fixture::assenta();
        f.messenger.messages.clear();
        f.messenger.kinds.clear();

        QTest::mouseClick(f.faixa("btnConfirmar"), Qt::LeftButton);
        Fixture::assenta();
        // The whole list is compared, so exactly one message, or none, is allowed.
        QCOMPARE(f.messenger.messages, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (!mensagem.isEmpty())
            QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
        QCOMPARE(QApplication::focusWidget(), f.campo(qPrintable(foco)));
        // Confirm never closes these windows: the service behind them is not part of the program.
        QVERIFY(f.tela->isVisible());
    }

    // Leaving an empty field for another one warns once and brings the focus back; the field the focus is
    // taken from by that return does not warn in its turn (no ping-pong between two empty fields).
    void leavingAnEmptyFieldWarnsOnceAndReturns() {
        Fixture f(Troca);
        QLineEdit* atual = f.campo("edtSenhaAtual");
        QLineEdit* nova = f.campo("edtNovaSenha");
        // Tab out of the empty current password; five rounds of event processing give any queued
        // focus return several turns, so a second warning from the other field would show up.
        QTest::keyClick(atual, Qt::Key_Tab);
        for (int i = 0; i < 5; ++i)
            Fixture::assenta();
        QCOMPARE(f.messenger.messages, QStringList{"SENHA ATUAL, preenchimento obrigatório"});
        // The box that leaving the current password raises is titled "Atenção", not the error's caption.
        QCOMPARE(f.messenger.captions, QStringList{"Atenção"});
        QCOMPARE(QApplication::focusWidget(), atual);

        // Filled, the current password lets the focus go; the empty new one does not.
        QTest::keyClicks(atual, QStringLiteral("Abc"));
        QTest::keyClick(atual, Qt::Key_Tab);
        Fixture::assenta();
        QCOMPARE(QApplication::focusWidget(), nova);
        // Backtab out of the empty new password towards the filled current one: it warns about the
        // new password, keeps the focus there and leaves the typed text untouched.
        QTest::keyClick(nova, Qt::Key_Backtab);
        for (int i = 0; i < 5; ++i)
            Fixture::assenta();
        QCOMPARE(f.messenger.messages, (QStringList{"SENHA ATUAL, preenchimento obrigatório",
                                                    "NOVA SENHA, preenchimento obrigatório"}));
        QCOMPARE(QApplication::focusWidget(), nova);
        QCOMPARE(atual->text(), QStringLiteral("Abc"));
    }

    void cancelWithAnEmptyFieldShowsNothing_data() {
        QTest::addColumn<Fabrica>("fabrica");
        // tecla true sends Escape to the focused field; false clicks the cancel button.
        QTest::addColumn<bool>("tecla");
        QTest::newRow("search, cancel button") << Busca << false;
        QTest::newRow("search, Escape") << Busca << true;
        QTest::newRow("change, cancel button") << Troca << false;
        QTest::newRow("change, Escape") << Troca << true;
    }
    void cancelWithAnEmptyFieldShowsNothing() {
        QFETCH(Fabrica, fabrica);
        QFETCH(bool, tecla);
        Fixture f(fabrica);
        // Precondition: a line edit holds the focus, so Escape leaves from an empty field.
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        if (tecla)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(f.faixa("btnCancelar"), Qt::LeftButton);
        Fixture::assenta();
        QVERIFY(!f.tela->isVisible());
        // Both ways must end as Rejected and must not warn about the empty field.
        QCOMPARE(f.tela->result(), int(QDialog::Rejected));
        QVERIFY(f.messenger.messages.isEmpty());
    }

    void printScreenWithoutAPrinterSaysSo() {
        // With a default printer present the click would really print, so the case only runs
        // without one.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is installed: the screen would really print");
        // A fresh Fixture per factory, destroyed at the end of each iteration.
        for (const Fabrica& fabrica : {Busca, Troca}) {
            Fixture f(fabrica);
            QTest::mouseClick(f.faixa("btnImprimir"), Qt::LeftButton);
            QCOMPARE(f.messenger.messages, QStringList{"Indisponível para impressão"});
            QVERIFY(f.tela->isVisible());
            // No override cursor may be left behind after the message.
            QVERIFY(!QApplication::overrideCursor());
        }
    }

    // Confirm does nothing; the hidden button opens the information window, whose button closes it; cancel
    // closes the window and frees it.
    void fileReception() {
        Fixture f(Recebe);
        QTest::mouseClick(f.faixa("btnConfirmar"), Qt::LeftButton);
        QVERIFY(f.tela->isVisible());
        QVERIFY(f.messenger.messages.isEmpty());

        auto* informacoes = f.tela->findChild<QPushButton*>("btnInformacoes");
        QVERIFY(informacoes);
        // The button is hidden, yet click() still emits its signal, which is how the information
        // window is reached here.
        QVERIFY(informacoes->isHidden());
        QString tituloInforme;
        QString textoInforme;
        // The callback reads the information window's title and text and closes it with its own
        // button; one click must trigger it exactly once.
        test::ModalWatcher fecha(test::ModalWatcher::of<TFrmInformeORV>(), [&](QDialog* d) {
            tituloInforme = d->windowTitle();
            textoInforme = d->findChild<QLabel*>("lblInforme")->text();
            QTest::mouseClick(d->findChild<QPushButton*>("btnFechar"), Qt::LeftButton);
        });
        informacoes->click();
        QCOMPARE(fecha.count(), 1);
        QCOMPARE(tituloInforme, QStringLiteral("Receber Arquivos da ORV"));
        // Each piece is checked on its own so QVERIFY2 names the one that is missing.
        for (const char* parte : {"TCP", "80", "21", "20001", "20005"})
            QVERIFY2(textoInforme.contains(QLatin1String(parte)), parte);
        QVERIFY(f.tela->isVisible());

        QTest::mouseClick(f.faixa("btnCancelar"), Qt::LeftButton);
        // Runs the pending deferred deletions so a screen freed on cancel is really gone and the
        // QPointer reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.tela.isNull());
    }

    // Only cancel acts: the other buttons leave the window as it was, cancel closes it.
    void requestForInformation() {
        Fixture f(Requerimento);
        QCOMPARE(f.tela->windowTitle(),
                 QStringLiteral("Requerimento de Informações - Estabelecimentos de Saúde"));
        QVERIFY(f.tela->findChild<QComboBox*>("cbxTrimestre"));
        // The cast holds because the Requerimento factory builds a TfrmIncluirEstabSaude.
        QStandardItemModel* hospitais = static_cast<TfrmIncluirEstabSaude*>(f.tela.data())->hospitais();
        // Checks the model's consistency for the rest of the case, reporting failures through
        // QtTest.
        QAbstractItemModelTester tester(hospitais, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList colunas;
        for (int c = 0; c < hospitais->columnCount(); ++c)
            colunas << hospitais->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(colunas, (QStringList{"C.N.E.S.", "C.N.P.J.", "Razão Social", "Qtde Intern."}));

        for (const char* nome : {"btnIncluir", "btnAlterar", "btnExcluir", "btnGravar"}) {
            QTest::mouseClick(f.tela->findChild<QPushButton*>(nome), Qt::LeftButton);
            QVERIFY2(f.tela->isVisible(), nome);
        }
        // No rows after the clicks shows that include, change, delete and save left the list as it
        // was.
        QCOMPARE(hospitais->rowCount(), 0);
        QVERIFY(f.messenger.messages.isEmpty());
        QTest::mouseClick(f.tela->findChild<QPushButton*>("btnCancelar"), Qt::LeftButton);
        QVERIFY(!f.tela->isVisible());
    }
};

// Creates the application and runs each private slot in declaration order; the moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TstTelasLaterais)
#include "tst_telaslaterais.moc"
