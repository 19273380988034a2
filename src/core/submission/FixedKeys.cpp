/*
 * Starts from the built-in keys and replaces each key only when the settings file gives a usable
 * value.
 */
#include "submission/FixedKeys.h"

#include "data/Settings.h"

namespace zep {

FixedKeys::FixedKeys(const QString& programFolder) {
    if (programFolder.isEmpty())
        return;
    const Settings ini(programFolder);
    bool ok = false;
    const uint file =
        ini.valor(QStringLiteral("Chaves"), QStringLiteral("Arquivo")).value_or(QString()).toUInt(&ok);
    // A value that is not a whole number, or that exceeds 16 bits, keeps the default: 70000 is
    // ignored.
    if (ok && file <= 0xFFFF)
        fileKey_ = static_cast<quint16>(file);
    const QString transmitter =
        ini.valor(QStringLiteral("Chaves"), QStringLiteral("Transmissor")).value_or(QString());
    if (!transmitter.isEmpty())
        transmitterKey_ = transmitter;
}

} // namespace zep
