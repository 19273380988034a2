#pragma once

#include <QByteArray>
#include <QStringList>

namespace zep::test {

// The text of each page of a PDF through pdftotext -layout (poppler-utils), which keeps a printed row on
// one line; empty when the tool is not installed (the caller skips).
QStringList paginasDoPdf(const QByteArray& pdf);

} // namespace zep::test

#define NEED_PDFTOTEXT(pages)                                                                                \
    if (pages.isEmpty())                                                                                     \
    QSKIP("pdftotext (poppler-utils) is not installed")
