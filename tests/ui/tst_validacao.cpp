/*
 * UI tests for the assistance data validation window. Each Fixture fills a temporary database with
 * one operator and, optionally, quarters, releases that connection, fixes the data module's today,
 * connects it and builds the window. Tests pick a quarter by keyboard, confirm, wait until the
 * frame's state reaches Achados, then inspect its panels, grid, model, verdict, messenger and
 * signals. Other cases block the run with an exclusive transaction from a second connection, or
 * hand the window findings from a submission and render them to PDF.
 */
#include "PagePainter.h"
#include "common/Appearance.h"
#include "data/Modulos.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"
#include "support/TextoDoPdf.h"
#include "support/widgets/Teclado.h"
#include "support/widgets/Trabalhos.h"
#include "validacao/TfraValidaAssistPeriodo.h"
#include "validacao/TfrmValidarAssistenciaPeriodo.h"
#include "validation/FindingsModel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zep;
using Estado = TfraValidaAssistPeriodo::Estado;

namespace {

const QString Oper = QStringLiteral("123455");
// A quarter is identified by its first day; the list labels this one "4º Trimestre de 2004".
const QDate Q4_2004(2004, 10, 1);
const QDate Q1_2005(2005, 1, 1);

// An operator, optionally with quarters, and the validation window on the modules.
struct Fixture {
    // First member, so the database file outlives the modules and the window, which are destroyed
    // before it.
    test::TempBase base;
    Modulos m;
    test::ScriptedMessenger messenger;
    // Built last, only once the database is filled and the data module connected.
    std::unique_ptr<TfrmValidarAssistenciaPeriodo> tela;

    explicit Fixture(const std::function<void(test::QuarterBuilder&)>& dados = {}) {
        {
            Database db;
            db.open(base.file());
            test::QuarterBuilder q(db);
            q.operadora(Oper, "Alfa Saúde", "11222333000181");
            if (dados)
                dados(q);
        }
        // A fixed today keeps the offered quarters and the checks independent of the clock.
        m.dm.setToday([] { return QDate(2006, 1, 10); });
        // No case can go on without a connection, so the whole run stops.
        if (!m.dm.conecta(base.file(), Oper, messenger))
            qFatal("no connection");
        tela = std::make_unique<TfrmValidarAssistenciaPeriodo>(m, messenger);
    }
    TfraValidaAssistPeriodo& frame() const { return *tela->fraValidaAssistPeriodo1(); }
    QToolButton* confirmar() const { return tela->findChild<QToolButton*>(QStringLiteral("btnConfirmar")); }
    void mostra() { test::mostraAtiva(*tela); }
    // Selects a quarter of the list by keyboard, as a user does.
    void escolhe(const QString& rotulo) {
        QComboBox* lista = frame().cbxPeriodo();
        // findText gives -1 for an absent label; QVERIFY then fails and returns from this helper.
        const int alvo = lista->findText(rotulo);
        QVERIFY(alvo >= 0);
        lista->setFocus();
        // Worked case: from index 0 to index 2 it presses Down twice; each press changes the
        // current item as a user would, so the frame reacts to every change of quarter.
        while (lista->currentIndex() != alvo)
            QTest::keyClick(lista, lista->currentIndex() < alvo ? Qt::Key_Down : Qt::Key_Up);
    }
    void valida() {
        QTest::mouseClick(confirmar(), Qt::LeftButton);
        // Polls with event processing until the background run ends, failing at the timeout.
        QTRY_COMPARE(frame().estado(), Estado::Achados);
    }
};

// A quarter of the old era whose active plan has no expense rows: an error that points to that table.
void quarterWithFindings(test::QuarterBuilder& q) {
    // The later quarter gives the list a second choice, used to check that changing quarter hides
    // the findings.
    q.trimestre(Q1_2005, 1, 5000).carteiraCompleta(false);
    q.trimestre(Q4_2004, 1, 5000).carteiraCompleta(false).carteira(1, 1, true, 5000);
}

} // namespace

class TstValidacao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Appearance::apply(*qApp); }

    // Confirm runs the quarter chosen: waiting, then the findings with the verdict and the print button;
    // long messages get a row per 72-character piece; another quarter hides the findings again.
    void aRunShowsTheFindingsUntilAnotherQuarterIsChosen() {
        Fixture f(quarterWithFindings);
        // Attached before the window shows, so every change the run makes to the model is checked.
        QAbstractItemModelTester tester(&f.frame().modelo());
        f.mostra();
        QCOMPARE(f.tela->windowTitle(), QStringLiteral("Validação dos Dados Assistenciais"));
        QCOMPARE(f.frame().pnlTituloQuadro()->text(), QStringLiteral("Validação dos Dados Assistenciais"));
        QCOMPARE(f.frame().Label1()->text(),
                 QStringLiteral("Efetua as validações do acompanhamento do trimestre"));
        QCOMPARE(f.frame().estado(), Estado::Inicio);
        QVERIFY(f.frame().pnlInicio()->isVisible() && !f.frame().pnlResultado()->isVisible());
        QVERIFY(!f.frame().sbtImprime()->isVisible());
        QVERIFY(f.confirmar()->isEnabled());
        f.escolhe(QStringLiteral("4º Trimestre de 2004"));

        QTest::mouseClick(f.confirmar(), Qt::LeftButton);
        // The state is already Aguardando when the click returns, before the run ends.
        QCOMPARE(f.frame().estado(), Estado::Aguardando);
        QVERIFY(f.frame().pnlAguarda()->isVisible() && !f.frame().pnlInicio()->isVisible());
        QTRY_COMPARE(f.frame().estado(), Estado::Achados);
        QVERIFY(f.tela->isVisible());
        QVERIFY(f.frame().pnlResultado()->isVisible() && f.frame().sbtImprime()->isVisible());
        QCOMPARE(f.frame().sbtImprime()->toolTip(), QStringLiteral("Imprime relatório de validação"));

        const FindingsModel& modelo = f.frame().modelo();
        int erros = 0;
        int avisos = 0;
        int longas = 0;
        QTableView* grade = f.frame().stgValida();
        // Worked case: a message of 150 characters gives (150 + 71) / 72 = 3 pieces and a row
        // three default heights tall; 72 characters give one.
        const int padrao = grade->verticalHeader()->defaultSectionSize();
        for (int row = 0; row < modelo.rowCount(); ++row) {
            const auto severidade = Severity(modelo.index(row, 0).data(FindingsModel::SeverityRole).toInt());
            erros += severidade == Severity::Error;
            avisos += severidade == Severity::Warning;
            const QString texto = modelo.index(row, FindingsModel::Mensagem).data().toString();
            const int pedacos = texto.size() <= 72 ? 1 : int((texto.size() + 71) / 72);
            longas += pedacos > 1;
            QCOMPARE(grade->rowHeight(row), padrao * pedacos);
        }
        QVERIFY(erros > 0);
        QVERIFY(longas > 0);
        // Only Error and Warning rows count; title rows fall in neither total.
        QCOMPARE(f.frame().lblVeredito()->text(),
                 QStringLiteral("%1 erro(s), %2 aviso(s)").arg(erros).arg(avisos));
        QCOMPARE(grade->columnWidth(1), 186);
        QCOMPARE(grade->columnWidth(2), 436);

        f.escolhe(QStringLiteral("1º Trimestre de 2005"));
        QCOMPARE(f.frame().estado(), Estado::Inicio);
        QVERIFY(!f.frame().pnlResultado()->isVisible() && !f.frame().sbtImprime()->isVisible());
        // Choosing a quarter also moves the data module's current quarter.
        QCOMPARE(f.m.dm.contexto().TrimestreAtual, Q1_2005);
        f.valida();
        QCOMPARE(f.messenger.messages, QStringList());
    }

    // Confirm leads to the findings: once they show, the grid has the focus; Tab leaves it for the quarter
    // list (it does not walk the cells).
    // The run is a job: while it waits for the database (another workstation holds it) the window shows
    // the wait panel and paints; Escape asks whether to cancel, and yes goes back to the start with no
    // findings and nothing shown, the window usable.
    void escapeWhileARunWaitsCancelsIt() {
        Fixture f(quarterWithFindings);
        f.mostra();
        f.escolhe(QStringLiteral("4º Trimestre de 2004"));
        // The queued answer says yes to the cancel question.
        f.messenger.answers = {true};
        Database outra;
        outra.open(f.base.file());
        // Until it ends the run cannot read: it cannot reach its first check before the cancel.
        outra.query(QStringLiteral("BEGIN EXCLUSIVE"));
        QTest::mouseClick(f.confirmar(), Qt::LeftButton);
        QCOMPARE(f.frame().estado(), Estado::Aguardando);
        QVERIFY(f.frame().pnlAguarda()->isVisible());
        // The window keeps painting while it waits.
        QVERIFY(f.tela->updatesEnabled());
        QTest::keyClick(f.tela.get(), Qt::Key_Escape);
        QCOMPARE(f.messenger.questions, QStringList{"Deseja cancelar a operação em andamento?"});
        QVERIFY(f.tela->isVisible());
        // Released before the jobs are finished, so the cancelled run can end.
        outra.query(QStringLiteral("COMMIT"));
        test::terminaTrabalhos(*f.tela);
        QCOMPARE(f.frame().estado(), Estado::Inicio);
        QVERIFY(f.frame().pnlInicio()->isVisible() && !f.frame().pnlResultado()->isVisible());
        QVERIFY(f.messenger.messages.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        // Once it is over the run goes as usual.
        f.valida();
        // After the cancel, a full run still reaches its errors.
        QVERIFY(f.frame().modelo().grade().temErro());
    }

    void confirmPutsTheFocusOnTheFindingsAndTabLeadsBack() {
        Fixture f(quarterWithFindings);
        f.mostra();
        f.escolhe(QStringLiteral("4º Trimestre de 2004"));
        QCOMPARE(QApplication::focusWidget(), f.frame().cbxPeriodo());
        f.valida();
        QTableView* grade = f.frame().stgValida();
        QCOMPARE(QApplication::focusWidget(), grade);
        // Down keeps the focus inside the grid; Tab then goes to the quarter list instead of the
        // next cell.
        QTest::keyClick(grade, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), grade);
        QTest::keyClick(grade, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.frame().cbxPeriodo());
    }

    // The waiting panel shows its hourglass; the findings rows are banded in the info background and the
    // window colour, one row each; a section title is never cut: it takes the message column too.
    void theGridAndTheWaitLookAsDesigned() {
        Fixture f(quarterWithFindings);
        f.mostra();
        f.escolhe(QStringLiteral("4º Trimestre de 2004"));
        QTest::mouseClick(f.confirmar(), Qt::LeftButton);
        QCOMPARE(f.frame().estado(), Estado::Aguardando);
        QVERIFY(f.frame().imgAmpulheta()->isVisible());
        QVERIFY(!f.frame().imgAmpulheta()->pixmap().isNull());
        QTRY_COMPARE(f.frame().estado(), Estado::Achados);

        QTableView* grade = f.frame().stgValida();
        QVERIFY(grade->alternatingRowColors());
        // Base takes the tooltip background and AlternateBase the application's base; the
        // inequality guards the banding against a palette where both match.
        QCOMPARE(grade->palette().color(QPalette::Base), qApp->palette().color(QPalette::ToolTipBase));
        QCOMPARE(grade->palette().color(QPalette::AlternateBase), qApp->palette().color(QPalette::Base));
        QVERIFY(grade->palette().color(QPalette::Base) != grade->palette().color(QPalette::AlternateBase));

        const FindingsModel& modelo = f.frame().modelo();
        int titulos = 0;
        for (int row = 0; row < modelo.rowCount(); ++row) {
            const QModelIndex titulo = modelo.index(row, FindingsModel::Titulo);
            const QString texto = titulo.data().toString();
            if (Severity(titulo.data(FindingsModel::SeverityRole).toInt()) != Severity::Title)
                continue;
            ++titulos;
            // A title row spans the title and message columns.
            QCOMPARE(grade->columnSpan(row, FindingsModel::Titulo), 2);
            // The spanned cell must exceed the text's width by more than 8 pixels, so the title is
            // not cut.
            QVERIFY2(grade->visualRect(titulo).width() > grade->fontMetrics().horizontalAdvance(texto) + 8,
                     qPrintable(texto));
        }
        QVERIFY(titulos > 2);
    }

    // A finding about an expense table leads to that table: a double-click names its plan and group.
    void aDoubleClickOnAFindingNamesItsTable() {
        Fixture f(quarterWithFindings);
        f.mostra();
        f.escolhe(QStringLiteral("4º Trimestre de 2004"));
        f.valida();
        // Records each request to open a location.
        QSignalSpy pedidos(f.tela.get(), &TfrmValidarAssistenciaPeriodo::abreLocal);
        QTableView* grade = f.frame().stgValida();
        const FindingsModel& modelo = f.frame().modelo();
        int linha = -1;
        // First error row pointing to an expense table; the loop stops once linha is set.
        for (int row = 0; row < modelo.rowCount() && linha < 0; ++row)
            if (modelo.grade().rows().at(row).severidade == Severity::Error &&
                modelo.grade().rows().at(row).onde.table == FindingLocation::Table::ExpenseTable)
                linha = row;
        QVERIFY(linha >= 0);
        grade->scrollTo(modelo.index(linha, FindingsModel::Mensagem));
        const QPoint centro = grade->visualRect(modelo.index(linha, FindingsModel::Mensagem)).center();
        // A single click before the double-click, as a user does; the spy must then hold exactly
        // one request.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, centro);
        QCOMPARE(pedidos.size(), 1);
        const auto onde = pedidos.at(0).at(0).value<FindingLocation>();
        QCOMPARE(onde.table, FindingLocation::Table::ExpenseTable);
        // The request names condition 1 and group 1.
        QCOMPARE(onde.condicao, 1);
        QCOMPARE(onde.grupo, 1);

        // A title row points nowhere.
        const QPoint titulo = grade->visualRect(modelo.index(0, FindingsModel::Titulo)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, titulo);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, titulo);
        QCOMPARE(pedidos.size(), 1);
    }

    // Without a quarter there is nothing to validate: confirm is off (no misleading year message).
    void noQuarterLeavesConfirmOff() {
        Fixture f;
        f.mostra();
        QCOMPARE(f.frame().cbxPeriodo()->count(), 0);
        // The button is disabled, so the click is ignored: the state stays Inicio and nothing is
        // said.
        QVERIFY(!f.confirmar()->isEnabled());
        QTest::mouseClick(f.confirmar(), Qt::LeftButton);
        QCOMPARE(f.frame().estado(), Estado::Inicio);
        QCOMPARE(f.messenger.messages, QStringList());
    }

    void aQuarterBefore2002IsRefused() {
        // A quarter of 2001 gets the year message on confirm and never leaves Inicio.
        Fixture f(
            [](test::QuarterBuilder& q) { q.trimestre(QDate(2001, 10, 1), 1, 100).carteiraCompleta(false); });
        f.mostra();
        f.escolhe(QStringLiteral("4º Trimestre de 2001"));
        QTest::mouseClick(f.confirmar(), Qt::LeftButton);
        QCOMPARE(f.messenger.messages,
                 QStringList{QStringLiteral("Ano informado não pode ser menor que \"2002\"")});
        QCOMPARE(f.frame().estado(), Estado::Inicio);
    }

    // Opened after a submission stopped on errors: the findings of that run at once, no new run, the flag
    // cleared; they print as they are.
    void afterASubmissionTheFindingsOfThatRunShow() {
        Fixture f(quarterWithFindings);
        // One title plus 70 errors give 71 rows, which rowCount must match.
        Findings achados{{Severity::Title, FindingSection::Cadastro, QStringLiteral("[ CADASTRO ]"), {}}};
        for (int i = 1; i <= 70; ++i)
            achados.append({Severity::Error,
                            FindingSection::Assistencia,
                            QStringLiteral("Erro: falha número %1 do envio").arg(i),
                            {}});
        // Set before showing, so the window opens on these findings without a new run.
        f.tela->setAchadosDoEnvio(achados);
        f.mostra();
        QCOMPARE(f.frame().estado(), Estado::Achados);
        QVERIFY(f.frame().sbtImprime()->isVisible());
        QCOMPARE(f.frame().modelo().rowCount(), achados.size());
        QCOMPARE(f.frame().lblVeredito()->text(), QStringLiteral("70 erro(s), 0 aviso(s)"));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("validacao.pdf"));
        int paginas = 0;
        // Replaces the viewer: writes the report to a PDF, then paints it again onto a second
        // writer because paint returns the page count.
        f.frame().setVisualizador([&](const PagePainter& relatorio) {
            relatorio.gravaPdf(pdf, QStringLiteral("Relatório de Validação"));
            QPdfWriter contagem(dir.filePath(QStringLiteral("contagem.pdf")));
            PagePainter::preparaPagina(contagem);
            paginas = relatorio.paint(contagem);
        });
        QTest::mouseClick(f.frame().sbtImprime(), Qt::LeftButton);
        QVERIFY(QFile::exists(pdf));
        QVERIFY(paginas >= 2);
        QFile gravado(pdf);
        QVERIFY(gravado.open(QIODevice::ReadOnly));
        const QStringList texto = test::paginasDoPdf(gravado.readAll());
        NEED_PDFTOTEXT(texto);
        // One extracted text per page, each with its page number and the operator's name.
        QCOMPARE(texto.size(), paginas);
        for (int i = 0; i < paginas; ++i) {
            QVERIFY(texto.at(i).contains(QStringLiteral("Página : %1").arg(i + 1)));
            QVERIFY(texto.at(i).contains(QStringLiteral("Alfa Saúde")));
        }
        const QString tudo = texto.join(QLatin1Char('\n'));
        QVERIFY(tudo.contains(QStringLiteral("70 erro(s), 0 aviso(s)")));
        // Order check: every message must come after the section title and after the previous
        // message; the trailing " do envio" keeps "1" from matching inside "10".
        qsizetype at = tudo.indexOf(QStringLiteral("[ CADASTRO ]"));
        for (int i = 1; i <= 70; ++i) {
            const qsizetype proxima = tudo.indexOf(QStringLiteral("falha número %1 do envio").arg(i));
            QVERIFY2(proxima > at, qPrintable(QString::number(i)));
            at = proxima;
        }
    }
};

// Creates the application and runs each private slot in declaration order; the moc include serves
// the Q_OBJECT class defined here.
QTEST_MAIN(TstValidacao)
#include "tst_validacao.moc"
