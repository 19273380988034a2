/*
 * Exercises the annex collection windows with keys and show/close events on a scratch database
 * seeded by a fixture, then checks the annex tables by direct SQL. Each test builds its own
 * Fixture and opens a TfrmAnexo around one collection object for annex II-A, III or IV. It waits
 * for the window to hide before querying, because saving happens on closing. Messages the window
 * shows land in the scripted messenger, where the tests read them.
 */
#include "coleta/AnexoIIAModel.h"
#include "coleta/ColetaAnexoIIA.h"
#include "coleta/ColetaAnexoIII.h"
#include "coleta/ColetaAnexoIV.h"
#include "coleta/GradeDeColeta.h"
#include "coleta/TfraAnexo.h"
#include "coleta/TfrmAnexo.h"
#include "common/Appearance.h"
#include "data/Modulos.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"
#include "support/widgets/Teclado.h"

#include <QApplication>
#include <QTest>

using namespace zep;

namespace {

const QString Oper = QStringLiteral("123455");

// An operator with two quarters of the annex era, the older one without annex rows; the modules on the
// database with today fixed.
struct Fixture {
    test::TempBase base;
    Modulos m;
    test::ScriptedMessenger messenger;

    // The seeding connection lives in its own block, so it is destroyed before conecta opens the
    // same file.
    Fixture() {
        {
            Database db;
            db.open(base.file());
            test::QuarterBuilder(db)
                .operadora(Oper, "Alfa Saúde", "11222333000181")
                .trimestre(QDate(2005, 4, 1), 1, 5000)
                .carteiraCompleta(true)
                .trimestre(QDate(2005, 7, 1), 1, 5000)
                .carteiraCompleta(true);
        }
        // Today is pinned to a fixed day before connecting, so anything that depends on the date
        // repeats on every run.
        m.dm.setToday([] { return QDate(2006, 1, 10); });
        if (!m.dm.conecta(base.file(), Oper, messenger))
            qFatal("no connection");
        // Points the context at the later quarter, the one the annex tests edit; the annex III
        // test moves it back to the older one.
        m.dm.contexto().TrimestreAtual = QDate(2005, 7, 1);
    }
    // Runs one scalar query through a fresh connection to the file rather than through the
    // modules, so checks read what was stored.
    QVariant valor(const QString& sql) {
        Database db;
        db.open(base.file());
        return db.scalar(sql);
    }
};

} // namespace

class TstTelasAnexo : public QObject {
    Q_OBJECT

private slots:
    // Applies the application's appearance once, before any window is shown.
    void initTestCase() { Appearance::apply(*qApp); }

    // Anexo II-A: the total row follows each key typed, before the cell is committed; closing saves.
    void theAnnexIIATotalFollowsTheKeys() {
        Fixture f;
        TfrmAnexo janela(std::make_unique<ColetaAnexoIIA>(f.m, f.messenger), f.m.dm, f.messenger);
        test::mostraAtiva(janela);
        auto* grade = janela.fraAnexo()->stgAtual();
        auto& modelo = static_cast<AnexoIIAModel&>(janela.coleta().modelo());
        // Kept as an index so the total can be read again after typing without finding its row a
        // second time.
        const QModelIndex total = modelo.index(modelo.linhaDoTotal(), AnexoIIAModel::Quantidade);
        grade->setFocus();
        grade->setCurrentIndex(modelo.index(modelo.linhaDoGrupo(1), AnexoIIAModel::Quantidade));
        test::digitaNaCelula(grade, "10");
        grade->setCurrentIndex(modelo.index(modelo.linhaDoGrupo(3), AnexoIIAModel::Quantidade));
        // Passing Qt::Key_unknown as the closing key leaves this cell's editor open, so the total
        // is checked before the 5 is committed.
        test::digitaNaCelula(grade, "5", Qt::Key_unknown);
        // Group 1 holds the committed 10 and group 3 the still-open 5, so the total reads 10 + 5 =
        // 15.
        QCOMPARE(total.data().toString(), QStringLiteral("15"));
        // Return goes to the open editor, which has focus, and commits the 5 before Escape closes
        // the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(grade, Qt::Key_Escape);
        // QTRY_VERIFY keeps the event loop running until the window hides, since closing and
        // saving may finish after the key event returns.
        QTRY_VERIFY(!janela.isVisible());
        QCOMPARE(f.valor("SELECT NR_BENE FROM TB_ZEP_ANEXO_II_A WHERE DT_INIC_VIGN = '2005-07-01' AND "
                         "CD_TIPO_EXPOSTO = 1")
                     .toInt(),
                 10);
        QCOMPARE(f.valor("SELECT NR_BENE FROM TB_ZEP_ANEXO_II_A WHERE DT_INIC_VIGN = '2005-07-01' AND "
                         "CD_TIPO_EXPOSTO = 3")
                     .toInt(),
                 5);
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // Anexo IV: keyed by keyboard from the entry cell, saved on closing.
    void theAnnexIVIsKeyedAndSaved() {
        Fixture f;
        TfrmAnexo janela(std::make_unique<ColetaAnexoIV>(f.m, f.messenger), f.m.dm, f.messenger);
        test::mostraAtiva(janela);
        auto* grade = janela.fraAnexo()->stgAtual();
        grade->setFocus();
        // The cell the grid focuses on opening is used as it is; the test only asserts that it is
        // editable.
        const QModelIndex celula = grade->currentIndex();
        QVERIFY(grade->model()->flags(celula) & Qt::ItemIsEditable);
        // Column 0 of the row holds the expense item code, which finds the saved row below.
        const int item = grade->model()->index(celula.row(), 0).data().toInt();
        test::digitaNaCelula(grade, "7");
        QTest::keyClick(grade, Qt::Key_Escape);
        QTRY_VERIFY(!janela.isVisible());
        // The entry cell may sit in either count column: the last column maps to NR_EVEN, any
        // other to NR_EXPO.
        const QString coluna = celula.column() == grade->model()->columnCount() - 1 ? "NR_EVEN" : "NR_EXPO";
        QCOMPARE(
            f.valor(QStringLiteral("SELECT %1 FROM TB_ZEP_ANEXO_IV WHERE DT_INIC_VIGN = '2005-07-01' AND "
                                   "CD_ITEM_DESP_ASST = %2")
                        .arg(coluna)
                        .arg(item))
                .toInt(),
            7);
    }

    // Anexo III opened on a quarter that has no rows (an older quarter, read-only, gets none created) says
    // why and does not stay open.
    void anAnnexIIIWithoutRowsDoesNotOpen() {
        Fixture f;
        // Switches to the older quarter, which the fixture seeded without annex rows.
        f.m.dm.contexto().TrimestreAtual = QDate(2005, 4, 1);
        TfrmAnexo janela(std::make_unique<ColetaAnexoIII>(f.m, f.messenger), f.m.dm, f.messenger);
        // A plain show is enough, since the window is expected to hide on its own right after
        // showing.
        janela.show();
        QTRY_VERIFY(!janela.isVisible());
        QCOMPARE(f.messenger.messages, QStringList{ColetaAnexoIII::SemItens});
        // Opening created no rows for the older quarter.
        QCOMPARE(f.valor("SELECT COUNT(*) FROM TB_ZEP_ANEXO_III WHERE DT_INIC_VIGN = '2005-04-01'").toInt(),
                 0);
    }

    // An annex of the latest quarter opens with its rows created, so every cell that takes a value keeps it.
    void anEditableQuarterGetsItsMissingRows() {
        Fixture f;
        {
            Database db;
            db.open(f.base.file());
            // Empties annex III, so any row found afterwards for the latest quarter was created by
            // opening the window.
            db.query("DELETE FROM TB_ZEP_ANEXO_III");
        }
        TfrmAnexo janela(std::make_unique<ColetaAnexoIII>(f.m, f.messenger), f.m.dm, f.messenger);
        test::mostraAtiva(janela);
        QVERIFY(janela.isVisible());
        QVERIFY(f.valor("SELECT COUNT(*) FROM TB_ZEP_ANEXO_III WHERE DT_INIC_VIGN = '2005-07-01'").toInt() >
                0);
        // reject closes the window; the wait confirms that it hides.
        janela.reject();
        QTRY_VERIFY(!janela.isVisible());
    }
};

QTEST_MAIN(TstTelasAnexo)
#include "tst_telasanexo.moc"
