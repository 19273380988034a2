#pragma once

#include "relatorio/JanelaDeTrimestres.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zep {

// The four reports and what sets them apart in the shared framework: where their increments restart and
// which window columns their printouts and workbooks show.
enum class TipoDeRelatorio { Gerencial, AnexoIIA, AnexoIII, AnexoIV };

// The first quarters of the catalogue editions the report's figures are comparable within; the accumulated
// increment counts from the latest one on or before the report quarter, and is 0 on each of them.
// Management and Annex IV: 01/01/2002; Annex II-A: 2002, 2005, 2007; Annex III: 2002, 2007.
QList<QDate> iniciosDeEdicao(TipoDeRelatorio tipo);

// The printout of window column 0..3: whether it prints the column's values, and whether it prints its
// caption. The management printout blanks the values of a column from an earlier catalogue edition than
// the report quarter's (editions: before 2005, 2005 and 2006, from 2007) once the report quarter is in
// 2005 or later, and blanks the caption then and whenever it holds "2001". The Annex III and IV printouts
// show neither for a column before 2005, or before 2007 when the report quarter is in 2007 or later; the
// Annex II-A printout for a column before 2005.
bool impressaoMostraValores(TipoDeRelatorio tipo, const JanelaDeTrimestres& janela, int coluna);
bool impressaoMostraRotulo(TipoDeRelatorio tipo, const JanelaDeTrimestres& janela, int coluna);

// The workbook shows window column 0..3: management, when its year is not 2001 and it is not a column
// before 2005 of a report quarter from 2005; the annex reports, when it is from 2005.
bool planilhaMostraColuna(TipoDeRelatorio tipo, const JanelaDeTrimestres& janela, int coluna);

} // namespace zep
