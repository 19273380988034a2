#include "submission/SaidaGzip.h"

#include "common/Error.h"
#include "common/Windows1252.h"

#include <limits>
#include <zlib.h>

namespace zep {

namespace {

constexpr qint64 BlockSize = 64 * 1024;
// windowBits above 15 asks zlib for a gzip header and trailer instead of a zlib one.
constexpr int GzipWindowBits = 15 + 16;
constexpr int DefaultMemLevel = 8;
// The operating-system byte of the header: Unix.
constexpr int OsUnix = 3;

} // namespace

// The deflate stream and what it points at: the header fields must stay alive until deflate has written
// the header.
struct SaidaGzip::Stream {
    z_stream z{};
    bool open = false;
    gz_header header{};
    QByteArray name;
    QByteArray comment;
    QByteArray output = QByteArray(BlockSize, Qt::Uninitialized);

    ~Stream() {
        if (open)
            deflateEnd(&z);
    }
};

SaidaGzip::SaidaGzip(const QString& destination, const Cabecalho& cabecalho, int level,
                     AtomicFile::Access access, const QStringList& protectedFiles)
    : file_(destination, access, protectedFiles), stream_(std::make_unique<Stream>()) {
    Stream& s = *stream_;
    s.open =
        deflateInit2(&s.z, level, Z_DEFLATED, GzipWindowBits, DefaultMemLevel, Z_DEFAULT_STRATEGY) == Z_OK;
    if (!s.open)
        fail(QStringLiteral("a compactação não pôde ser iniciada."));
    // QByteArray::data() is zero-terminated, as the header fields must be.
    if (cabecalho.nome) {
        s.name = Windows1252::encode(*cabecalho.nome);
        s.header.name = reinterpret_cast<Bytef*>(s.name.data());
    }
    if (!cabecalho.comentario.isEmpty()) {
        s.comment = Windows1252::encode(cabecalho.comentario);
        s.header.comment = reinterpret_cast<Bytef*>(s.comment.data());
    }
    s.header.time = uLong(qMax<qint64>(0, cabecalho.hora.toSecsSinceEpoch()));
    s.header.os = OsUnix;
    if (deflateSetHeader(&s.z, &s.header) != Z_OK)
        fail(QStringLiteral("o cabeçalho gzip não pôde ser gravado."));
}

SaidaGzip::~SaidaGzip() = default;

void SaidaGzip::write(const char* data, qint64 size) {
    // zlib takes at most an unsigned int at a time.
    constexpr qint64 Step = std::numeric_limits<uInt>::max() / 2;
    for (qint64 done = 0; done < size; done += Step)
        deflateInto(data + done, qMin(Step, size - done), Z_NO_FLUSH);
}

void SaidaGzip::commit() {
    deflateInto(nullptr, 0, Z_FINISH);
    file_.commit();
}

void SaidaGzip::deflateInto(const char* data, qint64 size, int flush) {
    z_stream* z = &stream_->z;
    z->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z->avail_in = uInt(size);
    do {
        z->next_out = reinterpret_cast<Bytef*>(stream_->output.data());
        z->avail_out = uInt(BlockSize);
        const int result = deflate(z, flush);
        if (result == Z_STREAM_ERROR)
            fail(QStringLiteral("erro na compactação."));
        file_.write(stream_->output.constData(), BlockSize - qint64(z->avail_out));
    } while (z->avail_out == 0 || z->avail_in > 0);
}

void SaidaGzip::fail(const QString& reason) const {
    throw Error(
        QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(file_.destination(), reason));
}

} // namespace zep
