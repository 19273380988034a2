#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zep::test {

// The text of each page of a PDF through pdftotext -layout (poppler-utils), which keeps a printed row on
// one line; empty when the tool is not installed (the caller skips).
QStringList paginasDoPdf(const QByteArray& pdf);
// The printed row of a page that starts with the caption, split at its runs of blanks (one value per
// column); empty when no row starts with it.
QStringList linhaDaPagina(const QString& pagina, const QString& descricao);

} // namespace zep::test

#define NEED_PDFTOTEXT(pages)                                                                                \
    if (pages.isEmpty())                                                                                     \
    QSKIP("pdftotext (poppler-utils) is not installed")
