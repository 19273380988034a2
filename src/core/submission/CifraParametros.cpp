/*
 * Enciphers a parameter line under the transmitter key and writes each ciphertext byte as two
 * letters, low nibble first.
 */
#include "submission/CifraParametros.h"

#include "common/Windows1252.h"
#include "submission/FixedKeys.h"
#include "submission/TBlowfishKMT.h"

namespace zep {

QString CifraParametros(const QString& text, const FixedKeys& keys) {
    return CifraParametros(text, keys.transmitterKey());
}

QString CifraParametros(const QString& text, const QString& transmitterKey) {
    const TBlowfishKMT cipher(transmitterKey);
    return BytesAsLetters(cipher.Cifra(Windows1252::encode(text)));
}

QString BytesAsLetters(const QByteArray& bytes) {
    QString letters;
    letters.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<quint8>(c);
        // Each letter stands for one 4-bit nibble, so only A to P occur: 0xF0 gives "AP".
        letters.append(QLatin1Char(char('A' + (b & 15))));
        letters.append(QLatin1Char(char('A' + (b >> 4))));
    }
    return letters;
}

} // namespace zep
