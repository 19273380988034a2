#pragma once

#include <QString>

namespace zep {

// The definition of an expense item, shown as the hint of the item's label in the expense table, Annex III
// and Annex IV grids. codigo is the item code as text; a text that does not read as an integer, a code
// outside 1 to 130 or a code without definition gives an empty text. Codes 2 and 19 read differently in
// table 4 and table 2 respectively; quadroAtual is the table in force (QuadroAtual), 0 when there is none.
QString DefinicaoDoItem(const QString& codigo, int quadroAtual = 0);

} // namespace zep
