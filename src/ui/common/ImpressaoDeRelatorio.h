#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace zep {

class PagePainter;

// How a screen hands a printout to the user: Qt's print preview (whose own button prints it) or the default
// printer straight away, the two destinations of the report dialogs. The pages come built from a run's
// result (RelatorioDeValidacao and the like); writing them as a PDF needs no widgets and is theirs
// (PagePainter::gravaPdf), so the command line writes the same file.
class ImpressaoDeRelatorio {
public:
    enum class Destino { Visualizacao, Impressora };

    ImpressaoDeRelatorio() = delete;

    // Shows the pages in a modal preview over parent titled titulo, or prints them on the default printer.
    // A PDF exported from the preview is written as every other output is (AtomicFile), never over one of
    // protegidos (ArquivosDoPrograma::protegidos). Failures are thrown to the caller, for its guard to show:
    // "Indisponível para impressão" without a printer, a refused or failed export, a failure to paint the
    // preview; the preview is closed first, and nothing is thrown across its event loop.
    static void envia(QWidget* parent, const QString& titulo, const PagePainter& paginas,
                      const QStringList& protegidos, Destino destino = Destino::Visualizacao);
};

} // namespace zep
