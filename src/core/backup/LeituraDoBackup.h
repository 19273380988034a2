#pragma once

#include "backup/CopiaDeSeguranca.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace zep {

class Progresso;

// Reads a backup file back as its record lines. The file is decompressed and unscrambled as it is read, so
// a file of any size needs only a small buffer. It is a readable backup when the gzip stream is whole,
// every line ends with CR LF, every line is a record of the backup layout with its length, and the last one
// is the only Z1, whose counts agree with the records before it. Anything else throws zep::Error
// "Arquivo de recuperação está aberto ou corrompido" (a failure to open or read the file throws the usual
// message naming it).
class LeituraDoBackup {
public:
    LeituraDoBackup() = delete;

    static QString corrompido();

    // Calls linha with each record line (Windows-1252 bytes, unscrambled, without its line end), in file
    // order, as it is read; a caller that must not act on a file that turns out damaged reads it once
    // without acting first. progresso, when given, hears the share of the file read (in thousandths) and
    // may cancel between blocks.
    static CopiaDeSeguranca::Registros le(QIODevice& arquivo, const QString& nome, quint16 chaveDoArquivo,
                                          const std::function<void(const QByteArray&)>& linha,
                                          Progresso* progresso = nullptr);
    // The same for a file named by its path, each line as text.
    static CopiaDeSeguranca::Registros le(const QString& arquivo, quint16 chaveDoArquivo,
                                          const std::function<void(const QString&)>& linha);
};

} // namespace zep
