/*
 * Drives the collection windows, the quarter characterisation (TfrmCadPeriodo) and the expense
 * table (TfrmColetaDados), with keys, mouse and clipboard on a scratch database. Confirmations are
 * answered from a scripted messenger, and the tables are checked by SQL afterwards. A Fixture
 * seeds the operator and whatever quarters a test asks for, and connects the modules with today
 * fixed. It can also set the current quarter, condition and group as the main window would. Tests
 * that expect nothing to be written compare a text dump of the quarter's tables taken before and
 * after the windows open and close.
 */
#include "coleta/CaracterizacaoPeriodo.h"
#include "coleta/GradeDeColeta.h"
#include "coleta/QuadroDespesasModel.h"
#include "coleta/TfraCadOperadora.h"
#include "coleta/TfraColetaDados.h"
#include "coleta/TfrmCadPeriodo.h"
#include "coleta/TfrmColetaDados.h"
#include "coleta/TfrmDefineTrimestre.h"
#include "common/Appearance.h"
#include "common/FormatFloat.h"
#include "data/Modulos.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"
#include "support/widgets/ModalWatcher.h"
#include "support/widgets/Teclado.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

using namespace zep;

namespace {

const QString Oper = QStringLiteral("123455");

// An operator with quarters, the modules on the database with today fixed, and a messenger that answers
// from a script.
struct Fixture {
    test::TempBase base;
    Modulos m;
    test::ScriptedMessenger messenger;

    // The optional callback adds quarters and portfolio rows to the builder after the operator; an
    // empty std::function adds nothing.
    explicit Fixture(const std::function<void(test::QuarterBuilder&)>& dados = {}) {
        {
            // Destroyed at the end of the block, before conecta opens the same file.
            Database db;
            db.open(base.file());
            test::QuarterBuilder q(db);
            q.operadora(Oper, "Alfa Saúde", "11222333000181");
            if (dados)
                dados(q);
        }
        // Today is pinned before conecta runs, so every date-dependent result repeats between
        // runs.
        m.dm.setToday([] { return QDate(2006, 1, 10); });
        if (!m.dm.conecta(base.file(), Oper, messenger))
            qFatal("no connection");
    }
    QVariant valor(const QString& sql) {
        Database db;
        db.open(base.file());
        return db.scalar(sql);
    }
    // Every row of the quarter's tables, as text: what a screen wrote shows as a difference.
    QStringList dump() {
        Database db;
        db.open(base.file());
        QStringList linhas;
        for (const char* tabela :
             {"TB_ACOMPANHAMENTO", "RL_CARTEIRA_ASSISTENCIAL", "RL_ITEM_DESP_ASSISTENCIAL",
              "TB_ZEP_ANEXO_II_A", "TB_ZEP_ANEXO_III", "TB_ZEP_ANEXO_IV"}) {
            // Ordering by rowid keeps each dump's order stable, so two dumps of unchanged tables
            // compare equal line by line.
            QSqlQuery q = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabela));
            while (q.next()) {
                // Each line starts with its table name and joins every column as text with '|', so
                // a change in any column of any row shows as a differing line.
                QStringList campos{tabela};
                for (int i = 0; i < q.record().count(); ++i)
                    campos << q.value(i).toString();
                linhas << campos.join(u'|');
            }
        }
        return linhas;
    }
    // Opens the table of a condition and group for the quarter, as the main window does.
    void contexto(const QDate& trimestre, int condicao, int grupo) {
        // The fields are set before RecarregaContexto, which then opens the table for them.
        auto& c = m.dm.contexto();
        c.TrimestreAtual = trimestre;
        c.CondicaoAtual = condicao;
        c.GrupoAtual = grupo;
        m.dm.RecarregaContexto();
    }
};

} // namespace

class TstTelasColeta : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Appearance::apply(*qApp); }

    // The user keys a table by keyboard alone: typing opens a cell, Enter commits it through the
    // validation and moves to the next cell that may be keyed; Escape closes the window and saves.
    void aTableKeyedByKeyboardIsSavedOnClosing() {
        // One quarter with a portfolio row for condition 1 and group 1, the table opened below.
        Fixture f([](test::QuarterBuilder& q) {
            q.trimestre(QDate(2004, 10, 1), 1, 5000).carteiraCompleta(false).carteira(1, 1, true);
        });
        // Creates the expense rows of that table, so the grid has cells to key.
        f.m.dm.CriaItensDoQuadro(Oper, 1, 1, QDate(2004, 10, 1));
        f.contexto(QDate(2004, 10, 1), 1, 1);
        TfrmColetaDados janela(f.m, f.messenger);
        test::mostraAtiva(janela);
        auto* grade = janela.fraColetaDados()->stgAtual();
        auto* benef = janela.fraColetaDados()->cedBenef();
        // Ctrl+A selects the field's contents, so the typed 1200 replaces it rather than being
        // appended.
        QTest::keyClick(benef, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(benef, "1200");
        grade->setFocus();
        // Starts on the model's initial cell; after each Enter the cursor moves to the next cell
        // that may be keyed.
        grade->setCurrentIndex(grade->modelo()->celulaInicial());
        // The three entries fill exposures, events and expense in turn: "12,6" is stored as 13 in
        // NR_EXPO, "5" as 5 and "1234,5" as 1234.5, as checked below.
        test::digitaNaCelula(grade, "12,6");
        test::digitaNaCelula(grade, "5");
        test::digitaNaCelula(grade, "1234,5");
        // Escape closes the window, which saves both the grid and the beneficiary field.
        QTest::keyClick(grade, Qt::Key_Escape);
        QTRY_VERIFY(!janela.isVisible());
        // Takes the item code from column 0 of the first row, the row the three entries went into.
        const QString item = QString::number(grade->modelo()->data(grade->modelo()->index(0, 0)).toInt());
        const QString linha = "FROM RL_ITEM_DESP_ASSISTENCIAL WHERE CD_COND_CTRT = 1 AND CD_TIPO_EXPOSTO = 1 "
                              "AND CD_ITEM_DESP_ASST = " +
                              item;
        QCOMPARE(f.valor("SELECT NR_EXPO " + linha).toInt(), 13);
        QCOMPARE(f.valor("SELECT NR_EVEN " + linha).toInt(), 5);
        QCOMPARE(f.valor("SELECT VL_TOTL_DESP_ASST " + linha).toDouble(), 1234.5);
        QCOMPARE(f.valor("SELECT NR_BENE FROM RL_CARTEIRA_ASSISTENCIAL WHERE CD_COND_CTRT = 1 AND "
                         "CD_TIPO_EXPOSTO = 1")
                     .toInt(),
                 1200);
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // Opening and closing the characterisation and the expense table changes no stored figure and asks
    // nothing: every field and cell shows its value whole, the largest each may hold and one past it (stored
    // by another program) alike, and a screen whose values were not changed writes nothing.
    void openingAndClosingChangesNoFigure_data() {
        // Each row gives a quarter's total and expense, one rate used for every rate argument, the
        // portfolio's beneficiaries, and the count and amount written into every expense row.
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("despesa");
        QTest::addColumn<double>("taxa");
        QTest::addColumn<qint64>("beneficiarios");
        QTest::addColumn<qint64>("contagem");
        QTest::addColumn<double>("valor");
        QTest::newRow("as the review found them") << qint64(1500000) << 1234567890.12 << 12345.67
                                                  << qint64(1200000) << qint64(123456789) << 1234567890.12;
        QTest::newRow("a total of exactly 1.000.000")
            << qint64(1000000) << 0.0 << 0.0 << qint64(1000000) << qint64(5) << 10.0;
        // 99999999 has eight digits and 999999999999.99 twelve integer digits: the largest each
        // field holds.
        QTest::newRow("the largest each field holds")
            << qint64(99999999) << 999999999999.99 << 99999.99 << qint64(99999999) << qint64(999999999)
            << 999999999999.99;
        // Each value is one past the largest, so the screens must show figures they would not
        // accept from the keyboard, still without changing them.
        QTest::newRow("one past, stored by another program")
            << qint64(100000000) << 1000000000000.0 << 100000.0 << qint64(100000000) << qint64(1000000000)
            << 1000000000000.0;
        // Negative amounts check that the sign survives both display and an unchanged close.
        QTest::newRow("negative amounts")
            << qint64(5000) << -999999999999.99 << 0.0 << qint64(5000) << qint64(5) << -999999999999.99;
    }
    void openingAndClosingChangesNoFigure() {
        QFETCH(qint64, total);
        QFETCH(double, despesa);
        QFETCH(double, taxa);
        QFETCH(qint64, beneficiarios);
        QFETCH(qint64, contagem);
        QFETCH(double, valor);
        const QDate trimestre(2004, 10, 1);
        Fixture f([&](test::QuarterBuilder& q) {
            // The same rate goes into every rate argument of the quarter and of the portfolio row,
            // so one expected text serves every rate field.
            q.trimestre(trimestre, 1, total, despesa, taxa, taxa)
                .carteiraCompleta(false)
                .carteira(1, 1, true, beneficiarios, taxa, taxa);
        });
        f.m.dm.CriaItensDoQuadro(Oper, 1, 1, trimestre);
        // Writes the same count and amount into every expense row directly, without any screen.
        f.m.dm.db().query(
            "UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EXPO = ?, NR_EVEN = ?, VL_TOTL_DESP_ASST = ?, "
            "VL_RECP_DESP_BENE = ?, VL_RECP_COPT_EXPO = ?, VL_RECP_SGRO_EXPO = ?",
            {contagem, contagem, valor, valor, valor, valor});
        // Snapshot taken before any window opens; each window must leave the tables exactly as
        // they are here.
        const QStringList antes = f.dump();
        const QString mortalidade = FormatFloat("#,##0.00", taxa);
        {
            // The characterisation window opens on the current quarter.
            f.m.dm.contexto().TrimestreAtual = trimestre;
            TfrmCadPeriodo janela(f.m, f.messenger);
            test::mostraAtiva(janela);
            TfraCadOperadora* fra = janela.fraCadOperadora();
            // Each field must show the whole stored figure in its display pattern, including the
            // one-past values.
            QCOMPARE(fra->cedTotBenef()->text(), FormatFloat(",0", double(total)));
            QCOMPARE(fra->cedTotDesp()->text(), FormatFloat("###,###,###,##0.00", despesa));
            QVERIFY(fra->cedTaxaMortalMaterna()->isVisible());
            QCOMPARE(fra->cedTaxaMortalMaterna()->text(), mortalidade);
            QTest::keyClick(&janela, Qt::Key_Escape);
            QTRY_VERIFY(!janela.isVisible());
        }
        // Opening and closing the characterisation wrote nothing.
        QCOMPARE(f.dump(), antes);
        {
            f.contexto(trimestre, 1, 1);
            TfrmColetaDados janela(f.m, f.messenger);
            test::mostraAtiva(janela);
            TfraColetaDados* fra = janela.fraColetaDados();
            QCOMPARE(fra->cedBenef()->text(), FormatFloat("##,###,##0", double(beneficiarios)));
            QVERIFY(fra->cedTaxa()->isVisible());
            QCOMPARE(fra->cedTaxa()->text(), mortalidade);
            // A cell's editor opens on the whole value, and closing it as it opened changes nothing.
            GradeDeColeta* grade = fra->stgAtual();
            grade->setFocus();
            // For the events and expense columns, the first editable row is searched for, since
            // not every row accepts both.
            for (const int coluna : {int(QuadroDespesasModel::Eventos), int(QuadroDespesasModel::Despesa)}) {
                QModelIndex celula;
                for (int linha = 0; linha < grade->modelo()->rowCount() && !celula.isValid(); ++linha)
                    if (grade->modelo()->flags(grade->modelo()->index(linha, coluna)) & Qt::ItemIsEditable)
                        celula = grade->modelo()->index(linha, coluna);
                QVERIFY(celula.isValid());
                grade->setCurrentIndex(celula);
                // F2 opens the editor on the current cell, and focus moves into a QLineEdit inside
                // the grid.
                QTest::keyClick(grade, Qt::Key_F2);
                auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                QVERIFY(editor && grade->isAncestorOf(editor));
                QCOMPARE(editor->text(), celula.data().toString().remove(u'.'));
                // Return commits the unchanged text, which must not count as a change when the
                // window closes.
                QTest::keyClick(editor, Qt::Key_Return);
            }
            QTest::keyClick(grade, Qt::Key_Escape);
            QTRY_VERIFY(!janela.isVisible());
        }
        QCOMPARE(f.dump(), antes);
        // Any unexpected messages are printed joined with '|' if this fails.
        QVERIFY2(f.messenger.messages.isEmpty(), qPrintable(f.messenger.messages.join(u'|')));
    }

    // Opening the quarter list runs the plan-type check and shows its message; the list opens all the same.
    void openingTheQuarterListChecksThePlanTypes() {
        // Two quarters with no portfolio rows, so the plan-type check has no plan type to find.
        Fixture f([](test::QuarterBuilder& q) {
            q.trimestre(QDate(2004, 7, 1), 1, 5000).carteiraCompleta(false);
            q.trimestre(QDate(2004, 10, 1), 1, 5000).carteiraCompleta(false);
        });
        f.m.dm.contexto().TrimestreAtual = QDate(2004, 10, 1);
        TfrmCadPeriodo janela(f.m, f.messenger);
        test::mostraAtiva(janela);
        QComboBox* lista = janela.fraCadOperadora()->cbxPeriodo();
        lista->setFocus();
        // F4 opens the combo's list; the check's message is already recorded when keyClick
        // returns, before the list is seen.
        QTest::keyClick(lista, Qt::Key_F4);
        QCOMPARE(f.messenger.messages, QStringList{"Pelo menos um Tipo de Plano deve ser selecionado!"});
        // The list may appear only after the event loop runs, hence the polling check.
        QTRY_VERIFY(lista->view()->isVisible());
        lista->hidePopup();
        janela.reject();
    }

    // Opened for a finding, the window puts the cursor on the finding's cell.
    void aFindingOpensOnItsCell() {
        Fixture f([](test::QuarterBuilder& q) {
            q.trimestre(QDate(2005, 4, 1), 1, 5000).carteiraCompleta(false).carteira(1, 0, true);
        });
        f.m.dm.CriaItensDoQuadro(Oper, 1, 0, QDate(2005, 4, 1));
        f.contexto(QDate(2005, 4, 1), 1, 0);
        // An item a few rows down whose events are keyed.
        const int item =
            f.valor("SELECT CD_ITEM_DESP_ASST FROM RL_QUADRO_TIPO_ITEM_DESP_ASST WHERE CD_QUADRO = 11 "
                    "AND ID_EVEN = 1 ORDER BY NR_ORDE_ITEM LIMIT 1 OFFSET 5")
                .toInt();
        QVERIFY(item > 0);
        TfrmColetaDados janela(f.m, f.messenger);
        // Called before mostraAtiva, since the selection is applied when the window is shown.
        janela.selecionaAoMostrar(item, QStringLiteral("NR_EVEN"));
        test::mostraAtiva(janela);
        const QModelIndex atual = janela.fraColetaDados()->stgAtual()->currentIndex();
        // NR_EVEN maps to the events column, and column 0 of the current row holds the item code.
        QCOMPARE(atual.column(), int(QuadroDespesasModel::Eventos));
        QCOMPARE(atual.siblingAtColumn(0).data().toInt(), item);
        janela.reject();
        QTRY_VERIFY(!janela.isVisible());
    }

    // A value the table refuses keeps its editor open, and the window will not close over it.
    void aRefusedCellKeepsTheWindowOpen() {
        Fixture f([](test::QuarterBuilder& q) {
            q.trimestre(QDate(2005, 4, 1), 1, 5000).carteiraCompleta(false).carteira(1, 0, true);
        });
        f.m.dm.CriaItensDoQuadro(Oper, 1, 0, QDate(2005, 4, 1));
        f.contexto(QDate(2005, 4, 1), 1, 0);
        TfrmColetaDados janela(f.m, f.messenger);
        test::mostraAtiva(janela);
        auto* grade = janela.fraColetaDados()->stgAtual();
        grade->setFocus();
        // Row 0's expense cell.
        grade->setCurrentIndex(grade->modelo()->index(0, QuadroDespesasModel::Despesa));
        // Thirteen integer digits are never cut to twelve.
        test::digitaNaCelula(grade, "1234567890123");
        // The refusal shows exactly one message.
        QCOMPARE(f.messenger.messages, QStringList{"Valor inválido"});
        // Focus stays in the editor, a child of the grid, and not on the grid itself.
        QVERIFY(grade->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != grade);
        janela.reject();
        // reject does not close while the editor holds a refused value; it shows a second message,
        // making two.
        QVERIFY(janela.isVisible());
        QCOMPARE(f.messenger.messages.size(), 2);
        // No expense value was stored.
        QVERIFY(f.valor("SELECT COUNT(*) FROM RL_ITEM_DESP_ASSISTENCIAL WHERE VL_TOTL_DESP_ASST IS NOT NULL")
                    .toInt() == 0);
    }

    // A block pasted from a spreadsheet is taken whole or not at all.
    void aPasteWithOneBadCellWritesNothing() {
        Fixture f([](test::QuarterBuilder& q) {
            q.trimestre(QDate(2005, 4, 1), 1, 5000).carteiraCompleta(false).carteira(1, 0, true);
        });
        f.m.dm.CriaItensDoQuadro(Oper, 1, 0, QDate(2005, 4, 1));
        f.contexto(QDate(2005, 4, 1), 1, 0);
        TfrmColetaDados janela(f.m, f.messenger);
        test::mostraAtiva(janela);
        auto* grade = janela.fraColetaDados()->stgAtual();
        grade->setFocus();
        // The paste starts at row 0's exposures cell.
        grade->setCurrentIndex(grade->modelo()->index(0, QuadroDespesasModel::Expostos));
        // Two rows of three tab-separated cells; "abc" in the second column of the second row is
        // the bad cell, so none of the six values may be taken.
        QApplication::clipboard()->setText("10\t2\t1.234,56\n11\tabc\t3");
        QTest::keyClick(grade, Qt::Key_V, Qt::ControlModifier);
        // One message explains the refusal.
        QCOMPARE(f.messenger.messages.size(), 1);
        // The model is not marked modified, so closing has nothing to save.
        QVERIFY(!janela.fraColetaDados()->coleta().modelo().modificado());
        janela.reject();
        QTRY_VERIFY(!janela.isVisible());
        QCOMPARE(f.valor("SELECT COUNT(*) FROM RL_ITEM_DESP_ASSISTENCIAL WHERE NR_EXPO IS NOT NULL").toInt(),
                 0);
    }

    // The characterisation: a quarter is added through the year-and-quarter dialog, its plan and group
    // ticked with the mouse, and closing saves it with its expense rows.
    void aQuarterIsAddedAndCharacterised() {
        Fixture f;
        TfrmCadPeriodo janela(f.m, f.messenger);
        test::mostraAtiva(janela);
        TfraCadOperadora* fra = janela.fraCadOperadora();
        // The callback drives the year-and-quarter dialog when it appears; count reports how many
        // times that happened.
        test::ModalWatcher dialogo(test::ModalWatcher::of<TfrmDefineTrimestre>(), [](QDialog* d) {
            auto* define = static_cast<TfrmDefineTrimestre*>(d);
            // From the dialog's starting values, two steps up on the year and three on the quarter
            // give the "4º Trimestre de 2004" checked below.
            for (int i = 0; i < 2; ++i)
                QTest::keyClick(define->sedAno(), Qt::Key_Up);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(define->sedTrimestre(), Qt::Key_Up);
            QTest::mouseClick(d->findChild<QToolButton*>("btnConfirmar"), Qt::LeftButton);
        });
        QTest::mouseClick(fra->btnIncluiPeriodo(), Qt::LeftButton);
        QCOMPARE(dialogo.count(), 1);
        QCOMPARE(fra->cbxPeriodo()->currentText(), QStringLiteral("4º Trimestre de 2004"));
        // The first radio button of the operator-type group is expected to read "Sim".
        auto* sim = fra->rdgTipoOper()->findChild<QRadioButton*>();
        QVERIFY2(sim->isEnabled() && sim->text() == "Sim", qPrintable(sim->text()));
        // Clicks at x = 8, mid-height, a point inside the button whatever the width of its label.
        QTest::mouseClick(sim, Qt::LeftButton, {}, QPoint(8, sim->height() / 2)); // exclusively dental
        QVERIFY(sim->isChecked());
        QTest::keyClick(fra->cedTotBenef(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(fra->cedTotBenef(), "5000");
        QTest::mouseClick(fra->plano(1), Qt::LeftButton);
        QTest::mouseClick(fra->grupo(1, 1), Qt::LeftButton);
        QTest::keyClick(&janela, Qt::Key_Escape);
        QTRY_VERIFY2(!janela.isVisible(), qPrintable(f.messenger.messages.join('|')));
        // Ticking "Sim" is stored as CD_TIPO_OPER 0.
        QCOMPARE(f.valor("SELECT CD_TIPO_OPER FROM TB_ACOMPANHAMENTO").toInt(), 0);
        QCOMPARE(f.valor("SELECT NR_TOT_BENE FROM TB_ACOMPANHAMENTO").toInt(), 5000);
        // With plan 1 and group 1 ticked, condition 1 and exposed type 1 get an active portfolio
        // row.
        QCOMPARE(f.valor("SELECT ID_COND_ATIV FROM RL_CARTEIRA_ASSISTENCIAL WHERE CD_COND_CTRT = 1 AND "
                         "CD_TIPO_EXPOSTO = 1")
                     .toInt(),
                 1);
        // Closing also created the quarter's expense rows.
        QVERIFY(f.valor("SELECT COUNT(*) FROM RL_ITEM_DESP_ASSISTENCIAL").toInt() > 0);
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // Undo asks first, with Não as the answer Enter gives: yes drops what was typed.
    void undoAsksWithNaoAsDefault() {
        Fixture f([](test::QuarterBuilder& q) {
            q.trimestre(QDate(2005, 10, 1), 1, 5000).carteiraCompleta(false);
        });
        f.m.dm.contexto().TrimestreAtual = QDate(2005, 10, 1);
        TfrmCadPeriodo janela(f.m, f.messenger);
        test::mostraAtiva(janela);
        // Queues No as the answer to the question undo asks.
        f.messenger.answers << false;
        QTest::keyClick(&janela, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.messenger.questions, QStringList{CaracterizacaoPeriodo::PerguntaDesfazer});
        // The question was asked with No as its default, so Enter declines.
        QCOMPARE(f.messenger.defaults, QList<DefaultAnswer>{DefaultAnswer::No});
        // Declined, the window stays open.
        QVERIFY(janela.isVisible());
    }

    // Unticking a plan whose figures are stored asks first; answered No, the window stays on the quarter
    // with what was typed and nothing changes.
    void aDeclinedLossKeepsTheWindowAndTheData() {
        Fixture f([](test::QuarterBuilder& q) {
            q.trimestre(QDate(2005, 10, 1), 1, 5000)
                .carteiraCompleta(false)
                .carteira(1, 0, true)
                .carteira(2, 0, true);
        });
        // Expense rows for both conditions, so unticking plan 2 has stored figures to lose.
        f.m.dm.CriaItensDoQuadro(Oper, 1, 0, QDate(2005, 10, 1));
        f.m.dm.CriaItensDoQuadro(Oper, 2, 0, QDate(2005, 10, 1));
        const QString daCondicao2 = "SELECT COUNT(*) FROM RL_ITEM_DESP_ASSISTENCIAL WHERE CD_COND_CTRT = 2";
        const int linhas = f.valor(daCondicao2).toInt();
        QVERIFY(linhas > 0);
        f.m.dm.contexto().TrimestreAtual = QDate(2005, 10, 1);
        TfrmCadPeriodo janela(f.m, f.messenger);
        test::mostraAtiva(janela);
        TfraCadOperadora* fra = janela.fraCadOperadora();
        QVERIFY(fra->plano(2)->isChecked());
        // Unticking only changes the screen; the question is asked on closing.
        QTest::mouseClick(fra->plano(2), Qt::LeftButton);
        f.messenger.answers << false;
        // Escape tries to close, and the loss question takes the queued No.
        QTest::keyClick(&janela, Qt::Key_Escape);
        // Exactly one question was asked; on failure the messages are printed.
        QVERIFY2(f.messenger.questions.size() == 1, qPrintable(f.messenger.messages.join('|')));
        QVERIFY(janela.isVisible());
        // Declining keeps what was typed: plan 2 stays unticked on the screen.
        QVERIFY(!fra->plano(2)->isChecked());
        QCOMPARE(f.valor(daCondicao2).toInt(), linhas);
        // Answered Yes, the rows go and the window closes.
        f.messenger.answers << true;
        // The next close takes the queued Yes, deletes condition 2's rows and closes.
        QTest::keyClick(&janela, Qt::Key_Escape);
        QTRY_VERIFY(!janela.isVisible());
        QCOMPARE(f.valor(daCondicao2).toInt(), 0);
    }
};

QTEST_MAIN(TstTelasColeta)
#include "tst_telascoleta.moc"
