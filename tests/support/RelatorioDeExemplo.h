#pragma once

#include "relatorio/RelatorioGerencial.h"

#include <QDate>

namespace zep::test {

// A management report result written by hand the way a run leaves it, for the outputs' tests. Two
// sections (plan type 1 with groups 1 and 2); the first holds, in order: a bold beneficiary line without
// total (100, 110, 120, 132), the blank line and the heading "Expostos:", a regular item line with a
// missing second quarter (1.234.567, -, 2.000, 2.500, total 5.000, item 1), a regular line with a total
// and no item ("Taxa de consultas" 1, 2, 3, 4, total 12), a regular line with decimals (1.500,50,
// 2.000,25, 0, 100, total 3.600,75, item 2), and the bold line of item 3 with a missing second quarter
// ("Exames" 10, -, 30, 40, total 80). The second section holds one bold line (5, 5, 5, 5). Figures are
// given oldest window quarter first; the increments are the row writer's.
RelatorioGerencial::Resultado
relatorioGerencialDeExemplo(QDate trimestre, OpcaoDoRelatorio opcao = OpcaoDoRelatorio::PlanoEBeneficiario);

} // namespace zep::test
