/*
 * Qt Test cases for the detail window TfrmModDetalhe, driven through TfrmExemplo, which binds a
 * code and a name line edit to the CODIGO and NOME fields of a RegistroDetalhe. Text moves from an
 * edit into the record when editing finishes, and the record is copied back into the edits on
 * opening, undo and show. The Fixture puts a list and a detail record over one shared in-memory
 * table, so a save made through the window can be seen in the table and in the list. The tests
 * send keys and check the messenger's scripted questions and messages, the table rows, the record
 * state and the dialog result. RespondeConflito answers the modal conflict dialog from a timer,
 * since the code under test blocks while it is shown.
 */
#include "common/Appearance.h"
#include "common/RegistroDetalhe.h"
#include "common/TfrmModDetalhe.h"
#include "common/TfrmTratarErroClientDataSet.h"
#include "data/TdmZEP.h"
#include "support/RegistroEmMemoria.h"
#include "support/ScriptedMessenger.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace zep;
using Campo = RegistroDetalhe::Campo;
using Tipo = RegistroDetalhe::Tipo;
using Modo = TfrmModDetalhe::Modo;
using Linha = test::RegistroEmMemoria::Linha;
using Tabela = test::RegistroEmMemoria::Tabela;

namespace {

// A detail window as a screen would write one over a record: a code and a name, each control handing its
// text to the record when the user leaves it (or presses Return), and showing the record when it is read.
class TfrmExemplo : public TfrmModDetalhe {
public:
    // Only the confirm and cancel panels are shown here. The other actions keep their panels
    // hidden unless a test shows them, and the tests expect their shortcuts to work anyway.
    TfrmExemplo(TdmZEP& dm, Messenger& messenger) : TfrmModDetalhe(dm, messenger) {
        setWindowTitle(QStringLiteral("Cadastro de exemplo"));
        edtCodigo = new QLineEdit(areaCliente());
        edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
        edtNome = new QLineEdit(areaCliente());
        edtNome->setObjectName(QStringLiteral("edtNome"));
        auto* form = new QFormLayout(areaCliente());
        form->addRow(QStringLiteral("Código"), edtCodigo);
        form->addRow(QStringLiteral("Nome"), edtNome);
        liga(edtCodigo, QStringLiteral("CODIGO"));
        liga(edtNome, QStringLiteral("NOME"));
        mostraPainel(actConfirmar());
        mostraPainel(actCancelar());
    }

    // A descendant's own step that posts the record without the user confirming it.
    void gravaSemConfirmar() {
        // Used by the "posted" row of the local-inclusion test to put the typed row into the set
        // before Escape is pressed, so that Escape has a posted but unconfirmed row to remove.
        guard([this] { GravaRegistro(); });
    }

    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    // The tests expect it to be 1 after a confirmed save or a merged conflict, and 0 when viewing
    // mode closes or a conflict is not merged.
    int aposGravar = 0;

protected:
    // The base is called first so the edits read the record it has just opened, not the previous
    // one.
    void AbreRegistro() override {
        TfrmModDetalhe::AbreRegistro();
        mostraRegistro();
    }
    // After the base's undo, the edits are refilled from the stored values, which is why the name
    // shows "Bia" again after Ctrl+Z.
    void Desfaz() override {
        TfrmModDetalhe::Desfaz();
        mostraRegistro();
    }
    void AposGravar() override { ++aposGravar; }
    // The edits are filled before the base's showEvent runs, so the window appears already showing
    // the record.
    void showEvent(QShowEvent* event) override {
        mostraRegistro();
        TfrmModDetalhe::showEvent(event);
    }

private:
    // The handler returns when there is no open record. It also returns when the text equals the
    // current value, with null read as empty, so leaving an untouched field never marks the record
    // modified; the no-question cancel row depends on this. Empty text stores a null value. CODIGO
    // goes through toInt, so "5" becomes 5 and non-numeric text becomes 0. A name of blanks is not
    // empty, so "   " is stored as it is.
    void liga(QLineEdit* edit, const QString& campo) {
        associaControle(campo, edit);
        connectGuarded(edit, &QLineEdit::editingFinished, [this, edit, campo] {
            if (!registro() || !registro()->aberto())
                return;
            const QVariant atual = registro()->campo(campo)->valor;
            const QString texto = edit->text();
            if (texto == (atual.isNull() ? QString() : atual.toString()))
                return;
            QVariant valor;
            if (!texto.isEmpty())
                valor = campo == QStringLiteral("CODIGO") ? QVariant(texto.toInt()) : QVariant(texto);
            registro()->setValor(campo, valor);
        });
    }
    // A null field turns into an empty QString, so a missing name shows as a blank edit.
    void mostraRegistro() {
        if (!registro() || !registro()->aberto())
            return;
        edtCodigo->setText(registro()->campo(QStringLiteral("CODIGO"))->valor.toString());
        edtNome->setText(registro()->campo(QStringLiteral("NOME"))->valor.toString());
    }
};

// Both fields have `true` in the same position, and the tests expect a "deve ser preenchido"
// message naming the caption when either field is left blank.
const QList<Campo> Definicao{{QStringLiteral("CODIGO"), QStringLiteral("Código"), Tipo::Numero, true, {}},
                             {QStringLiteral("NOME"), QStringLiteral("Nome"), Tipo::Texto, true, {}}};

// A null `nome` makes a row whose name is missing, as the viewing-mode test needs.
Linha linha(int codigo, const QVariant& nome) {
    return {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("NOME"), nome}};
}

// A null or missing NOME comes out as an empty string.
QStringList nomes(const QList<Linha>& linhas) {
    QStringList result;
    for (const Linha& l : linhas)
        result << l.value(QStringLiteral("NOME")).toString();
    return result;
}

// Answers the conflict dialog once it shows: picks an option (none keeps the one chosen at start) and
// presses OK, or closes the dialog with Escape. Keeps what the dialog showed.
class RespondeConflito {
public:
    // The zero-delay timer fires once the event loop runs again, which is inside the conflict
    // dialog's modal loop. Because contexto_ is the timer's context object, a timer still pending
    // when this object is destroyed is dropped rather than calling into freed memory.
    explicit RespondeConflito(QString opcao = {}, bool comOk = true)
        : opcao_(std::move(opcao)), comOk_(comOk) {
        QTimer::singleShot(0, &contexto_, [this] { responde(); });
    }

    bool respondeu = false;
    QString memo;
    QString escolhidaAoAbrir;

private:
    // Polls every 10 ms until the active modal widget is the conflict dialog. It records the memo
    // text and the radio button checked on opening before changing anything. The requested option
    // is clicked near its left edge, and then the dialog is closed with OK or with Escape.
    void responde() {
        auto* dialogo = qobject_cast<TfrmTratarErroClientDataSet*>(QApplication::activeModalWidget());
        if (!dialogo) {
            QTimer::singleShot(10, &contexto_, [this] { responde(); });
            return;
        }
        respondeu = true;
        memo = dialogo->findChild<QPlainTextEdit*>(QStringLiteral("memMensagem"))->toPlainText();
        for (QRadioButton* opcao : dialogo->findChildren<QRadioButton*>())
            if (opcao->isChecked())
                escolhidaAoAbrir = opcao->objectName();
        if (!opcao_.isEmpty()) {
            auto* opcao = dialogo->findChild<QRadioButton*>(opcao_);
            QTest::mouseClick(opcao, Qt::LeftButton, {}, QPoint(8, opcao->height() / 2));
        }
        if (comOk_)
            QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        else
            QTest::keyClick(dialogo, Qt::Key_Escape);
    }

    QString opcao_;
    bool comOk_;
    // Declared last, so it is destroyed first and cancels any pending poll before the other
    // members go.
    QObject contexto_;
};

} // namespace

// Both enums are used as data columns, so they must be registered metatypes for QFETCH.
Q_DECLARE_METATYPE(Modo)
Q_DECLARE_METATYPE(AcaoConflito)

class TstModDetalhe : public QObject {
    Q_OBJECT

    // A table of four records, a list and a detail set over it, and the window a caller opens on them.
    struct Fixture {
        // tela is declared last, so the window is destroyed before the records and services it
        // points at. Being a unique_ptr, tests can also destroy it early with reset() to see what
        // closing left behind.
        TdmZEP dm;
        test::ScriptedMessenger messenger;
        // The same table is shared by the list and the detail record, so a row saved or deleted
        // through the window appears in both and in `tabela`.
        std::shared_ptr<Tabela> tabela = std::make_shared<Tabela>(
            Tabela{{linha(1, QStringLiteral("Ana")), linha(2, QStringLiteral("Bia")),
                    linha(3, QStringLiteral("Caio")), linha(4, QStringLiteral("Davi"))}});
        test::RegistroEmMemoria lista{
            QStringLiteral("cdsLista"), Definicao, {QStringLiteral("CODIGO")}, tabela};
        test::RegistroEmMemoria registro{
            QStringLiteral("cdsDetalhe"), Definicao, {QStringLiteral("CODIGO")}, tabela};
        std::unique_ptr<TfrmExemplo> tela;

        // Inclusion opens an empty record; the other modes the record with that code, the list on it.
        TfrmExemplo& cria(Modo modo, int codigo = 0) {
            // The list is opened first so localiza can later place it on the chosen code. For an
            // inclusion the key value is a single null, and insere starts a new row on the empty
            // record.
            lista.abre({});
            tela = std::make_unique<TfrmExemplo>(dm, messenger);
            tela->setModo(modo);
            tela->setRegistro(&registro);
            tela->setLista(&lista);
            tela->setChaveCampo({QStringLiteral("CODIGO")});
            if (modo == Modo::Inclusao) {
                tela->setChaveValor({QVariant()});
                registro.abre({QVariant()});
                registro.insere();
            } else {
                tela->setChaveValor({codigo});
                registro.abre({codigo});
                lista.localiza({QStringLiteral("CODIGO")}, {codigo});
            }
            return *tela;
        }
        // Returns false if the window never becomes active, so callers wrap it in QVERIFY.
        bool mostra() {
            tela->show();
            tela->activateWindow();
            return QTest::qWaitForWindowActive(tela.get());
        }
        bool aberta() const { return tela->isVisible(); }
    };

private slots:
    // Applied once for the whole run; looksLikeTheDialogs compares pixels against the colors it
    // sets.
    void initTestCase() { Appearance::apply(*qApp); }

    void confirmingInViewingModeClosesWithoutChecks_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<Qt::KeyboardModifiers>("modificadores");
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
    }
    // Record 5 has a null name yet is required. In viewing mode both Ctrl+S and Escape must close
    // the window as Accepted with no check message, no apply on the record and no AposGravar.
    void confirmingInViewingModeClosesWithoutChecks() {
        QFETCH(int, tecla);
        QFETCH(Qt::KeyboardModifiers, modificadores);
        Fixture f;
        f.tabela->linhas << linha(5, QVariant()); // a record whose required name is missing
        f.cria(Modo::Visualizacao, 5);
        QVERIFY(f.mostra());
        QCOMPARE(QApplication::focusWidget(), f.tela->edtCodigo);
        QTest::keyClick(f.tela->edtCodigo, Qt::Key(tecla), modificadores);
        QVERIFY(!f.aberta());
        QCOMPARE(f.tela->result(), int(QDialog::Accepted));
        QVERIFY(f.messenger.messages.isEmpty());
        QCOMPARE(f.registro.aplicacoes, 0);
        QCOMPARE(f.tela->aposGravar, 0);
    }

    void aRequiredFieldNotFilledKeepsTheWindowOpen_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("name of blanks") << "5"
                                        << "   "
                                        << "O campo \"Nome\" deve ser preenchido"
                                        << "edtNome";
        QTest::newRow("no code") << ""
                                 << "Eva"
                                 << "O campo \"Código\" deve ser preenchido"
                                 << "edtCodigo";
    }
    // The window opens for an inclusion. Ctrl+S with an empty required field must give one error,
    // move focus to that field, and leave the table at four rows and the record still inserting.
    // Ctrl+A before typing replaces the bad text. The second Ctrl+S saves 5/Eva, closes as
    // Accepted and runs AposGravar once, with no new message.
    void aRequiredFieldNotFilledKeepsTheWindowOpen() {
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        Fixture f;
        TfrmExemplo& tela = f.cria(Modo::Inclusao);
        QVERIFY(f.mostra());
        QTest::keyClicks(tela.edtCodigo, codigo);
        QTest::keyClick(tela.edtCodigo, Qt::Key_Tab);
        QTest::keyClicks(tela.edtNome, nome);
        // Ctrl+S while still typing in the name: the name reaches the record before the check.
        QTest::keyClick(tela.edtNome, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.messenger.messages, QStringList{mensagem});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
        QVERIFY(f.aberta());
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QCOMPARE(f.tabela->linhas.size(), 4);
        QCOMPARE(f.registro.estado(), RegistroDetalhe::Estado::Inserindo);

        // Filled in, the same key saves, closes with Ok and leaves the list on the new record.
        tela.edtCodigo->setFocus();
        QTest::keyClick(tela.edtCodigo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(tela.edtCodigo, QStringLiteral("5"));
        QTest::keyClick(tela.edtCodigo, Qt::Key_Tab);
        QTest::keyClick(tela.edtNome, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(tela.edtNome, QStringLiteral("Eva"));
        QTest::keyClick(tela.edtNome, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!f.aberta());
        QCOMPARE(tela.result(), int(QDialog::Accepted));
        QCOMPARE(tela.aposGravar, 1);
        QCOMPARE(f.tabela->linhas.last(), linha(5, QStringLiteral("Eva")));
        f.tela.reset();
        // Checked after the window is destroyed: the list ends up on the new record, and the
        // detail record is closed.
        QCOMPARE(f.lista.campo(QStringLiteral("NOME"))->valor, QVariant(QStringLiteral("Eva")));
        QVERIFY(!f.registro.aberto());
        QCOMPARE(f.messenger.messages.size(), 1);
    }

    void cancellingChangesAsksFirst_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QList<bool>>("respostas");
        QTest::addColumn<bool>("fechada");
        QTest::newRow("changes, answered No") << "x" << QList<bool>{false} << false;
        QTest::newRow("changes, answered Yes") << "x" << QList<bool>{true} << true;
        QTest::newRow("no changes: no question") << "" << QList<bool>{} << true;
    }
    // The window edits Bia and Escape is pressed with the typed text still in the field. When
    // something was typed, the scripted answer decides: No keeps the window, the focus and a
    // modified record showing "Biax"; Yes closes as Rejected. In no row does the table change.
    void cancellingChangesAsksFirst() {
        QFETCH(QString, digitado);
        QFETCH(QList<bool>, respostas);
        QFETCH(bool, fechada);
        Fixture f;
        TfrmExemplo& tela = f.cria(Modo::Alteracao, 2);
        QVERIFY(f.mostra());
        tela.edtNome->setFocus();
        QTest::keyClicks(tela.edtNome, digitado);
        f.messenger.answers = respostas;
        QTest::keyClick(tela.edtNome, Qt::Key_Escape);
        QCOMPARE(f.messenger.questions.size(), respostas.size());
        if (!respostas.isEmpty()) {
            QCOMPARE(f.messenger.questions.first(),
                     QStringLiteral("Deseja realmente abandonar as alterações realizadas ?"));
            // Enter answers Não: yes discards what was typed.
            QCOMPARE(f.messenger.defaults.first(), DefaultAnswer::No);
        }
        QCOMPARE(f.aberta(), !fechada);
        QCOMPARE(nomes(f.tabela->linhas), (QStringList{"Ana", "Bia", "Caio", "Davi"}));
        if (fechada) {
            QCOMPARE(tela.result(), int(QDialog::Rejected));
            QVERIFY(!f.registro.aberto());
        } else {
            // The user goes on typing where they were, and the change is still there.
            QCOMPARE(QApplication::focusWidget(), tela.edtNome);
            QVERIFY(f.registro.modificado());
            QCOMPARE(tela.edtNome->text(), QStringLiteral("Biax"));
        }
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // A shortcut works whether or not its panel shows: the window holds every action.
    void aHiddenPanelsShortcutStillWorks_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QStringList>("ficam");
        QTest::addColumn<bool>("aberta");
        QTest::addColumn<QVariant>("nome");
        QTest::newRow("Ctrl+Z, undo") << int(Qt::Key_Z) << QStringList{"Ana", "Bia", "Caio", "Davi"} << true
                                      << QVariant(QStringLiteral("Bia"));
        QTest::newRow("Ctrl+L, clear")
            << int(Qt::Key_L) << QStringList{"Ana", "Bia", "Caio", "Davi"} << true << QVariant();
        QTest::newRow("Ctrl+E, delete")
            << int(Qt::Key_E) << QStringList{"Ana", "Caio", "Davi"} << false << QVariant();
    }
    // Return commits "Biana" to the record while the undo panel stays hidden. Ctrl+Z, sent to the
    // window, restores Bia, and Ctrl+L clears the name to null; both leave the window open.
    // Ctrl+E, answered Yes, deletes Bia and closes the window.
    void aHiddenPanelsShortcutStillWorks() {
        QFETCH(int, tecla);
        QFETCH(QStringList, ficam);
        QFETCH(bool, aberta);
        QFETCH(QVariant, nome);
        Fixture f;
        TfrmExemplo& tela = f.cria(Modo::Alteracao, 2);
        QVERIFY(f.mostra());
        QVERIFY(!tela.painelVisivel(tela.actDesfazer()));
        tela.edtNome->setFocus();
        QTest::keyClicks(tela.edtNome, QStringLiteral("na"));
        QTest::keyClick(tela.edtNome, Qt::Key_Return);
        QVERIFY(f.registro.modificado());
        if (tecla == Qt::Key_E)
            f.messenger.answers = {true};
        QTest::keyClick(&tela, Qt::Key(tecla), Qt::ControlModifier);
        QCOMPARE(f.aberta(), aberta);
        QCOMPARE(nomes(f.tabela->linhas), ficam);
        if (aberta)
            QCOMPARE(f.registro.campo(QStringLiteral("NOME"))->valor, nome);
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // Ctrl+S in viewing mode closes with Ok though the confirm panel is hidden.
    void confirmingWithItsPanelHidden() {
        // Hiding the confirm panel after creation must not take away Ctrl+S.
        Fixture f;
        TfrmExemplo& tela = f.cria(Modo::Visualizacao, 2);
        tela.mostraPainel(tela.actConfirmar(), false);
        QVERIFY(f.mostra());
        QTest::keyClick(tela.edtCodigo, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!f.aberta());
        QCOMPARE(tela.result(), int(QDialog::Accepted));
    }

    // While inactive every key of the window does nothing, Escape and the frame's close included.
    void anInactiveWindowIgnoresEveryKey_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<Qt::KeyboardModifiers>("modificadores");
        const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << ctrl;
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl;
        QTest::newRow("Ctrl+E") << int(Qt::Key_E) << ctrl;
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl;
        QTest::newRow("Ctrl+L") << int(Qt::Key_L) << ctrl;
        QTest::newRow("Ctrl+F") << int(Qt::Key_F) << ctrl;
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << ctrl;
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << ctrl;
    }
    // With setAtivo(false), none of the keys nor a direct close() may act. The record must still
    // be open on code 2, the table unchanged, and nothing asked or shown. setAtivo(true) is
    // restored before the fixture is destroyed.
    void anInactiveWindowIgnoresEveryKey() {
        QFETCH(int, tecla);
        QFETCH(Qt::KeyboardModifiers, modificadores);
        Fixture f;
        TfrmExemplo& tela = f.cria(Modo::Visualizacao, 2);
        QVERIFY(f.mostra());
        tela.setAtivo(false);
        QTest::keyClick(tela.edtNome, Qt::Key(tecla), modificadores);
        tela.close();
        QVERIFY(f.aberta());
        QCOMPARE(f.registro.parametros(), QVariantList{2});
        QCOMPARE(nomes(f.tabela->linhas), (QStringList{"Ana", "Bia", "Caio", "Davi"}));
        QVERIFY(f.messenger.messages.isEmpty());
        QVERIFY(f.messenger.questions.isEmpty());
        tela.setAtivo(true);
    }

    // The keyboard alone: Tab reaches the band's visible buttons, Enter presses the focused one, and each
    // button's hint names its key.
    void theBandIsReachedByTabAndPressedByEnter() {
        // Tab from the name walks the visible band buttons. The loop stops after six presses so it
        // cannot spin if confirm is never reached. The hidden undo button and the print button
        // must not be in the chain. Enter on confirm saves 7/Eva and closes as Accepted.
        Fixture f;
        TfrmExemplo& tela = f.cria(Modo::Inclusao);
        QVERIFY(f.mostra());
        QTest::keyClicks(tela.edtCodigo, QStringLiteral("7"));
        QTest::keyClick(tela.edtCodigo, Qt::Key_Tab);
        QTest::keyClicks(tela.edtNome, QStringLiteral("Eva"));
        QStringList alcancados;
        for (int i = 0; i < 6 && QApplication::focusWidget()->objectName() != "btnConfirmar"; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            alcancados << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnConfirmar"));
        QVERIFY(!alcancados.contains("btnDesfazer"));     // hidden: not reached
        QVERIFY(!alcancados.contains("btnImprimirTela")); // reached by its key
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!f.aberta());
        QCOMPARE(tela.result(), int(QDialog::Accepted));
        QCOMPARE(f.tabela->linhas.last(), linha(7, QStringLiteral("Eva")));

        const auto dica = [&](const char* botao) {
            return tela.findChild<QToolButton*>(QLatin1String(botao))->toolTip();
        };
        QCOMPARE(dica("btnConfirmar"), QStringLiteral("confirmar [Ctrl+S]"));
        QCOMPARE(dica("btnCancelar"), QStringLiteral("cancelar [Ctrl+X]"));
        QCOMPARE(dica("btnDesfazer"), QStringLiteral("desfazer (atualizar) [Ctrl+Z]"));
        QCOMPARE(dica("btnExcluir"), QStringLiteral("excluir [Ctrl+E]"));
        QCOMPARE(dica("btnLimpar"), QStringLiteral("limpar [Ctrl+L]"));
        QCOMPARE(dica("btnNovo"), QStringLiteral("confirmar e adicionar um novo [Ctrl+F]"));
        QCOMPARE(dica("btnImprimirTela"), QStringLiteral("Imprime a tela atual [Ctrl+P]"));
        QCOMPARE(dica("btnPrimeiro"), QStringLiteral("vai para o primeiro registro [Ctrl+Seta para cima]"));
        // A hint a screen gives later keeps the key.
        tela.actCancelar()->setToolTip(QStringLiteral("Fechar"));
        QCOMPARE(dica("btnCancelar"), QStringLiteral("Fechar [Ctrl+X]"));
    }

    // Return commits "Biana" and "!" is typed afterwards. In the field, Ctrl+Z and Ctrl+X act on
    // the text and leave the window and the record's change alone. Sent to the window, Ctrl+Z
    // undoes the record back to Bia and focus moves to the code edit.
    void theWindowsCutAndUndoGiveWayToATextBeingEdited() {
        Fixture f;
        TfrmExemplo& tela = f.cria(Modo::Alteracao, 2);
        tela.mostraPainel(tela.actDesfazer());
        QVERIFY(f.mostra());
        tela.edtNome->setFocus();
        QTest::keyClicks(tela.edtNome, QStringLiteral("na"));
        QTest::keyClick(tela.edtNome, Qt::Key_Return);
        QTest::keyClicks(tela.edtNome, QStringLiteral("!"));

        // In the field, Ctrl+Z takes back the typing and Ctrl+X cuts: the record keeps its change and the
        // window stays.
        QTest::keyClick(tela.edtNome, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(tela.edtNome->text() != QStringLiteral("Biana!"));
        QTest::keyClick(tela.edtNome, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(tela.edtNome, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(tela.edtNome->text(), QString());
        QVERIFY(f.aberta());
        QVERIFY(f.registro.modificado());
        QVERIFY(f.messenger.questions.isEmpty());

        // Out of it, Ctrl+Z is the window's undo: the stored record again.
        QTest::keyClick(&tela, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!f.registro.modificado());
        QCOMPARE(tela.edtNome->text(), QStringLiteral("Bia"));
        QCOMPARE(QApplication::focusWidget(), tela.edtCodigo);
        QVERIFY(f.aberta());
    }

    void aGridGivesTheWindowItsKeysUnlessACellIsBeingEdited_data() {
        QTest::addColumn<bool>("comEditor");
        QTest::newRow("a cell being edited") << true;
        QTest::newRow("no cell being edited") << false;
    }
    void aGridGivesTheWindowItsKeysUnlessACellIsBeingEdited() {
        QFETCH(bool, comEditor);
        Fixture f;
        TfrmExemplo& tela = f.cria(Modo::Alteracao, 2);
        // The cast holds because areaCliente's layout is the QFormLayout TfrmExemplo created.
        auto* grade = new QTableWidget(2, 1, tela.areaCliente());
        static_cast<QFormLayout*>(tela.areaCliente()->layout())->addRow(QStringLiteral("Itens"), grade);
        QVERIFY(f.mostra());
        // Without an open cell editor, Ctrl+X on the grid reaches the window and cancels it.
        if (!comEditor) {
            // Ctrl+X on the grid is the window's cancel.
            grade->setFocus();
            QTest::keyClick(grade, Qt::Key_X, Qt::ControlModifier);
            QVERIFY(!f.aberta());
            QCOMPARE(tela.result(), int(QDialog::Rejected));
            return;
        }
        // Typing "12" into the current cell opens its editor. The first Escape only abandons that
        // edit and leaves the cell empty; the second Escape, now on the grid itself, rejects the
        // window.
        grade->setFocus();
        grade->setCurrentCell(0, 0);
        QTest::keyClicks(grade, QStringLiteral("12"));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor != grade && grade->isAncestorOf(editor)); // the cell's editor is open
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(f.aberta());
        QCOMPARE(QApplication::focusWidget(), grade);
        QVERIFY(!grade->item(0, 0) || grade->item(0, 0)->text().isEmpty());
        QTest::keyClick(grade, Qt::Key_Escape);
        QVERIFY(!f.aberta());
        QCOMPARE(tela.result(), int(QDialog::Rejected));
    }

    // Answers are used in order. The first No keeps the window and all four rows; the second
    // Ctrl+E is answered Yes, deletes Bia from the table and the list, and closes as Accepted.
    // Both questions default to No.
    void deletingAsksAndAnEmptySetWarns() {
        Fixture f;
        TfrmExemplo& tela = f.cria(Modo::Alteracao, 2);
        tela.mostraPainel(tela.actExcluir());
        QVERIFY(f.mostra());
        f.messenger.answers = {false, true};
        QTest::keyClick(&tela, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(f.messenger.questions, QStringList{"Deseja realmente excluir o registro ?"});
        // Enter answers Não: the question deletes.
        QCOMPARE(f.messenger.defaults, QList<DefaultAnswer>{DefaultAnswer::No});
        QVERIFY(f.aberta());
        QCOMPARE(f.tabela->linhas.size(), 4);

        QTest::keyClick(&tela, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(!f.aberta());
        QCOMPARE(tela.result(), int(QDialog::Accepted));
        QCOMPARE(nomes(f.tabela->linhas), (QStringList{"Ana", "Caio", "Davi"}));
        QCOMPARE(nomes(f.lista.linhas()), (QStringList{"Ana", "Caio", "Davi"}));
        QVERIFY(f.messenger.messages.isEmpty());
    }

    void deletingOnAnEmptySetWarnsUntilTheNextRecordOpens() {
        Fixture f;
        TfrmExemplo& tela = f.cria(Modo::Visualizacao, 2);
        tela.mostraPainel(tela.actExcluir());
        // Reopening on code 99, which has no row, leaves the record empty.
        f.registro.abre({99}); // the record shown was deleted by another user
        QVERIFY(f.mostra());
        // Deleting on the empty set must warn without asking and make the record read-only.
        // Ctrl+Right then moves on to code 3, which lifts read-only and shows Caio, with no
        // further message.
        QTest::keyClick(&tela, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(f.messenger.messages, QStringList{"Não foi possivel excluir o registro"});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Warning});
        QVERIFY(f.messenger.questions.isEmpty());
        QVERIFY(f.registro.somenteLeitura());
        QVERIFY(f.aberta());

        QTest::keyClick(tela.edtCodigo, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(f.registro.parametros(), QVariantList{3});
        QVERIFY(!f.registro.somenteLeitura());
        QCOMPARE(tela.edtNome->text(), QStringLiteral("Caio"));
        QCOMPARE(f.messenger.messages.size(), 1);
    }

    void cancellingALocalInclusionRemovesOnlyWhatTheWindowAdded_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QStringList>("ficam");
        QTest::newRow("insertion never posted") << "" << QStringList{"Ana", "Bia"};
        QTest::newRow("posted by the window, not confirmed") << "posted" << QStringList{"Ana", "Bia"};
        QTest::newRow("confirmed with Ctrl+F, then a new one")
            << "confirmed" << QStringList{"Ana", "Bia", "Eva"};
    }
    // A local set with no list and no shared table, already inserting after its last row before
    // the window opens. The rows cover a typed row never posted, one posted by gravaSemConfirmar,
    // and Eva confirmed with Ctrl+F followed by a new inclusion with "6" typed. Escape must remove
    // only unconfirmed rows, keep Eva when it was confirmed, and leave the set browsing, with no
    // question asked.
    void cancellingALocalInclusionRemovesOnlyWhatTheWindowAdded() {
        QFETCH(QString, antes);
        QFETCH(QStringList, ficam);
        TdmZEP dm;
        test::ScriptedMessenger messenger;
        test::RegistroEmMemoria local(QStringLiteral("cdsLocal"), Definicao, {QStringLiteral("CODIGO")});
        local.carrega({linha(1, QStringLiteral("Ana")), linha(2, QStringLiteral("Bia"))});
        local.ultimo();
        local.insere();
        TfrmExemplo tela(dm, messenger);
        tela.setEdicaoLocal(true);
        tela.setModo(Modo::Inclusao);
        tela.setRegistro(&local);
        tela.mostraPainel(tela.actNovo());
        tela.show();
        tela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        QTest::keyClicks(tela.edtCodigo, QStringLiteral("5"));
        QTest::keyClick(tela.edtCodigo, Qt::Key_Tab);
        QTest::keyClicks(tela.edtNome, QStringLiteral("Eva"));
        QTest::keyClick(tela.edtNome, Qt::Key_Return);
        if (antes == QStringLiteral("posted")) {
            tela.gravaSemConfirmar();
            QCOMPARE(local.linhas().size(), 3);
        } else if (antes == QStringLiteral("confirmed")) {
            QTest::keyClick(tela.edtNome, Qt::Key_F, Qt::ControlModifier);
            QCOMPARE(local.estado(), RegistroDetalhe::Estado::Inserindo);
            QCOMPARE(QApplication::focusWidget(), tela.edtCodigo);
            QTest::keyClicks(tela.edtCodigo, QStringLiteral("6"));
            QTest::keyClick(tela.edtCodigo, Qt::Key_Tab);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!tela.isVisible());
        QCOMPARE(tela.result(), int(QDialog::Rejected));
        QCOMPARE(nomes(local.linhas()), ficam);
        QCOMPARE(local.estado(), RegistroDetalhe::Estado::Navegando);
        QVERIFY(messenger.messages.isEmpty());
        QVERIFY(messenger.questions.isEmpty());
    }

    void anUpdateConflictIsAnsweredByTheUser_data() {
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<bool>("fechada");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("Cancelar closes with Cancel")
            << "rbCancelar" << true << int(QDialog::Rejected) << "Bia";
        QTest::newRow("back to the window (chosen at start)") << "" << false << 0 << "Bia";
        QTest::newRow("refresh: the change is dropped, the window stays")
            << "rbAtualizar" << false << 0 << "Bia";
        QTest::newRow("merge: saved") << "rbCombinar" << true << int(QDialog::Accepted) << "Bruna";
    }
    // Setting `conflito` makes the next save hit an update conflict with that text; the memo shows
    // it translated, followed by the original in parentheses. Cancel closes as Rejected. The
    // untouched start option and refresh keep the window open with Bia stored. Merge saves Bruna,
    // closes as Accepted and runs AposGravar.
    void anUpdateConflictIsAnsweredByTheUser() {
        QFETCH(QString, opcao);
        QFETCH(bool, fechada);
        QFETCH(int, resultado);
        QFETCH(QString, guardado);
        Fixture f;
        TfrmExemplo& tela = f.cria(Modo::Alteracao, 2);
        QVERIFY(f.mostra());
        tela.edtNome->setFocus();
        QTest::keyClick(tela.edtNome, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(tela.edtNome, QStringLiteral("Bruna"));
        f.registro.conflito = QStringLiteral("Record not found or changed by another user");
        RespondeConflito resposta(opcao);
        QTest::keyClick(tela.edtNome, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(resposta.respondeu);
        QCOMPARE(resposta.memo, QStringLiteral("Este registro não foi encontrado ou foi modificado por outro "
                                               "usuário  (Record not found or changed by another user)"));
        QCOMPARE(f.aberta(), !fechada);
        if (fechada)
            QCOMPARE(tela.result(), resultado);
        QCOMPARE(f.tabela->linhas.at(1).value(QStringLiteral("NOME")).toString(), guardado);
        QVERIFY(f.messenger.messages.isEmpty());
        QCOMPARE(tela.aposGravar, fechada && resultado == QDialog::Accepted ? 1 : 0);
        // No close arrives later from the answer either.
        QCoreApplication::processEvents();
        QCOMPARE(f.aberta(), !fechada);
    }

    // After going back from a conflict, the change must still be pending, and a second Ctrl+S, now
    // without a conflict, saves Biana and closes.
    void backFromAConflictTheUserSavesAgain() {
        Fixture f;
        TfrmExemplo& tela = f.cria(Modo::Alteracao, 2);
        QVERIFY(f.mostra());
        tela.edtNome->setFocus();
        QTest::keyClicks(tela.edtNome, QStringLiteral("na"));
        f.registro.conflito = QStringLiteral("Record not found or changed by another user");
        {
            RespondeConflito resposta;
            QTest::keyClick(tela.edtNome, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(resposta.respondeu);
        }
        QVERIFY(f.aberta());
        QVERIFY(f.registro.temPendentes());
        // The offscreen platform gives the window back no activation when the dialog closes; a desktop
        // does.
        QVERIFY(f.mostra());
        QTest::keyClick(tela.edtNome, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!f.aberta());
        QCOMPARE(tela.result(), int(QDialog::Accepted));
        QCOMPARE(nomes(f.tabela->linhas), (QStringList{"Ana", "Biana", "Caio", "Davi"}));
    }

    void theConflictDialog_data() {
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<bool>("comOk");
        QTest::addColumn<AcaoConflito>("acao");
        QTest::newRow("OK keeps the option chosen at start")
            << "KEY VIOLATION."
            << "Este registro já foi cadastrado  (KEY VIOLATION.)"
            << "" << true << AcaoConflito::Abort;
        QTest::newRow("merge") << "Key violation."
                               << "Este registro já foi cadastrado  (Key violation.)"
                               << "rbCombinar" << true << AcaoConflito::Merge;
        QTest::newRow("refresh, another message on two lines")
            << "falha\ndo banco"
            << "falha\ndo banco"
            << "rbAtualizar" << true << AcaoConflito::Refresh;
        QTest::newRow("cancel") << "x"
                                << "x"
                                << "rbCancelar" << true << AcaoConflito::Cancel;
        QTest::newRow("closed without OK") << "x"
                                           << "x"
                                           << "rbCancelar" << false << AcaoConflito::Abort;
    }
    // Calls the conflict handler directly. The memo matches "KEY VIOLATION." and "Key violation."
    // to the same text, and shows an unknown message, line break included, as it is. Escape
    // returns Abort even with rbCancelar selected. rbRetornar is the option checked on opening.
    void theConflictDialog() {
        QFETCH(QString, mensagem);
        QFETCH(QString, memo);
        QFETCH(QString, opcao);
        QFETCH(bool, comOk);
        QFETCH(AcaoConflito, acao);
        TdmZEP dm;
        test::ScriptedMessenger messenger;
        RespondeConflito resposta(opcao, comOk);
        QCOMPARE(TrataErroAtualizacao(dm, messenger, mensagem), acao);
        QVERIFY(resposta.respondeu);
        QCOMPARE(resposta.memo, memo);
        QCOMPARE(resposta.escolhidaAoAbrir, QStringLiteral("rbRetornar"));
        QVERIFY(messenger.messages.isEmpty());
    }

    void theConflictDialogsTexts() {
        TdmZEP dm;
        test::ScriptedMessenger messenger;
        // "x" stands only as the message; the test checks the fixed labels, options and buttons in
        // child order.
        TfrmTratarErroClientDataSet dialogo(dm, messenger, QStringLiteral("x"));
        QCOMPARE(dialogo.windowTitle(), QStringLiteral("Atenção"));
        QStringList linhas;
        for (QLabel* rotulo : dialogo.findChildren<QLabel*>())
            linhas << rotulo->text();
        QCOMPARE(
            linhas,
            (QStringList{
                "ocorreu uma falha na atualização dos dados...", "o que você deseja fazer ??",
                "Traz os dados mais atuais do registro, MANTENDO as alterações realizadas por você. (merge)",
                "Traz os dados mais atuais do registro, DESCARTANDO todas as alterações realizadas por você. "
                "(refresh)",
                "Cancela esta tela de tratamento de erros e também a atualização do registro, sem fazer "
                "nenhuma operação.",
                "Retorna a tela anterior para que você possa alterar os dados e tentar uma nova "
                "atualização."}));
        QStringList opcoes;
        for (QRadioButton* opcao : dialogo.findChildren<QRadioButton*>())
            opcoes << opcao->text();
        QCOMPARE(opcoes, (QStringList{"Combinar os dados", "Atualizar os dados", "Cancelar",
                                      "Retornar a tela anterior"}));
        QVERIFY(dialogo.findChild<QPlainTextEdit*>(QStringLiteral("memMensagem"))->isReadOnly());
        QVERIFY(dialogo.findChild<QPushButton*>(QStringLiteral("btnOk"))->isDefault());
        QCOMPARE(dialogo.findChild<QPushButton*>(QStringLiteral("btnImprimir"))->toolTip(),
                 QStringLiteral("Imprime a tela"));
    }

    void navigationKeysWorkInViewingModeOnly_data() {
        QTest::addColumn<Modo>("modo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("codigo");
        QTest::newRow("Ctrl+Up, first") << Modo::Visualizacao << int(Qt::Key_Up) << 1;
        QTest::newRow("Ctrl+PageUp, first") << Modo::Visualizacao << int(Qt::Key_PageUp) << 1;
        QTest::newRow("Ctrl+Left, previous") << Modo::Visualizacao << int(Qt::Key_Left) << 1;
        QTest::newRow("Ctrl+Right, next") << Modo::Visualizacao << int(Qt::Key_Right) << 3;
        QTest::newRow("Ctrl+Down, last") << Modo::Visualizacao << int(Qt::Key_Down) << 4;
        QTest::newRow("Ctrl+PageDown, last") << Modo::Visualizacao << int(Qt::Key_PageDown) << 4;
        QTest::newRow("alteration: no move") << Modo::Alteracao << int(Qt::Key_Right) << 2;
    }
    // From code 2, first and previous reach 1, next reaches 3 and last reaches 4. The list, the
    // window's key value, the record's parameters and the code edit must all follow. In alteration
    // mode the same key moves nothing.
    void navigationKeysWorkInViewingModeOnly() {
        QFETCH(Modo, modo);
        QFETCH(int, tecla);
        QFETCH(int, codigo);
        Fixture f;
        TfrmExemplo& tela = f.cria(modo, 2);
        QVERIFY(f.mostra());
        QTest::keyClick(tela.edtNome, Qt::Key(tecla), Qt::ControlModifier);
        QCOMPARE(f.lista.campo(QStringLiteral("CODIGO"))->valor, QVariant(codigo));
        QCOMPARE(tela.chaveValor(), QVariantList{codigo});
        QCOMPARE(f.registro.parametros(), QVariantList{codigo});
        QCOMPARE(tela.edtCodigo->text(), QString::number(codigo));
        QVERIFY(f.aberta());
        QVERIFY(f.messenger.messages.isEmpty());
    }

    void aRecordGoneMeanwhileIsReported() {
        Fixture f;
        TfrmExemplo& tela = f.cria(Modo::Visualizacao, 2);
        QVERIFY(f.mostra());
        // Removing index 2 deletes Caio behind the list's back, so the next move finds no record.
        f.tabela->linhas.removeAt(2); // another user deletes Caio
        // The move must report the missing record as an error, refresh the list without Caio and
        // keep the window open.
        QTest::keyClick(tela.edtNome, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(f.messenger.messages, QStringList{"O registro não foi encontrado"});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
        QCOMPARE(nomes(f.lista.linhas()), (QStringList{"Ana", "Bia", "Davi"}));
        QVERIFY(f.aberta());
    }

    void aMisconfiguredWindowTellsTheDeveloper() {
        {
            // A key field the list does not have is skipped.
            Fixture f;
            TfrmExemplo& tela = f.cria(Modo::Visualizacao, 2);
            // SEQ is not in the list. The developer message names it, and moving still applies
            // CODIGO, so the key becomes 3.
            tela.setChaveCampo({QStringLiteral("CODIGO"), QStringLiteral("SEQ")});
            QVERIFY(f.mostra());
            QTest::keyClick(tela.edtNome, Qt::Key_Right, Qt::ControlModifier);
            QCOMPARE(
                f.messenger.messages,
                QStringList{
                    "Caro DESENVOLVEDOR...\nO field SEQ não foi encontrado no DataSet de lista cdsLista"});
            QCOMPARE(tela.chaveValor(), QVariantList{3});
        }
        {
            // Key lists of different lengths after an inclusion: said, and the list stays where it was.
            Fixture f;
            TfrmExemplo& tela = f.cria(Modo::Inclusao);
            // An empty key value against one key field. After the save closes the window, the
            // length mismatch is reported, the list stays on code 3 and the record is closed.
            tela.setChaveValor({});
            f.lista.localiza({QStringLiteral("CODIGO")}, {3});
            QVERIFY(f.mostra());
            QTest::keyClicks(tela.edtCodigo, QStringLiteral("5"));
            QTest::keyClick(tela.edtCodigo, Qt::Key_Tab);
            QTest::keyClicks(tela.edtNome, QStringLiteral("Eva"));
            QTest::keyClick(tela.edtNome, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(!f.aberta());
            f.tela.reset();
            QCOMPARE(f.messenger.messages,
                     QStringList{"Caro DESENVOLVEDOR...\nO tamanho (quant.de elementos) de ChaveCampo esta "
                                 "diferente de ChaveValor\npor favor, verifique..."});
            QCOMPARE(f.lista.campo(QStringLiteral("CODIGO"))->valor, QVariant(3));
            QVERIFY(!f.registro.aberto());
        }
    }

    void looksLikeTheDialogs() {
        Fixture f;
        TfrmExemplo& tela = f.cria(Modo::Visualizacao, 2);
        QVERIFY(f.mostra());
        // grab() renders at device pixels, so widget coordinates are scaled by the image's device
        // pixel ratio. Each part is sampled 3 px in from its bottom-left corner.
        const QImage imagem = tela.grab().toImage();
        const auto cor = [&](const char* parte) {
            const auto* w = tela.findChild<QWidget*>(QLatin1String(parte));
            return imagem.pixelColor(w->mapTo(&tela, QPoint(3, w->height() - 3)) * imagem.devicePixelRatio());
        };
        QCOMPARE(cor("areaCliente"), QColor(Qt::white));
        QCOMPARE(cor("faixaLateral"), Appearance::paleGreen());
        QCOMPARE(cor("faixaBotoes"), Appearance::bandBlue());
        // The frame must offer no close button, and the visible band buttons must use the hand
        // cursor.
        QVERIFY(!tela.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        for (const char* visivel : {"btnImprimirTela", "btnConfirmar", "btnCancelar"})
            QCOMPARE(tela.findChild<QToolButton*>(QLatin1String(visivel))->cursor().shape(),
                     Qt::PointingHandCursor);
    }

    void printShortcutPrintsTheWindow() {
        // Runs only where no default printer exists. Ctrl+P from a field must then give the single
        // "no printer" error, leave the window open and leave no busy cursor.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a printer; the test would print on it");
        Fixture f;
        TfrmExemplo& tela = f.cria(Modo::Visualizacao, 2);
        QVERIFY(f.mostra());
        QTest::keyClick(tela.edtNome, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(f.messenger.messages, QStringList{"Indisponível para impressão"});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
        QVERIFY(f.aberta());
        QVERIFY(!QApplication::overrideCursor());
    }
};

// QTEST_MAIN supplies main() with a QApplication. The moc include is needed for the Q_OBJECT class
// declared in this .cpp.
QTEST_MAIN(TstModDetalhe)
#include "tst_moddetalhe.moc"
