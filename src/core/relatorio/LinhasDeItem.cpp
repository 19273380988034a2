/*
 * Turns a section's expense rows into report lines. acumula is called per row: it adds the row to
 * the current item's cells and to section-wide sums (events, expenses, recoveries, item 8, rol
 * lists, annex-era cells). escreveItem then writes that item's lines, each in its own order band
 * above the catalogue order, and saves the event cells the indicators read; escreveNaoAssistencial
 * and escreveTotais write the section's closing lines from the sums. Parents from 2005 (items 3,
 * 4, 9, 11 and 171) get fixed flags and stay out of the section sums. Which lines appear depends
 * on the expense table number (quadro), the report option and the report year.
 */
#include "relatorio/LinhasDeItem.h"

#include <algorithm>

namespace zep {

namespace {

bool em(int codigo, std::initializer_list<int> codigos) {
    return std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
}
// Items 24 to 33 never get exposed-person or per-exposed lines.
bool semExpostos(int codigo) {
    return codigo >= 24 && codigo <= 33;
}
// From 2005 items 3, 4, 9, 11 and 171 are parents the report derives from their sub-items.
bool pai(const ArmazemGerencial& a, int codigo) {
    // Before 2005 these codes are ordinary items and follow their catalogue flags.
    return a.de2005() && em(codigo, {3, 4, 9, 11, 171});
}
// Items whose average and net lines print bold and without figures (the parents of the annex era).
bool marcado(const ArmazemGerencial& a, int codigo) {
    return a.de2005() && em(codigo, {3, 4, 171});
}
std::array<Valor, 4> celulas(const CampoValor& c) {
    return c.celulas();
}
// Value-initialised cells, written where a line shows its caption but no figures.
constexpr std::array<Valor, 4> semValores{};

LinhaDoRelatorio& escreve(EscritorDeLinhas& escritor, const QString& descricao, double ordem,
                          const std::array<Valor, 4>& valores, bool negrito, bool decimais,
                          std::optional<double> total, std::optional<int> item) {
    LinhaDoRelatorio& linha = escritor.escreve(descricao, ordem, valores, negrito, decimais);
    linha.total = total;
    linha.item = item;
    return linha;
}

// The sum of the quarter figures a line shows.
double somaDosValores(const std::array<Valor, 4>& valores) {
    double soma = 0.0;
    for (const Valor& v : valores)
        soma += valorOuZero(v);
    return soma;
}

} // namespace

// Table 15 renames items 3 and 5; an item missing from the catalogue gets an empty caption, and an
// item whose entry has superior set is trimmed and indented by three spaces.
QString LinhasDeItem::descricao(const ArmazemGerencial& a, int codigo) {
    if (a.quadro == 15 && codigo == 3)
        return QStringLiteral("Exames");
    if (a.quadro == 15 && codigo == 5)
        return QStringLiteral("Internações e outros atendimentos hospitalares");
    const auto it = a.catalogo.find(codigo);
    if (it == a.catalogo.end())
        return {};
    if (it->second.superior)
        return QStringLiteral("   ") + it->second.descricao.trimmed();
    return it->second.descricao;
}

ItemFlags LinhasDeItem::flags(const ArmazemGerencial& a, int codigo) {
    // Parents get one fixed flag set whatever the catalogue says; a code missing from the
    // catalogue gets default flags.
    if (pai(a, codigo))
        return ItemFlags{true, true, true, false, true, true};
    const auto it = a.catalogo.find(codigo);
    return it == a.catalogo.end() ? ItemFlags{} : it->second.flags;
}

void LinhasDeItem::acumula(ArmazemGerencial& a, const LinhaDeDespesa& linha) {
    // The row's calendar quarter, 1 to 4, picks the cell of every CampoValor it feeds; comItens
    // then marks that quarter as having rows.
    const int q = trimestreDoAno(linha.data);
    const int c = linha.item;
    a.comItens.at(static_cast<std::size_t>(q - 1)) = true;
    // The last argument is false only for parents 3 and 4 from 2005.
    a.item.acumula(q, linha, !(a.de2005() && em(c, {3, 4})));

    const Valor eventos = valorDoBanco(linha.eventos);
    const Valor despesa = valorDoBanco(linha.despesa);
    // The derived parents would count their sub-items' figures a second time.
    if (!pai(a, c)) {
        a.eventosDaSecao.atribui(q, eventos, true);
        a.despesaDaSecao.atribui(q, despesa, true);
        a.recuperacaoDaSecao.atribui(q, valorDoBanco(linha.recuperacao), true);
        a.coparticipacaoDaSecao.atribui(q, valorDoBanco(linha.coparticipacao), true);
        a.seguroDaSecao.atribui(q, valorDoBanco(linha.seguro), true);
        if (c == 8)
            a.despesaDoItem8.atribui(q, despesa, true);
        else
            a.despesaSemItem8.atribui(q, despesa, true);
    }
    // Out-of-rol figures are collected only in tables 2, 3, 9, 10 and 11, from items 1, 19 and 35.
    if (em(c, {1, 19, 35}) && a.quadroEm({2, 3, 9, 10, 11}))
        a.foraDoRol.acumula(q, linha);
    // rol is dentroDoRol plus item 1, so the rol rate divides both by rol plus the out-of-rol
    // events.
    if (em(c, {1, 15, 16, 17, 20, 21, 22, 23, 34, 36, 37, 38}))
        a.rol.atribui(q, eventos, true);
    if (em(c, {15, 16, 17, 20, 21, 22, 23, 34, 36, 37, 38}))
        a.dentroDoRol.atribui(q, eventos, true);
    if (em(c, {16, 20, 21, 22, 23, 34, 38}))
        a.procedimentos.atribui(q, eventos, true);
    if (a.de2005() && em(c, {16, 20, 23, 37, 38})) {
        a.eventosV[c].atribui(q, eventos, true);
        a.expostosX[c].atribui(q, valorDoBanco(linha.expostos), true);
    }
}

void LinhasDeItem::escreveItem(ArmazemGerencial& a, EscritorDeLinhas& escritor, int codigo) {
    const auto it = a.catalogo.find(codigo);
    // Each line type takes its own band over the catalogue order: exposed +1000, events +2000,
    // frequency +3000, expense +5000, mean per event +6000, per exposed +7000, recovery +8000 and
    // its rate +9000, insurance +10000 and +11000, net +12000. An item of order 15 gets its events
    // line at 2015.
    const double ordem = it == a.catalogo.end() ? 0.0 : it->second.ordem;
    const ItemFlags f = flags(a, codigo);
    const QString texto = descricao(a, codigo);
    const bool restrita = a.secaoRestrita();
    const bool marca = marcado(a, codigo);
    const bool sempre = em(codigo, {3, 4, 9, 11});
    const bool pai34 = a.de2005() && em(codigo, {3, 4});
    const CelulasDeDespesa& i = a.item;
    const double mX = a.media(i.expostos);
    const auto total = [](double v) { return std::optional<double>(v); };

    // Exposed persons.
    if ((f.ID_EXPO && !restrita && !em(codigo, {1, 8, 13, 14}) && !semExpostos(codigo)) || sempre) {
        // From 2007, item 171's exposed line shows only its caption.
        const bool saudeMental = a.de2007() && codigo == 171;
        escreve(escritor, texto, ordem + 1000, saudeMental ? semValores : celulas(i.expostos), marca, false,
                pai34 || saudeMental ? std::nullopt : total(mX), codigo);
    }
    // Events, kept for the indicators.
    if (f.ID_EVEN || sempre) {
        escreve(escritor, texto, ordem + 2000, celulas(i.eventos), false, false, total(somaDe(i.eventos)),
                codigo);
        // In these tables the indicators read items 3 or 34, so the saved cell is rebuilt quarter
        // by quarter from the item's events; the other listed items copy the whole cell.
        const bool soma3 = codigo == 3 && a.quadroEm({4, 7, 11, 15});
        const bool soma34 = codigo == 34 && a.quadroEm({2, 3, 7, 8, 9, 10, 11, 15});
        if (soma3 || soma34) {
            for (int q = 1; q <= 4; ++q)
                a.eventosDoItem[codigo].atribui(q, i.eventos.trimestre(q), true);
        } else if (em(codigo, {5, 6, 13, 14, 16, 38}) || (codigo >= 19 && codigo <= 33) ||
                   (codigo == 4 && a.quadroEm({4, 7, 11, 15})) ||
                   (em(codigo, {9, 10, 11, 12}) && a.quadroEm({5, 8, 15}))) {
            a.eventosDoItem[codigo] = i.eventos;
        }
        // Items 15 and 37 together supply the initial consultations the dental exam index divides
        // by.
        if (codigo == 15 || codigo == 37)
            for (int q = 1; q <= 4; ++q)
                a.consultasIniciais.atribui(q, i.eventos.trimestre(q), false);
    }
    // Frequency of use.
    if ((f.ID_EXPO && f.ID_EVEN && !(codigo == 7 && a.quadroEm({4, 5, 7, 8})) && !restrita) || sempre ||
        (a.quadro == 15 && em(codigo, {5, 131, 132}))) {
        // Lines with no figures are made bold, like the marked parents.
        const bool vazia = pai34 || (a.de2007() && em(codigo, {5, 171}));
        const auto valores =
            vazia ? semValores : ArmazemGerencial::calcula({&i.eventos, &i.expostos}, [&](int q) {
                return dividir(i.eventos.trimestre(q), i.expostos.trimestre(q));
            });
        // Events 10, 20, 30 and 40 with a mean of 50 exposed give a total of 100 / 50 = 2.
        escreve(escritor, texto, ordem + 3000, valores, marca || vazia, true,
                vazia ? std::nullopt : total(dividir(somaDe(i.eventos), mX)), codigo);
    }
    // Expenses and average per event.
    if (f.ID_TOTL_DESP) {
        escreve(escritor, texto, ordem + 5000, celulas(i.despesa), false, true, total(somaDe(i.despesa)),
                codigo);
        if (f.ID_EVEN)
            escreve(escritor, texto, ordem + 6000,
                    ArmazemGerencial::calcula(
                        {&i.despesa, &i.eventos},
                        [&](int q) { return dividir(i.despesa.trimestre(q), i.eventos.trimestre(q)); }),
                    false, true, total(dividir(somaDe(i.despesa), somaDe(i.eventos))), codigo);
    }
    // Average per exposed person.
    if (f.ID_TOTL_DESP && f.ID_EVEN && !restrita && !em(codigo, {1, 13, 14}) && !semExpostos(codigo)) {
        const auto valores =
            marca ? semValores : ArmazemGerencial::calcula({&i.despesa, &i.expostos}, [&](int q) {
                return dividir(i.despesa.trimestre(q), i.expostos.trimestre(q));
            });
        escreve(escritor, texto, ordem + 7000, valores, marca, true,
                marca ? std::nullopt : total(dividir(somaDe(i.despesa), mX)), codigo);
    }
    // Recoveries and their rates over the expense (the rate's total is the sum of the quarter rates).
    const auto recuperacao = [&](const CampoValor& r, double base, std::optional<int> itemDaLinha) {
        escreve(escritor, texto, base, celulas(r), false, true, total(somaDe(r)), itemDaLinha);
        const auto taxa = ArmazemGerencial::calcula(
            {&r, &i.despesa}, [&](int q) { return dividir(100.0 * em(r, q), i.despesa.trimestre(q)); });
        escreve(escritor, texto, base + 1000, taxa, false, true, total(somaDosValores(taxa)), codigo);
    };
    if (a.quadroEm({2, 4, 7, 9}) && f.ID_RECP)
        recuperacao(i.recuperacao, ordem + 8000, std::nullopt);
    if (a.quadroEm({3, 5, 8, 10, 11, 15})) {
        if (f.ID_RECP_BENE)
            recuperacao(i.coparticipacao, ordem + 8000, codigo);
        if (f.ID_RECP_SGRO)
            recuperacao(i.seguro, ordem + 10000, codigo);
    }
    // Net assistance expense per exposed person.
    if (f.ID_EXPO && f.ID_TOTL_DESP && f.ID_EVEN && !restrita) {
        const auto valores =
            marca ? semValores
                  : ArmazemGerencial::calcula(
                        {&i.despesa, &i.recuperacao, &i.coparticipacao, &i.seguro, &i.expostos}, [&](int q) {
                            return dividir(em(i.despesa, q) - (em(i.recuperacao, q) +
                                                               em(i.coparticipacao, q) + em(i.seguro, q)),
                                           i.expostos.trimestre(q));
                        });
        // The net total is window expense minus all three recovery kinds, divided by the mean
        // exposed count.
        const double liquida =
            somaDe(i.despesa) - (somaDe(i.recuperacao) + somaDe(i.coparticipacao) + somaDe(i.seguro));
        escreve(escritor, texto, ordem + 12000, valores, marca, true,
                marca ? std::nullopt : total(dividir(liquida, mX)), codigo);
    }
}

void LinhasDeItem::escreveNaoAssistencial(ArmazemGerencial& a, EscritorDeLinhas& escritor) {
    std::array<Valor, 4> valores;
    for (int q = 1; q <= 4; ++q) {
        const Valor& dada = a.naoAssistencial.trimestre(q);
        // A quarter's characterisation figure takes the place of item 8's expense for that
        // quarter; when it is absent, item 8's expense is used.
        valores.at(static_cast<std::size_t>(q - 1)) = presente(dada) ? dada : a.despesaDoItem8.trimestre(q);
    }
    // Order 5998.5 puts this line between the assistance-expense total at 5998.09 and the expense
    // total at 5999.
    escreve(escritor, QStringLiteral("Despesas não assistenciais"), 5998.5, valores, false, true,
            somaDosValores(valores), std::nullopt);
}

void LinhasDeItem::escreveTotais(ArmazemGerencial& a, EscritorDeLinhas& escritor) {
    const auto linha = [&](const QString& texto, double ordem, const std::array<Valor, 4>& valores,
                           bool decimais, double total) {
        escreve(escritor, texto, ordem, valores, true, decimais, total, std::nullopt);
    };
    const auto taxa = [&](const CampoValor& parte, const CampoValor& base) {
        return ArmazemGerencial::calcula(
            {&parte, &base}, [&](int q) { return dividir(100.0 * em(parte, q), base.trimestre(q)); });
    };
    const bool antesDe2007 = !a.de2007();

    linha(QStringLiteral("Total de eventos"), 2999, celulas(a.eventosDaSecao), false,
          somaDe(a.eventosDaSecao));
    // The assistance total excludes item 8, which escreveNaoAssistencial and the operator total
    // use instead.
    if (a.quadroEm({4, 5, 7, 8}) &&
        !(a.grupoDaSecao == 3 && a.quadroEm({2, 4, 7, 9}) && a.opcao == OpcaoDoRelatorio::Beneficiario))
        linha(QStringLiteral("Total com despesas assistenciais"), 5998.09, celulas(a.despesaSemItem8), true,
              somaDe(a.despesaSemItem8));
    if (a.opcao == OpcaoDoRelatorio::Operadora) {
        // The non-assistance expense enters once: the characterisation's figure where given, in place of
        // item 8's rows of that quarter.
        CampoValor total;
        for (int q = 1; q <= 4; ++q) {
            const Valor& dada = a.naoAssistencial.trimestre(q);
            if (!presente(a.despesaDaSecao.trimestre(q)) && !presente(dada))
                continue;
            // Section expense 1000 with 200 from item 8 and a given figure of 300 becomes 1000 +
            // 300 − 200 = 1100; a quarter with neither a section expense nor a given figure keeps
            // no figure.
            double v = em(a.despesaDaSecao, q);
            if (presente(dada))
                v += valorOuZero(dada) - em(a.despesaDoItem8, q);
            total.atribui(q, v, false);
        }
        linha(QStringLiteral("Total de despesas"), 5999, celulas(total), true, somaDe(total));
    }

    // Sub-totals are placed relative to the section's highest item order: with maiorOrdem 40 the
    // event sub-total sits at 2039.1.
    const double s = a.maiorOrdem - 0.9;
    CampoValor subEventos;
    CampoValor subDespesa;
    // Per quarter, the section figure minus its out-of-rol part.
    const auto diferenca = [](CampoValor& destino, const CampoValor& secao, const CampoValor& fora) {
        const auto v =
            ArmazemGerencial::calcula({&secao, &fora}, [&](int q) { return em(secao, q) - em(fora, q); });
        destino.atribuiTodos(v[0], v[1], v[2], v[3]);
    };
    // Table 11 collects out-of-rol figures but writes no sub-totals.
    if (a.quadroEm({2, 3, 9, 10})) {
        diferenca(subEventos, a.eventosDaSecao, a.foraDoRol.eventos);
        diferenca(subDespesa, a.despesaDaSecao, a.foraDoRol.despesa);
        linha(QStringLiteral("Sub-total de eventos"), s + 2000, celulas(subEventos), false,
              somaDe(subEventos));
        linha(QStringLiteral("Sub-total de despesas"), s + 5000, celulas(subDespesa), true,
              somaDe(subDespesa));
        linha(QStringLiteral("Sub-total valor médio por evento"), s + 6000,
              ArmazemGerencial::calcula(
                  {&subDespesa, &subEventos},
                  [&](int q) { return dividir(subDespesa.trimestre(q), subEventos.trimestre(q)); }),
              true, dividir(somaDe(subDespesa), somaDe(subEventos)));
        const auto subTotal = [&](const QString& texto, const QString& textoDaTaxa, double base,
                                  const CampoValor& secao, const CampoValor& fora) {
            CampoValor parte;
            diferenca(parte, secao, fora);
            linha(texto, s + base, celulas(parte), true, somaDe(parte));
            // Unlike the item rates, a sub-total rate's total is the ratio of window sums, not the
            // sum of quarter rates.
            linha(textoDaTaxa, s + base + 1000, taxa(parte, subDespesa), true,
                  dividir(100.0 * somaDe(parte), somaDe(subDespesa)));
        };
        // Tables 3 and 10 give co-participation and insurance sub-totals; tables 2 and 9 give the
        // recovery sub-total.
        if (a.quadroEm({3, 10})) {
            const QString copart = QStringLiteral(
                "Sub-total participação dos beneficiários em eventos indenizáveis: co-participação");
            subTotal(copart, copart, 8000, a.coparticipacaoDaSecao, a.foraDoRol.coparticipacao);
            const QString seguro =
                antesDe2007 ? QStringLiteral("Sub-total de recuperação de eventos indenizáveis: seguro")
                            : QStringLiteral("Sub-total de recuperação de despesas com eventos/sinistros "
                                             "indenizáveis: seguro");
            subTotal(seguro, seguro, 10000, a.seguroDaSecao, a.foraDoRol.seguro);
        } else {
            subTotal(
                QStringLiteral("Sub-total de recuperação de indenização de despesa assistencial"),
                QStringLiteral("Sub-total de taxa de recuperação de indenização de despesa assistencial"),
                8000, a.recuperacaoDaSecao, a.foraDoRol.recuperacao);
        }
    }
    const auto totalComTaxa = [&](const QString& texto, const QString& textoDaTaxa, double ordem,
                                  const CampoValor& parte) {
        linha(texto, ordem, celulas(parte), true, somaDe(parte));
        // Section total rates are taken over the expense without item 8.
        linha(textoDaTaxa, ordem + 1000, taxa(parte, a.despesaSemItem8), true,
              dividir(100.0 * somaDe(parte), somaDe(a.despesaSemItem8)));
    };
    if (a.quadroEm({2, 4, 7, 9})) {
        totalComTaxa(QStringLiteral("Total de recuperação de indenização de despesa assistencial"),
                     QStringLiteral("Total de recuperação c/ desp. assistencial"), 8999,
                     a.recuperacaoDaSecao);
    } else {
        const QString copart =
            QStringLiteral("Total de participação de beneficiários em eventos indenizáveis: co-participação");
        totalComTaxa(copart, copart, 8999, a.coparticipacaoDaSecao);
        const QString seguro =
            antesDe2007 ? QStringLiteral("Total de recuperação de eventos indenizáveis: seguro")
                        : QStringLiteral(
                              "Total de recuperação de despesas com eventos/sinistros indenizáveis: seguro");
        totalComTaxa(seguro, seguro, 10999, a.seguroDaSecao);
    }
}

} // namespace zep
