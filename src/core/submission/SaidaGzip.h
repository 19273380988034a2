#pragma once

#include "common/AtomicFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace zep {

// A gzip file written as its content is produced (zlib, default strategy), so that a file of any size
// needs only a small buffer. The compressed bytes go through AtomicFile: the destination keeps its older
// file until commit() has put the complete new one in place, and a failure, or an object destroyed before
// commit(), leaves no new file behind. A failure throws zep::Error naming the file.
class SaidaGzip {
public:
    struct Cabecalho {
        // FNAME and FCOMMENT, Windows-1252, without their terminating zero; empty ones are left out.
        std::optional<QString> nome;
        QString comentario;
        QDateTime hora = QDateTime::currentDateTimeUtc();
    };

    static constexpr int DefaultLevel = 6;

    SaidaGzip(const QString& destination, const Cabecalho& cabecalho, int level = DefaultLevel,
              AtomicFile::Access access = AtomicFile::Access::Shared, const QStringList& protectedFiles = {});
    ~SaidaGzip();
    SaidaGzip(const SaidaGzip&) = delete;
    SaidaGzip& operator=(const SaidaGzip&) = delete;

    void write(const char* data, qint64 size);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }
    // Ends the compressed stream and puts the file in place. Nothing may be written afterwards.
    void commit();

private:
    struct Stream;
    void deflateInto(const char* data, qint64 size, int flush);
    [[noreturn]] void fail(const QString& reason) const;

    AtomicFile file_;
    std::unique_ptr<Stream> stream_;
};

} // namespace zep
