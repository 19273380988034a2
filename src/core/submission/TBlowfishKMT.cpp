/*
 * Enciphers texts with one Blowfish key schedule built from the Windows-1252 bytes of a key text;
 * the schedule is wiped on destruction.
 */
#include "submission/TBlowfishKMT.h"

#include "common/Windows1252.h"

namespace zep {

TBlowfishKMT::TBlowfishKMT(const QString& keyText) {
    const QByteArray key = Windows1252::encode(keyText);
    BlowfishInit(context_, key.constData(), int(key.size()));
}

TBlowfishKMT::~TBlowfishKMT() {
    BlowfishBurn(context_);
}

QByteArray TBlowfishKMT::Cifra(const QByteArray& text) const {
    QByteArray result = text;
    // The outer modulo keeps whole-block texts unpadded: 13 bytes get 3 zeros, 16 bytes get none.
    const qsizetype fill = (BlowfishBlockSize - text.size() % BlowfishBlockSize) % BlowfishBlockSize;
    result.append(fill, '\0');
    auto* bytes = reinterpret_cast<quint8*>(result.data());
    for (qsizetype at = 0; at < result.size(); at += BlowfishBlockSize)
        BlowfishEncryptBlock(context_, bytes + at, bytes + at);
    return result;
}

} // namespace zep
