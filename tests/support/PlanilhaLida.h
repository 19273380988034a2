#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace zep::test {

// A workbook as a spreadsheet program reads it back (tests/relatorio/planilha.py through python3 and
// openpyxl): the sheet names, and for the first sheet every cell with its text and style, the column
// widths and formats, the row heights, the page set-up, the print titles and the runs of the rich texts.
// An empty object when python3 or openpyxl is missing (the caller skips).
QJsonObject planilhaLida(const QString& arquivo);

// The text of a cell ("A1"), empty when there is none.
QString valorDaCelula(const QJsonObject& planilha, const QString& celula);
// A cell's text and style: "v" text, "b" bold, "h" and "vert" alignment, "wrap", "left" border.
QJsonObject celulaDaPlanilha(const QJsonObject& planilha, const QString& celula);
// The runs of a rich text as "text|b" (bold) or "text|" pieces.
QStringList partesDoTexto(const QJsonObject& planilha, const QString& texto);

} // namespace zep::test

#define NEED_OPENPYXL(planilha)                                                                              \
    if (planilha.isEmpty())                                                                                  \
    QSKIP("python3-openpyxl is not installed")
