#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace zep {

class DocumentoDeRelatorio;
class Messenger;
class PagePainter;

// How a screen hands a printout to the user: Qt's print preview (whose own button prints it) or the default
// printer straight away, the two destinations of the report dialogs. The pages come built from a run's
// result (RelatorioDeValidacao and the like); writing them as a PDF needs no widgets and is theirs
// (PagePainter::gravaPdf), so the command line writes the same file.
class ImpressaoDeRelatorio {
public:
    enum class Destino { Visualizacao, Impressora };

    // What the preview needs to offer the chart of the report's lines: its toolbar then holds "Gráfico..."
    // (Ctrl+G), which opens TfrmGraficoDosIndicadores over it; once the user asks for the chart in the
    // printout, the preview shows it as the last page, and prints and exports it so. The chart's failures
    // are shown through messenger; escolhaDeArquivo asks where to save its image instead of the file dialog
    // (tests).
    struct Grafico {
        const DocumentoDeRelatorio* documento;
        Messenger* messenger;
        std::function<QString(const QString& sugerido)> escolhaDeArquivo;
    };

    ImpressaoDeRelatorio() = delete;

    // Shows the pages in a modal preview over parent titled titulo, or prints them on the default printer.
    // A PDF exported from the preview is written as every other output is (AtomicFile), never over one of
    // protegidos (ArquivosDoPrograma::protegidos). Failures are thrown to the caller, for its guard to show:
    // "Indisponível para impressão" without a printer, a refused or failed export, a failure to paint the
    // preview; the preview is closed first, and nothing is thrown across its event loop.
    // A report's document (grafico) adds the chart to the preview; the printer straight away prints the
    // report alone.
    static void envia(QWidget* parent, const QString& titulo, const PagePainter& paginas,
                      const QStringList& protegidos, Destino destino = Destino::Visualizacao,
                      const Grafico& grafico = {});
};

} // namespace zep
