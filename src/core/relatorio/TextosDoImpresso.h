#pragma once

#include "relatorio/DocumentoDeRelatorio.h"
#include "relatorio/TipoDeRelatorio.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zep {

// What the printed reports (the management report and the annexes) show of a document's lines, as text:
// the column captions and each line's caption and figures with the printout's masks. The printout paints
// these texts and `zep` writes them as plain text, so the two never differ.
class TextosDoImpresso {
public:
    TextosDoImpresso() = delete;

    // Figures without decimals, and figures with decimals and every increment.
    static inline const QString MascaraInteira = QStringLiteral("###,####,##0");
    static inline const QString MascaraDecimal = QStringLiteral("###,####,##0.00");

    // "Descrição", the captions of the window columns the report's printout shows (blank for the others),
    // "Total", "Taxa Incremento do trim.", "Incremento Acumulado " (with its trailing blank).
    static QStringList legendas(TipoDeRelatorio tipo, const JanelaDeTrimestres& janela);

    // The caption, the four window columns, the total and the two increments of a line:
    // - a line with a blank caption prints nothing but its caption (see emBranco);
    // - in the annex printouts the line captioned "EVENTOS" (compared in capitals) prints nothing at all;
    // - a column the report's printout hides prints nothing; a quarter without figure prints "-" on a
    //   regular line and nothing on a bold one;
    // - figures take the line's mask, the increments always two decimals; a line without any figure (no
    //   quarter, no total) prints no increments.
    static QStringList linha(TipoDeRelatorio tipo, const JanelaDeTrimestres& janela,
                             const LinhaDoRelatorio& linha);

    // A blank line: left out where it would open a page.
    static bool emBranco(const LinhaDoRelatorio& linha) { return linha.descricao.trimmed().isEmpty(); }
    // Whether the caption prints bold: as written, except that the management report's lines of items 3,
    // 4, 5 and 171 print regular.
    static bool negrito(TipoDeRelatorio tipo, const LinhaDoRelatorio& linha);

    // The column captions and the lines as plain text, one row each: the caption padded to
    // larguraDaDescricao, then each other column right-aligned in 21 characters (the last as it is), the
    // trailing blanks cut.
    static QString tabela(TipoDeRelatorio tipo, const JanelaDeTrimestres& janela,
                          const QList<LinhaDoRelatorio>& linhas, int larguraDaDescricao);
};

} // namespace zep
