// libFuzzer target for the reading of a backup file: the gzip stream, the record lines and their fields,
// as the restore reads them before it touches the database. A refusal (zep::Error) is the expected answer
// to a damaged file; a crash, a sanitizer report, a leak, a hang or a large allocation is a finding.
//
// The first byte of the input chooses what the rest is:
//   even: a whole backup file, as it lies on disk (gzip, scrambled lines);
//   odd:  the plain record lines, which the target scrambles and compresses itself, so that every input
//         reaches the line and field checks without the fuzzer having to produce a valid gzip stream.
#include "backup/LeituraDoBackup.h"
#include "backup/RegistrosDoBackup.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "submission/FixedKeys.h"

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <zlib.h>

namespace {

constexpr quint16 Chave = zep::FixedKeys::DefaultFileKey;

// The file as the backup writes it: each line scrambled under the file key and ended with CR LF as it is,
// then gzip (level 1 is enough here: only the content matters).
QByteArray comoArquivo(const QByteArray& linhas) {
    QByteArray embaralhadas;
    qsizetype inicio = 0;
    for (qsizetype fim; (fim = linhas.indexOf("\r\n", inicio)) >= 0; inicio = fim + 2)
        embaralhadas += zep::DeslocaCaracteres(linhas.sliced(inicio, fim - inicio), Chave, 0) + "\r\n";
    embaralhadas += zep::DeslocaCaracteres(linhas.sliced(inicio), Chave, 0);
    z_stream z{};
    // windowBits above 15 asks zlib for a gzip header and trailer.
    if (deflateInit2(&z, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray saida(qsizetype(deflateBound(&z, uLong(embaralhadas.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(embaralhadas.constData()));
    z.avail_in = uInt(embaralhadas.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    saida.resize(r == Z_STREAM_END ? qsizetype(z.total_out) : 0);
    deflateEnd(&z);
    return saida;
}

// Takes every record and does nothing with it: the reading and the field checks are what is tried.
class Nenhum final : public zep::RegistrosDoBackup::Destino {};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray resto(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QByteArray arquivo = (data[0] & 1) ? comoArquivo(resto) : resto;
    QBuffer buffer(&arquivo);
    buffer.open(QIODevice::ReadOnly);
    Nenhum destino;
    zep::RegistrosDoBackup registros(destino);
    try {
        zep::LeituraDoBackup::le(buffer, QStringLiteral("fuzz.bkp"), Chave,
                                 [&registros](const QByteArray& linha) { registros.linha(linha); });
    } catch (const zep::Error&) {
    }
    return 0;
}
