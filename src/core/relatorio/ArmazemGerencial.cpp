/*
 * Clears and fills the management report's per-quarter value cells and turns them into a line's
 * four quarter figures. CelulasDeDespesa::acumula adds each expense row into its calendar quarter,
 * and limpaSecao resets the section's cells before the next group. The two calcula methods call
 * the figure function only for quarters that hold data, leaving the other quarters empty.
 */
#include "relatorio/ArmazemGerencial.h"

namespace zep {

void CelulasDeDespesa::limpa() {
    for (CampoValor* c : {&expostos, &eventos, &despesa, &recuperacao, &coparticipacao, &seguro})
        c->limpa();
}

void CelulasDeDespesa::acumula(int trimestre, const LinhaDeDespesa& linha, bool comExpostos) {
    // With comExpostos false the row's exposed count is skipped, so expostos keeps whatever
    // earlier rows added.
    if (comExpostos)
        expostos.atribui(trimestre, valorDoBanco(linha.expostos), true);
    eventos.atribui(trimestre, valorDoBanco(linha.eventos), true);
    despesa.atribui(trimestre, valorDoBanco(linha.despesa), true);
    recuperacao.atribui(trimestre, valorDoBanco(linha.recuperacao), true);
    coparticipacao.atribui(trimestre, valorDoBanco(linha.coparticipacao), true);
    seguro.atribui(trimestre, valorDoBanco(linha.seguro), true);
}

void ArmazemGerencial::limpaSecao() {
    // The run settings and naoAssistencial are not touched here, so they carry over from section
    // to section; only the per-section flags and cells restart.
    comItens.fill(false);
    for (CampoValor* c : {&eventosDaSecao, &despesaDaSecao, &despesaSemItem8, &despesaDoItem8,
                          &recuperacaoDaSecao, &coparticipacaoDaSecao, &seguroDaSecao, &consultasIniciais,
                          &rol, &procedimentos, &dentroDoRol, &beneficiarios})
        c->limpa();
    foraDoRol.limpa();
    eventosDoItem.clear();
    eventosV.clear();
    expostosX.clear();
    item.limpa();
}

std::array<Valor, 4> ArmazemGerencial::calcula(std::initializer_list<const CampoValor*> celulas,
                                               const std::function<double(int)>& f) {
    std::array<Valor, 4> valores;
    for (int q = 1; q <= 4; ++q) {
        bool algum = false;
        for (const CampoValor* c : celulas)
            algum = algum || presente(c->trimestre(q));
        // Example: if only quarter 2 of any listed cell is present, f runs once, for q = 2, and
        // quarters 1, 3 and 4 stay empty.
        if (algum)
            valores.at(static_cast<std::size_t>(q - 1)) = f(q);
    }
    return valores;
}

std::array<Valor, 4>
ArmazemGerencial::calculaNosTrimestresComItens(const std::function<double(int)>& f) const {
    std::array<Valor, 4> valores;
    for (int q = 1; q <= 4; ++q)
        if (comItens.at(static_cast<std::size_t>(q - 1)))
            valores.at(static_cast<std::size_t>(q - 1)) = f(q);
    return valores;
}

} // namespace zep
