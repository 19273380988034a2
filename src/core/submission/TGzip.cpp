/*
 * Streams a source file in 64 KiB blocks into a SaidaGzip output whose header carries the optional
 * file name, the comment and the source's modification time; the output becomes the destination
 * only at commit.
 */
#include "submission/TGzip.h"

#include "common/Error.h"
#include "submission/SaidaGzip.h"

#include <QFile>
#include <QFileInfo>

namespace zep {

void TGzip::compress(const QString& source, const QString& destination, const QString& comment,
                     bool withFileName, int level) {
    QFile in(source);
    // Checked before opening, so that a missing path or a folder gets the not-found text rather
    // than the system's.
    if (!QFileInfo(source).isFile())
        throw Error(
            QStringLiteral("Não foi possível abrir o arquivo \"%1\": arquivo não encontrado.").arg(source));
    if (!in.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(source, in.errorString()));

    SaidaGzip::Cabecalho cabecalho;
    if (withFileName)
        cabecalho.nome = QFileInfo(source).fileName();
    cabecalho.comentario = comment;
    cabecalho.hora = QFileInfo(source).lastModified();
    SaidaGzip out(destination, cabecalho, level);

    constexpr qint64 BlockSize = 64 * 1024;
    QByteArray input(BlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(input.data(), BlockSize);
        if (read < 0)
            throw Error(
                QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(source, in.errorString()));
        if (read == 0)
            break;
        out.write(input.constData(), read);
    }
    // Reached only after every block was read and written; any throw above skips it.
    out.commit();
}

} // namespace zep
