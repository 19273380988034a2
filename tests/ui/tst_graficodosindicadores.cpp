/*
 * Exercises the indicators chart dialog through its widgets and keyboard, through the image it
 * renders off screen and saves, and through its hand-off to the print preview as an extra final
 * page. Each test builds a Fixture, which fills the dialog from the sample report's document and
 * shows it active. The test then drives the dialog as a user would and reads back series, axes,
 * list decorations, pixels, files or messages. Saving goes through a file chooser swapped in with
 * setEscolhaDeArquivo, and the preview test uses watchers that act inside each modal dialog as it
 * comes up. Page counts are checked against an in-memory PDF of the bare report.
 */
#include "RelatorioGerencialImpresso.h"
#include "common/Appearance.h"
#include "common/ArquivosDoPrograma.h"
#include "common/ImpressaoDeRelatorio.h"
#include "relatorio/TfrmGraficoDosIndicadores.h"
#include "support/RelatorioDeExemplo.h"
#include "support/ScriptedMessenger.h"
#include "support/TextoDoPdf.h"
#include "support/widgets/ModalWatcher.h"
#include "support/widgets/Teclado.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFile>
#include <QImageReader>
#include <QLineSeries>
#include <QListWidget>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QValueAxis>

using namespace zep;

namespace {

// The dialog receives this title; the final page's title must start with it, and the exported
// PDF's last page must contain it.
const QString Titulo = QStringLiteral("Relatório Gerencial de Acompanhamento da Assistência");

// Every test reads this same sample result, so the figures the assertions expect come from its
// document.
RelatorioGerencial::Resultado exemplo() {
    return test::relatorioGerencialDeExemplo(QDate(2005, 4, 1), OpcaoDoRelatorio::Operadora);
}

// Each series of the chart on screen: its name and its points as "x:y".
QStringList seriesNaTela(const TfrmGraficoDosIndicadores& dialogo) {
    QStringList series;
    for (QAbstractSeries* s : dialogo.grafico()->chart()->series()) {
        auto* linha = qobject_cast<QLineSeries*>(s);
        QStringList pontos;
        for (const QPointF& p : linha->points())
            pontos << QStringLiteral("%1:%2").arg(p.x()).arg(p.y(), 0, 'f', 2);
        series << linha->name() + QStringLiteral(" = ") + pontos.join(QLatin1Char(' '));
    }
    return series;
}

// Counts pages by painting into a PDF held in memory and taking the value paint returns. The page
// set-up uses the painter's own orientation, so the count matches a preview laid out the same way.
int paginasEmPdf(const PagePainter& paginas) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    PagePainter::preparaPagina(writer, paginas.orientacao());
    return paginas.paint(writer);
}

// Members are initialised in declaration order, so resultado and messenger already exist when the
// dialog is built from them. Moving dialog above them would hand it unconstructed objects.
struct Fixture {
    RelatorioGerencial::Resultado resultado = exemplo();
    test::ScriptedMessenger messenger;
    TfrmGraficoDosIndicadores dialogo;

    // protegidos lists the files the dialog must refuse to overwrite and is empty by default.
    // Showing the dialog active at once lets key clicks and focus checks reach it.
    explicit Fixture(const QStringList& protegidos = {})
        : dialogo(GraficoDoRelatorio(resultado.documento), Titulo, protegidos, messenger) {
        test::mostraAtiva(dialogo);
    }
};

} // namespace

class TstGraficoDosIndicadores : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test, so the widgets are styled as in the program.
    void initTestCase() { Appearance::apply(*qApp); }

    // The list offers every line with figures; the chart opens with the first one and draws each line the
    // user checks with the keyboard: a point per quarter with a figure (none for the missing one), over the
    // window's quarter labels, the values axis covering them all.
    void theChartDrawsTheCheckedLines() {
        Fixture f;
        TfrmGraficoDosIndicadores& d = f.dialogo;
        QCOMPARE(d.windowTitle(), QStringLiteral("Gráfico dos Indicadores"));
        // The list holds one entry for each of the document's lines with figures, and the third of
        // them is "Consultas".
        QCOMPARE(d.lstLinhas()->count(), 6);
        QCOMPARE(d.lstLinhas()->item(2)->text(), QStringLiteral("Consultas"));
        // Only the first line is drawn when the dialog opens.
        QCOMPARE(seriesNaTela(d),
                 QStringList{"Nº de beneficiários expostos = 0:100.00 1:110.00 2:120.00 3:132.00"});

        // The list needs focus for the keys to move its current row. Two Downs reach row 2, where
        // Space checks it, and two more reach row 4, which Space also checks.
        d.lstLinhas()->setFocus();
        QTest::keyClick(d.lstLinhas(), Qt::Key_Down);
        QTest::keyClick(d.lstLinhas(), Qt::Key_Down);
        QTest::keyClick(d.lstLinhas(), Qt::Key_Space);
        QTest::keyClick(d.lstLinhas(), Qt::Key_Down);
        QTest::keyClick(d.lstLinhas(), Qt::Key_Down);
        QTest::keyClick(d.lstLinhas(), Qt::Key_Space);
        // "Consultas" has no point at x=1, its quarter without a figure. A zero figure, as in
        // "Despesas" at x=2, still gets a point.
        QCOMPARE(seriesNaTela(d),
                 (QStringList{"Nº de beneficiários expostos = 0:100.00 1:110.00 2:120.00 3:132.00",
                              "Consultas = 0:1234567.00 2:2000.00 3:2500.00",
                              "Despesas = 0:1500.50 1:2000.25 2:0.00 3:100.00"}));
        // Each checked entry shows its line's colour, the others none.
        const QList<QAbstractSeries*> series = d.grafico()->chart()->series();
        // These are the checked rows in the same order as the chart's series, so indexOf gives the
        // series index: row 4 maps to series 2.
        const QList<int> marcadas{0, 2, 4};
        for (int i = 0; i < d.lstLinhas()->count(); ++i) {
            const QVariant cor = d.lstLinhas()->item(i)->data(Qt::DecorationRole);
            if (marcadas.contains(i))
                QCOMPARE(cor.value<QColor>(),
                         qobject_cast<QLineSeries*>(series.at(marcadas.indexOf(i)))->color());
            else
                QVERIFY(!cor.isValid());
        }
        // Home goes back to row 0 and Space unchecks it. Two series remain, row 0 loses its colour
        // and the legend stays visible.
        QTest::keyClick(d.lstLinhas(), Qt::Key_Home);
        QTest::keyClick(d.lstLinhas(), Qt::Key_Space);
        QCOMPARE(seriesNaTela(d).size(), 2);
        QVERIFY(!d.lstLinhas()->item(0)->data(Qt::DecorationRole).isValid());
        QCOMPARE(d.grafico()->chart()->legend()->isVisible(), true);

        // A single horizontal axis carries the quarter labels as categories.
        const auto eixos = d.grafico()->chart()->axes(Qt::Horizontal);
        QCOMPARE(eixos.size(), 1);
        // The labels break before the year, so that they show whole under a narrow chart.
        QCOMPARE(qobject_cast<QBarCategoryAxis*>(eixos.first())->categories().join(QLatin1Char('|')),
                 QStringLiteral("3º Trimestre<br>de 2004|4º Trimestre<br>de 2004|1º Trimestre<br>de 2005|"
                                "2º Trimestre<br>de 2005"));
        auto* valores = qobject_cast<QValueAxis*>(d.grafico()->chart()->axes(Qt::Vertical).first());
        // The values axis must reach from zero or below up to at least the largest figure,
        // 1234567.
        QVERIFY(valores->min() <= 0.0 && valores->max() >= 1234567.0);
    }

    // The image is the chart laid out at its size, whatever the chart on screen: its lines are drawn in
    // their colours.
    void theChartRendersOffscreen_data() {
        // escala multiplies the rendered image's pixel size: 1 for the saved image, 2 for the
        // printed page.
        QTest::addColumn<qreal>("escala");
        QTest::newRow("the saved image") << 1.0;
        QTest::newRow("the printed page") << 2.0;
    }
    void theChartRendersOffscreen() {
        QFETCH(qreal, escala);
        Fixture f;
        // Setting the check state directly, without the keyboard, also adds a series, making two.
        f.dialogo.lstLinhas()->item(2)->setCheckState(Qt::Checked);
        const QList<QAbstractSeries*> series = f.dialogo.grafico()->chart()->series();
        QCOMPARE(series.size(), 2);
        // The expected size is the base size times the scale: 1280×720 at 1, and 2560×1440 at 2.
        const QImage imagem = f.dialogo.imagem(TfrmGraficoDosIndicadores::tamanhoDaImagem(), escala);
        QCOMPARE(imagem.size(), QSize(1280, 720) * escala);
        // Only pixels exactly equal to a series' colour are counted. More than 100 of them show
        // that the line itself was drawn, whatever the size of the dialog's own chart.
        for (QAbstractSeries* s : series) {
            const QRgb cor = qobject_cast<QLineSeries*>(s)->color().rgb();
            int pixels = 0;
            for (int y = 0; y < imagem.height(); ++y) {
                for (int x = 0; x < imagem.width(); ++x)
                    pixels += imagem.pixel(x, y) == cor;
            }
            QVERIFY2(pixels > 100, qPrintable(s->name() + QStringLiteral(": ") + QString::number(pixels)));
        }
    }

    // "Salvar imagem..." writes the chart as a PNG where the user says; the program's own files are refused
    // and stay as they were; giving up writes nothing.
    void theImageIsSavedWhereTheUserSays_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<bool>("recusado");
        QTest::newRow("a file of the user's") << QStringLiteral("grafico.png") << false;
        QTest::newRow("the database") << QStringLiteral("ZEP.MDB") << true;
        // An empty name makes the chooser return an empty path, as a user who cancels.
        QTest::newRow("gave up") << QString() << false;
    }
    void theImageIsSavedWhereTheUserSays() {
        QFETCH(QString, arquivo);
        QFETCH(bool, recusado);
        QTemporaryDir pasta;
        // A file named like the database, holding known bytes, lets a refused save be checked to
        // leave it untouched.
        const QString base = pasta.filePath(QStringLiteral("ZEP.MDB"));
        {
            QFile file(base);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("dados") == 5);
        }
        // The protected list is built from that file and its folder, so "ZEP.MDB" in the folder
        // must be refused.
        Fixture f(ArquivosDoPrograma::protegidos(base, pasta.path()));
        QString sugerido;
        // The chooser records the suggested path and answers with a file in the temporary folder,
        // or with an empty string to cancel.
        f.dialogo.setEscolhaDeArquivo([&](const QString& s) {
            sugerido = s;
            return arquivo.isEmpty() ? QString() : pasta.filePath(arquivo);
        });
        QTest::mouseClick(f.dialogo.btnSalvar(), Qt::LeftButton);
        // The suggestion ends in a fixed file name inside some folder.
        QVERIFY(sugerido.endsWith(QStringLiteral("/Grafico dos Indicadores.png")));
        // Saving, refusing and cancelling all leave the dialog open.
        QVERIFY(f.dialogo.isVisible());
        QCOMPARE(f.messenger.messages.size(), recusado ? 1 : 0);
        if (recusado) {
            QVERIFY2(f.messenger.messages.first().contains(QStringLiteral("usado pelo próprio programa")),
                     qPrintable(f.messenger.messages.first()));
            QFile file(base);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("dados"));
        }
        // Only the base file remains when the save is refused or cancelled, and the PNG joins it
        // otherwise. Hidden files are listed too, so a hidden leftover would also be counted.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(),
                 recusado || arquivo.isEmpty() ? 1 : 2);
        if (recusado || arquivo.isEmpty())
            return;
        // The reader finds the format from the file's content and not its name. The size is the
        // base 1280×720, since saving uses scale 1.
        QImageReader leitor(pasta.filePath(arquivo));
        QCOMPARE(leitor.format(), QByteArray("png"));
        QCOMPARE(leitor.read().size(), QSize(1280, 720));
    }

    // From the keyboard: the label's mnemonic reaches the list, Tab goes on to the check box and the buttons
    // (each with its mnemonic); Space on the check box asks for the final page, which the printout then
    // gets; Escape closes.
    void theDialogWorksFromTheKeyboard() {
        Fixture f;
        TfrmGraficoDosIndicadores& d = f.dialogo;
        // The ampersands mark each widget's mnemonic letter.
        QCOMPARE(d.chkIncluir()->text(), QStringLiteral("&Incluir o gráfico como última página"));
        QCOMPARE(d.btnSalvar()->text(), QStringLiteral("&Salvar imagem..."));
        QCOMPARE(d.btnFechar()->text(), QStringLiteral("&Fechar"));
        // Focus starts on "Fechar", so landing on the list proves that Alt+L moved it there.
        d.btnFechar()->setFocus();
        QTest::keyClick(&d, Qt::Key_L, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), d.lstLinhas());
        QWidgetList caminho;
        // Three Tabs starting from the list record the focus order.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            caminho << QApplication::focusWidget();
        }
        QCOMPARE(caminho, (QWidgetList{d.chkIncluir(), d.btnSalvar(), d.btnFechar()}));

        QSignalSpy mudou(&d, &TfrmGraficoDosIndicadores::paginaFinalMudou);
        // Before the check box is ticked, the final page is not painted.
        QVERIFY(!d.paginaFinal().pinta);
        QTest::keyClick(d.chkIncluir(), Qt::Key_Space);
        QVERIFY(d.chkIncluir()->isChecked());
        QCOMPARE(mudou.size(), 1);
        const PagePainter::PaginaFinal final = d.paginaFinal();
        QVERIFY(final.pinta);
        // The final page's title has two lines: the report's title and the last quarter's label.
        QCOMPARE(final.titulo, (QStringList{Titulo, "2º trimestre de 2005"}));
        // A change of lines while the chart is asked for changes the page.
        QTest::keyClick(d.lstLinhas(), Qt::Key_Space);
        QCOMPARE(mudou.size(), 2);

        // Escape hides the dialog.
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
    }

    // The preview of a report offers "Gráfico..." in its toolbar (Ctrl+G); once the chart is asked for, the
    // preview shows one page more, and its PDF export ends with the chart's page. Without a document there is
    // no chart to offer.
    void thePreviewEndsWithTheChartWhenAsked() {
        const RelatorioGerencial::Resultado resultado = exemplo();
        const PagePainter paginas =
            RelatorioGerencialImpresso::monta(resultado, QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        // The page count of the report alone, without the chart's page.
        const int doRelatorio = paginasEmPdf(paginas);
        // A shown window serves as the preview's parent.
        QWidget janela;
        janela.show();
        {
            test::ScriptedMessenger messenger;
            QTemporaryDir pasta;
            const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));

            // When the chart dialog opens, Tab moves focus from the list to the check box and
            // Space ticks it. Escape then closes the dialog, leaving the chart asked for.
            test::ModalWatcher grafico(test::ModalWatcher::of<TfrmGraficoDosIndicadores>(), [](QDialog* d) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                QTest::keyClick(d, Qt::Key_Escape);
            });
            QList<int> paginasVistas;
            bool naBarra = false;
            // Runs inside the preview. It records the page count before and after Ctrl+G, checks
            // that "Gráfico..." is a toolbar action, prints to the PDF and accepts the dialog so
            // envia returns.
            test::ModalWatcher preview(test::ModalWatcher::of<QPrintPreviewDialog>(), [&](QDialog* d) {
                auto* widget = d->findChild<QPrintPreviewWidget*>();
                paginasVistas << widget->pageCount();
                auto* acao = d->findChild<QAction*>(QStringLiteral("actGrafico"));
                naBarra = acao && acao->text() == QStringLiteral("Gráfico...") &&
                          d->findChild<QToolBar*>()->actions().contains(acao);
                // The preview must be the active window for the Ctrl+G shortcut to reach it.
                QApplication::setActiveWindow(d);
                QTest::keyClick(d, Qt::Key_G, Qt::ControlModifier);
                paginasVistas << widget->pageCount();
                // Setting an output file name makes widget->print() write a PDF there.
                auto* impressora = static_cast<QPrintPreviewDialog*>(d)->printer();
                impressora->setOutputFileName(pdf);
                widget->print();
                d->accept();
            });
            // Passing the document and messenger here is what offers the chart in the preview.
            ImpressaoDeRelatorio::envia(&janela, Titulo, paginas, {},
                                        ImpressaoDeRelatorio::Destino::Visualizacao,
                                        {&resultado.documento, &messenger, {}});
            QCOMPARE(grafico.count(), 1);
            QVERIFY(naBarra);
            // The first count is the bare report's; after the chart is asked for there is exactly
            // one page more.
            QCOMPARE(paginasVistas, (QList<int>{doRelatorio, doRelatorio + 1}));
            QCOMPARE(messenger.messages, QStringList());
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QStringList texto = test::paginasDoPdf(file.readAll());
            NEED_PDFTOTEXT(texto);
            // The exported PDF has the report's pages plus one, and the last page carries the
            // report's title and quarter.
            QCOMPARE(texto.size(), doRelatorio + 1);
            QVERIFY2(texto.last().contains(Titulo) &&
                         texto.last().contains(QStringLiteral("2º trimestre de 2005")),
                     qPrintable(texto.last()));
        }
        // Stays true unless a preview opened without a document still has the "actGrafico" action.
        bool semGrafico = true;
        test::ModalWatcher outro(test::ModalWatcher::of<QPrintPreviewDialog>(), [&](QDialog* d) {
            semGrafico = !d->findChild<QAction*>(QStringLiteral("actGrafico"));
            d->accept();
        });
        // Called without a document, so the preview has no chart to offer.
        ImpressaoDeRelatorio::envia(&janela, Titulo, paginas, {});
        QVERIFY(semGrafico);
    }
};

QTEST_MAIN(TstGraficoDosIndicadores)
#include "tst_graficodosindicadores.moc"
