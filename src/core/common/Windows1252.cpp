/*
 * Converts between the program's Unicode text and Windows-1252 bytes with Qt's string encoder and
 * decoder, and throws zep::Error when the codec is missing or a character has no form. encode
 * tries a Latin-1 shortcut first, then the codec. Only when the codec fails does it walk the text
 * one character at a time, to name the first character that cannot be encoded. decodeText tries
 * strict UTF-8 first and falls back to decode.
 */
#include "common/Windows1252.h"

#include "common/Error.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace zep {

namespace {

constexpr const char* CodecName = "windows-1252";

// Each call builds a new encoder, so the error state of an earlier conversion never carries into
// the next one.
QStringEncoder encoder() {
    QStringEncoder e(CodecName);
    if (!e.isValid())
        throw Error(QStringLiteral("A codificação Windows-1252 não está disponível nesta instalação."));
    return e;
}

bool encodes(const QString& text) {
    QStringEncoder e = encoder();
    // The conversion runs when the result becomes a QByteArray.
    const QByteArray bytes = e.encode(text);
    Q_UNUSED(bytes);
    return !e.hasError();
}

} // namespace

QByteArray Windows1252::encode(const QString& text) {
    // Below 0x80 and from 0xA0 to 0xFF the code page is Latin-1; only the other characters need the codec.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            // Example: 'é' (U+00E9) and 'A' take the shortcut, while '€' (U+20AC) sends the whole
            // text to the codec, because 0x80 to 0x9F hold other characters in this code page.
            return c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF);
        }))
        return text.toLatin1();
    QStringEncoder e = encoder();
    QByteArray bytes = e.encode(text);
    if (!e.hasError())
        return bytes;

    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is tried as one character, so an emoji is reported by its full code
        // point (for example U+1F600) and not by a lone half.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!encodes(character)) {
            const char32_t code = length == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                              : char32_t(text.at(i).unicode());
            throw Error(
                QStringLiteral("O caractere \"%1\" (U+%2) não existe na codificação Windows-1252 e "
                               "não pode ser gravado no arquivo.")
                    .arg(character, QString::number(uint(code), 16).toUpper().rightJustified(4, u'0')));
        }
        // Skips the low surrogate that was just tried with its high half.
        i += length - 1;
    }
    // Reached when the whole text failed but every character encoded on its own.
    throw Error(QStringLiteral("O texto não pode ser gravado no arquivo na codificação Windows-1252."));
}

QString Windows1252::decode(const QByteArray& bytes) {
    QStringDecoder d(CodecName);
    if (!d.isValid())
        throw Error(QStringLiteral("A codificação Windows-1252 não está disponível nesta instalação."));
    return d.decode(bytes);
}

bool Windows1252::canEncode(const QString& text) {
    return encodes(text);
}

QString Windows1252::decodeText(const QByteArray& bytes) {
    // Stateless makes a truncated sequence at the end count as an error instead of being held back
    // waiting for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8(bytes);
    if (!utf8.hasError())
        return texto.startsWith(QChar(0xFEFF)) ? texto.mid(1) : texto;
    return decode(bytes);
}

} // namespace zep
