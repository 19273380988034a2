#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QFile;

namespace zep {

// Reading a file the user or another program names (a CSV, a password file, the sending log, the
// transmitter's protocol, a local version list): only a regular file is read, so a FIFO, a device
// (/dev/zero) or a folder never blocks the program or fills its memory; the open itself never blocks.
// Failures throw zep::Error naming the file in Portuguese.
namespace ArquivoComum {

// The file opened for reading once it is known to be a regular file.
std::unique_ptr<QFile> abre(const QString& caminho);

// The whole file, refused when it holds more than maximo bytes.
QByteArray le(const QString& caminho, qint64 maximo);

// A size for a message: "1 MB", "64 KB".
QString tamanho(qint64 bytes);

} // namespace ArquivoComum

} // namespace zep
