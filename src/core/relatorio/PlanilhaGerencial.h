#pragma once

#include "relatorio/RelatorioGerencial.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zep {

// The management report as a workbook: one new workbook with one sheet, "Relatório Acompanhamento", where
// every section of the report (DocumentoDeRelatorio::secoes) gets a header block (the regulator's and the
// program's lines, the report's title, the operator, the plan type and group, the period, the
// non-assistance expense, the column captions) and its lines, one empty row between sections. Every figure
// is written as text formatted as the sheet shows it, right-aligned; the page is A4 landscape.
class PlanilhaGerencial {
public:
    PlanilhaGerencial() = delete;

    static QString nomeDaPlanilha() { return QStringLiteral("Relatório Acompanhamento"); }

    // Writes the workbook of the report to caminho, atomically (the older file stays whole on a failure),
    // never over one of protegidos (ArquivosDoPrograma::protegidos); the library's own working files stay
    // in a private folder of the call. emissao is the date the header blocks carry. Throws Error.
    static void grava(const QString& caminho, const RelatorioGerencial::Resultado& resultado,
                      const QDate& emissao, const QStringList& protegidos = {});
};

} // namespace zep
