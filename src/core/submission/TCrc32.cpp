/*
 * Computes a file's zlib CRC-32 from 16 KiB blocks and formats it as eight uppercase hex digits.
 * When ProgressStep is set, it reports percent progress through OnProgress. A path that is no
 * regular file returns 0, with an optional error box; open and read failures throw.
 */
#include "submission/TCrc32.h"

#include "common/Error.h"
#include "common/Messenger.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <zlib.h>

namespace zep {

namespace {

constexpr qint64 BlockSize = 16384;

} // namespace

TCrc32::TCrc32(Messenger* messenger) : messenger_(messenger) {}

quint32 TCrc32::CalculaCRC() {
    // A folder is no file to check, just as a missing path is not.
    if (!QFileInfo(Crc32FileName).isFile()) {
        if (WindowOnError && messenger_)
            messenger_->message(QStringLiteral("File ") + Crc32FileName + QStringLiteral(" does not exist."),
                                MessageKind::Error);
        return 0;
    }

    QFile file(Crc32FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file \"%1\". %2").arg(Crc32FileName, file.errorString()));

    // This is zlib's starting CRC. The progress is reset so that progress() reflects only this
    // run.
    uLong crc = crc32(0L, Z_NULL, 0);
    progress_ = 0;
    if (ProgressStep != 0)
        raiseProgress(0);

    const qint64 size = file.size();
    qint64 done = 0;
    QByteArray block(BlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(block.data(), BlockSize);
        if (read < 0)
            throw Error(
                QStringLiteral("Read error on file \"%1\". %2").arg(Crc32FileName, file.errorString()));
        if (read == 0)
            break;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(block.constData()), static_cast<uInt>(read));
        done += read;
        if (ProgressStep != 0) {
            // A file that grows while it is read must not report more than all of it.
            const int percent = size > 0 ? int(std::min<qint64>(done * 100 / size, 100)) : 100;
            // An event fires once the percent has advanced ProgressStep since the last one, and
            // always at the end: with a step of 30, a file read in tenths reports 0, 30, 60, 90
            // and 100.
            if (percent - progress_ >= ProgressStep || file.atEnd())
                raiseProgress(percent);
        }
    }
    return static_cast<quint32>(crc);
}

QString TCrc32::CRCTexto() {
    return HexaDoCRC(CalculaCRC());
}

QString TCrc32::HexaDoCRC(quint32 value) {
    // Zero-padded to eight digits: 0xABC gives "00000ABC".
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

void TCrc32::raiseProgress(int percent) {
    progress_ = percent;
    if (OnProgress)
        OnProgress(percent);
}

} // namespace zep
