#pragma once

#include <QString>
#include <QStringList>

namespace zep {
class DocumentoDeRelatorio;
} // namespace zep

namespace zep::test {

// Golden report documents under tests/data/relatorio: CSV lines (SaidaDoRelatorioGerencial::csv) after
// comment lines ("#") that say how each figure was worked out by hand.
QStringList linhasDoGolden(const QString& nome);
// The document's CSV lines, header first.
QStringList linhasCsv(const DocumentoDeRelatorio& documento);
// Empty when the lines agree, else the first line that differs. Numbers compare within a relative 1e-9 (the
// summation order may differ), texts exactly.
QString diferenca(const QStringList& esperadas, const QStringList& obtidas);

} // namespace zep::test
