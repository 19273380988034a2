#pragma once

#include "backup/CopiaDeSeguranca.h"

#include <QString>
#include <functional>

namespace zep {

// Reads a backup file back as its record lines, for support and for checks. The file is decompressed and
// unscrambled as it is read, so a file of any size needs only a small buffer. It is a readable backup when
// the gzip stream is whole, every line ends with CR LF, every line is a record of the backup layout with
// its length, and the last one is the only Z1, whose counts agree with the records before it. Anything
// else throws zep::Error "Arquivo de recuperação está aberto ou corrompido" (a failure to open the file
// throws the usual message naming it).
class LeituraDoBackup {
public:
    LeituraDoBackup() = delete;

    // Calls linha with each record line, in file order, as it is read; a caller that must not act on a
    // file that turns out damaged reads it once without acting first.
    static CopiaDeSeguranca::Registros le(const QString& arquivo, quint16 chaveDoArquivo,
                                          const std::function<void(const QString&)>& linha);
};

} // namespace zep
