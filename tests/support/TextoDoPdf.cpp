/*
 * Turns PDF bytes into the text of each page through pdftotext, then picks a printed row out of a
 * page by its leading caption.
 */
#include "TextoDoPdf.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

namespace zep::test {

QStringList paginasDoPdf(const QByteArray& pdf) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("r.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        qFatal("cannot write the PDF");
    file.close();
    QProcess process;
    process.start(tool, {QStringLiteral("-layout"), file.fileName(), QStringLiteral("-")});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        qFatal("pdftotext failed");
    // Pages come separated by form feeds; the piece after the last one holds only blanks and is
    // dropped below.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QStringList linhaDaPagina(const QString& pagina, const QString& descricao) {
    for (const QString& l : pagina.split(QLatin1Char('\n'))) {
        const QString t = l.trimmed();
        // Requiring two blanks after the caption keeps "Exames" from matching "Exames
        // complementares". A single space inside a caption stays within its first column.
        if (t == descricao || t.startsWith(descricao + QStringLiteral("  ")))
            return t.split(QRegularExpression(QStringLiteral("\\s{2,}")));
    }
    return {};
}

} // namespace zep::test
