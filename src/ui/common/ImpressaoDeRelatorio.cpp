#include "common/ImpressaoDeRelatorio.h"

#include "PagePainter.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <exception>

namespace zep {

void ImpressaoDeRelatorio::envia(QWidget* parent, const QString& titulo, const PagePainter& paginas,
                                 const QStringList& protegidos, Destino destino) {
    if (destino == Destino::Impressora) {
        paginas.imprime(titulo);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(titulo);
    PagePainter::preparaPagina(printer, paginas.orientacao());
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(titulo);
    // The preview paints while it is being shown, before its event loop runs: a failure is kept, the
    // preview closed from inside its loop, and the failure thrown once the loop has ended.
    std::exception_ptr falha;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* pagina) {
        if (falha)
            return;
        try {
            // The preview's export to a file (or a printer set to print to a file) would let Qt write the
            // file directly: it is written whole or not at all, and never over the program's own files.
            const QString arquivo = pagina->outputFileName();
            if (arquivo.isEmpty()) {
                paginas.paint(*pagina);
                return;
            }
            pagina->setOutputFileName(QString());
            paginas.gravaPdf(arquivo, titulo, protegidos);
        } catch (...) {
            falha = std::current_exception();
            QMetaObject::invokeMethod(&preview, &QDialog::reject, Qt::QueuedConnection);
        }
    });
    preview.exec();
    if (falha)
        std::rethrow_exception(falha);
}

} // namespace zep
