#include "common/ImpressaoDeRelatorio.h"

#include "PagePainter.h"
#include "relatorio/TfrmGraficoDosIndicadores.h"

#include <QAction>
#include <QKeySequence>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <exception>

namespace zep {

void ImpressaoDeRelatorio::envia(QWidget* parent, const QString& titulo, const PagePainter& paginas,
                                 const QStringList& protegidos, Destino destino, const Grafico& grafico) {
    if (destino == Destino::Impressora) {
        paginas.imprime(titulo);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(titulo);
    PagePainter::preparaPagina(printer, paginas.orientacao());
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(titulo);
    // The chart dialog lives as long as the preview, so that it keeps the user's choice between openings.
    TfrmGraficoDosIndicadores* dialogo = nullptr;
    if (grafico.documento && grafico.messenger) {
        dialogo = new TfrmGraficoDosIndicadores(GraficoDoRelatorio(*grafico.documento), titulo, protegidos,
                                                *grafico.messenger, &preview);
        if (grafico.escolhaDeArquivo)
            dialogo->setEscolhaDeArquivo(grafico.escolhaDeArquivo);
        auto* acao = new QAction(QStringLiteral("Gráfico..."), &preview);
        acao->setObjectName(QStringLiteral("actGrafico"));
        acao->setIconText(acao->text());
        acao->setToolTip(QStringLiteral("Gráfico dos Indicadores"));
        acao->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
        if (auto* barra = preview.findChild<QToolBar*>()) {
            barra->addSeparator();
            barra->addAction(acao);
        }
        preview.addAction(acao);
        QObject::connect(acao, &QAction::triggered, dialogo, &QDialog::exec);
        QObject::connect(dialogo, &TfrmGraficoDosIndicadores::paginaFinalMudou, &preview, [&preview] {
            if (auto* widget = preview.findChild<QPrintPreviewWidget*>())
                widget->updatePreview();
        });
    }
    // The preview paints while it is being shown, before its event loop runs: a failure is kept, the
    // preview closed from inside its loop, and the failure thrown once the loop has ended.
    std::exception_ptr falha;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* pagina) {
        if (falha)
            return;
        try {
            const PagePainter::PaginaFinal final =
                dialogo ? dialogo->paginaFinal() : PagePainter::PaginaFinal{};
            // The preview's export to a file (or a printer set to print to a file) would let Qt write the
            // file directly: it is written whole or not at all, and never over the program's own files.
            const QString arquivo = pagina->outputFileName();
            if (arquivo.isEmpty()) {
                paginas.paint(*pagina, final);
                return;
            }
            pagina->setOutputFileName(QString());
            paginas.gravaPdf(arquivo, titulo, protegidos, final);
        } catch (...) {
            falha = std::current_exception();
            if (dialogo)
                QMetaObject::invokeMethod(dialogo, &QDialog::reject, Qt::QueuedConnection);
            QMetaObject::invokeMethod(&preview, &QDialog::reject, Qt::QueuedConnection);
        }
    });
    preview.exec();
    if (falha)
        std::rethrow_exception(falha);
}

} // namespace zep
