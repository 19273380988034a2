#include "submission/FixedKeys.h"

#include <QSettings>

namespace zep {

FixedKeys::FixedKeys(const QString& programFolder) {
    if (programFolder.isEmpty())
        return;
    QString folder = programFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QSettings ini(folder + QStringLiteral("ZEP.INI"), QSettings::IniFormat);
    bool ok = false;
    const uint file = ini.value(QStringLiteral("Chaves/Arquivo")).toUInt(&ok);
    if (ok && file <= 0xFFFF)
        fileKey_ = static_cast<quint16>(file);
    const QString transmitter = ini.value(QStringLiteral("Chaves/Transmissor")).toString();
    if (!transmitter.isEmpty())
        transmitterKey_ = transmitter;
}

} // namespace zep
