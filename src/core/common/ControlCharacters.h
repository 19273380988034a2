#pragma once

#include <QString>
#include <optional>

namespace zep {

// Stored texts (names, tax numbers, descriptions) hold no control characters: a line break in a company
// name would split a record of the files exchanged with the regulator, or forge a line of the findings.
// Invisible and direction-changing characters (a zero-width space, a right-to-left override, a line
// separator) are refused alike: they make one name look like another or reorder what a listing shows.

// Whether c is a control character (C0, DEL, C1), a format character (zero-width, direction marks and
// overrides) or a line or paragraph separator.
inline bool isHiddenCharacter(QChar c) {
    // Printable ASCII, most of any text, needs no look-up in the character tables.
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
        return false;
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// The first such character of the text, if any.
inline std::optional<QChar> firstControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (isHiddenCharacter(c))
            return c;
    return std::nullopt;
}

// "U+000D": how a message names the character.
inline QString characterCode(QChar c) {
    return QStringLiteral("U+") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
}

// The refusal of a text that holds the character c.
inline QString controlCharacterRefusal(QChar c) {
    if (c.category() == QChar::Other_Control)
        return QStringLiteral(
                   "O texto informado contém o caractere de controle %1, que não pode ser gravado.")
            .arg(characterCode(c));
    return QStringLiteral("O texto informado contém o caractere invisível %1, que não pode ser gravado.")
        .arg(characterCode(c));
}

// A text read from outside (the sending log, a version list, an imported file) as it may be printed on a
// terminal or shown in a message: every hidden character is written as "[U+001B]", so no escape sequence
// reaches the terminal and no line break forges a line; a text longer than maximo characters (0: no limit)
// is cut and ends in "…".
inline QString visibleText(const QString& text, qsizetype maximo = 0) {
    QString out;
    const qsizetype size = maximo > 0 ? qMin(text.size(), maximo) : text.size();
    out.reserve(size);
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (isHiddenCharacter(c))
            out += u'[' + characterCode(c) + u']';
        else
            out += c;
    }
    if (size < text.size())
        out += QChar(0x2026);
    return out;
}

} // namespace zep
