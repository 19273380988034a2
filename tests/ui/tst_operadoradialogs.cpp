/*
 * Tests the operator registration dialog (TfrmNovaOperadora) and the operator selection dialog
 * (TfrmSelOperadora) by driving them with simulated keys and clicks against a temporary database.
 * Each test builds a Fixture that seeds two operators and connects the data module to Alfa. The
 * ScriptedMessenger records every message and its kind, so a test can compare exactly what the
 * user was told. The helpers look up children by object name and abort the run if one is missing.
 * They type the way a user does, and they run a script inside a modal dialog that another dialog
 * opens, by queuing that script before the modal loop starts.
 */
#include "common/Appearance.h"
#include "data/Database.h"
#include "data/TdmZEP.h"
#include "operadora/TfrmNovaOperadora.h"
#include "operadora/TfrmSelOperadora.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace zep;

namespace {

// The registration numbers of the two seeded operators. Each has six digits and is compared with
// NR_REGS_OPER. The dialogs display them through the mask, for example Beta as "00001-9".
const QString Alfa = QStringLiteral("123455");
const QString Beta = QStringLiteral("000019");

// Two registered operators ("Alfa Odonto" sorts first), the data module on Alfa. A write lock held elsewhere
// is given up on quickly.
struct Fixture {
    // The temporary database file. The seeding block, the data module and operadorasGravadas each
    // open it through a connection of their own.
    test::TempBase base;
    TdmZEP dm{200};
    // Collects the messages and kinds the dialogs report; tests clear its two lists before the
    // action whose output they check.
    test::ScriptedMessenger messenger;

    Fixture() {
        {
            // The seeding connection lives in its own block, so it is destroyed before the data
            // module connects to the same file.
            Database db;
            db.open(base.file());
            test::QuarterBuilder(db)
                .operadora(Alfa, "Alfa Odonto", "11222333000181")
                .operadora(Beta, "Beta Saúde", "11444777000161");
        }
        // qFatal ends the whole test run, not just one test, because no test can proceed without a
        // connected data module.
        if (!dm.conecta(base.file(), Alfa, messenger))
            qFatal("no connection");
    }
    // Counts rows through a fresh connection, so it reflects what was actually stored rather than
    // what the data module holds.
    int operadorasGravadas() {
        Database db;
        db.open(base.file());
        return db.scalar("SELECT COUNT(*) FROM TB_OPERADORA").toInt();
    }
};

// With the default T of QWidget, any widget of that name is accepted. A narrower T also filters by
// type, so a widget of the wrong class counts as missing and is fatal.
template <typename T = QWidget> T* filho(QWidget* janela, const char* nome) {
    T* w = janela->findChild<T*>(QString::fromLatin1(nome));
    if (!w)
        qFatal("no widget %s", nome);
    return w;
}

// Only a QToolButton of that name qualifies, since filho searches with that type.
void clica(QWidget* janela, const char* botao) {
    QTest::mouseClick(filho<QToolButton>(janela, botao), Qt::LeftButton);
}

// Replaces a field's text by typing, as the user does.
void digita(QWidget* janela, const char* campo, const QString& texto) {
    auto* edit = filho<QLineEdit>(janela, campo);
    // Ctrl+A selects everything so that Delete clears the field. Home then puts the cursor at the
    // first position, because a masked field keeps its blanks after clearing.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Home);
    // Characters below 0x80 go through keyClick(char), which maps them to keys. Others, such as
    // the ú of "Saúde", are sent as a key event that carries only the text.
    for (const QChar c : texto) {
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Returns the displayed text, mask separators included, for example "00000-2" rather than "2".
QString texto(QWidget* janela, const char* campo) {
    return filho<QLineEdit>(janela, campo)->text();
}

// Runs script on the operator dialog that `abre` opens modally, once its event loop runs; a dialog the
// script leaves open is cancelled, so that a failing script never blocks the test.
void naOperadora(const std::function<void(TfrmNovaOperadora*)>& script, const std::function<void()>& abre) {
    // The zero-delay timer is queued before abre() runs. It therefore fires inside the modal
    // dialog's own event loop, while that dialog is the active modal widget.
    QTimer::singleShot(0, qApp, [script] {
        // The cast yields null if no modal dialog is up or if it is of another class, and either
        // case fails the test.
        auto* dialogo = qobject_cast<TfrmNovaOperadora*>(QApplication::activeModalWidget());
        if (!dialogo) {
            QFAIL("the operator dialog did not open");
            return;
        }
        script(dialogo);
        // Rejecting a dialog the script left open ends the modal loop, so abre() returns.
        if (dialogo->isVisible())
            dialogo->reject();
    });
    abre();
}

// The focus checks need an active window, because QApplication::focusWidget reports focus only
// inside the active window.
void mostra(QWidget& janela) {
    janela.show();
    QApplication::setActiveWindow(&janela);
    if (!QTest::qWaitForWindowActive(&janela))
        qFatal("window not active");
}

} // namespace

class TstOperadoraDialogs : public QObject {
    Q_OBJECT
private slots:
    // Applies the application appearance once, before every test in this class.
    void initTestCase() { Appearance::apply(*qobject_cast<QApplication*>(qApp)); }

    // Each confirmation stops at the first check that fails: its message, and the focus on its field; the
    // dialog stays open with what was typed, the registration shown padded.
    void refusalsInOrder() {
        Fixture f;
        // Passing 0 opens the dialog for a new operator; editKeepsTheRegistration passes 1 to open
        // it on the current one.
        TfrmNovaOperadora dialogo(f.dm, f.messenger, 0);
        mostra(dialogo);
        // In a new-operator dialog the focus starts on the registration field.
        QCOMPARE(QApplication::focusWidget(), filho(&dialogo, "medCodOper"));

        // The steps run in sequence on the same dialog, and each one types on top of what the
        // earlier steps left. For example, "1" is the first registration to pass, so the check
        // that fails next is the empty company name, and focus moves to edRazao. A blank "   "
        // name still counts as empty. "19" is refused because Beta already uses registration
        // 000019, and the last step reuses Beta's CNPJ, which triggers the duplicate message.
        const struct {
            const char* campo;
            QString digitado;
            QString mensagem;
            MessageKind tipo;
            const char* foco;
            QString registroMostrado;
        } passos[] = {
            {"medCodOper", "", "Entre com o código da operadora", MessageKind::Warning, "medCodOper", "-"},
            {"medCodOper", "2", "Código da operadora inválido!", MessageKind::Error, "medCodOper", "00000-2"},
            {"medCodOper", "123456", "Código da operadora inválido!", MessageKind::Error, "medCodOper",
             "12345-6"},
            {"medCodOper", "19", "Esta operadora já foi cadastrada!", MessageKind::Error, "medCodOper",
             "00001-9"},
            {"medCodOper", "1", "Entre com a razão social da operadora", MessageKind::Error, "edRazao",
             "00000-1"},
            {"edRazao", "   ", "Entre com a razão social da operadora", MessageKind::Error, "edRazao",
             "00000-1"},
            {"edRazao", "Gama Saúde", "Entre com o CNPJ da operadora", MessageKind::Error, "medCNPJ",
             "00000-1"},
            {"medCNPJ", "00000000000000", "CNPJ inválido", MessageKind::Error, "medCNPJ", "00000-1"},
            {"medCNPJ", "11444777000161", "Já foi cadastrada operadora com este CNPJ!", MessageKind::Error,
             "medCNPJ", "00000-1"},
        };
        // Each step types first and then clears the messenger, so only the confirmation's own
        // message is compared.
        for (const auto& passo : passos) {
            digita(&dialogo, passo.campo, passo.digitado);
            f.messenger.messages.clear();
            f.messenger.kinds.clear();
            clica(&dialogo, "spbConfirmar");
            QCOMPARE(f.messenger.messages, QStringList{passo.mensagem});
            QCOMPARE(f.messenger.kinds, QList<MessageKind>{passo.tipo});
            QCOMPARE(QApplication::focusWidget(), filho(&dialogo, passo.foco));
            // The registration is shown zero-padded to the mask: "2" appears as "00000-2" and
            // "123456" as "12345-6".
            QCOMPARE(texto(&dialogo, "medCodOper"), passo.registroMostrado);
            QVERIFY(dialogo.isVisible());
        }
        // The refusals left the typed values in place, stored nothing, and kept the data module on
        // Alfa.
        QCOMPARE(texto(&dialogo, "edRazao"), QStringLiteral("Gama Saúde"));
        QCOMPARE(texto(&dialogo, "medCNPJ"), QStringLiteral("11.444.777/0001-61"));
        QCOMPARE(f.operadorasGravadas(), 2);
        QCOMPARE(f.dm.operadoraAtual().NR_REGS_OPER, Alfa);
    }

    // A registration typed short and a CNPJ typed without its leading zero are saved normalised; the dialog
    // closes with Ok on the new operator.
    void insertSaves() {
        Fixture f;
        TfrmNovaOperadora dialogo(f.dm, f.messenger, 0);
        mostra(dialogo);
        // Each field is typed short or with spaces: "27", a name padded with spaces, and a CNPJ of
        // 13 digits.
        digita(&dialogo, "medCodOper", "27");
        digita(&dialogo, "edRazao", " Gama Saúde ");
        digita(&dialogo, "medCNPJ", "1234567890107");
        // Registered from the keyboard; each button's hint names its key.
        QCOMPARE(filho(&dialogo, "spbConfirmar")->toolTip(),
                 QStringLiteral("Confirma criação da operadora [Ctrl+S]"));
        QCOMPARE(filho(&dialogo, "spbCancelar")->toolTip(), QStringLiteral("Cancela criação [Ctrl+X]"));
        // The shortcut goes to whichever widget has focus, so Ctrl+S must reach the dialog from
        // inside a field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.messenger.messages, QStringList());
        // No message and an Accepted result together mean every check passed on the first try.
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QVERIFY(!dialogo.isVisible());
        const OperatorRow atual = f.dm.operadoraAtual();
        // Normalisation pads the registration "27" to "000027", trims the spaces from the name,
        // and pads the CNPJ to 14 digits with a leading zero.
        QCOMPARE(atual.NR_REGS_OPER, QStringLiteral("000027"));
        QCOMPARE(atual.NM_RAZAO_SOCIAL, QStringLiteral("Gama Saúde"));
        QCOMPARE(atual.CD_CNPJ_OPER, QStringLiteral("01234567890107"));
        // Three rows now: the two seeded operators plus this one.
        QCOMPARE(f.operadorasGravadas(), 3);
    }

    // A click anywhere in an empty masked field types from its first position, as the blanks invite.
    void emptyMaskedFieldTypesFromItsStart() {
        Fixture f;
        TfrmNovaOperadora dialogo(f.dm, f.messenger, 0);
        mostra(dialogo);
        // The same 14 digits are typed into both fields. The registration field keeps only the
        // digits its mask holds, and the CNPJ field takes all of them.
        for (const char* nome : {"medCodOper", "medCNPJ"}) {
            auto* campo = filho<QLineEdit>(&dialogo, nome);
            // Clicks near the right edge of the empty field, far from where typing should begin.
            QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(campo->width() - 4, campo->height() / 2));
            QTest::keyClicks(campo, "11444777000161");
        }
        // "11444-7" shows that typing began at the first position despite the click on the right.
        // It holds the first six digits of what was typed.
        QCOMPARE(texto(&dialogo, "medCodOper"), QStringLiteral("11444-7"));
        QCOMPARE(texto(&dialogo, "medCNPJ"), QStringLiteral("11.444.777/0001-61"));
    }

    // Edit mode shows the current operator, the registration locked; its own CNPJ does not stop the save.
    void editKeepsTheRegistration() {
        Fixture f;
        // Passing 1 opens the dialog on the data module's current operator, which is Alfa.
        TfrmNovaOperadora dialogo(f.dm, f.messenger, 1);
        mostra(dialogo);
        QCOMPARE(texto(&dialogo, "medCodOper"), QStringLiteral("12345-5"));
        QVERIFY(!filho(&dialogo, "medCodOper")->isEnabled());
        QCOMPARE(texto(&dialogo, "edRazao"), QStringLiteral("Alfa Odonto"));
        QCOMPARE(texto(&dialogo, "medCNPJ"), QStringLiteral("11.222.333/0001-81"));
        // Focus starts on the company name because the registration field is disabled.
        QCOMPARE(QApplication::focusWidget(), filho(&dialogo, "edRazao"));
        digita(&dialogo, "edRazao", "Alfa Odonto Ltda");
        clica(&dialogo, "spbConfirmar");
        // No duplicate-CNPJ message, even though Alfa's own CNPJ is already stored.
        QCOMPARE(f.messenger.messages, QStringList());
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(f.dm.operadoraAtual().NR_REGS_OPER, Alfa);
        QCOMPARE(f.dm.operadoraAtual().NM_RAZAO_SOCIAL, QStringLiteral("Alfa Odonto Ltda"));
        // The count stays at two: the edit updated Alfa's row rather than inserting a new one.
        QCOMPARE(f.operadorasGravadas(), 2);
    }

    // Another workstation holds the write lock: the failure is told in the user's words after the save gave
    // up, the dialog stays open as typed and nothing is stored.
    void databaseLockedDuringSave() {
        Fixture f;
        TfrmNovaOperadora dialogo(f.dm, f.messenger, 0);
        mostra(dialogo);
        // "000027" is typed in full; the mask displays it as "00002-7" below.
        digita(&dialogo, "medCodOper", "000027");
        digita(&dialogo, "edRazao", "Gama Saúde");
        digita(&dialogo, "medCNPJ", "06990590000123");
        // A second connection to the same file; inside its transaction it stands for the other
        // workstation.
        Database outra;
        outra.open(f.base.file());
        // The click runs inside outra's transaction, so the dialog's save meets that connection's
        // write lock. The lock ends when the transaction returns.
        outra.transaction([&] { clica(&dialogo, "spbConfirmar"); });
        QCOMPARE(f.messenger.messages, QStringList{"Registro está sendo alterado por outro usuário"});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
        QVERIFY(dialogo.isVisible());
        // The masked fields still show exactly what was typed, so the user can simply confirm
        // again.
        QCOMPARE(texto(&dialogo, "medCodOper"), QStringLiteral("00002-7"));
        QCOMPARE(texto(&dialogo, "edRazao"), QStringLiteral("Gama Saúde"));
        QCOMPARE(texto(&dialogo, "medCNPJ"), QStringLiteral("06.990.590/0001-23"));
        QCOMPARE(f.operadorasGravadas(), 2);
        QCOMPARE(f.dm.operadoraAtual().NR_REGS_OPER, Alfa);

        // Once the lock is gone, the same confirmation saves.
        clica(&dialogo, "spbConfirmar");
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(f.operadorasGravadas(), 3);
    }

    // Choosing in the list moves the current operator at once; any way of leaving but confirming puts the
    // one of the opening back.
    void chooseThenLeave_data() {
        // The dialog can be left in eight ways. Only the spbConfirmar button (clicked or reached
        // by Tab) and Ctrl+S confirm.
        QTest::addColumn<QString>("saida");
        QTest::newRow("cancel button") << "spbCancelar";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close box") << "close";
        QTest::newRow("confirm button") << "spbConfirmar";
        QTest::newRow("Ctrl+S confirms") << "Ctrl+S";
        QTest::newRow("Ctrl+X cancels") << "Ctrl+X";
        QTest::newRow("Tab to confirm, Enter") << "Tab spbConfirmar";
        QTest::newRow("Tab to cancel, Enter") << "Tab spbCancelar";
    }
    void chooseThenLeave() {
        QFETCH(QString, saida);
        Fixture f;
        TfrmSelOperadora dialogo(f.dm, f.messenger);
        mostra(dialogo);
        auto* lista = filho<QComboBox>(&dialogo, "dblOperadora");
        // Exactly the two seeded operators, in name order, with the connected one (Alfa) selected.
        QCOMPARE(lista->count(), 2);
        QCOMPARE(lista->currentText(), QStringLiteral("Alfa Odonto"));
        // A single Down moves to Beta, and the data module switches at once, before the dialog is
        // closed.
        QTest::keyClick(lista, Qt::Key_Down);
        QCOMPARE(lista->currentData().toString(), Beta);
        QCOMPARE(f.dm.operadoraAtual().NR_REGS_OPER, Beta);

        if (saida == "Escape") {
            QTest::keyClick(lista, Qt::Key_Escape);
        } else if (saida == "close") {
            dialogo.close();
        } else if (saida == "Ctrl+S" || saida == "Ctrl+X") {
            QTest::keyClick(lista, saida == "Ctrl+S" ? Qt::Key_S : Qt::Key_X, Qt::ControlModifier);
        } else if (saida.startsWith("Tab ")) {
            const QString botao = saida.mid(4);
            // Tabs until the named button has focus. The limit of 8 keeps the loop from cycling
            // forever if the button is never reached, and the comparison that follows then fails.
            for (int i = 0; i < 8 && QApplication::focusWidget()->objectName() != botao; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), botao);
            // Return presses the focused button.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            // Every remaining row names a button, which is clicked directly.
            clica(&dialogo, qPrintable(saida));
        }
        QVERIFY(!dialogo.isVisible());
        // Matches "spbConfirmar" and "Tab spbConfirmar" by substring, and Ctrl+S exactly; every
        // other exit is a cancel.
        const bool confirmado = saida.contains("spbConfirmar") || saida == "Ctrl+S";
        QCOMPARE(dialogo.result(), int(confirmado ? QDialog::Accepted : QDialog::Rejected));
        // A confirmed exit keeps Beta. Any other exit must restore Alfa, the operator the dialog
        // opened on.
        QCOMPARE(f.dm.operadoraAtual().NR_REGS_OPER, confirmado ? Beta : Alfa);
        QCOMPARE(f.messenger.messages, QStringList());
    }

    // An operator registered from the list becomes the one shown; cancelling the list afterwards goes back to
    // the operator of the opening, and the new one stays registered.
    void addThenCancel() {
        Fixture f;
        TfrmSelOperadora dialogo(f.dm, f.messenger);
        mostra(dialogo);
        auto* lista = filho<QComboBox>(&dialogo, "dblOperadora");
        // The first lambda runs inside the registration dialog; the second opens it by clicking
        // the selection dialog's add button.
        naOperadora(
            [](TfrmNovaOperadora* cadastro) {
                // A registration dialog opened from the list starts empty, its mask showing only
                // "-".
                QCOMPARE(texto(cadastro, "medCodOper"), QStringLiteral("-"));
                digita(cadastro, "medCodOper", "000027");
                digita(cadastro, "edRazao", "Gama Saúde");
                digita(cadastro, "medCNPJ", "06990590000123");
                clica(cadastro, "spbConfirmar");
            },
            [&] { clica(&dialogo, "btnAdicionaOper"); });
        QCOMPARE(f.messenger.messages, QStringList());
        // The new operator joins the list, and both the list and the data module move to it.
        QCOMPARE(lista->count(), 3);
        QCOMPARE(lista->currentText(), QStringLiteral("Gama Saúde"));
        QCOMPARE(f.dm.operadoraAtual().NR_REGS_OPER, QStringLiteral("000027"));

        clica(&dialogo, "spbCancelar");
        QCOMPARE(dialogo.result(), int(QDialog::Rejected));
        // Cancelling restores Alfa as current, but the insert is not undone: both the data
        // module's list and the table hold three operators.
        QCOMPARE(f.dm.operadoraAtual().NR_REGS_OPER, Alfa);
        QCOMPARE(f.dm.operadoras().size(), 3);
        QCOMPARE(f.operadorasGravadas(), 3);
    }

    // A registration given up leaves the list where it was.
    void addCancelled() {
        Fixture f;
        TfrmSelOperadora dialogo(f.dm, f.messenger);
        mostra(dialogo);
        auto* lista = filho<QComboBox>(&dialogo, "dblOperadora");
        // Moving to Beta first proves that the cancelled registration leaves the list on Beta, not
        // on the operator of the opening.
        QTest::keyClick(lista, Qt::Key_Down);
        naOperadora(
            [](TfrmNovaOperadora* cadastro) {
                digita(cadastro, "medCodOper", "000027");
                clica(cadastro, "spbCancelar");
            },
            [&] { clica(&dialogo, "btnAdicionaOper"); });
        QCOMPARE(lista->count(), 2);
        QCOMPARE(lista->currentText(), QStringLiteral("Beta Saúde"));
        QCOMPARE(f.dm.operadoraAtual().NR_REGS_OPER, Beta);
        QCOMPARE(f.operadorasGravadas(), 2);
    }

    // The edit button corrects the operator chosen in the list, and the list shows the new name.
    void editTheChosenOne() {
        Fixture f;
        TfrmSelOperadora dialogo(f.dm, f.messenger);
        mostra(dialogo);
        auto* lista = filho<QComboBox>(&dialogo, "dblOperadora");
        QTest::keyClick(lista, Qt::Key_Down);
        naOperadora(
            [](TfrmNovaOperadora* cadastro) {
                // The edit dialog opens on Beta, the operator chosen in the list, with its
                // registration locked.
                QCOMPARE(texto(cadastro, "medCodOper"), QStringLiteral("00001-9"));
                QVERIFY(!filho(cadastro, "medCodOper")->isEnabled());
                // "Aaa Beta" sorts before "Alfa Odonto", so the list must re-sort and keep the
                // selection on the renamed entry at index 0.
                digita(cadastro, "edRazao", "Aaa Beta");
                clica(cadastro, "spbConfirmar");
            },
            [&] { clica(&dialogo, "btnEditaOper"); });
        QCOMPARE(f.messenger.messages, QStringList());
        QCOMPARE(lista->itemText(0), QStringLiteral("Aaa Beta"));
        QCOMPARE(lista->currentText(), QStringLiteral("Aaa Beta"));
        QCOMPARE(f.dm.operadoraAtual().NR_REGS_OPER, Beta);
        // Confirming the selection leaves Beta current under its new name.
        clica(&dialogo, "spbConfirmar");
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(f.dm.operadoraAtual().NM_RAZAO_SOCIAL, QStringLiteral("Aaa Beta"));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TstOperadoraDialogs)
#include "tst_operadoradialogs.moc"
