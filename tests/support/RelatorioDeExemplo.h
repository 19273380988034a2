#pragma once

#include "relatorio/RelatorioDeAnexo.h"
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

// An annex report result written by hand the way a run leaves it (one section, the row writer's
// increments of the annex), for the outputs' tests. In order: the bold heading "Expostos" (1000.1), a
// regular exposed line "Ressonância magnética" (1001: 100, -, 120, 130, total 117), the blank line
// (1999.9), the bold heading "Eventos" (2000.1), a regular events line "Consultas médicas" (2001: 10, 20,
// -, 40, total 70), a bold line "Total de eventos" (2999: 10, -, -, 40, total 50), the blank line
// (3999.9), the bold heading "Indicadores de Serviço" (4000.1) and a regular line with decimals "Taxa de
// mamografia" (4024: 1,5, 2,25, -, 12,5, total 4,0625). Figures are given oldest window quarter first.
RelatorioDeAnexo::Resultado relatorioDeAnexoDeExemplo(TipoDeRelatorio tipo, QDate trimestre);

} // namespace zep::test
