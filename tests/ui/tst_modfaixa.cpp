/*
 * Tests the dialog base TfrmModFaixa through TfrmTeste, a small subclass with one text field whose
 * Confirma counts every call and passes to the base only when the field holds text. Each test
 * builds a Fixture, shows the screen and waits until it is active so that keys reach it. The tests
 * then check that the band holds exactly the two bound tool buttons. They also check that
 * confirming by click or Ctrl+S closes the window as Accepted only after the field is filled.
 * Cancelling by click, Ctrl+X or Escape must close it as Rejected without calling Confirma.
 */
#include "common/TfrmModFaixa.h"
#include "data/TdmZEP.h"
#include "support/ScriptedMessenger.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zep;

namespace {

// A screen on the band-only base: one field, and a confirm that refuses while the field is empty.
class TfrmTeste : public TfrmModFaixa {
public:
    // The field and its layout are both parented to areaCliente, so the client area owns them and
    // places the field.
    TfrmTeste(TdmZEP& dm, Messenger& messenger) : TfrmModFaixa(dm, messenger) {
        setWindowTitle(QStringLiteral("Teste"));
        campo = new QLineEdit(areaCliente());
        (new QVBoxLayout(areaCliente()))->addWidget(campo);
    }
    QLineEdit* campo;
    // Counts refused confirmations as well as accepted ones, because the increment comes before
    // the emptiness check.
    int confirmacoes = 0;

protected:
    // Returning without calling the base leaves the window open, which is how a descendant refuses
    // a confirmation.
    void Confirma() override {
        ++confirmacoes;
        if (!campo->text().isEmpty())
            TfrmModFaixa::Confirma();
    }
};

} // namespace

// The band-only window base: its buttons are reached as members, answer the mouse and their keys, and the
// descendant's Confirma decides whether the window closes.
class TstModFaixa : public QObject {
    Q_OBJECT

    struct Fixture {
        // The declaration order matters: dm and messenger are built before tela, which holds
        // references to them, and they are destroyed after it.
        TdmZEP dm;
        test::ScriptedMessenger messenger;
        TfrmTeste tela{dm, messenger};

        // Returns false if the window never becomes active, and the tests stop there because key
        // clicks would not reach it.
        bool mostra() {
            tela.show();
            tela.activateWindow();
            return QTest::qWaitForWindowActive(&tela);
        }
    };

private slots:
    void theBandHoldsConfirmAndCancelOnly() {
        Fixture f;
        QVERIFY(f.mostra());
        QVERIFY(f.tela.btnConfirmar()->isVisible());
        QVERIFY(f.tela.btnCancelar()->isVisible());
        QCOMPARE(f.tela.btnConfirmar()->defaultAction(), f.tela.actConfirmar());
        QCOMPARE(f.tela.btnCancelar()->defaultAction(), f.tela.actCancelar());
        // Counts tool buttons across the whole widget tree, so any extra one, even inside the
        // client area, fails this check.
        QCOMPARE(f.tela.findChildren<QToolButton*>().size(), 2);
    }

    void confirmClosesOnlyWhenTheScreenAgrees_data() {
        QTest::addColumn<bool>("pelaTecla");
        QTest::newRow("click") << false;
        QTest::newRow("Ctrl+S") << true;
    }
    void confirmClosesOnlyWhenTheScreenAgrees() {
        QFETCH(bool, pelaTecla);
        Fixture f;
        QVERIFY(f.mostra());
        // Sends the confirmation either as Ctrl+S typed into the field or as a left click on the
        // confirm button, chosen by the data row.
        const auto confirma = [&] {
            if (pelaTecla)
                QTest::keyClick(f.tela.campo, Qt::Key_S, Qt::ControlModifier);
            else
                QTest::mouseClick(f.tela.btnConfirmar(), Qt::LeftButton);
        };
        // With the field still empty, Confirma runs once but refuses, so the window must stay
        // visible.
        confirma();
        QCOMPARE(f.tela.confirmacoes, 1);
        QVERIFY(f.tela.isVisible());
        QTest::keyClicks(f.tela.campo, QStringLiteral("x"));
        confirma();
        QCOMPARE(f.tela.confirmacoes, 2);
        // The second call finds "x" in the field, passes to the base, and the window closes with
        // the Accepted result.
        QVERIFY(!f.tela.isVisible());
        QCOMPARE(f.tela.result(), int(QDialog::Accepted));
    }

    void cancelCloses_data() {
        QTest::addColumn<int>("modo");
        QTest::newRow("click") << 0;
        QTest::newRow("Ctrl+X") << 1;
        QTest::newRow("Escape") << 2;
    }
    void cancelCloses() {
        QFETCH(int, modo);
        Fixture f;
        QVERIFY(f.mostra());
        // modo 0 clicks the button, 1 sends Ctrl+X to the window itself and 2 sends Escape to the
        // focused field.
        if (modo == 0)
            QTest::mouseClick(f.tela.btnCancelar(), Qt::LeftButton);
        else if (modo == 1)
            // A text field keeps Ctrl+X for cutting: the key reaches the band from the rest of the window.
            QTest::keyClick(&f.tela, Qt::Key_X, Qt::ControlModifier);
        else
            QTest::keyClick(f.tela.campo, Qt::Key_Escape);
        QVERIFY(!f.tela.isVisible());
        QCOMPARE(f.tela.result(), int(QDialog::Rejected));
        // No cancel path may go through Confirma.
        QCOMPARE(f.tela.confirmacoes, 0);
    }
};

QTEST_MAIN(TstModFaixa)
#include "tst_modfaixa.moc"
