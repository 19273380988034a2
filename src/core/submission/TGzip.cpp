#include "submission/TGzip.h"

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/Windows1252.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <zlib.h>

namespace zep {

namespace {

constexpr qint64 BlockSize = 64 * 1024;
// windowBits above 15 asks zlib for a gzip header and trailer instead of a zlib one.
constexpr int GzipWindowBits = 15 + 16;
constexpr int DefaultMemLevel = 8;
// The operating-system byte of the header: Unix.
constexpr int OsUnix = 3;

// Owns a deflate stream so that every way out releases it.
class Deflater {
public:
    explicit Deflater(int level) {
        ok_ = deflateInit2(&stream_, level, Z_DEFLATED, GzipWindowBits, DefaultMemLevel,
                           Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater() {
        if (ok_)
            deflateEnd(&stream_);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    bool ok() const { return ok_; }
    z_stream* get() { return &stream_; }

private:
    z_stream stream_{};
    bool ok_ = false;
};

} // namespace

void TGzip::compress(const QString& source, const QString& destination, const QString& comment,
                     bool withFileName, int level) {
    QFile in(source);
    if (!QFileInfo(source).isFile())
        throw Error(
            QStringLiteral("Não foi possível abrir o arquivo \"%1\": arquivo não encontrado.").arg(source));
    if (!in.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(source, in.errorString()));
    AtomicFile out(destination);
    const auto failWrite = [&](const QString& reason) {
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(destination, reason));
    };

    Deflater deflater(level);
    if (!deflater.ok())
        failWrite(QStringLiteral("a compactação não pôde ser iniciada."));

    // The header fields must stay alive until deflate has written the header.
    QByteArray name = withFileName ? Windows1252::encode(QFileInfo(source).fileName()) : QByteArray();
    QByteArray remark = Windows1252::encode(comment);
    gz_header header{};
    header.time = uLong(QFileInfo(source).lastModified().toSecsSinceEpoch());
    header.os = OsUnix;
    // QByteArray::data() is zero-terminated, as the header fields must be.
    header.name = withFileName ? reinterpret_cast<Bytef*>(name.data()) : Z_NULL;
    header.comment = comment.isEmpty() ? Z_NULL : reinterpret_cast<Bytef*>(remark.data());
    if (deflateSetHeader(deflater.get(), &header) != Z_OK)
        failWrite(QStringLiteral("o cabeçalho gzip não pôde ser gravado."));

    QByteArray input(BlockSize, Qt::Uninitialized);
    QByteArray output(BlockSize, Qt::Uninitialized);
    z_stream* z = deflater.get();
    int flush = Z_NO_FLUSH;
    do {
        const qint64 read = in.read(input.data(), BlockSize);
        if (read < 0) {
            throw Error(
                QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(source, in.errorString()));
        }
        flush = read == 0 || in.atEnd() ? Z_FINISH : Z_NO_FLUSH;
        z->next_in = reinterpret_cast<Bytef*>(input.data());
        z->avail_in = uInt(read);
        do {
            z->next_out = reinterpret_cast<Bytef*>(output.data());
            z->avail_out = uInt(BlockSize);
            const int result = deflate(z, flush);
            if (result == Z_STREAM_ERROR)
                failWrite(QStringLiteral("erro na compactação."));
            out.write(output.constData(), BlockSize - qint64(z->avail_out));
        } while (z->avail_out == 0);
    } while (flush != Z_FINISH);

    out.commit();
}

} // namespace zep
