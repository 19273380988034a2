#pragma once

#include <QString>

namespace zep {

// The two keys the system shares with the regulator's programs: the 16-bit key that scrambles the lines
// of disk submission and backup files, and the 16-letter Blowfish key of the transmitter's parameter
// file. Each has a built-in default and may be set in the settings file, section "Chaves" (keys
// "Arquivo" and "Transmissor"), which the program reads and never writes.
class FixedKeys {
public:
    static constexpr quint16 DefaultFileKey = 23100;
    static inline const QString DefaultTransmitterKey = QStringLiteral("ZEPORAMAKMTCHAVE");

    // Reads the keys of the settings file in programFolder; missing or unreadable values give the defaults.
    explicit FixedKeys(const QString& programFolder = QString());

    quint16 fileKey() const { return fileKey_; }
    const QString& transmitterKey() const { return transmitterKey_; }

private:
    quint16 fileKey_ = DefaultFileKey;
    QString transmitterKey_ = DefaultTransmitterKey;
};

} // namespace zep
