#pragma once

#include "relatorio/ArmazemGerencial.h"

namespace zep {

// The management report's expense-item part: accumulating the rows of a section, the up to eleven lines of
// each item under the measure headings, and the section's totals and sub-totals.
class LinhasDeItem {
public:
    LinhasDeItem() = delete;

    // Adds one row into the current item's cells and into the section's.
    static void acumula(ArmazemGerencial& a, const LinhaDeDespesa& linha);
    // Writes the lines of the current item and keeps its events for the indicators.
    static void escreveItem(ArmazemGerencial& a, EscritorDeLinhas& escritor, int codigo);
    // Writes the section's totals (none when the section's last item is item 1).
    static void escreveTotais(ArmazemGerencial& a, EscritorDeLinhas& escritor);
    // Option 3: the "Despesas não assistenciais" line.
    static void escreveNaoAssistencial(ArmazemGerencial& a, EscritorDeLinhas& escritor);

    // The item's caption on its lines: three blanks and the trimmed description under a superior item;
    // the table-15 wordings of items 3 and 5.
    static QString descricao(const ArmazemGerencial& a, int codigo);
    // The six flags the report uses for an item: the catalogue's, or the fixed ones of the derived parents
    // 3, 4, 9, 11 and 171 from 2005 (exposed, events, expense, co-participation, insurance).
    static ItemFlags flags(const ArmazemGerencial& a, int codigo);
};

} // namespace zep
