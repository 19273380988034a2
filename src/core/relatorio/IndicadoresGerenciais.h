#pragma once

#include "relatorio/ArmazemGerencial.h"

namespace zep {

// The health-service indicators at the end of each section of the management report: dental groups A and
// B, medical groups C and D, by the expense table of the report quarter.
class IndicadoresGerenciais {
public:
    IndicadoresGerenciais() = delete;

    // Writes the indicator lines of the current section from its cells (events per item, the list sums,
    // the exposed persons of the annex era and the section's beneficiaries).
    static void escreve(const ArmazemGerencial& a, EscritorDeLinhas& escritor);
};

} // namespace zep
