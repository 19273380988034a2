#pragma once

#include "PagePainter.h"
#include "relatorio/RelatorioGerencial.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

namespace zep {

// The printed management report, A4 landscape: per section of the document (DocumentoDeRelatorio::secoes)
// a new page numbered from 1 under a header with the regulator's and the program's lines, the operator,
// the plan type and group, the period, the operator type, the maternal mortality figures and the
// non-assistance expense; then one row per line: the caption, the four window quarters oldest first, the
// total and the two increments. It prints the result it is given and never runs the report.
class RelatorioGerencialImpresso {
public:
    RelatorioGerencialImpresso() = delete;

    // The report's title (the document's name in the preview, the printer queue and the PDF).
    static QString titulo() { return QStringLiteral("Relatório Gerencial de Acompanhamento da Assistência"); }

    // The pages of the result; impressao is the date and time of printing, logotipo the program's logo
    // (none leaves its place blank).
    static PagePainter monta(const RelatorioGerencial::Resultado& resultado, const QDateTime& impressao,
                             const QImage& logotipo = QImage());
    // The printout as a PDF at caminho, written as every other output is (PagePainter::gravaPdf), never over
    // one of protegidos (ArquivosDoPrograma::protegidos). Throws Error.
    static void gravaPdf(const QString& caminho, const RelatorioGerencial::Resultado& resultado,
                         const QDateTime& impressao, const QStringList& protegidos = {});
};

} // namespace zep
