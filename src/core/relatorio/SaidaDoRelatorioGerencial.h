#pragma once

#include "relatorio/RelatorioGerencial.h"

#include <QString>
#include <optional>

namespace zep {

// The management report as text: the raw document as CSV (for checking and other programs) and the
// printout's figures as plain text.
class SaidaDoRelatorioGerencial {
public:
    SaidaDoRelatorioGerencial() = delete;

    // "plano;grupo;ordem;descricao;negrito;decimais;item;w1;w2;w3;w4;total;inc_trim;inc_acum", then one row
    // per line in presentation order: codes of the section, raw values with "." decimals in their shortest
    // exact text, 1/0 flags, w1..w4 the window oldest first, an empty field for no value.
    static QString csv(const DocumentoDeRelatorio& documento);
    // What the printout shows, section after section: the header values, the column captions of the
    // visible quarters and each line with the printout's number masks ("-" for a regular line's quarter
    // without value, nothing on bold lines).
    static QString texto(const RelatorioGerencial::Resultado& resultado);

    // The shortest text that reads back into the same double, without exponent ("." decimals).
    static QString numero(double valor);
    static QString numero(const std::optional<double>& valor) { return valor ? numero(*valor) : QString(); }
};

} // namespace zep
