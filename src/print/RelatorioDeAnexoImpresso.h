#pragma once

#include "PagePainter.h"
#include "relatorio/RelatorioDeAnexo.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

namespace zep {

// The printed annex report (II-A, III or IV), A4 landscape, laid out as the management printout
// (ImpressoDeTrimestres): its title, the operator's registration and name and the period above the column
// captions of the quarters the annex shows, then one row per line. It prints the result it is given and
// never runs the report.
class RelatorioDeAnexoImpresso {
public:
    RelatorioDeAnexoImpresso() = delete;

    // The pages of the result; impressao is the date and time of printing, logotipo the program's logo
    // (none leaves its place blank). The document's name is RelatorioDeAnexo::tituloDoImpresso.
    static PagePainter monta(const RelatorioDeAnexo::Resultado& resultado, const QDateTime& impressao,
                             const QImage& logotipo = QImage());
    // The printout as a PDF at caminho, written as every other output is (PagePainter::gravaPdf), never over
    // one of protegidos (ArquivosDoPrograma::protegidos). Throws Error.
    static void gravaPdf(const QString& caminho, const RelatorioDeAnexo::Resultado& resultado,
                         const QDateTime& impressao, const QStringList& protegidos = {});
};

} // namespace zep
