#include "common/ImpressaoDeRelatorio.h"

#include "PagePainter.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <exception>

namespace zep {

void ImpressaoDeRelatorio::envia(QWidget* parent, const QString& titulo, const PagePainter& paginas,
                                 Destino destino) {
    if (destino == Destino::Impressora) {
        paginas.imprime(titulo);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(titulo);
    PagePainter::preparaPagina(printer);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(titulo);
    // The preview paints while it is being shown, before its event loop runs: a failure is kept, the
    // preview closed from inside its loop, and the failure thrown once the loop has ended.
    std::exception_ptr falha;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* pagina) {
        if (falha)
            return;
        try {
            paginas.paint(*pagina);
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
