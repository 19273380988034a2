#pragma once

#include "submission/Blowfish.h"

#include <QByteArray>
#include <QString>

namespace zep {

// Blowfish in the way the transmitter expects it: one key schedule, texts zero-padded to whole blocks
// and every block enciphered on its own (electronic code book). The schedule is wiped on destruction.
class TBlowfishKMT {
public:
    // The key is the Windows-1252 bytes of keyText, the transmitter's own character set. Throws zep::Error
    // when a character has no Windows-1252 form or the key is not 1 to 56 bytes long.
    explicit TBlowfishKMT(const QString& keyText);
    ~TBlowfishKMT();
    TBlowfishKMT(const TBlowfishKMT&) = delete;
    TBlowfishKMT& operator=(const TBlowfishKMT&) = delete;

    // The text zero-padded to a multiple of 8 bytes and enciphered; an empty text gives an empty result.
    QByteArray Cifra(const QByteArray& text) const;

private:
    BlowfishContext context_{};
};

} // namespace zep
