#pragma once

#include "submission/SaidaGzip.h"

#include <QString>

namespace zep {

// Compresses a file into a gzip file (zlib, default strategy). The gzip header may carry the source
// file's name without its folder (FNAME) and a comment (FCOMMENT), each zero-terminated; the modification
// time is the source's. The source file is kept. A failure throws zep::Error naming the file that could
// not be opened, read or written, and leaves no destination file behind.
class TGzip {
public:
    TGzip() = delete;

    static constexpr int DefaultLevel = SaidaGzip::DefaultLevel;

    // An existing destination is replaced only when the compression succeeded. An empty comment writes
    // no comment field.
    static void compress(const QString& source, const QString& destination,
                         const QString& comment = QString(), bool withFileName = true,
                         int level = DefaultLevel);
};

} // namespace zep
