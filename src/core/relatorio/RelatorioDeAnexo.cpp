/*
 * Computes the three annex reports into a DocumentoDeRelatorio. calcula reads the operator's name
 * and dispatches by type to calculaAnexoIIA, calculaAnexoIII or calculaAnexoIV, all inside one
 * db.snapshot call. Each calculation reads its rows through the Tdm classes and reports every read
 * through Passos. It then groups runs of consecutive rows by item or beneficiary group into
 * CampoValor cells per calendar quarter and writes lines through EscritorDeLinhas, each with a
 * numeric order that places it in a block (1000s, 2000s, and so on), with blank-caption lines
 * between blocks. Annex IV also keeps the item cells in CelulasDoAnexoIV while writing, so its
 * indicators, written last, can divide one cell by another.
 */
#include "relatorio/RelatorioDeAnexo.h"

#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/Trimestre.h"
#include "data/OperadoraStore.h"
#include "data/TdmAnexoII.h"
#include "data/TdmAnexoIIA.h"
#include "data/TdmAnexoIII.h"
#include "data/TdmAnexoIV.h"
#include "data/TdmZEP.h"
#include "relatorio/CampoValor.h"
#include "relatorio/EscritorDeLinhas.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace zep {

namespace {

// A caption fills at most the 100 characters of a report line.
constexpr qsizetype LarguraDaDescricao = 100;

// Returns the written line so callers can set its total and item after writing.
LinhaDoRelatorio& escreve(EscritorDeLinhas& escritor, const QString& descricao, double ordem,
                          const std::array<Valor, 4>& trimestres, bool negrito, bool decimais) {
    return escritor.escreve(descricao.left(LarguraDaDescricao), ordem, trimestres, negrito, decimais);
}

// The reads of a run, reported one by one; the user may stop the run between them.
class Passos {
public:
    // Reports 0 of total at once. Each conclui then checks for a stop request before advancing, so
    // the number of conclui calls in a calculation matches its total (5, 1 and 2).
    Passos(Progresso& progresso, int total) : progresso_(progresso), total_(total) {
        progresso_.informa(0, total_, QString());
    }
    void conclui() {
        progresso_.verifica();
        progresso_.informa(++feito_, total_, QString());
    }

private:
    Progresso& progresso_;
    int total_;
    int feito_ = 0;
};

// The sum of four figures, empty and null counting 0.
double somaComNuloZero(const std::array<Valor, 4>& valores) {
    // Every present figure is added and empty or null ones add 0, so four empty cells sum to 0.
    double soma = 0.0;
    for (const Valor& v : valores)
        soma += valorOuZero(v);
    return soma;
}

// Four empty quarters, for heading and separator lines.
std::array<Valor, 4> semValores() {
    return {};
}

// The population mean of the annex indicators (Funcoes' MediaPonderadaPorDias): empty and null quarters do
// not count, zeros count only with zerosContam.
Valor mediaPorDias(const CampoValor& campo, bool zerosContam, bool bissexto) {
    // Quarters whose cell is absent stay invalid QVariants, which MediaPonderadaPorDias leaves out
    // of the mean.
    std::array<QVariant, 4> x;
    for (int q = 0; q < 4; ++q)
        if (presente(campo.celulas()[static_cast<std::size_t>(q)]))
            x[static_cast<std::size_t>(q)] = valorOuZero(campo.celulas()[static_cast<std::size_t>(q)]);
    const QVariant media = MediaPonderadaPorDias(x[0], x[1], x[2], x[3], zerosContam, bissexto);
    // No usable quarter leaves the mean empty, which divisorDoTotal passes on as the divisor.
    if (!media.isValid() || media.isNull())
        return {};
    return media.toDouble();
}

// A population cell from rows of one quarter each: a NULL sum is null.
template <typename Linha, typename Campo> CampoValor populacao(const QList<Linha>& linhas, Campo campo) {
    // Each row lands in the cell of its start date's calendar quarter.
    CampoValor c;
    for (const Linha& l : linhas)
        c.atribui(trimestreDoAno(l.DT_INIC_VIGN), valorDoBanco(l.*campo), false);
    return c;
}

// The catalogue order of each item in the report quarter's edition: an item keeps one place in the report.
QHash<int, int> ordensDoCatalogo(const QList<CatalogueRow>& catalogo) {
    // QHash::insert replaces, so if the catalogue lists an item twice, the later entry's order
    // wins.
    QHash<int, int> ordens;
    for (const CatalogueRow& item : catalogo)
        ordens.insert(item.CD_ITEM_DESP_ASST, item.NR_ORDE_ITEM);
    return ordens;
}

// ---------------------------------------------------------------------------------------------------------
// Annex IV

// What an indicator divides by in its total column.
enum class TotalPor {
    Somas,           // the four-quarter sum of the denominator
    MediaComZeros,   // the population's day-weighted mean, zeros counting
    MediaSemZeros,   // the population's day-weighted mean, zeros left out
    MediaDoCampo,    // the exposed cell's mean (CampoValor::mediaPonderada)
    SomaDaPopulacao, // the plain sum of the population's four quarters
};

// Where an operand comes from: an item's events or exposed cell, or a population of the quarter.
enum class Fonte { E, X, B, H, D16, D23, D35, P, Letalidade };

// item is read only for E and X; the population sources ignore it.
struct Operando {
    Fonte fonte;
    int item = 0;
};

// Each quarter's figure is fator times the numerator's sum over the denominator's sum. For
// example, 4003 with 30 events in item 13 and 70 in item 14 gives 100 × 30 / (30 + 70) = 30.
struct Indicador {
    double ordem;
    const char* descricao;
    double fator;
    std::vector<Operando> numerador;
    std::vector<Operando> denominador;
    TotalPor total;
};

// Operand builders: E(n) reads item n's events and X(n) its exposed cell.
constexpr Operando E(int item) {
    return {Fonte::E, item};
}
constexpr Operando X(int item) {
    return {Fonte::X, item};
}
// Population operands, which carry no item.
constexpr Operando B{Fonte::B};
constexpr Operando H{Fonte::H};
constexpr Operando P{Fonte::P};

// The indicator lines in the order they are written: first those of every year, then one era's block, then
// the rest of every year's. Lines with equal orders (the two 4018) keep this order in the report.
const std::vector<Indicador> IndicadoresIniciais{
    {4003, "Proporção de parto normal", 100, {E(13)}, {E(13), E(14)}, TotalPor::Somas},
    {4006, "Taxa de prematuridade", 100, {E(25)}, {E(25), E(26)}, TotalPor::Somas},
    {4008, "Taxa de natimortalidade", 1000, {E(27)}, {E(26), E(25), E(27)}, TotalPor::Somas},
    {4009, "Taxa de natalidade", 1000, {E(26), E(25)}, {B}, TotalPor::MediaSemZeros},
};

// Used when the report quarter is before SecondAnnexEditionStart; IndicadoresDesde2007 is used
// from that quarter on.
const std::vector<Indicador> IndicadoresAntesDe2007{
    {4004, "Proporção de cesarianas", 100, {E(14)}, {E(13), E(14)}, TotalPor::Somas},
    {4005,
     "Taxa de atendimento ao RN na sala de parto",
     100,
     {E(24)},
     {E(25), E(26), E(27)},
     TotalPor::Somas},
    {4012.01,
     "Proporção de Internações por Gravidez Terminada em Aborto",
     100,
     {E(125)},
     {E(125), E(13), E(14)},
     TotalPor::Somas},
    {4013, "Taxa de mortalidade materna", 100000, {E(119)}, {E(26), E(25)}, TotalPor::Somas},
    {4014,
     "Proporção de Internações por Transtornos Maternos Hemorrágicos durante a gravidez, parto e puerpério",
     1000,
     {E(128)},
     {E(13), E(14)},
     TotalPor::Somas},
    {4017, "Taxa de mortalidade neonatal total", 1000, {E(129), E(130)}, {E(26), E(25)}, TotalPor::Somas},
    {4018, "Taxa de mortalidade neonatal precoce", 1000, {E(129)}, {E(26), E(25)}, TotalPor::Somas},
    {4018, "Taxa de mortalidade neonatal tardio", 1000, {E(130)}, {E(26), E(25)}, TotalPor::Somas},
    {4026,
     "Taxa de internação por neoplasia maligna de colo do útero",
     10000,
     {E(110)},
     {X(110)},
     TotalPor::MediaDoCampo},
    {4027,
     "Taxa de internação por neoplasia maligna de mama feminina",
     10000,
     {E(109)},
     {X(109)},
     TotalPor::MediaDoCampo},
    {4028,
     "Taxa de internação por neoplasia maligna de próstata",
     10000,
     {E(111)},
     {X(111)},
     TotalPor::MediaDoCampo},
    {4029,
     "Taxa de internação por neoplasia maligna de cólon e reto",
     10000,
     {E(106)},
     {X(106)},
     TotalPor::MediaDoCampo},
    {4034, "Taxa de mortalidade por causas mal definidas", 100000, {E(117)}, {B}, TotalPor::MediaSemZeros},
    {4035,
     "Taxa de mortalidade por doenças cerebrovasculares",
     100000,
     {E(115)},
     {B},
     TotalPor::MediaSemZeros},
    {4036,
     "Taxa de mortalidade por infarto agudo do miocárdio",
     100000,
     {E(113)},
     {B},
     TotalPor::MediaSemZeros},
    {4040,
     "Taxa de mortalidade por neoplasia maligna de cólon e reto",
     100000,
     {E(118)},
     {B},
     TotalPor::MediaSemZeros},
    {4030, "Taxa de mortalidade por diabetes mellitus", 100000, {E(112)}, {B}, TotalPor::MediaSemZeros},
    {4031,
     "Taxa de mortalidade por doenças do aparelho circulatório",
     100000,
     {E(116)},
     {B},
     TotalPor::MediaSemZeros},
};

// Each entry has at least one denominator operand, as divisorDoTotal requires.
const std::vector<Indicador> IndicadoresDesde2007{
    {4004, "Proporção de cesarianas", 100, {E(14)}, {E(13), E(14)}, TotalPor::Somas},
    {4041, "Taxa de Internações de 0 a 5 anos", 100, {E(145)}, {X(145)}, TotalPor::MediaDoCampo},
    {4042, "Taxa de Internações em UTI no período neonatal", 100, {E(144)}, {E(26), E(25)}, TotalPor::Somas},
    {4043, "Proporção de teste HIV em gestantes", 100, {E(147)}, {E(13), E(14)}, TotalPor::Somas},
    {4044, "Taxa de Internações por doença hipertensiva", 10000, {E(157)}, {H}, TotalPor::MediaComZeros},
    {4045,
     "Proporção de procedimentos selecionados de neoplasia de Colo de Útero",
     10000,
     {E(151)},
     {E(152)},
     TotalPor::Somas},
    {4046,
     "Proporção de procedimentos selecionados de neoplasia de Mama Feminina",
     10000,
     {E(149)},
     {E(174)},
     TotalPor::Somas},
    {4047,
     "Proporção de procedimentos selecionados de neoplasia de Próstata",
     10000,
     {E(161)},
     {E(162)},
     TotalPor::Somas},
    {4048,
     "Proporção de procedimentos selecionados de neoplasia de Cólon e Reto",
     10000,
     {E(159)},
     {E(160)},
     TotalPor::Somas},
    {4049, "Taxa de fluoterapia", 1, {E(164)}, {{Fonte::D16}}, TotalPor::MediaComZeros},
    {4050,
     "Taxa de terapia periodontal básica em maiores de 15 anos",
     1,
     {E(165)},
     {X(165)},
     TotalPor::MediaDoCampo},
    {4051, "Taxa de tratamento endodôntico concluído", 1, {E(166)}, {{Fonte::D23}}, TotalPor::MediaComZeros},
    {4052, "Taxa de selantes em menores de 15 anos", 1, {E(167)}, {X(167)}, TotalPor::MediaDoCampo},
    {4053, "Taxa de odontalgia aguda", 1, {E(176)}, {{Fonte::D35}}, TotalPor::MediaComZeros},
    {4054, "Proporção de pacientes em hospital dia", 100, {E(97)}, {H}, TotalPor::MediaSemZeros},
    {4055,
     "Proporção de internações psquiátricas por psicoses e neuroses graves",
     100,
     {E(169)},
     {P},
     TotalPor::SomaDaPopulacao},
};

// 4032 takes its numerator from the shared letalidade cell and divides it by item 104's events.
const std::vector<Indicador> IndicadoresFinais{
    {4015,
     "Proporção de Internações por Transtornos Maternos Hipertensivos no Periodo da Gravidez, Parto e "
     "Puerpério",
     1000,
     {E(126)},
     {E(13), E(14)},
     TotalPor::Somas},
    {4016,
     "Proporção de Internações por Transtornos Maternos Infecciosos durante o Puerpério",
     1000,
     {E(127)},
     {E(13), E(14)},
     TotalPor::Somas},
    {4019,
     "Taxa de internações por amputação de membros inferiores por diabetes mellitus",
     10000,
     {E(102)},
     {H},
     TotalPor::MediaComZeros},
    {4020, "Taxa de internações por diabetes mellitus", 10000, {E(103)}, {H}, TotalPor::MediaComZeros},
    {4021,
     "Taxa de internações por infarto agudo do miocárdio",
     10000,
     {E(104)},
     {H},
     TotalPor::MediaComZeros},
    {4022,
     "Taxa de internações por doenças cerebrovasculares",
     10000,
     {E(105)},
     {H},
     TotalPor::MediaComZeros},
    {4023, "Taxa de citologia oncótica de colo do útero", 100, {E(100)}, {X(100)}, TotalPor::MediaDoCampo},
    {4024, "Taxa de mamografia", 100, {E(101)}, {X(101)}, TotalPor::MediaDoCampo},
    {4025, "Taxa de pesquisa de sangue oculto nas fezes", 100, {E(99)}, {X(99)}, TotalPor::MediaDoCampo},
    {4032,
     "Letalidade por infarto agudo do miocárdio",
     100000,
     {{Fonte::Letalidade}},
     {E(104)},
     TotalPor::Somas},
};

// The cells the Annex IV indicators read: the events and exposed cells of the items, filled while their
// lines are written, and the populations of the quarters.
struct CelulasDoAnexoIV {
    // Keyed by item code; only items whose lines were written appear here.
    std::map<int, CampoValor> eventos;
    std::map<int, CampoValor> expostos;
    // Items 114 and 158 share one cell: the one read last gives its four quarters.
    CampoValor letalidade;
    // Quarter populations read before any line is written: beneficiaries, hospitalisations, the
    // dental exposed counts of items 16, 23 and 35, and the events of item 179.
    CampoValor beneficiarios, internacoes, d16, d23, d35, psiquiatricas;
    // Passed on to every day-weighted mean.
    bool bissexto = false;

    // An item with no cell resolves to a shared empty cell, so its operands add 0 to every sum
    // instead of failing.
    const CampoValor& campo(const Operando& o) const {
        static const CampoValor vazia;
        const auto de = [&](const std::map<int, CampoValor>& m) -> const CampoValor& {
            const auto it = m.find(o.item);
            return it == m.end() ? vazia : it->second;
        };
        switch (o.fonte) {
        case Fonte::E:
            return de(eventos);
        case Fonte::X:
            return de(expostos);
        case Fonte::B:
            return beneficiarios;
        case Fonte::H:
            return internacoes;
        case Fonte::D16:
            return d16;
        case Fonte::D23:
            return d23;
        case Fonte::D35:
            return d35;
        case Fonte::P:
            return psiquiatricas;
        case Fonte::Letalidade:
            return letalidade;
        }
        // Reached only for a value outside the enumerators.
        return vazia;
    }

    // Sums one quarter across the operands. For example, 4008's denominator E(26) + E(25) + E(27)
    // with 40, 5 and 1 events in quarter 2 gives 46.
    double noTrimestre(const std::vector<Operando>& operandos, int trimestre) const {
        double soma = 0.0;
        for (const Operando& o : operandos)
            soma += valorOuZero(campo(o).trimestre(trimestre));
        return soma;
    }
    // Sums all four quarters of every operand, empty quarters counting 0.
    double nosQuatro(const std::vector<Operando>& operandos) const {
        double soma = 0.0;
        for (const Operando& o : operandos)
            soma += somaComNuloZero(campo(o).celulas());
        return soma;
    }

    // The total column's divisor; an empty mean counts 0, so the total comes out 0.
    Valor divisorDoTotal(const Indicador& i) const {
        // The mean cases read only the first operand; in every list, the indicators that use a
        // mean have exactly one denominator operand.
        const Operando& d = i.denominador.front();
        switch (i.total) {
        case TotalPor::Somas:
        // SomaDaPopulacao divides by the four-quarter sum in the same way as Somas; in the lists
        // only the psychiatric population P uses it.
        case TotalPor::SomaDaPopulacao:
            return nosQuatro(i.denominador);
        case TotalPor::MediaComZeros:
            return mediaPorDias(campo(d), true, bissexto);
        case TotalPor::MediaSemZeros:
            return mediaPorDias(campo(d), false, bissexto);
        case TotalPor::MediaDoCampo:
            return campo(d).mediaPonderada(bissexto);
        }
        return {};
    }
};

// Quarters in which the annex query returned no row at all stay empty on every indicator line, and
// each other quarter is computed even when its cells are empty. Indicator lines are regular, with
// two decimals, and carry no item.
void escreveIndicadores(EscritorDeLinhas& escritor, const CelulasDoAnexoIV& c,
                        const std::set<int>& trimestresComLinhas, const std::vector<Indicador>& lista) {
    for (const Indicador& i : lista) {
        std::array<Valor, 4> porTrimestre;
        for (int q = 1; q <= 4; ++q)
            if (trimestresComLinhas.count(q))
                porTrimestre[static_cast<std::size_t>(q - 1)] =
                    i.fator * dividir(c.noTrimestre(i.numerador, q), c.noTrimestre(i.denominador, q));
        LinhaDoRelatorio& linha =
            escreve(escritor, QString::fromUtf8(i.descricao), i.ordem, porTrimestre, false, true);
        // The total always divides the four-quarter numerator sum, whatever divisor the
        // indicator's TotalPor picks.
        linha.total = i.fator * dividir(c.nosQuatro(i.numerador), c.divisorDoTotal(i));
    }
}

// Bold and without figures. An empty texto makes a separator that the sheet's linhas skips but
// that keeps the block boundaries in the document.
void escreveTitulo(EscritorDeLinhas& escritor, const QString& texto, double ordem) {
    escreve(escritor, texto, ordem, semValores(), true, false);
}

// An empty annex query ends the run after the first step: the document gets no line and progress
// stops at 1 of 5.
void calculaAnexoIV(TdmZEP& dm, const RelatorioDeAnexo::Parametros& p, DocumentoDeRelatorio& documento,
                    Progresso& progresso) {
    Passos passos(progresso, 5);
    TdmAnexoIV anexoIV(dm);
    const QList<AnnexIVRow> linhas = anexoIV.AbreAnexoIV(p.operadora, true, p.trimestre);
    passos.conclui();
    if (linhas.isEmpty())
        return;
    // An item's place comes from the report quarter's catalogue; a row's own NR_ORDE_ITEM is used
    // only for items missing from it.
    const QHash<int, int> ordens = ordensDoCatalogo(anexoIV.AbreItensAnexoIV(p.trimestre));
    CelulasDoAnexoIV c;
    c.bissexto = documento.janela().bissexto();
    c.beneficiarios = populacao(anexoIV.BeneficiariosExpostosAnexoIIA(p.operadora, true, p.trimestre),
                                &QuarterBeneficiariesRow::NR_BENE);
    passos.conclui();
    c.internacoes = populacao(anexoIV.InternacoesAnexoII(p.operadora, true, p.trimestre),
                              &QuarterExposedEventsRow::NR_EXPO);
    passos.conclui();
    for (const ItemExposedRow& l : TdmAnexoII(dm).ExpostosOdontologicos(p.operadora, true, p.trimestre)) {
        // Only codes 16 and 23 are told apart; every other code from this query fills d35.
        CampoValor& d = l.CD_ITEM_DESP_ASST == 16 ? c.d16 : l.CD_ITEM_DESP_ASST == 23 ? c.d23 : c.d35;
        d.atribui(trimestreDoAno(l.DT_INIC_VIGN), valorDoBanco(l.NR_EXPO), false);
    }
    passos.conclui();
    c.psiquiatricas =
        populacao(TdmAnexoIII(dm).TotalDoItem179(p.operadora, true, p.trimestre), &QuarterEventsRow::NR_EVEN);
    passos.conclui();

    // Headings and separators bracket the blocks. With a catalogue order of 13, an item's exposed
    // line lands at 1013, between 1000.1 and 1999.9, and its events at 2013, between 2000.1 and
    // 2999.9.
    EscritorDeLinhas escritor(documento, iniciosDeEdicao(TipoDeRelatorio::AnexoIV));
    escreveTitulo(escritor, QStringLiteral("Expostos"), 1000.1);
    escreveTitulo(escritor, QString(), 1999.9);
    escreveTitulo(escritor, QStringLiteral("Eventos"), 2000.1);
    escreveTitulo(escritor, QString(), 2999.9);
    escreveTitulo(escritor, QString(), 3999.9);
    escreveTitulo(escritor, QStringLiteral("Indicadores de Serviço"), 4000.1);

    // Every quarter in which any item had a row; escreveIndicadores computes only these quarters.
    std::set<int> trimestresComLinhas;
    // Rows are grouped in runs of the same item code, so the query's rows for one item must be
    // adjacent to make one pair of lines.
    for (qsizetype i = 0; i < linhas.size();) {
        const AnnexIVRow& primeira = linhas.at(i);
        const int item = primeira.CD_ITEM_DESP_ASST;
        CampoValor expostos;
        CampoValor eventos;
        for (; i < linhas.size() && linhas.at(i).CD_ITEM_DESP_ASST == item; ++i) {
            const AnnexIVRow& l = linhas.at(i);
            const int q = trimestreDoAno(l.DT_INIC_VIGN);
            trimestresComLinhas.insert(q);
            expostos.atribui(q, valorDoBanco(l.NR_EXPO), true);
            eventos.atribui(q, valorDoBanco(l.NR_EVEN), true);
        }
        const double ordem = ordens.value(item, primeira.NR_ORDE_ITEM);
        const QString texto = primeira.DE_ITEM_DESP_ASST;
        // ID_EXPO and ID_EVEN of the run's first row decide which of the two lines exist, and only
        // written items are stored for the indicators.
        if (primeira.ID_EXPO) {
            LinhaDoRelatorio& linha =
                escreve(escritor, texto, ordem + 1000, expostos.celulas(), false, false);
            // The exposed line's total is the day-weighted mean of its quarters; the events line's
            // total is their sum. An empty result shows 0.
            linha.total = valorOuZero(expostos.mediaPonderada(c.bissexto));
            linha.item = item;
            c.expostos[item] = expostos;
        }
        if (primeira.ID_EVEN) {
            LinhaDoRelatorio& linha = escreve(escritor, texto, ordem + 2000, eventos.celulas(), false, false);
            linha.total = valorOuZero(eventos.soma());
            linha.item = item;
            c.eventos[item] = eventos;
            // Items 114 and 158 both feed letalidade; the one whose run comes later overwrites the
            // other.
            if (item == 114 || item == 158)
                c.letalidade = eventos;
        }
    }

    // The blocks are written in this order, with the edition's block in the middle chosen by the
    // report quarter.
    escreveIndicadores(escritor, c, trimestresComLinhas, IndicadoresIniciais);
    escreveIndicadores(escritor, c, trimestresComLinhas,
                       p.trimestre < SecondAnnexEditionStart ? IndicadoresAntesDe2007 : IndicadoresDesde2007);
    escreveIndicadores(escritor, c, trimestresComLinhas, IndicadoresFinais);
}

// ---------------------------------------------------------------------------------------------------------
// Annex II-A

// The five figures of a group, by calendar quarter.
struct CelulasDoGrupo {
    CampoValor beneficiarios, eventos, despesa, coparticipacao, seguro;

    void acumula(const AnnexIIARow& l) {
        const int q = trimestreDoAno(l.DT_INIC_VIGN);
        beneficiarios.atribui(q, valorDoBanco(l.NR_BENE), true);
        eventos.atribui(q, valorDoBanco(l.NR_EVEN), true);
        despesa.atribui(q, valorDoBanco(l.VL_TOTL_DESP_ASST), true);
        coparticipacao.atribui(q, valorDoBanco(l.VL_RECP_COPT_EXPO), true);
        seguro.atribui(q, valorDoBanco(l.VL_RECP_SGRO_EXPO), true);
    }
};

void calculaAnexoIIA(TdmZEP& dm, const RelatorioDeAnexo::Parametros& p, DocumentoDeRelatorio& documento,
                     Progresso& progresso) {
    // A single read, so the progress has one step.
    Passos passos(progresso, 1);
    QList<AnnexIIARow> linhas = TdmAnexoIIA(dm).AbreAnexoIIA(p.operadora, true, p.trimestre);
    passos.conclui();
    // The report shows the three beneficiary groups of the annex.
    linhas.removeIf([](const AnnexIIARow& l) { return l.CD_TIPO_EXPOSTO < 1 || l.CD_TIPO_EXPOSTO > 3; });
    if (linhas.isEmpty())
        return;
    // Brings each group's rows together for the run loop; the stable sort keeps the query's order
    // within a group.
    std::stable_sort(linhas.begin(), linhas.end(), [](const AnnexIIARow& a, const AnnexIIARow& b) {
        return a.CD_TIPO_EXPOSTO < b.CD_TIPO_EXPOSTO;
    });

    EscritorDeLinhas escritor(documento, iniciosDeEdicao(TipoDeRelatorio::AnexoIIA));
    const bool de2007 = p.trimestre >= SecondAnnexEditionStart;
    const std::initializer_list<std::pair<double, QString>> titulos{
        {1000, QStringLiteral("Quantidade:")},
        {2000, QStringLiteral("Eventos:")},
        {3000, QStringLiteral("Total da Despesa Assistencial:")},
        {4000, QStringLiteral("Participação dos beneficiários em eventos indenizáveis: Co-Participação")},
        {6000, de2007 ? QStringLiteral("Recuperação de Despesas com Eventos/Sinistros Indenizáveis - Seguros")
                      : QStringLiteral("Recuperação de eventos indenização: seguro")}};
    // Every heading after the first gets a blank separator 0.1 before it, such as 1999.9 before
    // "Eventos:" at 2000, and 5999.9 before the seguro heading at 6000, as there is no 5000 block.
    bool primeiro = true;
    for (const auto& [ordem, texto] : titulos) {
        if (!primeiro)
            escreveTitulo(escritor, QString(), ordem - 0.1);
        escreveTitulo(escritor, texto, ordem);
        primeiro = false;
    }

    // Accumulates every kept row of every group, for the bold total lines written after the loop.
    CelulasDoGrupo totais;
    for (qsizetype i = 0; i < linhas.size();) {
        const AnnexIIARow& primeira = linhas.at(i);
        const int grupo = primeira.CD_TIPO_EXPOSTO;
        CelulasDoGrupo celulas;
        for (; i < linhas.size() && linhas.at(i).CD_TIPO_EXPOSTO == grupo; ++i) {
            celulas.acumula(linhas.at(i));
            totais.acumula(linhas.at(i));
        }
        // Under each heading the groups read 1, 3, 2.
        const int posicao = grupo == 1 ? 1 : grupo == 2 ? 3 : 2;
        const QString texto = primeira.DE_TIPO_EXPOSTO;
        // The quantity line gets no total; the sheet also hides totals on lines ordered 1000 to
        // 1999.
        escreve(escritor, texto, 1000 + posicao, celulas.beneficiarios.celulas(), false, false);
        const std::initializer_list<std::tuple<double, const CampoValor*, bool>> somadas{
            {2000, &celulas.eventos, false},
            {3000, &celulas.despesa, true},
            {4000, &celulas.coparticipacao, true},
            {6000, &celulas.seguro, true}};
        // The events, expense, co-participation and insurance lines each take their four-quarter
        // sum as total, the money ones with decimals.
        for (const auto& [ordem, campo, decimais] : somadas)
            escreve(escritor, texto, ordem + posicao, campo->celulas(), false, decimais).total =
                valorOuZero(campo->soma());
    }

    // Each total sits at x999, after the block's three group lines (x001 to x003) and before the
    // next separator at x999.9.
    const std::initializer_list<std::tuple<double, QString, const CampoValor*, bool>> linhasDeTotal{
        {2999, QStringLiteral("Total de eventos"), &totais.eventos, false},
        {3999, QStringLiteral("Total de despesas"), &totais.despesa, true},
        {4999,
         QStringLiteral("Total de participação de beneficiários em eventos indenizáveis: co-participação"),
         &totais.coparticipacao, true},
        // The seguro total keeps its first wording in every year.
        {6999, QStringLiteral("Total de recuperação de eventos indenizáveis: seguro"), &totais.seguro, true}};
    for (const auto& [ordem, texto, campo, decimais] : linhasDeTotal)
        escreve(escritor, texto, ordem, campo->celulas(), true, decimais).total = valorOuZero(campo->soma());
}

// ---------------------------------------------------------------------------------------------------------
// Annex III

// Items 3 and 5 read as the expense tables of their year call them.
QString descricaoDoAnexoIII(int item, const QString& texto, const QDate& trimestre) {
    // Item 3 is renamed in every edition; item 5 only from SecondAnnexEditionStart, otherwise the
    // row's own text stays.
    if (item == 3)
        return QStringLiteral("Exames");
    if (item == 5 && trimestre >= SecondAnnexEditionStart)
        return QStringLiteral("Internações e outros atendimentos hospitalares");
    return texto;
}

void calculaAnexoIII(TdmZEP& dm, const RelatorioDeAnexo::Parametros& p, DocumentoDeRelatorio& documento,
                     Progresso& progresso) {
    // Two reads: the item rows, then the superior totals.
    Passos passos(progresso, 2);
    TdmAnexoIII anexoIII(dm);
    QList<AnnexIIIItemRow> linhas = anexoIII.AbreAnexoIIIRelatorio(p.operadora, true, p.trimestre);
    passos.conclui();
    // 96, 139 and 179 are parents of the annex: their figures show on superior lines (96 and 139) or feed
    // an indicator (179), never on an item line.
    linhas.removeIf([](const AnnexIIIItemRow& l) {
        return l.CD_ITEM_DESP_ASST == 96 || l.CD_ITEM_DESP_ASST == 139 || l.CD_ITEM_DESP_ASST == 179;
    });
    if (linhas.isEmpty())
        return;
    // Rows take the catalogue's order first, then are sorted by order and item code. This makes
    // each item's rows adjacent and lets items under one superior follow each other, while the
    // stable sort keeps each item's rows in query order.
    const QHash<int, int> ordens = ordensDoCatalogo(anexoIII.AbreItensAnexoIII(p.trimestre));
    for (AnnexIIIItemRow& l : linhas)
        l.NR_ORDE_ITEM = ordens.value(l.CD_ITEM_DESP_ASST, l.NR_ORDE_ITEM);
    std::stable_sort(linhas.begin(), linhas.end(), [](const AnnexIIIItemRow& a, const AnnexIIIItemRow& b) {
        return std::tie(a.NR_ORDE_ITEM, a.CD_ITEM_DESP_ASST) < std::tie(b.NR_ORDE_ITEM, b.CD_ITEM_DESP_ASST);
    });
    // Event totals per superior item and calendar quarter, written on the superior's bold line.
    std::map<int, CampoValor> superiores;
    for (const SuperiorEventsRow& s : anexoIII.TotaisPorItemSuperior(p.operadora, true, p.trimestre))
        superiores[s.CD_ITEM_DESP_SUPERIOR].atribui(trimestreDoAno(s.DT_INIC_VIGN), valorDoBanco(s.NR_EVEN),
                                                    false);
    passos.conclui();

    EscritorDeLinhas escritor(documento, iniciosDeEdicao(TipoDeRelatorio::AnexoIII));
    // Both superior and item lines total their four quarters as a plain sum, with empty quarters
    // counting 0, and record their item code.
    const auto escreveItem = [&](int item, const QString& texto, double ordem,
                                 const std::array<Valor, 4>& figuras, bool negrito) {
        LinhaDoRelatorio& linha = escreve(escritor, texto, ordem, figuras, negrito, false);
        linha.total = somaComNuloZero(figuras);
        linha.item = item;
    };
    // Holds the superior whose line was written last, so a run of items under one superior gets
    // its line once. A superior that appears again after another one gets a second line.
    std::optional<int> ultimoSuperior;
    for (qsizetype i = 0; i < linhas.size();) {
        const AnnexIIIItemRow& primeira = linhas.at(i);
        const int item = primeira.CD_ITEM_DESP_ASST;
        const int superior = primeira.CD_ITEM_DESP_SUPERIOR;
        // Superior 0 means the item has no parent line. The parent sits 0.1 before its first
        // child, so a first child at order 40 puts the parent at 39.9.
        if (superior != 0 && ultimoSuperior != superior) {
            escreveItem(superior,
                        descricaoDoAnexoIII(superior, primeira.DE_ITEM_DESP_ASST_SUPERIOR, p.trimestre),
                        primeira.NR_ORDE_ITEM - 0.1, superiores[superior].celulas(), true);
            ultimoSuperior = superior;
        }
        CampoValor eventos;
        for (; i < linhas.size() && linhas.at(i).CD_ITEM_DESP_ASST == item; ++i)
            eventos.atribui(trimestreDoAno(linhas.at(i).DT_INIC_VIGN), valorDoBanco(linhas.at(i).NR_EVEN),
                            true);
        // Item lines are indented by three spaces under their superior's line.
        escreveItem(
            item, QStringLiteral("   ") + descricaoDoAnexoIII(item, primeira.DE_ITEM_DESP_ASST, p.trimestre),
            primeira.NR_ORDE_ITEM, eventos.celulas(), false);
    }
}

} // namespace

RelatorioDeAnexo::Resultado RelatorioDeAnexo::calcula(TdmZEP& dm, TipoDeRelatorio tipo, const Parametros& p,
                                                      Progresso& progresso) {
    // The management report has its own calculation; asking for it here is an error.
    if (tipo == TipoDeRelatorio::Gerencial)
        throw Error(QStringLiteral("O relatório gerencial não é um relatório de anexo."));
    // The document always uses the report quarter's window and the operator option; the operator
    // code doubles as the header's registration, and the company name is filled inside the
    // snapshot.
    Resultado resultado{tipo,
                        DocumentoDeRelatorio(JanelaDeTrimestres(p.trimestre), OpcaoDoRelatorio::Operadora),
                        p.operadora, QString()};
    Database& db = dm.db();
    // The name lookup and every read of the chosen annex run inside this one snapshot call.
    db.snapshot([&] {
        resultado.razaoSocial = OperadoraStore(db).razaoSocial(p.operadora);
        switch (tipo) {
        case TipoDeRelatorio::AnexoIIA:
            calculaAnexoIIA(dm, p, resultado.documento, progresso);
            break;
        case TipoDeRelatorio::AnexoIII:
            calculaAnexoIII(dm, p, resultado.documento, progresso);
            break;
        case TipoDeRelatorio::AnexoIV:
            calculaAnexoIV(dm, p, resultado.documento, progresso);
            break;
        // Unreachable, since the management type was rejected above.
        case TipoDeRelatorio::Gerencial:
            break;
        }
    });
    return resultado;
}

} // namespace zep
