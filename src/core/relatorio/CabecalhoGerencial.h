#pragma once

#include "relatorio/DocumentoDeRelatorio.h"

#include <QString>
#include <optional>

namespace zep {

// The values the management report's printout and workbook show above each section's lines, decided once
// for both outputs.
class CabecalhoGerencial {
public:
    CabecalhoGerencial() = delete;

    // The report quarter is in the 2005 catalogue edition or later: the titles end in " - Anexo II", and the
    // beneficiary group and the operator type are no longer shown (that edition has neither).
    static bool anexoII(const JanelaDeTrimestres& janela);
    // The section's plan type name, or "Todos" when the option does not split by plan type.
    static QString plano(OpcaoDoRelatorio opcao, const SecaoDoRelatorio& secao);
    // The section's beneficiary group name, or "Todos" when the option does not split by group.
    static QString grupo(OpcaoDoRelatorio opcao, const SecaoDoRelatorio& secao);
    // What the expense table says of the operator: "Exclusivamente Odontológica" (tables 2, 3, 9, 10),
    // "Médico hospitalar com ou sem assistência odontológica." (tables 4, 5, 7, 8), else nothing.
    static QString tipoDeOperadora(int quadro);
    // An amount with two decimals ("1.234,50"); an empty text when there is none.
    static QString duasDecimais(const std::optional<double>& valor);
};

} // namespace zep
