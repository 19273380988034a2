#pragma once

#include "relatorio/RelatorioDeAnexo.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zep {

// An annex report (II-A, III or IV) as a workbook: one new workbook with one sheet, "Anexo II-A",
// "Relatório do Anexo III" or "Relatório do Anexo IV", holding the header block (the regulator's and the
// program's lines, the annex's title, the operator, the period, the column captions of the quarters from
// 2005 on) and the report's lines, laid out as the management workbook's (PlanilhaDeRelatorio). Rows 1
// to 10 repeat on every printed page; the page is A4 landscape.
class PlanilhaDeAnexo {
public:
    PlanilhaDeAnexo() = delete;

    static QString nomeDaPlanilha(TipoDeRelatorio tipo);

    // Writes the workbook of the report to caminho, atomically (the older file stays whole on a failure),
    // never over one of protegidos (ArquivosDoPrograma::protegidos). emissao is the date the header block
    // carries. Throws Error.
    static void grava(const QString& caminho, const RelatorioDeAnexo::Resultado& resultado,
                      const QDate& emissao, const QStringList& protegidos = {});
};

} // namespace zep
