/*
 * Drives ImpressaoDeRelatorio::envia through its print preview. A zero-delay timer queued before
 * each call runs inside the preview's modal loop. It reads what the preview shows or exports from
 * it, then accepts it so envia returns. Page counts are compared with an in-memory PDF of the same
 * PagePainter. Other tests cover orientation, a paint failure thrown to the caller, the refusal of
 * protected files on export, and the error raised when there is no printer.
 */
#include "PagePainter.h"
#include "RelatorioDeValidacao.h"
#include "common/Appearance.h"
#include "common/ArquivosDoPrograma.h"
#include "common/Error.h"
#include "common/ImpressaoDeRelatorio.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zep;

namespace {

// The validation printout of a findings list that fills several pages.
PagePainter relatorioLongo() {
    // One section title followed by 70 errors, which must span at least three pages.
    Findings achados{{Severity::Title, FindingSection::Cadastro, QStringLiteral("[ CADASTRO ]"), {}}};
    for (int i = 1; i <= 70; ++i)
        achados.append({Severity::Error,
                        FindingSection::Assistencia,
                        QStringLiteral("Erro: falha número %1 do trimestre").arg(i),
                        {}});
    // Header values printed on the validation report's pages.
    return RelatorioDeValidacao::monta(achados, {QStringLiteral("123455"),
                                                 QStringLiteral("Alfa Saúde"),
                                                 QStringLiteral("2º Trimestre de 2007"),
                                                 QDate(2026, 12, 13),
                                                 {}});
}

// Counts pages by painting into a PDF held in memory, taking paint's return as the count.
int paginasEmPdf(const PagePainter& paginas) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    PagePainter::preparaPagina(writer);
    return paginas.paint(writer);
}

// A band that cannot be laid out.
class Quebrada : public PagePainter::Band {
public:
    // Any layout that measures this band throws this text, which envia must then pass on to its
    // caller.
    qreal height(QPainter&, qreal) const override { throw Error(QStringLiteral("faixa sem medida")); }
    void paint(QPainter&, const QRectF&) const override {}
};

// What the preview showed when it came up, read from inside its own event loop before it is closed.
struct Visto {
    // Stays false when the timer finds no modal preview.
    bool aberta = false;
    QString titulo;
    QWidget* pai = nullptr;
    int paginas = 0;
    // Defaults to Portrait, so the landscape test passes only if the preview's printer reports
    // Landscape.
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
};

// The timer must be queued before envia, since it fires only once envia's preview loop runs
// events. It captures visto by reference, so visto must outlive that call. With no modal preview
// up, it leaves visto unchanged.
void observaAVisualizacao(Visto& visto) {
    QTimer::singleShot(0, qApp, [&visto] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        visto.aberta = true;
        visto.titulo = preview->windowTitle();
        visto.pai = preview->parentWidget();
        visto.orientacao = preview->printer()->pageLayout().orientation();
        if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
            visto.paginas = widget->pageCount();
        // Accepting ends the modal loop and lets envia return.
        preview->accept();
    });
}

} // namespace

class TstImpressaoDeRelatorio : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Appearance::apply(*qApp); }

    // The preview opens over its parent with the printout's title and every page the printout has.
    void thePreviewShowsEveryPage() {
        const PagePainter paginas = relatorioLongo();
        const int esperadas = paginasEmPdf(paginas);
        // Several pages are needed so that a preview showing only the first one would fail.
        QVERIFY(esperadas >= 3);
        QWidget janela;
        janela.show();
        Visto visto;
        observaAVisualizacao(visto);
        // An empty protected-files list.
        ImpressaoDeRelatorio::envia(&janela, RelatorioDeValidacao::titulo(), paginas, {});
        QVERIFY(visto.aberta);
        QCOMPARE(visto.titulo, QStringLiteral("Relatório de Validação"));
        // The preview's parent is the window that was passed in.
        QCOMPARE(visto.pai, &janela);
        QCOMPARE(visto.paginas, esperadas);
    }

    // A landscape printout is previewed (and printed from the preview) landscape.
    void thePreviewKeepsThePrintoutsOrientation() {
        PagePainter paginas(
            100, [](QPainter&, const QRectF&, int) {}, QPageLayout::Landscape);
        QWidget janela;
        janela.show();
        Visto visto;
        observaAVisualizacao(visto);
        ImpressaoDeRelatorio::envia(&janela, QStringLiteral("t"), paginas, {});
        QVERIFY(visto.aberta);
        QCOMPARE(visto.orientacao, QPageLayout::Landscape);
    }

    // A printout that fails to paint closes the preview and reaches the caller as its failure, never across
    // the preview's event loop.
    void aFailureToPaintClosesThePreviewAndIsThrown() {
        PagePainter paginas(100, [](QPainter&, const QRectF&, int) {});
        // Adding the broken band makes any layout of the printout throw.
        paginas.add(std::make_unique<Quebrada>());
        QWidget janela;
        janela.show();
        try {
            ImpressaoDeRelatorio::envia(&janela, QStringLiteral("t"), paginas, {});
            QFAIL("the failure was not thrown");
        } catch (const Error& e) {
            QCOMPARE(e.text(), QStringLiteral("faixa sem medida"));
        }
        // No modal widget remains, so the preview was closed before the error left envia.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The preview's export to a file goes through the program's own writing: a protected file is refused
    // and stays as it was, any other gets the whole PDF.
    void anExportFromThePreviewNeverReplacesTheProgramsFiles_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<bool>("recusado");
        QTest::newRow("the database") << QStringLiteral("ZEP.MDB") << true;
        QTest::newRow("a file of the user's") << QStringLiteral("relatorio.pdf") << false;
    }
    void anExportFromThePreviewNeverReplacesTheProgramsFiles() {
        QFETCH(QString, arquivo);
        QFETCH(bool, recusado);
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("ZEP.MDB"));
        {
            QFile file(base);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("dados") == 5);
        }
        // Depending on the row, the export target is either the protected database file or a new
        // file.
        const QString path = dir.filePath(arquivo);
        // What the preview's own export does once the user has named the file.
        QTimer::singleShot(0, qApp, [path] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            preview->printer()->setOutputFileName(path);
            // Printing from the preview widget writes to the printer's output file, which runs the
            // program's own write check.
            preview->findChild<QPrintPreviewWidget*>()->print();
            preview->accept();
        });
        QWidget janela;
        janela.show();
        try {
            ImpressaoDeRelatorio::envia(&janela, RelatorioDeValidacao::titulo(), relatorioLongo(),
                                        ArquivosDoPrograma::protegidos(base, dir.path()));
            // Reaching this point is correct only when the target was not refused.
            QVERIFY(!recusado);
        } catch (const Error& e) {
            QVERIFY2(recusado, qPrintable(e.text()));
            QVERIFY2(e.text().contains(QStringLiteral("usado pelo próprio programa")), qPrintable(e.text()));
        }
        // The preview is closed whether the export was accepted or refused.
        QVERIFY(!QApplication::activeModalWidget());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A refused export leaves the old bytes in place; an accepted one writes a file that
        // starts with the PDF header.
        if (recusado)
            QCOMPARE(file.readAll(), QByteArray("dados"));
        else
            QVERIFY(file.readAll().startsWith("%PDF-"));
        // A refusal leaves no temporary or partial file beside the base; an accepted export adds
        // exactly one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), recusado ? 1 : 2);
    }

    void withoutAPrinterTheSystemsTextIsThrown() {
        // Only a machine with no default printer can reach the error, so anywhere else the test is
        // skipped.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a printer");
        try {
            // No parent and the printer destination, so no preview is shown and printing is
            // attempted at once.
            ImpressaoDeRelatorio::envia(nullptr, RelatorioDeValidacao::titulo(), relatorioLongo(), {},
                                        ImpressaoDeRelatorio::Destino::Impressora);
            QFAIL("printed without a printer");
        } catch (const Error& e) {
            QCOMPARE(e.text(), QStringLiteral("Indisponível para impressão"));
        }
    }
};

QTEST_MAIN(TstImpressaoDeRelatorio)
#include "tst_impressaoderelatorio.moc"
