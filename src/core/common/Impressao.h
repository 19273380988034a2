#pragma once

#include <QString>

namespace zep {

// What the program says about printing, wherever a report or the image of a screen is printed.
class Impressao {
public:
    Impressao() = delete;

    // A report or a screen image that could not be printed (no printer, a page that failed).
    static inline const QString Indisponivel = QStringLiteral("Indisponível para impressão");
};

} // namespace zep
