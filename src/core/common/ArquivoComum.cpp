/*
 * Opens and reads whole files for the rest of the program, refusing anything that is not a regular
 * file and anything larger than a caller-given limit. abre opens the path without blocking, checks
 * its type, restores blocking mode and hands the descriptor to a QFile that then owns it. le calls
 * abre and enforces the size limit both before and during reading, reporting every failure as a
 * thrown Error with the path in the message.
 */
#include "common/ArquivoComum.h"

#include "common/AtomicFile.h"
#include "common/Error.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zep::ArquivoComum {

// Uses the largest unit that divides exactly: 2097152 gives "2 MB", 2048 gives "2 KB", and 1536
// stays "1536 bytes".
QString tamanho(qint64 bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

std::unique_ptr<QFile> abre(const QString& caminho) {
    if (caminho.isEmpty())
        throw Error(QStringLiteral("Informe o nome do arquivo."));
    // Builds the error for a failed system call. A missing file gets its own wording, and any
    // other errno is described by AtomicFile::reason.
    const auto falha = [&](int erro) {
        return Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.")
                         .arg(caminho, erro == ENOENT ? QStringLiteral("o arquivo não existe")
                                                      : AtomicFile::reason(erro)));
    };
    // O_NONBLOCK: opening a FIFO nobody writes to returns at once instead of waiting for a writer.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw falha(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // errno is saved before close, which may overwrite it.
        const int erro = errno;
        ::close(fd);
        throw falha(erro);
    }
    // Directories, FIFOs and devices are refused here. Just below, O_NONBLOCK is then cleared so
    // that reads of the regular file behave normally.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw Error(
            QStringLiteral("O arquivo \"%1\" não pode ser lido: não é um arquivo comum.").arg(caminho));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto arquivo = std::make_unique<QFile>();
    // With AutoCloseHandle the QFile closes the descriptor once it owns it. If open fails the
    // descriptor is still ours, so it is closed here.
    if (!arquivo->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw falha(EIO);
    }
    return arquivo;
}

QByteArray le(const QString& caminho, qint64 maximo) {
    const std::unique_ptr<QFile> arquivo = abre(caminho);
    // Refuses an oversized file by its current size before reading anything.
    if (arquivo->size() > maximo)
        throw Error(QStringLiteral("O arquivo \"%1\" é grande demais para ser lido (mais de %2).")
                        .arg(caminho, tamanho(maximo)));
    // A file that grows while it is read is cut at the bound all the same.
    const QByteArray bytes = arquivo->read(maximo + 1);
    if (arquivo->error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.")
                        .arg(caminho, AtomicFile::reason(EIO)));
    // Reading one byte past the limit shows whether the file grew beyond it after the size check.
    if (bytes.size() > maximo)
        throw Error(QStringLiteral("O arquivo \"%1\" é grande demais para ser lido (mais de %2).")
                        .arg(caminho, tamanho(maximo)));
    return bytes;
}

} // namespace zep::ArquivoComum
