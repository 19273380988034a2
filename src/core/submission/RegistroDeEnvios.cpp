/*
 * Keeps a shared log of submissions as a UTF-8 text file in the database folder, one line per
 * submission with nine tab-separated fields. acrescenta appends one line with a single write in
 * append mode and syncs it to disk. percorre reads the file line by line and skips lines that are
 * too long, have the wrong field count or hold a date that does not parse. It passes each
 * remaining line to a callback, for one operator or for all. linhas uses that callback to collect
 * the lines into a list.
 */
#include "submission/RegistroDeEnvios.h"

#include "common/ArquivoComum.h"
#include "common/AtomicFile.h"
#include "common/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace zep {

namespace {

const QString FormatoDataHora = QStringLiteral("dd/MM/yyyy HH:mm:ss");
const QString FormatoTrimestre = QStringLiteral("dd/MM/yyyy");
constexpr int Campos = 9;
// Every line of ours is well under this.
constexpr qint64 MaiorLinha = 64 * 1024;

// A field may not break the line or its columns.
QString campo(const QString& valor) {
    // A tab would shift the columns and a line break would split the record, so each becomes a
    // space.
    QString t = valor;
    for (QChar& c : t)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return t;
}

} // namespace

RegistroDeEnvios::RegistroDeEnvios(const QString& pastaDoBanco)
    : caminho_(QDir(pastaDoBanco).filePath(NomeDoArquivo)) {}

QString RegistroDeEnvios::texto(const Linha& linha) {
    // The field order here is the order percorre reads back, and both dates use fixed formats so
    // they parse again.
    return QStringList{linha.dataHora.toString(FormatoDataHora),
                       campo(linha.estacao),
                       campo(linha.operadora),
                       linha.trimestre.toString(FormatoTrimestre),
                       campo(linha.modo),
                       campo(linha.arquivo),
                       campo(linha.crc),
                       campo(linha.resultado),
                       campo(linha.protocolo)}
        .join(u'\t');
}

void RegistroDeEnvios::acrescenta(const Linha& linha) const {
    const QByteArray bytes = (texto(linha) + u'\n').toUtf8();
    const QByteArray nativo = QFile::encodeName(caminho_);
    // O_NOFOLLOW refuses a symbolic link in place of the log, and O_CLOEXEC keeps the descriptor
    // out of child processes. The file is created when missing.
    const int fd = ::open(nativo.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        const int erro = errno;
        throw Error(QStringLiteral("Não foi possível abrir o registro de envios \"%1\": %2.")
                        .arg(caminho_, AtomicFile::reason(erro)));
    }
    // One write: with O_APPEND the line lands whole at the end, after any other workstation's line.
    ssize_t n;
    // A write interrupted by a signal before it wrote anything is retried.
    do
        n = ::write(fd, bytes.constData(), size_t(bytes.size()));
    while (n < 0 && errno == EINTR);
    int erro = n < 0 ? errno : 0;
    // A short write would leave a partial line, so it is reported as a full disk.
    if (erro == 0 && n != bytes.size())
        erro = ENOSPC;
    // The line is flushed to disk before success is reported.
    if (erro == 0 && ::fdatasync(fd) != 0)
        erro = errno;
    // A failing close is reported only when no earlier error was.
    if (::close(fd) != 0 && erro == 0)
        erro = errno;
    if (erro != 0)
        throw Error(QStringLiteral("Não foi possível gravar o registro de envios \"%1\": %2.")
                        .arg(caminho_, AtomicFile::reason(erro)));
}

QList<RegistroDeEnvios::Linha> RegistroDeEnvios::linhas(const QString& operadora) const {
    QList<Linha> resultado;
    percorre(operadora, [&](const Linha& linha) { resultado.append(linha); });
    return resultado;
}

void RegistroDeEnvios::percorre(const QString& operadora,
                                const std::function<void(const Linha&)>& cadaLinha) const {
    // A missing log means no submissions yet. A dangling symbolic link is not taken as missing and
    // goes on to be opened.
    if (!QFileInfo::exists(caminho_) && !QFileInfo(caminho_).isSymLink())
        return;
    std::unique_ptr<QFile> arquivo;
    try {
        arquivo = ArquivoComum::abre(caminho_);
    } catch (const Error& e) {
        throw Error(QStringLiteral("Não foi possível ler o registro de envios: %1").arg(e.text()));
    }
    while (!arquivo->atEnd()) {
        QByteArray linhaBytes = arquivo->readLine(MaiorLinha);
        // An empty read with an error set stops with an error instead of ending the reading early.
        if (linhaBytes.isEmpty() && arquivo->error() != QFileDevice::NoError)
            throw Error(QStringLiteral("Não foi possível ler o registro de envios \"%1\": %2.")
                            .arg(caminho_, AtomicFile::reason(EIO)));
        // A chunk with no line end before the end of the file is part of an over-long line.
        if (!linhaBytes.endsWith('\n') && !arquivo->atEnd()) {
            // Longer than any line of ours: skipped to its end.
            while (!arquivo->atEnd() && !arquivo->readLine(MaiorLinha).endsWith('\n')) {
            }
            continue;
        }
        // The last line may lack its line end and is still read.
        if (linhaBytes.endsWith('\n'))
            linhaBytes.chop(1);
        const QStringList c = QString::fromUtf8(linhaBytes).split(u'\t');
        // A line with any other field count is skipped and is not an error.
        if (c.size() != Campos)
            continue;
        Linha linha{QDateTime::fromString(c[0], FormatoDataHora),
                    c[1],
                    c[2],
                    QDate::fromString(c[3], FormatoTrimestre),
                    c[4],
                    c[5],
                    c[6],
                    c[7],
                    c[8]};
        // A line whose date and time or quarter does not parse is skipped.
        if (!linha.dataHora.isValid() || !linha.trimestre.isValid())
            continue;
        // An empty operator selects every line.
        if (operadora.isEmpty() || linha.operadora == operadora)
            cadaLinha(linha);
    }
}

} // namespace zep
