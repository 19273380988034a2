/*
 * Writes the indicator lines at the end of a section, each a ratio of event or list sums already
 * collected in the ArmazemGerencial. Bloco wraps the store and the writer: e, v and x look up an
 * item's event, annex-era event and exposed cells, razao and porExposto build a per-quarter
 * formula, and linha hands that formula to calculaNosTrimestresComItens and calls it once more
 * with q = 0 for the total. escreve chooses which indicators a section gets from its expense table
 * number (quadro). It reads eventosDoItem, consultasIniciais, procedimentos and the rol sums that
 * LinhasDeItem fills, so the section's item lines have to be written before it runs.
 */
#include "relatorio/IndicadoresGerenciais.h"

namespace zep {

namespace {

// One indicator: a figure in each quarter where the section has expense rows (a missing operand counts 0,
// a zero divisor gives 0), and the window total.
class Bloco {
public:
    // Both references are kept, not copied, so the store and writer must outlive the Bloco.
    Bloco(const ArmazemGerencial& a, EscritorDeLinhas& escritor) : a_(a), escritor_(escritor) {}

    // An item with no saved cell yields vazio_, a default CampoValor, so an indicator over an
    // absent item still gets a line instead of failing the lookup.
    const CampoValor& e(int item) const {
        const auto it = a_.eventosDoItem.find(item);
        return it == a_.eventosDoItem.end() ? vazio_ : it->second;
    }
    const CampoValor& v(int item) const {
        const auto it = a_.eventosV.find(item);
        return it == a_.eventosV.end() ? vazio_ : it->second;
    }
    const CampoValor& x(int item) const {
        const auto it = a_.expostosX.find(item);
        return it == a_.expostosX.end() ? vazio_ : it->second;
    }

    // A sum of cells in quarter q (1 to 4), or over the window (q = 0).
    double soma(std::initializer_list<const CampoValor*> celulas, int q) const {
        double total = 0.0;
        for (const CampoValor* c : celulas)
            total += q == 0 ? somaDe(*c) : em(*c, q);
        return total;
    }

    // formula(q) for the quarters and formula(0) for the total.
    void linha(const QString& texto, double ordem, const std::function<double(int)>& formula) {
        // The quarter figures come from calculaNosTrimestresComItens, which is handed the whole
        // formula; the line is written with decimals and not bold.
        LinhaDoRelatorio& l =
            escritor_.escreve(texto, ordem, a_.calculaNosTrimestresComItens(formula), false, true);
        // The total is the same formula over window sums, not a mean of quarter ratios: exams 10
        // and 30 over consultations 10 and 10 give quarter figures 1 and 3 and a total of 40 / 20
        // = 2.
        l.total = formula(0);
    }
    // fator × numerador / denominador, in the quarters and over the window.
    void razao(const QString& texto, double ordem, double fator,
               std::initializer_list<const CampoValor*> numerador,
               std::initializer_list<const CampoValor*> denominador) {
        linha(texto, ordem,
              [=, this](int q) { return dividir(fator * soma(numerador, q), soma(denominador, q)); });
    }
    // The "per exposed person" lines of the annex era: the total divides by the mean exposed count.
    void porExposto(const QString& texto, double ordem, double fatorDoQuociente, int item,
                    double fatorDoDivisor) {
        linha(texto, ordem, [=, this](int q) {
            // For the total, the exposed count is the window mean, not its sum. With quotient
            // factor 10, divisor factor 8500, events summing to 170 and a mean of 2 exposed, the
            // total is 10 × 170 / (2 × 8500) = 0.1.
            const double divisor = q == 0 ? a_.media(x(item)) : em(x(item), q);
            return fatorDoQuociente *
                   dividir(q == 0 ? somaDe(v(item)) : em(v(item), q), divisor * fatorDoDivisor);
        });
    }

private:
    const ArmazemGerencial& a_;
    EscritorDeLinhas& escritor_;
    CampoValor vazio_;
};

} // namespace

void IndicadoresGerenciais::escreve(const ArmazemGerencial& a, EscritorDeLinhas& escritor) {
    // Group 3 sections of expense tables 2, 4, 7 and 9 get no indicators unless the report is by
    // plan or by operator.
    if (a.grupoDaSecao == 3 && a.quadroEm({2, 4, 7, 9}) && a.opcao != OpcaoDoRelatorio::Plano &&
        a.opcao != OpcaoDoRelatorio::Operadora)
        return;
    Bloco b(a, escritor);
    // Tables 7, 8, 11 and 15 have both dental and medical indicators, so the dental orders move up
    // by 100: in table 7 the dental exam index sits at 4102 while the medical exam index stays at
    // 4001.
    const double d = a.quadroEm({7, 8, 11, 15}) ? 100 : 0;
    const CampoValor* c = &a.consultasIniciais;
    const CampoValor* p = &a.procedimentos;
    const CampoValor* f = &a.foraDoRol.eventos;
    const CampoValor* dentro = &a.dentroDoRol;
    const CampoValor* r = &a.rol;
    // Share of in-rol events over in-rol plus out-of-rol events, as a percentage.
    const auto rolDoPlano = [&](double ordem) {
        b.razao(QStringLiteral("Taxa de procedimentos do Rol"), ordem, 100, {dentro}, {dentro, f});
    };

    if (a.quadroEm({2, 7, 9})) {
        b.razao(QStringLiteral("Índice de exames por consulta odontológica inicial"), 4002 + d, 1, {&b.e(34)},
                {c});
        b.razao(QStringLiteral("Índice de procedimentos odontológicos preventivos"), 4001 + d, 100,
                {&b.e(16)}, {p});
        rolDoPlano(4003 + d);
    }
    // The exam and preventive indexes swap orders relative to tables 2, 7 and 9.
    if (a.quadroEm({3, 8, 10, 11, 15})) {
        b.razao(QStringLiteral("Índice de exames por consulta odontológica inicial"), 4001 + d, 1, {&b.e(34)},
                {c});
        b.razao(QStringLiteral("Índice de procedimentos odontológicos preventivos"), 4002 + d, 100,
                {&b.e(16)}, {p});
        b.razao(QStringLiteral("Índice de procedimentos de periodontia"), 4003 + d, 100, {&b.e(20)}, {p});
        b.razao(QStringLiteral("Índice de procedimentos de dentística"), 4004 + d, 100, {&b.e(21)}, {p});
        b.razao(QStringLiteral("Índice de procedimentos cirurgia odontológica"), 4005 + d, 100, {&b.e(22)},
                {p});
        b.razao(QStringLiteral("Índice de procedimentos de exodontia"), 4006 + d, 100, {&b.e(38)}, {p});
        b.razao(QStringLiteral("Índice de procedimentos de endodontia"), 4007 + d, 100, {&b.e(23)}, {p});
        // Tables 3, 8 and 10 get the two rol rates; tables 11 and 15 get the per-exposed lines in
        // their place.
        if (a.quadro < 11) {
            rolDoPlano(4008 + d);
            b.razao(QStringLiteral("Índice de procedimentos do rol odontológico"), 4009 + d, 100, {r},
                    {r, f});
        } else {
            b.porExposto(QStringLiteral("Procedimentos de Endodontia por expostos"), 4010 + d, 10, 23, 1);
            // Per quarter this is 10 × events / (exposed × 8500); the item numbers index eventosV
            // and expostosX, which acumula fills only for items 16, 20, 23, 37 and 38 from 2005.
            b.porExposto(QStringLiteral("Exodontias de dentes permanentes por expostos"), 4011 + d, 10, 38,
                         8500);
            b.porExposto(QStringLiteral("Procedimentos de Periodontia por exposto"), 4012 + d, 1, 20, 8500);
            b.porExposto(QStringLiteral("Consultas Odontológicas Iniciais por exposto"), 4013 + d, 1, 37, 1);
            b.porExposto(QStringLiteral("Procedimentos Odontológicos Preventivos por exposto"), 4014 + d, 1,
                         16, 1);
        }
    }

    const CampoValor* e13 = &b.e(13);
    const CampoValor* e14 = &b.e(14);
    const CampoValor* e25 = &b.e(25);
    const CampoValor* e26 = &b.e(26);
    const CampoValor* e27 = &b.e(27);
    // The birth lines of groups C and D, from order `o`.
    const auto nascimentos = [&](double o) {
        b.razao(QStringLiteral("Proporção de parto normal"), o, 100, {e13}, {e13, e14});
        b.razao(QStringLiteral("Proporção de cesarianas"), o + 1, 100, {e14}, {e13, e14});
        b.razao(QStringLiteral("Taxa de atendimento ao RN na sala de parto"), o + 2, 100, {&b.e(24)},
                {e25, e26, e27});
        b.razao(QStringLiteral("Taxa de prematuridade"), o + 3, 100, {e25}, {e25, e26});
        // Live births (e26 plus e25) per 1000 deliveries (e13 plus e14): 99 births over 100
        // deliveries give 990.
        b.razao(QStringLiteral("Coeficiente de nascidos vivos"), o + 4, 1000, {e26, e25}, {e13, e14});
        b.razao(QStringLiteral("Taxa de natimortalidade"), o + 5, 1000, {e27}, {e26, e25, e27});
        // Births of each window quarter over the beneficiaries of that same quarter.
        b.razao(QStringLiteral("Taxa de natalidade"), o + 6, 1000, {e26, e25}, {&a.beneficiarios});
    };
    const CampoValor* e6 = &b.e(6);
    if (a.quadroEm({4, 7, 11, 15})) {
        b.razao(QStringLiteral("Índice de exames por consultas médicas"), 4001, 1, {&b.e(3)}, {e6});
        b.razao(QStringLiteral("Índice de terapias por consultas médicas"), 4002, 1, {&b.e(4)}, {e6});
        if (a.quadro == 15) {
            b.razao(QStringLiteral("Índice de exames - grupo1 - por consultas médicas"), 4001.1, 1, {&b.e(9)},
                    {e6});
            b.razao(QStringLiteral("Índice de exames - grupo2 - por consultas médicas"), 4001.2, 1,
                    {&b.e(10)}, {e6});
            b.razao(QStringLiteral("Índice de terapias - grupo1 - por consultas médicas"), 4002.1, 1,
                    {&b.e(11)}, {e6});
            b.razao(QStringLiteral("Índice de terapias - grupo2 - por consultas médicas"), 4002.2, 1,
                    {&b.e(12)}, {e6});
        }
        // Within this block, only tables 4 and 7 get the birth lines.
        if (!a.quadroEm({11, 15}))
            nascimentos(4003);
    }
    if (a.quadroEm({5, 8})) {
        b.razao(QStringLiteral("Índice de exames - grupo1 - por consultas médicas"), 4001, 1, {&b.e(9)},
                {e6});
        b.razao(QStringLiteral("Índice de exames - grupo2 - por consultas médicas"), 4002, 1, {&b.e(10)},
                {e6});
        b.razao(QStringLiteral("Índice de terapias - grupo1 - por consultas médicas"), 4003, 1, {&b.e(11)},
                {e6});
        b.razao(QStringLiteral("Índice de terapias - grupo2 - por consultas médicas"), 4004, 1, {&b.e(12)},
                {e6});
        nascimentos(4005);
        b.razao(QStringLiteral("Taxa de utilização do UTI/CTI neonatal"), 4012, 100, {&b.e(30)}, {e25, e26});
        // The .1 order puts this line between the neonatal ICU rate at 4012 and the
        // maternal-disorder line at 4013.
        b.razao(QStringLiteral("Proporção de internações por gravidez terminada em aborto"), 4012.1, 100,
                {&b.e(31)}, {&b.e(31), e13, e14});
        b.razao(QStringLiteral("Proporção de internações por transtornos maternos na gravidez"), 4013, 10000,
                {&b.e(32)}, {e13, e14, &b.e(31)});
        b.razao(QStringLiteral("Proporção de internações por complicações no período de puerpério"), 4014,
                10000, {&b.e(33)}, {e13, e14});
        // Items 28 and 29 over item 5 events, with no percentage factor.
        b.razao(QStringLiteral("Média de permanência de internações"), 4015, 1, {&b.e(28), &b.e(29)},
                {&b.e(5)});
        b.razao(QStringLiteral("Taxa de utilização de UTI e unid. semi-intensiva"), 4016, 100, {&b.e(29)},
                {&b.e(28), &b.e(29)});
    }
}

} // namespace zep
