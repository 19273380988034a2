#pragma once

namespace zep {

// The codes of the reference tables that rules of the program name one by one. Everything else about a
// code (its description, its flags, its parent) is read from the database.

// Expense tables and annexes (TA_QUADRO.CD_QUADRO).
namespace Quadro {
inline constexpr int OdontoAte20000Ate2003 = 2;
inline constexpr int OdontoAcima20000Ate2003 = 3;
inline constexpr int MedicoAte100000Ate2003 = 4;
inline constexpr int MedicoAcima100000Ate2003 = 5;
// The total-only table of a small operator's beneficiaries who are not exposed.
inline constexpr int NaoExpostosTotal = 6;
inline constexpr int MedicoAte100000Em2004 = 7;
inline constexpr int MedicoAcima100000Em2004 = 8;
inline constexpr int OdontoAte20000Em2004 = 9;
inline constexpr int OdontoAcima20000Em2004 = 10;
inline constexpr int AnexoII2005 = 11;
inline constexpr int AnexoII2007 = 15;
} // namespace Quadro

// Contract conditions (TA_CONDICAO_CONTRATACAO.CD_COND_CTRT).
namespace Condicao {
inline constexpr int IndividualFamiliar = 1;
inline constexpr int ColetivoComPatrocinio = 2;
inline constexpr int ColetivoSemPatrocinio = 3;
} // namespace Condicao

// Beneficiary groups (TA_TIPO_EXPOSTO.CD_TIPO_EXPOSTO); 0 is the single row of the annex era.
namespace Grupo {
inline constexpr int Expostos = 1;
inline constexpr int ExpostosNaoBeneficiarios = 2;
inline constexpr int NaoExpostos = 3;
} // namespace Grupo

// Expense items (TA_TIPO_ITEM_DESP_ASSISTENCIAL.CD_ITEM_DESP_ASST).
namespace Item {
inline constexpr int TotalNaoExpostos = 1;
inline constexpr int ExamesComplementares = 3;
inline constexpr int Terapias = 4;
inline constexpr int Internacoes = 5;
inline constexpr int ConsultasMedicas = 6;
inline constexpr int DespesasNaoAssistenciais = 8;
inline constexpr int ExamesGrupo1 = 9;
inline constexpr int TerapiasGrupo1 = 11;
inline constexpr int PartosNormais = 13;
inline constexpr int PartosCesareos = 14;
inline constexpr int AtendimentosAoRecemNascido = 24;
inline constexpr int NascidosVivosPrematuros = 25;
inline constexpr int NascidosVivosNaoPrematuros = 26;
inline constexpr int Natimortos = 27;
// The hospital days and hospitalisations detailed under item 5 (28 to 33).
inline constexpr int PrimeiroDetalheDeInternacao = 28;
inline constexpr int InternacoesNeonatais = 30;
inline constexpr int UltimoDetalheDeInternacao = 33;
// Parents of the Anexo III breakdown of the second edition, and the selected procedures that are not
// compared with Anexo II.
inline constexpr int InternacoesAnexoIII2007 = 170;
inline constexpr int ExamesAnexoIII2007 = 177;
inline constexpr int ProcedimentosSelecionados2005 = 96;
inline constexpr int ProcedimentosSelecionados2007 = 139;
} // namespace Item

} // namespace zep
