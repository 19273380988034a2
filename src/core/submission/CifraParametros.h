#pragma once

#include <QByteArray>
#include <QString>

namespace zep {

class FixedKeys;

// The transmitter's parameter line enciphered under the fixed transmitter key and written as letters,
// the whole content of the parameter file. The line goes out in Windows-1252; throws zep::Error when a
// character has no Windows-1252 form or the key is not 1 to 56 bytes long.
QString CifraParametros(const QString& text, const FixedKeys& keys);
QString CifraParametros(const QString& text, const QString& transmitterKey);

// Each byte b as two letters, "A" + (b & 15) and then "A" + (b >> 4): 0x3C gives "MD".
QString BytesAsLetters(const QByteArray& bytes);

} // namespace zep
