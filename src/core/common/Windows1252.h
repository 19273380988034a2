#pragma once

#include <QByteArray>
#include <QString>

namespace zep {

// Text of the files exchanged with the regulator (submission, backup) is Windows-1252; the database and
// the program hold Unicode. A character without a Windows-1252 form cannot reach such a file unchanged,
// and a silent substitute would put a wrong name or description in front of the regulator, so encoding
// refuses it with a zep::Error naming the character. Every byte decodes (the five bytes the code page
// leaves unassigned become the control characters U+0081, U+008D, U+008F, U+0090, U+009D), and decoding
// then encoding gives the same bytes back.
class Windows1252 {
public:
    Windows1252() = delete;

    // Throws zep::Error when a character has no Windows-1252 form or the converter is missing.
    static QByteArray encode(const QString& text);
    static QString decode(const QByteArray& bytes);
    // A file of the user's (a CSV, a password file): UTF-8 (a byte-order mark dropped) when the bytes are
    // valid UTF-8, else Windows-1252, as a Latin-1 editor writes them.
    static QString decodeText(const QByteArray& bytes);
    // True when encode() would succeed.
    static bool canEncode(const QString& text);
};

} // namespace zep
