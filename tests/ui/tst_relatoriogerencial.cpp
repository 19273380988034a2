/*
 * Qt Test suite that drives the management-report window with keyboard and mouse events against a
 * temporary database seeded for each test. Every test builds a Fixture, which seeds an operator
 * and optionally three quarters, pins today's date, connects the data module and shows the window
 * active. Most tests then pick a quarter, confirm with Ctrl+S and wait for the background job
 * through terminaTrabalhos. They then check widget state, the result and what the scripted
 * messenger recorded. Data-driven tests carry the report option as an int cast to
 * OpcaoDoRelatorio; the row names pair 0 with plan and group, 1 with plan, 2 with group and 3 with
 * operator.
 */
#include "common/Appearance.h"
#include "common/JobRunner.h"
#include "data/Modulos.h"
#include "relatorio/PlanilhaGerencial.h"
#include "relatorio/TfrmGraficoDosIndicadores.h"
#include "relatorio/TfrmRelatorioGerencial.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"
#include "support/widgets/ModalWatcher.h"
#include "support/widgets/Teclado.h"
#include "support/widgets/Trabalhos.h"
#include "support/widgets/VistaPrevia.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace zep;

namespace {

// The same registration is used to seed the operator and to connect the data module, so the two
// must stay equal or the connection finds no operator.
const QString Oper = QStringLiteral("123455");

// Returns the item texts in display order; an empty list gives an empty result.
QStringList textos(const QListWidget* lista) {
    QStringList t;
    for (int i = 0; i < lista->count(); ++i)
        t << lista->item(i)->text();
    return t;
}

// Collects the Qt::UserRole code of each checked item in display order, so the result shows both
// the check states and the order the window gives the codes.
QList<int> codigosMarcados(const QListWidget* lista) {
    QList<int> c;
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->item(i)->checkState() == Qt::Checked)
            c << lista->item(i)->data(Qt::UserRole).toInt();
    }
    return c;
}

// A medical operator with two quarters of 2004 (plan types 1 and 2, groups 1 and 3) and one of 2005, or
// none, and the screen opened with an option on 10/01/2006.
struct Fixture {
    // Members are destroyed in reverse order, so the window goes first, then the messenger, the
    // data module and last the temporary database file it uses.
    test::TempBase base;
    Modulos m;
    test::ScriptedMessenger messenger;
    std::unique_ptr<TfrmRelatorioGerencial> tela;

    // With comTrimestres false only the operator is written, which leaves the quarter combo empty.
    explicit Fixture(OpcaoDoRelatorio opcao, bool comTrimestres = true) {
        {
            // A null QVariant, used as the empty value in the item rows below.
            const QVariant n;
            // The enclosing block closes this seeding connection before the data module opens the
            // same file.
            Database db;
            db.open(base.file());
            test::QuarterBuilder b(db);
            b.operadora(Oper, "Médico Teste", "11222333000181");
            if (comTrimestres) {
                // The combo lists these quarters latest first: index 0 is 2005-01-01, 1 is
                // 2004-10-01 and 2 is 2004-07-01, as the first test checks.
                b.trimestre(QDate(2004, 7, 1), 1, 200000)
                    .carteira(1, 1, true, 1000)
                    .carteira(2, 1, true, 500)
                    .carteira(1, 3, true, 200)
                    .itens(1, 1, 8, {{6, {100, 40, 2000, n, 200, 100}}})
                    .itens(2, 1, 8, {{6, {100, 60, 3000, n, 300, 0}}});
                b.trimestre(QDate(2004, 10, 1), 1, 200000)
                    .carteira(1, 1, true, 1200)
                    .itens(1, 1, 8, {{6, {100, 50, 2500, n, 250, 50}}});
                // The 2005 quarter gets a wallet only and no item rows; the "group, 2005" preview
                // case expects an empty report from it.
                b.trimestre(QDate(2005, 1, 1), 1, 200000).carteira(1, 0, true, 1000);
            }
        }
        // A fixed today keeps every date-dependent behaviour of the window the same on each run.
        m.dm.setToday([] { return QDate(2006, 1, 10); });
        // qFatal aborts the whole test run, not just this test, when the data module cannot
        // connect.
        if (!m.dm.conecta(base.file(), Oper, messenger))
            qFatal("no connection");
        tela = std::make_unique<TfrmRelatorioGerencial>(m.dm, messenger, opcao);
        // Shown and active, so the key clicks and focus checks below reach the window.
        test::mostraAtiva(*tela);
    }
    // Picks a quarter of the list with the keyboard (the list holds the latest first).
    void escolheTrimestre(int indice) {
        // The walk starts from index 0, which the window selects on opening, so indice presses of
        // Down land on index indice.
        tela->cboTrimestre()->setFocus();
        for (int i = 0; i < indice; ++i)
            QTest::keyClick(tela->cboTrimestre(), Qt::Key_Down);
        // A failed comparison here returns from this helper only; the calling test goes on, but
        // the failure is still recorded.
        QCOMPARE(tela->cboTrimestre()->currentIndex(), indice);
    }
    // Ctrl+S is the window's confirm shortcut; tests use it instead of clicking so a disabled
    // confirm can be checked as well.
    void confirma() { QTest::keyClick(tela.get(), Qt::Key_S, Qt::ControlModifier); }
};

} // namespace

class TestRelatorioGerencialWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests so every window gets the application's styling.
    void initTestCase() { Appearance::apply(*qApp); }

    // The screen lists the operator's quarters (latest selected) under its hint, both check lists all
    // checked in their order, and the destination panel with "vídeo" down.
    void showsItsListsAndDestinations() {
        Fixture f(OpcaoDoRelatorio::PlanoEBeneficiario);
        TfrmRelatorioGerencial& t = *f.tela;
        QCOMPARE(t.windowTitle(), QStringLiteral("Emitir Relatório de Indicadores"));
        QCOMPARE(t.findChild<QLabel*>("Label1")->text(), QStringLiteral("Trimestre dos Indicadores"));
        QCOMPARE(t.cboTrimestre()->toolTip(),
                 QStringLiteral("É a identificação do trimestre e ano das informações, \r\n"
                                "registrados  por competência  contábil, considerados \r\n"
                                "os seguintes meses:\r\n1º trimestre - meses de janeiro a março\r\n"
                                "2º trimestre - meses de abril a junho\r\n"
                                "3º trimestre - meses de julho a setembro\r\n"
                                "4º trimestre - meses de outubro a dezembro"));
        // One entry per seeded quarter, with the latest selected.
        QCOMPARE(t.cboTrimestre()->count(), 3);
        QCOMPARE(t.cboTrimestre()->currentIndex(), 0);
        QCOMPARE(t.cboTrimestre()->currentData().toDate(), QDate(2005, 1, 1));
        QCOMPARE(t.cboTrimestre()->itemData(2).toDate(), QDate(2004, 7, 1));
        QCOMPARE(t.findChild<QLabel*>("Label2")->text(), QStringLiteral("Tipos de Planos"));
        QCOMPARE(textos(t.chklbPlano()), (QStringList{"Individual e Familiar", "Coletivo sem patrocinador",
                                                      "Coletivo com patrocinador"}));
        // The codes come out as 1, 3, 2, so the display order and the code order of the plan types
        // differ.
        QCOMPARE(codigosMarcados(t.chklbPlano()), (QList<int>{1, 3, 2}));
        QCOMPARE(t.Label3()->text(), QStringLiteral("Grupos de Beneficiários"));
        QCOMPARE(textos(t.chklbExposto()),
                 (QStringList{"Beneficiários expostos", "Expostos não beneficiários",
                              "Beneficiários não expostos"}));
        QCOMPARE(codigosMarcados(t.chklbExposto()), (QList<int>{1, 2, 3}));
        QVERIFY(t.btnConfirmar()->isEnabled());

        QCOMPARE(t.pnlDestinoRel()->title(), QStringLiteral(" Destino do relatório"));
        const QList<QToolButton*> destinos{t.spbVideo(), t.spbImpressora(), t.spbPlanilha()};
        QStringList rotulos, dicas;
        for (QToolButton* b : destinos) {
            rotulos << b->text();
            dicas << b->toolTip();
        }
        QCOMPARE(rotulos, (QStringList{"vídeo", "impressora", "planilha"}));
        QCOMPARE(dicas, (QStringList{"faz um preview do relatório em tela",
                                     "envia o relatório diretamente para impressora",
                                     "envia o relatório para planilha do Excel"}));
        QVERIFY(t.spbVideo()->isChecked());
        QCOMPARE(t.destino(), TfrmModDlgRelatorio::Destino::Video);
        // Keyboard: Tab goes through the quarter and the lists to the toggle that is down; the arrows put
        // the next one down and the others up.
        t.cboTrimestre()->setFocus();
        QWidgetList caminho;
        // Four Tabs from the combo record the focus chain, which passes through only the
        // destination button that is down.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            caminho << QApplication::focusWidget();
        }
        QCOMPARE(caminho, (QWidgetList{t.chklbPlano(), t.chklbExposto(), t.spbVideo(), t.btnConfirmar()}));
        t.spbVideo()->setFocus();
        // Right arrow moves the down state from vídeo to impressora, and the next Right moves both
        // focus and state on to planilha.
        QTest::keyClick(t.spbVideo(), Qt::Key_Right);
        QCOMPARE(t.destino(), TfrmModDlgRelatorio::Destino::Impressora);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), t.spbPlanilha());
        QCOMPARE(t.destino(), TfrmModDlgRelatorio::Destino::Planilha);
        QVERIFY(!t.spbVideo()->isChecked() && !t.spbImpressora()->isChecked());
    }

    // An operator without quarters has nothing to report: confirm stays disabled and its key does nothing.
    void noQuarterNoConfirm() {
        Fixture f(OpcaoDoRelatorio::Operadora, false);
        // The Fixture was built without quarters, so nothing can be chosen.
        QCOMPARE(f.tela->cboTrimestre()->count(), 0);
        QVERIFY(!f.tela->btnConfirmar()->isEnabled());
        f.confirma();
        // Neither a job nor a message follows, and the window stays open.
        QVERIFY(!f.tela->job().running());
        QVERIFY(f.tela->isVisible());
        QCOMPARE(f.messenger.messages, QStringList());
    }

    // The group list shows for the options that split by group or a quarter before 2005 (the window
    // narrower without it); each list is enabled only for the options that read it.
    void listsFollowTheOptionAndTheEra_data() {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<int>("trimestre");
        QTest::addColumn<bool>("grupos");
        QTest::addColumn<bool>("planoHabilitado");
        QTest::addColumn<bool>("grupoHabilitado");
        // For example, "plan, 2004" picks index 1 (2004-10-01): the group list shows because of
        // the era, yet stays disabled because plan-only does not read it.
        QTest::newRow("plan and group, 2005") << 0 << 0 << true << true << true;
        QTest::newRow("plan, 2005") << 1 << 0 << false << true << false;
        QTest::newRow("plan, 2004") << 1 << 1 << true << true << false;
        QTest::newRow("group, 2005") << 2 << 0 << true << false << true;
        QTest::newRow("operator, 2005") << 3 << 0 << false << false << false;
        QTest::newRow("operator, 2004") << 3 << 2 << true << false << false;
    }
    void listsFollowTheOptionAndTheEra() {
        QFETCH(int, opcao);
        QFETCH(int, trimestre);
        QFETCH(bool, grupos);
        QFETCH(bool, planoHabilitado);
        QFETCH(bool, grupoHabilitado);
        Fixture f(static_cast<OpcaoDoRelatorio>(opcao));
        // Width is taken with the 2005 quarter still selected, before any pick.
        const int largura2005 = f.tela->width();
        f.escolheTrimestre(trimestre);
        QCOMPARE(f.tela->chklbExposto()->isVisible(), grupos);
        QCOMPARE(f.tela->Label3()->isVisible(), grupos);
        QCOMPARE(f.tela->chklbPlano()->isEnabled(), planoHabilitado);
        QCOMPARE(f.tela->chklbExposto()->isEnabled(), grupoHabilitado);
        // Odd options (plan, operator) hide the group list for 2005, so choosing a 2004 quarter
        // that shows it must widen the window.
        if (trimestre > 0 && opcao % 2 == 1)
            QVERIFY(f.tela->width() > largura2005);
    }

    // Unchecking every entry of the list the option reads, with the keyboard, refuses the run.
    void nothingCheckedRefusesTheRun_data() {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("lista");
        QTest::newRow("plans, option 1") << 1 << "chklbPlano";
        QTest::newRow("plans, option 0") << 0 << "chklbPlano";
        QTest::newRow("groups, option 2") << 2 << "chklbExposto";
    }
    void nothingCheckedRefusesTheRun() {
        QFETCH(int, opcao);
        QFETCH(QString, lista);
        Fixture f(static_cast<OpcaoDoRelatorio>(opcao));
        // Index 1 is the 2004-10-01 quarter, where the group list is visible.
        f.escolheTrimestre(1);
        auto* l = f.tela->findChild<QListWidget*>(lista);
        l->setFocus();
        // Every entry starts checked, so Space on each entry in turn, moving down after it, leaves
        // the list fully unchecked.
        for (int i = 0; i < l->count(); ++i) {
            QTest::keyClick(l, Qt::Key_Space);
            QTest::keyClick(l, Qt::Key_Down);
        }
        QVERIFY(codigosMarcados(l).isEmpty());
        f.confirma();
        QVERIFY(!f.tela->job().running());
        // The refusal is one information message and the window stays open without starting a job.
        QCOMPARE(f.messenger.messages, QStringList{"Não há opção selecionada!"});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Information});
        QVERIFY(f.tela->isVisible());
    }

    // "vídeo" computes the report and shows its pages in the preview, with its chart; a report with no line
    // says so and shows nothing.
    void previewShowsTheReport_data() {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<int>("trimestre");
        QTest::addColumn<bool>("vazio");
        QTest::newRow("plan and group, 2004") << 0 << 1 << false;
        QTest::newRow("operator, 2004") << 3 << 1 << false;
        QTest::newRow("group, 2005: no line") << 2 << 0 << true;
    }
    void previewShowsTheReport() {
        QFETCH(int, opcao);
        QFETCH(int, trimestre);
        QFETCH(bool, vazio);
        Fixture f(static_cast<OpcaoDoRelatorio>(opcao));
        f.escolheTrimestre(trimestre);
        // Created before confirming so it records the preview the job opens.
        test::VistaPrevia preview;
        f.confirma();
        // Waits for the window's background work, so the assertions below see the finished state.
        test::terminaTrabalhos(*f.tela);
        // A result exists even for an empty report; only its document tells the two cases apart.
        QVERIFY(f.tela->resultado());
        QCOMPARE(f.tela->resultado()->documento.vazio(), vazio);
        // The progress bar is hidden again once the job ends, with or without data.
        QVERIFY(!f.tela->ProgAcomp()->isVisible());
        if (vazio) {
            QCOMPARE(preview.vezes(), 0);
            QCOMPARE(f.messenger.messages, QStringList{"Não há dados assistenciais gravados nesta data!"});
            QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Information});
            return;
        }
        QCOMPARE(f.messenger.messages, QStringList());
        QCOMPARE(preview.vezes(), 1);
        QVERIFY(preview.titulo().contains(
            QStringLiteral("Relatório Gerencial de Acompanhamento da Assistência")));
        QVERIFY(preview.paginas() >= 1);
        // The preview offers the chart of the report's lines.
        QVERIFY(preview.grafico());
        QVERIFY(f.tela->isVisible());
    }

    // "Gráfico..." on the band charts the last report handed out, whatever its destination: disabled before
    // a run, then Ctrl+G opens the chart of its lines, without the printout's page (the preview's own).
    void theBandChartsTheLastReport() {
        Fixture f(OpcaoDoRelatorio::Operadora);
        // Picks 2004-10-01, the quarter with item rows.
        f.escolheTrimestre(1);
        QVERIFY(!f.tela->btnGrafico()->isEnabled());
        QCOMPARE(f.tela->btnGrafico()->text(), QStringLiteral("Gráfico..."));
        QTemporaryDir pasta;
        // The opener stub reports success without touching the desktop, so no warning is recorded.
        f.tela->setAbridor([](const QUrl&) { return true; });
        // The file chooser is bypassed and always returns a path inside the temporary folder,
        // which is removed when the test ends.
        f.tela->setEscolhaDeArquivo([&](const QString&) { return pasta.filePath(QStringLiteral("g.xlsx")); });
        QTest::mouseClick(f.tela->spbPlanilha(), Qt::LeftButton);
        f.confirma();
        test::terminaTrabalhos(*f.tela);
        QVERIFY(f.tela->btnGrafico()->isEnabled());
        int linhas = 0;
        bool semPagina = false;
        // Reads the chart dialog when it opens and closes it with Escape, so the key click that
        // opened it returns.
        test::ModalWatcher grafico(test::ModalWatcher::of<TfrmGraficoDosIndicadores>(), [&](QDialog* d) {
            auto* g = static_cast<TfrmGraficoDosIndicadores*>(d);
            linhas = g->lstLinhas()->count();
            semPagina = g->chkIncluir()->isHidden();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        // Ctrl+G triggers "Gráfico..." from the window, charting the workbook run above.
        QTest::keyClick(f.tela.get(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(grafico.count(), 1);
        QVERIFY(linhas > 0);
        QVERIFY(semPagina);
        QVERIFY(f.tela->isVisible());
        QCOMPARE(f.messenger.messages, QStringList());
    }

    // "planilha" asks where to save the workbook, writes it there and hands it to the desktop; with
    // nothing to open it the warning follows, the file written all the same.
    void workbookIsWrittenWhereTheUserSays_data() {
        QTest::addColumn<bool>("abre");
        QTest::newRow("opened") << true;
        QTest::newRow("no program") << false;
    }
    void workbookIsWrittenWhereTheUserSays() {
        QFETCH(bool, abre);
        Fixture f(OpcaoDoRelatorio::Plano);
        // Index 1 is the fourth quarter of 2004, which is why the suggested name checked below is
        // "Relatorio Gerencial 4T2004.xlsx".
        f.escolheTrimestre(1);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("gerencial.xlsx"));
        QList<QUrl> abertos;
        // Records every URL handed to the desktop and returns the row's success flag.
        f.tela->setAbridor([&](const QUrl& url) {
            abertos << url;
            return abre;
        });
        QString sugerido;
        f.tela->setEscolhaDeArquivo([&](const QString& caminho) {
            sugerido = caminho;
            return arquivo;
        });
        QTest::mouseClick(f.tela->spbPlanilha(), Qt::LeftButton);
        f.confirma();
        test::terminaTrabalhos(*f.tela);
        QCOMPARE(QFileInfo(sugerido).fileName(), QStringLiteral("Relatorio Gerencial 4T2004.xlsx"));
        QFile xlsx(arquivo);
        QVERIFY(xlsx.open(QIODevice::ReadOnly));
        // An xlsx workbook is a zip archive, and a zip file starts with "PK".
        QCOMPARE(xlsx.read(2), QByteArray("PK"));
        QCOMPARE(abertos, QList<QUrl>{QUrl::fromLocalFile(arquivo)});
        QCOMPARE(f.messenger.messages,
                 abre ? QStringList()
                      : QStringList{"Não foi possível iniciar o Excel ou Excel não instalado."});
    }

    // While the report waits for the database (another workstation holds it), Escape asks whether to
    // cancel; yes ends it quietly: no output, the progress bar hidden, the screen still open.
    void escapeWhileItRunsCancelsIt() {
        Fixture f(OpcaoDoRelatorio::PlanoEBeneficiario);
        f.escolheTrimestre(1);
        test::VistaPrevia preview;
        // The one scripted answer is the yes to the cancel question asked below.
        f.messenger.answers = {true};
        Database outra;
        outra.open(f.base.file());
        // An exclusive transaction on a second connection holds the file, so the report job stays
        // blocked and still running when Escape is pressed.
        outra.query(QStringLiteral("BEGIN EXCLUSIVE"));
        f.confirma();
        QVERIFY(f.tela->job().running());
        QVERIFY(f.tela->ProgAcomp()->isVisible());
        QTest::keyClick(f.tela.get(), Qt::Key_Escape);
        QCOMPARE(f.messenger.questions, QStringList{"Deseja cancelar a operação em andamento?"});
        // Releasing the lock lets the cancelled job finish, so terminaTrabalhos can return.
        outra.query(QStringLiteral("COMMIT"));
        test::terminaTrabalhos(*f.tela);
        QVERIFY(!f.tela->job().running());
        // A cancelled run leaves no result, and therefore no preview and no message.
        QVERIFY(!f.tela->resultado());
        QCOMPARE(preview.vezes(), 0);
        QCOMPARE(f.messenger.messages, QStringList());
        QVERIFY(!f.tela->ProgAcomp()->isVisible());
        QVERIFY(f.tela->isVisible());
    }
};

// QTEST_MAIN provides main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestRelatorioGerencialWindow)
#include "tst_relatoriogerencial.moc"
