#pragma once

#include "relatorio/RelatorioDeAnexo.h"

#include <QString>

namespace zep {

// An annex report as plain text, for `zep relatorio anexo-* --formato texto`. The raw document is
// SaidaDoRelatorioGerencial::csv, the same for every report.
class SaidaDoRelatorioDeAnexo {
public:
    SaidaDoRelatorioDeAnexo() = delete;

    // What the printout shows: the title, "Registro ORV:", "Operadora:" and "Período:", then the column
    // captions of the visible quarters and each line with the printout's masks (TextosDoImpresso).
    static QString texto(const RelatorioDeAnexo::Resultado& resultado);
};

} // namespace zep
