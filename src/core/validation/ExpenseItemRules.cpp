/*
 * Checks one row of an expense table against a fixed set of rules and records a finding for each
 * rule the row breaks. Each Regra holds a message prefix, a column name, a text and a predicate
 * over a Caso, which carries the row, its table, its group and its quarter. regrasDoQuadro picks
 * the rule list for the table, and avalia runs that list in order, adding one finding for each
 * rule that applies. The helpers before the rules sort tables into families and items into ranges.
 * The predicates share these helpers, so changing a helper changes several rules at once.
 */
#include "validation/ExpenseItemRules.h"

#include "common/Trimestre.h"
#include "data/Codigos.h"
#include "validation/Figuras.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace zep {

namespace {

using Caso = ExpenseItemRules::Caso;
using Regra = ExpenseItemRules::Regra;
using P = ExpenseItemRules::Prefixo;

// From July 2002 the old medical-hospital tables 4 and 5 no longer let a few items go unreported.
const QDate InicioDasExcecoes(2002, 7, 1);

using namespace figuras;

// Whether a value column of the row other than the one at `coluna` holds a value.
bool outroPresenteNaLinha(const ItemDespesaRow& r, const void* coluna) {
    // Columns are identified by address, not by value. coluna must point at a member of this same
    // row r; a pointer to a copy would match no entry, and the column would then count as
    // "another" column.
    const std::pair<const void*, bool> colunas[]{{&r.NR_EXPO, presente(r.NR_EXPO)},
                                                 {&r.NR_EVEN, presente(r.NR_EVEN)},
                                                 {&r.VL_TOTL_DESP_ASST, presente(r.VL_TOTL_DESP_ASST)},
                                                 {&r.VL_RECP_DESP_BENE, presente(r.VL_RECP_DESP_BENE)},
                                                 {&r.VL_RECP_COPT_EXPO, presente(r.VL_RECP_COPT_EXPO)},
                                                 {&r.VL_RECP_SGRO_EXPO, presente(r.VL_RECP_SGRO_EXPO)}};
    // Example: only NR_EXPO filled and coluna == &r.NR_EXPO gives false; with NR_EVEN also filled
    // it gives true.
    return std::any_of(std::begin(colunas), std::end(colunas),
                       [&](const auto& c) { return c.first != coluna && c.second; });
}

// The tables whose participation column is the recovery of indemnities, and those whose participation
// columns are co-participation and insurance.
bool familiaRecuperacao(int q) {
    // The two families do not overlap, and each lists only tables that run to the 2005 or 2007
    // annex. A table in neither family makes familiaZero false, so neither zero warning can fire
    // for it.
    return in(q, {Quadro::OdontoAte20000Ate2003, Quadro::MedicoAte100000Ate2003,
                  Quadro::MedicoAte100000Em2004, Quadro::OdontoAte20000Em2004});
}
bool familiaCoparticipacao(int q) {
    return in(q, {Quadro::OdontoAcima20000Ate2003, Quadro::MedicoAcima100000Ate2003,
                  Quadro::MedicoAcima100000Em2004, Quadro::OdontoAcima20000Em2004, Quadro::AnexoII2005,
                  Quadro::AnexoII2007});
}
// Being empty is not enough here: the participation column or columns must be filled and equal to
// zero. In the co-participation family both columns must be zero.
bool familiaZero(const Caso& c) {
    const ItemDespesaRow& r = c.linha;
    return (familiaRecuperacao(c.quadro) && presenteEZero(r.VL_RECP_DESP_BENE)) ||
           (familiaCoparticipacao(c.quadro) && presenteEZero(r.VL_RECP_COPT_EXPO) &&
            presenteEZero(r.VL_RECP_SGRO_EXPO));
}

// between depends on the order of the Item values. The births are named on their own because they
// fall outside this range.
bool perinatal(int item) {
    return in(item, {Item::PartosNormais, Item::PartosCesareos}) ||
           between(item, Item::AtendimentosAoRecemNascido, Item::Natimortos);
}
bool perinatalOuInternacao(int item) {
    return in(item, {Item::PartosNormais, Item::PartosCesareos}) ||
           between(item, Item::AtendimentosAoRecemNascido, Item::UltimoDetalheDeInternacao);
}
// Items that count events only: no expense may be declared for them.
bool semDespesa(int item) {
    // This range and perinatal's range both end at UltimoDetalheDeInternacao. For the medical
    // tables it therefore covers the same items as perinatalOuInternacao, plus those from
    // InternacoesNeonatais on.
    return perinatal(item) || between(item, Item::InternacoesNeonatais, Item::UltimoDetalheDeInternacao);
}

// Tables 4 and 5 let their perinatal (and, for 5, hospitalisation) items go unreported before July 2002.
bool excecaoDasTabelasAntigas(const Caso& c) {
    // The comparison is strict, so a quarter starting on 1 July 2002 gets no exception. Example: a
    // normal birth row left empty in MedicoAte100000Ate2003 for April 2002 is exempt and draws no
    // "não informado" warning.
    const bool antes = c.trimestre < InicioDasExcecoes;
    return (c.quadro == Quadro::MedicoAte100000Ate2003 && perinatal(c.item()) && antes) ||
           (c.quadro == Quadro::MedicoAcima100000Ate2003 && perinatalOuInternacao(c.item()) && antes);
}
// Every table of the old era and the first annex edition; the total-only table and the second edition
// differ below.
bool tabelaAteOAnexo2005(int q) {
    // This range also relies on the Quadro values being ordered, so that every table of this era
    // lies between these two ends.
    return between(q, Quadro::OdontoAte20000Ate2003, Quadro::AnexoII2005);
}
bool tabelaDoNaoInformado(const Caso& c) {
    return tabelaAteOAnexo2005(c.quadro) && !excecaoDasTabelasAntigas(c);
}
bool tabelaDoZero(const Caso& c) {
    // The total-only table sits inside the range but is left out here, so an all-zero row there
    // draws no zero warning. The 2007 annex is added even though the range excludes it.
    return ((tabelaAteOAnexo2005(c.quadro) && c.quadro != Quadro::NaoExpostosTotal) ||
            c.quadro == Quadro::AnexoII2007) &&
           !excecaoDasTabelasAntigas(c);
}
// Whether the row is one the user keys in this table, so that leaving it empty or at zero deserves a
// warning. Non-assistance expenses belong to the exposed beneficiaries' table only. The total of the
// beneficiários não expostos is keyed only in the small operators' total-only table: elsewhere its row
// is closed, and keying it would count again what the itemised rows already hold.
bool itemDoQuadro(const Caso& c) {
    // Any item not named here belongs to every table.
    switch (c.item()) {
    case Item::DespesasNaoAssistenciais:
        return c.grupo == Grupo::Expostos;
    case Item::TotalNaoExpostos:
        return c.quadro == Quadro::NaoExpostosTotal;
    default:
        return true;
    }
}
bool despesaNaoAssistencial(const Caso& c) {
    return c.item() == Item::DespesasNaoAssistenciais;
}

// --- Every table

const Regra NaoInformado{P::Aviso, "", " - dado não informado", [](const Caso& c) {
                             // From AnnexEraStart on, complementary exams and therapies may be
                             // left empty without a warning.
                             return c.todosNulos() && tabelaDoNaoInformado(c) && itemDoQuadro(c) &&
                                    (c.trimestre < AnnexEraStart ||
                                     !in(c.item(), {Item::ExamesComplementares, Item::Terapias}));
                         }};
const Regra ZeroSemExpostos{P::Aviso, "", " - valor igual a zero", [](const Caso& c) {
                                const ItemDespesaRow& r = c.linha;
                                // ZeroSemExpostos needs NR_EXPO to be zero, and ZeroComExpostos
                                // needs it above zero. The two can never fire for the same row, so
                                // a row gets at most one zero warning.
                                return presenteEZero(r.NR_EXPO) && presenteEZero(r.NR_EVEN) &&
                                       presenteEZero(r.VL_TOTL_DESP_ASST) && familiaZero(c) &&
                                       tabelaDoZero(c) && itemDoQuadro(c);
                            }};
const Regra ZeroComExpostos{P::Aviso, "", " - valor igual a zero", [](const Caso& c) {
                                const ItemDespesaRow& r = c.linha;
                                // Unlike the rule above, this one does not test tabelaDoZero, so
                                // it also fires in the total-only table and during the old-table
                                // exception.
                                return num(r.NR_EXPO) > 0 && presenteEZero(r.NR_EVEN) &&
                                       presenteEZero(r.VL_TOTL_DESP_ASST) && familiaZero(c) &&
                                       itemDoQuadro(c);
                            }};
// Erro1 differs from Erro2 only in the prefix text; both count as errors in avalia.
const Regra ExpostoNegativo{P::Erro1, "NR_EXPO", " - valor exposto negativo.",
                            [](const Caso& c) { return num(c.linha.NR_EXPO) < 0; }};
const Regra EventoNegativo{P::Erro1, "NR_EVEN", " - valor evento negativo.",
                           [](const Caso& c) { return num(c.linha.NR_EVEN) < 0; }};

// --- Required columns: a flagged column left empty (or 0) while another column of the row is filled

const Regra FaltaExpostos{
    P::Erro2, "NR_EXPO", " - Nº de expostos - dado não informado.", [](const Caso& c) {
        const ItemDespesaRow& r = c.linha;
        // Rows of the unexposed group never require the number of exposed.
        if (!r.flags.ID_EXPO || c.grupo == Grupo::NaoExpostos)
            return false;
        // When present, a zero counts as missing only if some other column is strictly positive.
        // When absent, any other filled column is enough, even a zero one.
        return presente(r.NR_EXPO)
                   ? num(r.NR_EXPO) == 0 && (positivo(r.NR_EVEN) || positivo(r.VL_TOTL_DESP_ASST) ||
                                             positivo(r.VL_RECP_DESP_BENE) || positivo(r.VL_RECP_COPT_EXPO) ||
                                             positivo(r.VL_RECP_SGRO_EXPO))
                   : c.outroPresente(r.NR_EXPO);
    }};
const Regra FaltaEventos{
    P::Erro2, "NR_EVEN", " - Nº de eventos - dado não informado.", [](const Caso& c) {
        const ItemDespesaRow& r = c.linha;
        // The ID_* flags of the row decide which columns it must carry. Without the flag the
        // column is optional.
        if (!r.flags.ID_EVEN)
            return false;
        return presente(r.NR_EVEN)
                   ? num(r.NR_EVEN) == 0 && (positivo(r.VL_TOTL_DESP_ASST) || positivo(r.VL_RECP_DESP_BENE) ||
                                             positivo(r.VL_RECP_COPT_EXPO) || positivo(r.VL_RECP_SGRO_EXPO))
                   : c.outroPresente(r.NR_EVEN);
    }};
const Regra FaltaDespesa{P::Erro2, "VL_TOTL_DESP_ASST", " - Total de Despesas - dado não informado.",
                         [](const Caso& c) {
                             const ItemDespesaRow& r = c.linha;
                             if (!r.flags.ID_TOTL_DESP)
                                 return false;
                             // Example: total 0 with co-participation 150.00 is an error; total 0
                             // with every participation column 0 is not.
                             return presente(r.VL_TOTL_DESP_ASST)
                                        ? num(r.VL_TOTL_DESP_ASST) == 0 &&
                                              (num(r.VL_RECP_DESP_BENE) > 0 || num(r.VL_RECP_COPT_EXPO) > 0 ||
                                               num(r.VL_RECP_SGRO_EXPO) > 0)
                                        : c.outroPresente(r.VL_TOTL_DESP_ASST);
                         }};
const Regra FaltaRecuperacao{P::Erro2, "VL_RECP_DESP_BENE",
                             " - Recuperação de Indenização de Despesas Assistencial - dado não informado.",
                             [](const Caso& c) {
                                 const ItemDespesaRow& r = c.linha;
                                 // The participation rules fire only when the column is absent; a
                                 // present zero passes. Each also requires the table to belong to
                                 // the rule's own family.
                                 return r.flags.ID_RECP && familiaRecuperacao(c.quadro) &&
                                        !presente(r.VL_RECP_DESP_BENE) &&
                                        c.outroPresente(r.VL_RECP_DESP_BENE);
                             }};
const Regra FaltaCoparticipacao{
    P::Erro2, "VL_RECP_COPT_EXPO",
    " - Partic. Benef. em Eventos Indenizáveis: Co-participação - dado não informado.", [](const Caso& c) {
        const ItemDespesaRow& r = c.linha;
        return r.flags.ID_RECP_BENE && familiaCoparticipacao(c.quadro) && !presente(r.VL_RECP_COPT_EXPO) &&
               c.outroPresente(r.VL_RECP_COPT_EXPO);
    }};
const Regra FaltaSeguros{P::Erro2, "VL_RECP_SGRO_EXPO",
                         " - Recuperação de Eventos Indenizáveis: Seguros - dado não informado.",
                         [](const Caso& c) {
                             const ItemDespesaRow& r = c.linha;
                             return r.flags.ID_RECP_SGRO && familiaCoparticipacao(c.quadro) &&
                                    !presente(r.VL_RECP_SGRO_EXPO) && c.outroPresente(r.VL_RECP_SGRO_EXPO);
                         }};

// --- Values some items may not declare

const char* const NaoExpostos = " não pode declarar quantidade de expostos.";
const char* const RecuperacaoDeIndenizacao =
    " não pode declarar valor de Recuperação de Inden. de Despesa Assist.";
const char* const Coparticipacao =
    " não pode declarar valor de Partic. Benef. em Eventos Indenizáveis:Co-participação.";

// This rule appears in both the dental and the medical lists.
const Regra SegurosNaoAssistenciais{
    P::Erro2, "VL_RECP_SGRO_EXPO",
    " não pode declarar valor de Recuperação de Eventos Indenizáveis: Seguros.",
    [](const Caso& c) { return num(c.linha.VL_RECP_SGRO_EXPO) != 0 && despesaNaoAssistencial(c); }};

// Dental tables.
const Regra ExpostosOdonto{P::Erro2, "NR_EXPO", NaoExpostos, [](const Caso& c) {
                               // Any nonzero value is refused, negatives included.
                               return num(c.linha.NR_EXPO) != 0 &&
                                      in(c.item(), {Item::TotalNaoExpostos, Item::DespesasNaoAssistenciais});
                           }};
const Regra RecuperacaoOdonto{P::Erro2, "VL_RECP_COPT_EXPO", RecuperacaoDeIndenizacao, [](const Caso& c) {
                                  // RecuperacaoOdonto and CoparticipacaoOdonto test the same
                                  // column VL_RECP_COPT_EXPO. The table decides which of the two
                                  // texts is shown, so at most one of them fires.
                                  return num(c.linha.VL_RECP_COPT_EXPO) != 0 && despesaNaoAssistencial(c) &&
                                         c.quadro == Quadro::OdontoAte20000Ate2003;
                              }};
const Regra CoparticipacaoOdonto{P::Erro2, "VL_RECP_COPT_EXPO", Coparticipacao, [](const Caso& c) {
                                     return num(c.linha.VL_RECP_COPT_EXPO) != 0 &&
                                            despesaNaoAssistencial(c) &&
                                            c.quadro != Quadro::OdontoAte20000Ate2003;
                                 }};

// Medical-hospital and annex tables.
const Regra ExpostosMedico{
    P::Erro2, "NR_EXPO", NaoExpostos, [](const Caso& c) {
        // In the medical tables the perinatal and hospitalisation items are refused exposed too,
        // not only the two items the dental rule names.
        return num(c.linha.NR_EXPO) != 0 &&
               (in(c.item(), {Item::TotalNaoExpostos, Item::DespesasNaoAssistenciais}) ||
                perinatalOuInternacao(c.item()));
    }};
const Regra EventosNaoAssistenciais{
    P::Erro2, "NR_EVEN", " não pode declarar quantidade de eventos.",
    [](const Caso& c) { return num(c.linha.NR_EVEN) != 0 && despesaNaoAssistencial(c); }};
const Regra DespesaSemDespesa{
    P::Erro2, "VL_TOTL_DESP_ASST", " não pode declarar valor de despesa.",
    [](const Caso& c) { return num(c.linha.VL_TOTL_DESP_ASST) > 0 && semDespesa(c.item()); }};
const Regra RecuperacaoMedico{P::Erro2, "VL_RECP_COPT_EXPO", RecuperacaoDeIndenizacao, [](const Caso& c) {
                                  // This pair of rules also splits by table: one medical table
                                  // gets the recovery text and every other medical or annex table
                                  // gets the co-participation text.
                                  return num(c.linha.VL_RECP_COPT_EXPO) != 0 &&
                                         (despesaNaoAssistencial(c) || semDespesa(c.item())) &&
                                         c.quadro == Quadro::MedicoAte100000Ate2003;
                              }};
const Regra CoparticipacaoMedico{P::Erro2, "VL_RECP_COPT_EXPO", Coparticipacao, [](const Caso& c) {
                                     return num(c.linha.VL_RECP_COPT_EXPO) != 0 &&
                                            (despesaNaoAssistencial(c) || semDespesa(c.item())) &&
                                            c.quadro != Quadro::MedicoAte100000Ate2003;
                                 }};

} // namespace

// linha is a member of this Caso, so a column passed as c.linha.X has the same address that
// outroPresenteNaLinha compares.
bool ExpenseItemRules::Caso::outroPresente(const std::optional<qint64>& coluna) const {
    return outroPresenteNaLinha(linha, &coluna);
}

bool ExpenseItemRules::Caso::outroPresente(const std::optional<double>& coluna) const {
    return outroPresenteNaLinha(linha, &coluna);
}

// NR_EXPO absent and no other column present means all six value columns are empty.
bool ExpenseItemRules::Caso::todosNulos() const {
    return !presente(linha.NR_EXPO) && !outroPresente(linha.NR_EXPO);
}

const QList<const Regra*>& ExpenseItemRules::regrasDoQuadro(int quadro) {
    // These static lists are built once, on the first call, and live for the whole program, which
    // is why a reference can be returned.
    static const QList<const Regra*> comuns{&NaoInformado, &ZeroSemExpostos, &ZeroComExpostos,
                                            &ExpostoNegativo, &EventoNegativo};
    static const QList<const Regra*> obrigatorias{&FaltaExpostos,    &FaltaEventos,        &FaltaDespesa,
                                                  &FaltaRecuperacao, &FaltaCoparticipacao, &FaltaSeguros};
    // The order of each list is the order in which its findings are added.
    static const QList<const Regra*> odonto =
        comuns +
        QList<const Regra*>{&ExpostosOdonto, &RecuperacaoOdonto, &CoparticipacaoOdonto,
                            &SegurosNaoAssistenciais} +
        obrigatorias;
    // The medical list puts the required-column checks before the specific rules, while the dental
    // list puts them after.
    static const QList<const Regra*> medico =
        comuns + obrigatorias + QList<const Regra*>{&ExpostosMedico,       &EventosNaoAssistenciais,
                                                    &DespesaSemDespesa,    &RecuperacaoMedico,
                                                    &CoparticipacaoMedico, &SegurosNaoAssistenciais};
    if (in(quadro, {Quadro::OdontoAte20000Ate2003, Quadro::OdontoAcima20000Ate2003,
                    Quadro::OdontoAte20000Em2004, Quadro::OdontoAcima20000Em2004}))
        return odonto;
    if (in(quadro,
           {Quadro::MedicoAte100000Ate2003, Quadro::MedicoAcima100000Ate2003, Quadro::MedicoAte100000Em2004,
            Quadro::MedicoAcima100000Em2004, Quadro::AnexoII2005, Quadro::AnexoII2007}))
        return medico;
    // Every other table is checked only for empty rows, zeros and negatives.
    return comuns;
}

QString ExpenseItemRules::textoDoPrefixo(Prefixo prefixo) {
    // Aviso and Erro2 start with two spaces, while Erro1 has one.
    switch (prefixo) {
    case Prefixo::Aviso:
        return QStringLiteral("  Aviso: Item \"");
    case Prefixo::Erro1:
        return QStringLiteral(" Erro: Item \"");
    case Prefixo::Erro2:
        break;
    }
    // Erro2, and any value outside the enum, falls through to this text.
    return QStringLiteral("  Erro: Item \"");
}

bool ExpenseItemRules::avalia(const Caso& caso, const QString& descricao, const FindingLocation& onde,
                              Findings& achados) {
    bool semErro = true;
    // Every rule that applies adds its own finding; evaluation never stops at the first one.
    for (const Regra* regra : regrasDoQuadro(caso.quadro)) {
        if (!regra->aplica(caso))
            continue;
        // Aviso gives a warning, and both Erro prefixes give errors.
        const bool erro = regra->prefixo != Prefixo::Aviso;
        FindingLocation local = onde;
        local.item = caso.item();
        // Warning rules carry an empty column name, so their findings have an empty column.
        local.coluna = QString::fromLatin1(regra->coluna);
        // Example: an Aviso with descricao Foo produces the text `  Aviso: Item "Foo" - dado não
        // informado`.
        achados.append({erro ? Severity::Error : Severity::Warning, FindingSection::Assistencia,
                        textoDoPrefixo(regra->prefixo) + descricao + u'"' + QString::fromUtf8(regra->texto),
                        local});
        // Only errors make the result false; a row with warnings alone still returns true.
        semErro = semErro && !erro;
    }
    return semErro;
}

} // namespace zep
