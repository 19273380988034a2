// libFuzzer target for the reading of the transmitter's protocol file (Protocolos/<file name> in the
// transmitter's folder, the XML it leaves after a transmission), from which the bridge keeps the eight
// protocol values. A malformed protocol leaves the values empty; a crash, a sanitizer report, a leak, a hang
// or a large allocation is a finding. The input is the file's bytes, written into a private temporary
// folder as the transmitter would write it.
#include "submission/FixedKeys.h"
#include "submission/TKMT.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir* pasta = nullptr;
const QString Nome = QStringLiteral("A123455_20070101.zep");

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir dir;
    if (!dir.isValid() || !QDir(dir.path()).mkpath(QStringLiteral("Protocolos")))
        std::abort();
    pasta = &dir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QFile arquivo(QDir(pasta->path()).filePath(QStringLiteral("Protocolos/") + Nome));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        arquivo.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    arquivo.close();
    static const zep::FixedKeys chaves;
    zep::TKMT kmt(chaves);
    kmt.LeProtocolo(pasta->path(), Nome);
    return 0;
}
