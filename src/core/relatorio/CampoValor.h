#pragma once

#include "relatorio/ValorDoRelatorio.h"

#include <array>

namespace zep {

// One report figure over a year: a cell per calendar quarter (1 January to March, ... 4 October to
// December). Which year each cell stands for is the quarter window's business (JanelaDeTrimestres): the
// cell of a calendar quarter holds the figure of that quarter inside the window.
class CampoValor {
public:
    CampoValor() = default;

    // Every cell back to empty.
    void limpa();
    // Quarter 1 to 4 (any other number throws Error). An empty value changes nothing. Without `acumula`
    // the value replaces the cell's, null included. With `acumula` a number is added to the cell (an empty
    // or null cell counts as 0), and a null is skipped: a NULL column adds nothing to a sum and does not
    // wipe out what the other rows added.
    void atribui(int trimestre, const Valor& valor, bool acumula);
    // The four cells, first to fourth quarter, as given (without accumulating).
    void atribuiTodos(const Valor& q1, const Valor& q2, const Valor& q3, const Valor& q4);

    // Quarter 1 to 4 (any other number throws Error).
    const Valor& trimestre(int trimestre) const;
    // The four cells, first to fourth quarter.
    const std::array<Valor, 4>& celulas() const { return celulas_; }

    // The sum of the four cells: an empty cell counts as 0, a null cell makes the sum null.
    Valor soma() const;
    // The day-weighted mean of the present cells (zeros included), each weighted by its quarter's days:
    // 90 for the first (91 when `bissexto`, the window holding the first quarter of a leap year), 91, 92
    // and 92. Empty when no cell is present; a single present cell gives its own value.
    Valor mediaPonderada(bool bissexto) const;

private:
    std::array<Valor, 4> celulas_;
};

} // namespace zep
