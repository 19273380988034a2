#pragma once

#include "PagePainter.h"
#include "relatorio/DocumentoDeRelatorio.h"
#include "relatorio/TipoDeRelatorio.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

namespace zep {

// The printout every report of the quarter window shares (the management report and the annexes), A4
// landscape: per section of the document (DocumentoDeRelatorio::secoes) a new page numbered from 1 under
// a header with the regulator's and the program's lines, the report's title, the issue date and time, the
// report's labelled values (up to three columns of three) and the column captions; then one row per line:
// the caption, the four window quarters oldest first, the total and the two increments, as
// TextosDoImpresso gives them. A blank line is left out at the top of a page.
class ImpressoDeTrimestres {
public:
    ImpressoDeTrimestres() = delete;

    struct Campo {
        QString rotulo;
        QString valor;
    };
    // The labelled values of a section's header, by column.
    using CamposDaSecao = std::function<QList<QList<Campo>>(const SecaoDoRelatorio& secao)>;

    static PagePainter monta(TipoDeRelatorio tipo, const DocumentoDeRelatorio& documento,
                             const QString& titulo, const CamposDaSecao& campos, const QDateTime& impressao,
                             const QImage& logotipo);
};

} // namespace zep
