#pragma once

#include <QString>
#include <optional>

namespace zep {

// Stored texts (names, tax numbers, descriptions) hold no control characters: a line break in a company
// name would split a record of the files exchanged with the regulator, or forge a line of the findings.

// The first control character of the text (C0, DEL or C1), if any.
inline std::optional<QChar> firstControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return c;
    return std::nullopt;
}

// "U+000D": how a message names the character.
inline QString characterCode(QChar c) {
    return QStringLiteral("U+") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
}

// The refusal of a text that holds the control character c.
inline QString controlCharacterRefusal(QChar c) {
    return QStringLiteral("O texto informado contém o caractere de controle %1, que não pode ser gravado.")
        .arg(characterCode(c));
}

} // namespace zep
