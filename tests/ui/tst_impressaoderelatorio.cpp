#include "PagePainter.h"
#include "RelatorioDeValidacao.h"
#include "common/Appearance.h"
#include "common/Error.h"
#include "common/ImpressaoDeRelatorio.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QTest>
#include <QTimer>

using namespace zep;

namespace {

// The validation printout of a findings list that fills several pages.
PagePainter relatorioLongo() {
    Findings achados{{Severity::Title, FindingSection::Cadastro, QStringLiteral("[ CADASTRO ]"), {}}};
    for (int i = 1; i <= 70; ++i)
        achados.append({Severity::Error,
                        FindingSection::Assistencia,
                        QStringLiteral("Erro: falha número %1 do trimestre").arg(i),
                        {}});
    return RelatorioDeValidacao::monta(achados, {QStringLiteral("123455"),
                                                 QStringLiteral("Alfa Saúde"),
                                                 QStringLiteral("2º Trimestre de 2007"),
                                                 QDate(2026, 12, 13),
                                                 {}});
}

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
    qreal height(QPainter&, qreal) const override { throw Error(QStringLiteral("faixa sem medida")); }
    void paint(QPainter&, const QRectF&) const override {}
};

// What the preview showed when it came up, read from inside its own event loop before it is closed.
struct Visto {
    bool aberta = false;
    QString titulo;
    QWidget* pai = nullptr;
    int paginas = 0;
};

void observaAVisualizacao(Visto& visto) {
    QTimer::singleShot(0, qApp, [&visto] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        visto.aberta = true;
        visto.titulo = preview->windowTitle();
        visto.pai = preview->parentWidget();
        if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
            visto.paginas = widget->pageCount();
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
        QVERIFY(esperadas >= 3);
        QWidget janela;
        janela.show();
        Visto visto;
        observaAVisualizacao(visto);
        ImpressaoDeRelatorio::envia(&janela, RelatorioDeValidacao::titulo(), paginas);
        QVERIFY(visto.aberta);
        QCOMPARE(visto.titulo, QStringLiteral("Relatório de Validação"));
        QCOMPARE(visto.pai, &janela);
        QCOMPARE(visto.paginas, esperadas);
    }

    // A printout that fails to paint closes the preview and reaches the caller as its failure, never across
    // the preview's event loop.
    void aFailureToPaintClosesThePreviewAndIsThrown() {
        PagePainter paginas(100, [](QPainter&, const QRectF&, int) {});
        paginas.add(std::make_unique<Quebrada>());
        QWidget janela;
        janela.show();
        try {
            ImpressaoDeRelatorio::envia(&janela, QStringLiteral("t"), paginas);
            QFAIL("the failure was not thrown");
        } catch (const Error& e) {
            QCOMPARE(e.text(), QStringLiteral("faixa sem medida"));
        }
        QVERIFY(!QApplication::activeModalWidget());
    }

    void withoutAPrinterTheSystemsTextIsThrown() {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a printer");
        try {
            ImpressaoDeRelatorio::envia(nullptr, RelatorioDeValidacao::titulo(), relatorioLongo(),
                                        ImpressaoDeRelatorio::Destino::Impressora);
            QFAIL("printed without a printer");
        } catch (const Error& e) {
            QCOMPARE(e.text(), QStringLiteral("Indisponível para impressão"));
        }
    }
};

QTEST_MAIN(TstImpressaoDeRelatorio)
#include "tst_impressaoderelatorio.moc"
