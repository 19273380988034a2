/*
 * Stores one report figure per calendar quarter and combines the cells: atribui sets or
 * accumulates one quarter, soma totals the four, and mediaPonderada averages them weighted by each
 * quarter's days. Every quarter number passes through indice, which throws for anything outside 1
 * to 4.
 */
#include "relatorio/CampoValor.h"

#include "common/Error.h"

namespace zep {

namespace {
std::size_t indice(int trimestre) {
    if (trimestre < 1 || trimestre > 4)
        throw Error(QStringLiteral("Trimestre inválido: %1").arg(trimestre));
    return static_cast<std::size_t>(trimestre - 1);
}
} // namespace

void CampoValor::limpa() {
    celulas_.fill(Valor{});
}

void CampoValor::atribui(int trimestre, const Valor& valor, bool acumula) {
    // The index is checked before the empty-value return, so an invalid quarter throws even when
    // nothing would be written.
    Valor& celula = celulas_.at(indice(trimestre));
    if (vazio(valor))
        return;
    if (!acumula) {
        celula = valor;
        return;
    }
    if (nulo(valor))
        return;
    // Example: a cell holding 5 plus a value of 3 gives 8; an empty cell plus 3 gives 3.
    celula = valorOuZero(celula) + valorOuZero(valor);
}

void CampoValor::atribuiTodos(const Valor& q1, const Valor& q2, const Valor& q3, const Valor& q4) {
    celulas_ = {q1, q2, q3, q4};
}

const Valor& CampoValor::trimestre(int trimestre) const {
    return celulas_.at(indice(trimestre));
}

Valor CampoValor::soma() const {
    double total = 0.0;
    for (const Valor& celula : celulas_) {
        if (nulo(celula))
            return Nulo{};
        total += valorOuZero(celula);
    }
    return total;
}

Valor CampoValor::mediaPonderada(bool bissexto) const {
    const std::array<int, 4> dias = {bissexto ? 91 : 90, 91, 92, 92};
    double ponderado = 0.0;
    int totalDeDias = 0;
    int presentes = 0;
    const Valor* unico = nullptr;
    for (std::size_t q = 0; q < celulas_.size(); ++q) {
        if (!presente(celulas_.at(q)))
            continue;
        ponderado += valorOuZero(celulas_.at(q)) * dias.at(q);
        totalDeDias += dias.at(q);
        ++presentes;
        unico = &celulas_.at(q);
    }
    if (presentes == 0)
        return {};
    // One cell is its own mean, without the rounding of the weighting.
    if (presentes == 1)
        return *unico;
    // Example: 10 in quarter 1 and 20 in quarter 2 of a non-leap window give (10·90 + 20·91) / 181
    // ≈ 15.03.
    return ponderado / totalDeDias;
}

} // namespace zep
