/*
 * Fills a whole quarter with generated figures through the application's own table objects.
 * preenche runs every step in one database transaction: it creates the quarter and its
 * characterisation row, shares the beneficiaries over the portfolio, and keys each plan and
 * group's expense table item by item. From AnnexEraStart it also creates and fills the three
 * annexes. The annex steps read back sums of the expense rows just written, so they must follow
 * the expense tables. quadros_ and linhasAtivas_ record what was keyed.
 */
#include "support/FilledQuarter.h"

#include "common/Trimestre.h"
#include "data/TdmAnexoIIA.h"
#include "data/TdmAnexoIII.h"
#include "data/TdmAnexoIV.h"
#include "data/TdmZEP.h"
#include "support/QuarterBuilder.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace zep::test {

namespace {

double centavos(double value) {
    // Rounds to cents, so 2.256 becomes 2.26.
    return std::round(value * 100.0) / 100.0;
}

QVariant seMarcado(bool flag, const QVariant& value) {
    // A column whose flag is off stays null, so only flagged columns receive a value.
    return flag ? value : QVariant();
}

// The part of a hospitalisation line of the old tables that each of its sub-items counts, in percent:
// deliveries are a share of the hospitalisations, hospital days a multiple of them.
int partePorCento(int item) {
    // Any other sub-item counts 2 percent.
    switch (item) {
    case 13:
        return 15;
    case 14:
        return 10;
    case 28:
        return 400;
    case 29:
        return 40;
    default:
        return 2;
    }
}

} // namespace

FilledQuarter::FilledQuarter(TdmZEP& zep, TdmAnexoIIA& anexoIIA, TdmAnexoIII& anexoIII, TdmAnexoIV& anexoIV)
    : zep_(zep), anexoIIA_(anexoIIA), anexoIII_(anexoIII), anexoIV_(anexoIV) {}

void FilledQuarter::preenche(const QDate& trimestre, int tipoOperadora, int beneficiarios) {
    operadora_ = zep_.operadoraAtual().NR_REGS_OPER;
    trimestre_ = trimestre;
    tipo_ = tipoOperadora;
    beneficiarios_ = beneficiarios;
    // Reset here, so quadros() and linhasAtivas() describe only this call.
    quadros_.clear();
    linhasAtivas_ = 0;
    zep_.contexto().TrimestreAtual = trimestre;
    // One transaction: the database syncs every commit to disk.
    zep_.db().transaction([&] {
        zep_.CriaTrimestre(operadora_, tipo_, trimestre_);
        AcompanhamentoRow acomp = *zep_.acomp();
        acomp.NR_TOT_BENE = beneficiarios_;
        if (trimestre_ >= AnnexEraStart)
            acomp.VL_DESP_NAO_ASST = centavos(beneficiarios_ * 1.75);
        zep_.gravaAcomp(acomp);
        zep_.AbreTrimestre(operadora_, trimestre_);
        preencheCarteira();
        // The portfolio read next carries the NR_BENE values that preencheCarteira just wrote, and
        // preencheQuadro bases its counts on them.
        zep_.AbreTrimestre(operadora_, trimestre_);
        const QList<CarteiraRow> carteira = zep_.carteira();
        for (const CarteiraRow& linha : carteira)
            preencheQuadro(linha);
        // The annexes come last because they sum the expense rows keyed above.
        if (trimestre_ >= AnnexEraStart) {
            anexoIIA_.CriaAnexoIIA(operadora_, trimestre_);
            anexoIII_.CriaAnexoIII(operadora_, trimestre_);
            anexoIV_.CriaAnexoIV(operadora_, trimestre_);
            preencheAnexoIIA();
            preencheAnexoIII();
            preencheAnexoIV();
        }
    });
    // Creating a group-3 table leaves the total-only table as the current one; opening the quarter again
    // selects the table in force.
    zep_.AbreTrimestre(operadora_, trimestre_);
}

void FilledQuarter::preencheCarteira() {
    const QList<CarteiraRow> carteira = zep_.carteira();
    // The beneficiaries of every group but the exposed non-beneficiaries add up to the total.
    int contadas = 0;
    for (const CarteiraRow& linha : carteira)
        contadas += linha.CD_TIPO_EXPOSTO == 2 ? 0 : 1;
    // Each counted row gets an even share, and the first one also takes the remainder. For
    // example, 1000 beneficiaries over 3 rows give 334, 333 and 333.
    const int parte = beneficiarios_ / contadas;
    int resto = beneficiarios_ - parte * contadas;
    // Maternal mortality is declared with the fourth quarter, by operators with hospital care.
    const bool declaraMortalidade = trimestre_.month() == 10 && tipo_ == 1;
    for (CarteiraRow linha : carteira) {
        linha.ID_COND_ATIV = true;
        if (linha.CD_TIPO_EXPOSTO == 2) {
            // Rows of exposed type 2 are outside the total and get a twentieth of it, at least 1,
            // so 1000 gives 50.
            linha.NR_BENE = qMax(1, beneficiarios_ / 20);
        } else {
            linha.NR_BENE = parte + resto;
            resto = 0;
        }
        linha.VL_TAXA_MORTE_MATERN = declaraMortalidade ? 0.35 : 0.0;
        linha.VL_COEF_MORTE_MATERN = declaraMortalidade ? 28.5 : 0.0;
        zep_.gravaCarteira(linha);
    }
}

void FilledQuarter::preencheQuadro(const CarteiraRow& linha) {
    zep_.CriaItensDoQuadro(operadora_, linha.CD_COND_CTRT, linha.CD_TIPO_EXPOSTO, trimestre_);
    // CriaItensDoQuadro leaves the table it used in QuadroAtual, so it must be read right after
    // that call.
    const int quadro = zep_.contexto().QuadroAtual;
    // Several portfolio rows can share a table; the list keeps each table once, in first-use
    // order.
    if (!quadros_.contains(quadro))
        quadros_ << quadro;
    ++linhasAtivas_;

    // At least 1, even for a row without NR_BENE.
    const qint64 beneficiarios = qMax<qint64>(1, linha.NR_BENE.value_or(0));
    const QList<CatalogueRow> catalogo = zep_.AbreCatalogoDoQuadro(quadro);
    QHash<int, qint64> eventos;
    QuarterBuilder linhas(zep_.db(), operadora_, trimestre_);
    for (int i = 0; i < catalogo.size(); ++i) {
        const CatalogueRow& item = catalogo.at(i);
        const int codigo = item.CD_ITEM_DESP_ASST;
        const int superior = item.CD_ITEM_DESP_SUPERIOR.value_or(0);
        // Default counts vary with the catalogue position. With 334 beneficiaries, index 0 gives
        // 111 exposed and 112 events; index 1 gives 83 exposed and 168 events.
        const qint64 expostos = qMax<qint64>(1, beneficiarios / (3 + i % 5));
        qint64 numero = expostos * (1 + i % 3) + 1 + i;
        // Item 24 takes the sum of items 13 and 14, and items 25 and 26 split that sum between
        // them. For example, 27 deliveries give 2 and 25.
        const qint64 partos = eventos.value(13) + eventos.value(14);
        // Children of item 5 take a percentage of its events, so item 5 must come earlier in the
        // catalogue. With 112 events, item 28 gets 448 and item 13 gets 16.
        if (superior == 5 && eventos.contains(5))
            numero = qMax<qint64>(1, eventos.value(5) * partePorCento(codigo) / 100);
        else if (codigo == 24 && partos > 0)
            numero = partos;
        else if (codigo == 25 && partos > 0)
            numero = qMax<qint64>(1, partos / 10);
        else if (codigo == 26 && partos > 0)
            numero = qMax<qint64>(1, partos - qMax<qint64>(1, partos / 10));
        else if (codigo == 27)
            numero = 1;
        // Only event items are remembered for the derived counts above.
        if (item.flags.ID_EVEN)
            eventos.insert(codigo, numero);

        // Event lines cost 35.5 plus the index per event, so 112 events at index 0 cost 3976.00.
        // The three recovery columns are 5, 10 and 2 percent of the expense.
        const ItemFlags& f = item.flags;
        // Lines with events cost per event; the expense-only lines (other and non-assistance expenses) per
        // beneficiary.
        const double despesa = f.ID_EVEN ? centavos(numero * (35.5 + i)) : centavos(beneficiarios * 2.25 + i);
        linhas.itens(linha.CD_COND_CTRT, linha.CD_TIPO_EXPOSTO, quadro,
                     {{codigo,
                       {seMarcado(f.ID_EXPO, expostos), seMarcado(f.ID_EVEN, numero),
                        seMarcado(f.ID_TOTL_DESP, despesa), seMarcado(f.ID_RECP, centavos(despesa * 0.05)),
                        seMarcado(f.ID_RECP_BENE, centavos(despesa * 0.10)),
                        seMarcado(f.ID_RECP_SGRO, centavos(despesa * 0.02))}}});
    }
}

qint64 FilledQuarter::eventosDoQuadro(int item) {
    // Sums the item's events over every plan and group of the quarter. With no rows, SUM gives
    // NULL, which toLongLong turns into 0.
    return zep_.db()
        .scalar(QStringLiteral("SELECT SUM(NR_EVEN) FROM RL_ITEM_DESP_ASSISTENCIAL "
                               "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? AND CD_ITEM_DESP_ASST = ?"),
                {operadora_, Database::toSql(trimestre_), item})
        .toLongLong();
}

void FilledQuarter::preencheAnexoIIA() {
    // Totals over all items of the quarter, so every expense table must already be keyed.
    const qint64 eventos = zep_.db()
                               .scalar(QStringLiteral("SELECT SUM(NR_EVEN) FROM RL_ITEM_DESP_ASSISTENCIAL "
                                                      "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ?"),
                                       {operadora_, Database::toSql(trimestre_)})
                               .toLongLong();
    const double despesa =
        zep_.db()
            .scalar(QStringLiteral("SELECT SUM(VL_TOTL_DESP_ASST) FROM RL_ITEM_DESP_ASSISTENCIAL "
                                   "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ?"),
                    {operadora_, Database::toSql(trimestre_)})
            .toDouble();
    // The exposed and the non-exposed beneficiaries share the operator's totals; the exposed
    // non-beneficiaries come on top.
    const qint64 expostos = beneficiarios_ * 70 / 100;
    // Group 1 takes 70 percent of the beneficiaries and 85 percent of the events. The default
    // group takes the rest, so both sums return to the totals and truncation lands there: 1000
    // beneficiaries split into 700 and 300.
    const qint64 eventosExpostos = eventos * 85 / 100;
    QuarterBuilder linhas(zep_.db(), operadora_, trimestre_);
    for (const CatalogueRow& item : anexoIIA_.AbreItensAnexoIIA(trimestre_)) {
        // Annex item codes are 500 plus the group. Group 2 gets a twentieth of the beneficiaries
        // and events and 5 percent of the expense, on top of the 85 and 15 percent of the other
        // two groups.
        const int grupo = item.CD_ITEM_DESP_ASST - 500;
        qint64 quantidade = 0;
        qint64 numero = 0;
        double total = 0;
        switch (grupo) {
        case 1:
            quantidade = expostos;
            numero = eventosExpostos;
            total = centavos(despesa * 0.85);
            break;
        case 2:
            quantidade = qMax(1, beneficiarios_ / 20);
            numero = qMax<qint64>(1, eventos / 20);
            total = centavos(despesa * 0.05);
            break;
        default:
            quantidade = beneficiarios_ - expostos;
            numero = eventos - eventosExpostos;
            total = centavos(despesa * 0.15);
            break;
        }
        const ItemFlags& f = item.flags;
        // Counts are raised to at least 1 only at the point of writing.
        linhas.anexoIIA(grupo,
                        {seMarcado(f.ID_EXPO, qMax<qint64>(1, quantidade)),
                         seMarcado(f.ID_EVEN, qMax<qint64>(1, numero)), seMarcado(f.ID_TOTL_DESP, total),
                         seMarcado(f.ID_RECP_BENE, centavos(total * 0.10)),
                         seMarcado(f.ID_RECP_SGRO, centavos(total * 0.02))});
    }
}

void FilledQuarter::preencheAnexoIII() {
    QSet<int> itensDoAnexoII;
    // The Anexo II items of this quarter's edition tell which Anexo III items are expense lines
    // themselves.
    for (const CatalogueRow& item : zep_.AbreCatalogoDoQuadro(annexEdition(AnnexTable::AnexoII, trimestre_)))
        itensDoAnexoII << item.CD_ITEM_DESP_ASST;
    QuarterBuilder linhas(zep_.db(), operadora_, trimestre_);
    const auto grava = [&](int item, qint64 numero) { linhas.anexoIII(item, numero); };

    // An item that is also an expense line repeats the events of the expense tables; the typed breakdown
    // of an expense line shares out that line's events, the residual item last taking what is left; a
    // typed group without an expense line of its own has counts of its own.
    QList<int> pais;
    QHash<int, QList<int>> tipados;
    for (const CatalogueRow& item : anexoIII_.AbreItensAnexoIII(trimestre_)) {
        // Items that generate no event are not keyed.
        if (!item.ID_GERA_EVENTO)
            continue;
        if (itensDoAnexoII.contains(item.CD_ITEM_DESP_ASST)) {
            grava(item.CD_ITEM_DESP_ASST, eventosDoQuadro(item.CD_ITEM_DESP_ASST));
            continue;
        }
        // Items without a parent are grouped under 0. Parents keep their first-seen order, and
        // children keep catalogue order.
        const int pai = item.CD_ITEM_DESP_SUPERIOR.value_or(0);
        if (!pais.contains(pai))
            pais << pai;
        tipados[pai] << item.CD_ITEM_DESP_ASST;
    }
    for (int pai : std::as_const(pais)) {
        const QList<int>& filhos = tipados.value(pai);
        // The total is used only when the parent is an expense line. Otherwise the children get 2
        // to 5 in turn, plus one per 5000 beneficiaries.
        const qint64 total = itensDoAnexoII.contains(pai) ? eventosDoQuadro(pai) : 0;
        const qint64 n = filhos.size();
        for (qint64 k = 0; k < n; ++k) {
            // The parent's events are shared out with the remainder on the last child, so 10
            // events over 3 children give 3, 3 and 4.
            if (itensDoAnexoII.contains(pai))
                grava(filhos.at(k), total / n + (k == n - 1 ? total % n : 0));
            else
                grava(filhos.at(k), 2 + k % 4 + beneficiarios_ / 5000);
        }
    }
}

void FilledQuarter::preencheAnexoIV() {
    // Deliveries, and births two above them: within both tolerances of the perinatal checks.
    const qint64 normais = 40 + beneficiarios_ / 2000;
    const qint64 cesareos = 60 + beneficiarios_ / 1500;
    const qint64 partos = normais + cesareos;
    const qint64 natimortos = 1;
    const qint64 prematuros = partos / 10;
    const qint64 naoPrematuros = partos + 2 - prematuros - natimortos;
    const QList<AnnexIVRow> linhas = anexoIV_.AbreAnexoIV(operadora_, false, trimestre_);
    for (int k = 0; k < linhas.size(); ++k) {
        const AnnexIVRow& linha = linhas.at(k);
        // Rows not named below get 3 to 9 in turn, plus one per 4000 beneficiaries.
        qint64 numero = 3 + k % 7 + beneficiarios_ / 4000;
        switch (linha.CD_ITEM_DESP_ASST) {
        case 13:
            numero = normais;
            break;
        case 14:
            numero = cesareos;
            break;
        case 24:
            numero = prematuros + naoPrematuros;
            break;
        case 25:
            numero = prematuros;
            break;
        case 26:
            numero = naoPrematuros;
            break;
        case 27:
            numero = natimortos;
            break;
        default:
            break;
        }
        // Twenty exposed per event plus one per 100 beneficiaries, so 40 events with 1000
        // beneficiaries give 810.
        const qint64 expostos = 20 * numero + beneficiarios_ / 100;
        QuarterBuilder(zep_.db(), operadora_, trimestre_)
            .anexoIV(linha.CD_ITEM_DESP_ASST, seMarcado(linha.ID_EXPO, expostos),
                     seMarcado(linha.ID_EVEN, numero));
    }
}

} // namespace zep::test
