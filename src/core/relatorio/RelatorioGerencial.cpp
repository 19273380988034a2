/*
 * Computes the management report for an operator's quarter and the quarters before it, reading
 * everything inside one database snapshot. Beneficiary rows and stored expense rows are read with
 * the option's plan-type, group and operator-type filters, and from 2005 on derived parent rows
 * are added to the expense rows. Both sets are grouped under section keys chosen by the option.
 * Each section is then written through one EscritorDeLinhas: titles, beneficiary lines, item
 * lines, non-assistance expense, indicators and totals. One shared ArmazemGerencial is cleared
 * before each section and its item part before each item code, so the order of these calls
 * matters.
 */
#include "relatorio/RelatorioGerencial.h"

#include "common/Error.h"
#include "common/Trimestre.h"
#include "data/AcompanhamentoStore.h"
#include "data/CatalogoStore.h"
#include "data/Database.h"
#include "data/OperadoraStore.h"
#include "data/RowReader.h"
#include "relatorio/ArmazemGerencial.h"
#include "relatorio/IndicadoresGerenciais.h"
#include "relatorio/LinhasDeItem.h"
#include "relatorio/TipoDeRelatorio.h"

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace zep {

namespace {

// A beneficiary row of the portfolio (active plan types only).
struct LinhaDeBeneficiarios {
    QDate data;
    int plano = 0;
    int grupo = 0;
    // The optional fields stay empty when the row has no value for them.
    std::optional<qint64> beneficiarios;
    std::optional<double> taxaMortalidade;
    std::optional<double> coeficienteMortalidade;
};

// The keys of a section under the option: plan type and group, plan type only, group only, or none.
struct Chave {
    // -1 means the option does not split by this key, so every row shares that part of the key.
    int plano = -1;
    int grupo = -1;
    // The defaulted comparison orders by plan type first, then group, so the std::map and std::set
    // below walk sections in that order. Chave{} (-1, -1) is the only key under the Operadora
    // option.
    auto operator<=>(const Chave&) const = default;
};

// Example: an option that splits by plan type only, with plano 2 and grupo 3, gives {2, -1}.
Chave chaveDe(OpcaoDoRelatorio opcao, int plano, int grupo) {
    return {porPlano(opcao) ? plano : -1, porGrupo(opcao) ? grupo : -1};
}

// " IN (?, ?, ...)" for the codes, appending them to the parameters.
QString emLista(const QString& coluna, const QList<int>& codigos, QVariantList& parametros) {
    // Adds one placeholder per code and appends the codes in the same order, so positional binding
    // matches. Example: codes {1, 3} give " AND R.CD_TIPO_EXPOSTO IN (?, ?)". calcula rejects
    // empty selections through temSelecao before any query runs.
    QStringList marcas;
    for (int codigo : codigos) {
        marcas << QStringLiteral("?");
        parametros << codigo;
    }
    return QStringLiteral(" AND %1 IN (%2)").arg(coluna, marcas.join(QStringLiteral(", ")));
}

// The plan-type and group conditions of the option, and the operator type when the quarter has one.
QString filtros(const RelatorioGerencial::Parametros& p, const QString& tabela, std::optional<int> tipo,
                QVariantList& parametros) {
    // Conditions are appended in the same order as their values (group, plan type, operator type),
    // after the values the caller already bound.
    QString sql;
    if (porGrupo(p.opcao))
        sql += emLista(tabela + QStringLiteral(".CD_TIPO_EXPOSTO"), p.grupos, parametros);
    if (porPlano(p.opcao))
        sql += emLista(tabela + QStringLiteral(".CD_COND_CTRT"), p.planos, parametros);
    if (tipo) {
        // Refers to alias A, so every query using filtros must join TB_ACOMPANHAMENTO as A.
        sql += QStringLiteral(" AND A.CD_TIPO_OPER = ?");
        parametros << *tipo;
    }
    return sql;
}

// Reads the report quarter and the three before it (nine months back). Example: 2004-10-01 covers
// 2004-01-01 through 2004-10-01. The inner joins drop rows whose codes are missing from the code
// tables, and quarters without a follow-up row.
QList<LinhaDeBeneficiarios> leBeneficiarios(Database& db, const RelatorioGerencial::Parametros& p,
                                            std::optional<int> tipo) {
    // These values bind the three WHERE placeholders that come before the filter conditions.
    QVariantList parametros{p.operadora, Database::toSql(p.trimestre.addMonths(-9)),
                            Database::toSql(p.trimestre)};
    QString sql = QStringLiteral(
        "SELECT R.DT_INIC_VIGN, R.CD_COND_CTRT, R.CD_TIPO_EXPOSTO, R.NR_BENE, R.VL_TAXA_MORTE_MATERN, "
        "R.VL_COEF_MORTE_MATERN "
        "FROM RL_CARTEIRA_ASSISTENCIAL R "
        "JOIN TA_CONDICAO_CONTRATACAO C ON C.CD_COND_CTRT = R.CD_COND_CTRT "
        "JOIN TA_TIPO_EXPOSTO T ON T.CD_TIPO_EXPOSTO = R.CD_TIPO_EXPOSTO "
        "JOIN TB_ACOMPANHAMENTO A ON A.NR_REGS_OPER = R.NR_REGS_OPER AND A.DT_INIC_VIGN = R.DT_INIC_VIGN "
        "WHERE R.NR_REGS_OPER = ? AND R.DT_INIC_VIGN BETWEEN ? AND ? AND R.ID_COND_ATIV = 1");
    sql += filtros(p, QStringLiteral("R"), tipo, parametros);
    // Within a section, rows come in date order.
    sql += QStringLiteral(" ORDER BY R.CD_COND_CTRT, R.CD_TIPO_EXPOSTO, R.DT_INIC_VIGN");
    QSqlQuery q = db.query(sql, parametros);
    const RowReader r(q, QStringLiteral("RL_CARTEIRA_ASSISTENCIAL"));
    QList<LinhaDeBeneficiarios> linhas;
    while (db.next(q))
        linhas.append({r.date("DT_INIC_VIGN"), r.smallInteger("CD_COND_CTRT"),
                       r.smallInteger("CD_TIPO_EXPOSTO"), r.count("NR_BENE"),
                       r.amount("VL_TAXA_MORTE_MATERN"), r.amount("VL_COEF_MORTE_MATERN")});
    return linhas;
}

// The stored expense rows of the window whose items belong to the report quarter's table, with each
// item's superior in that table.
QList<std::pair<LinhaDeDespesa, std::optional<int>>> leDespesas(Database& db,
                                                                const RelatorioGerencial::Parametros& p,
                                                                const JanelaDeTrimestres& janela, int quadro,
                                                                std::optional<int> tipo) {
    // quadro comes first because Q.CD_QUADRO = ? is the first placeholder in the SQL. The window
    // starts at janela.inicioDosItens(), not nine months back.
    QVariantList parametros{quadro, p.operadora, Database::toSql(janela.inicioDosItens()),
                            Database::toSql(p.trimestre)};
    QString sql = QStringLiteral(
        "SELECT I.DT_INIC_VIGN, I.CD_COND_CTRT, I.CD_TIPO_EXPOSTO, I.CD_ITEM_DESP_ASST, I.NR_EXPO, "
        "I.NR_EVEN, "
        "I.VL_TOTL_DESP_ASST, I.VL_RECP_DESP_BENE, I.VL_RECP_COPT_EXPO, I.VL_RECP_SGRO_EXPO, "
        "Q.CD_ITEM_DESP_SUPERIOR "
        "FROM RL_ITEM_DESP_ASSISTENCIAL I "
        "JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST Q ON Q.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST AND Q.CD_QUADRO = "
        "? "
        "JOIN TA_CONDICAO_CONTRATACAO C ON C.CD_COND_CTRT = I.CD_COND_CTRT "
        "JOIN TA_TIPO_EXPOSTO T ON T.CD_TIPO_EXPOSTO = I.CD_TIPO_EXPOSTO "
        "JOIN TB_ACOMPANHAMENTO A ON A.NR_REGS_OPER = I.NR_REGS_OPER AND A.DT_INIC_VIGN = I.DT_INIC_VIGN "
        "WHERE I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN BETWEEN ? AND ?");
    // The operator type only separates the editions of the years before the annexes.
    sql += filtros(p, QStringLiteral("I"), p.trimestre < QDate(2005, 1, 1) ? tipo : std::nullopt, parametros);
    QSqlQuery q = db.query(sql, parametros);
    const RowReader r(q, QStringLiteral("RL_ITEM_DESP_ASSISTENCIAL"));
    QList<std::pair<LinhaDeDespesa, std::optional<int>>> linhas;
    while (db.next(q)) {
        LinhaDeDespesa l;
        l.data = r.date("DT_INIC_VIGN");
        l.plano = r.smallInteger("CD_COND_CTRT");
        l.grupo = r.smallInteger("CD_TIPO_EXPOSTO");
        l.item = r.smallInteger("CD_ITEM_DESP_ASST");
        l.expostos = r.count("NR_EXPO");
        l.eventos = r.count("NR_EVEN");
        l.despesa = r.amount("VL_TOTL_DESP_ASST");
        l.recuperacao = r.amount("VL_RECP_DESP_BENE");
        l.coparticipacao = r.amount("VL_RECP_COPT_EXPO");
        l.seguro = r.amount("VL_RECP_SGRO_EXPO");
        // The superior is empty when the table gives the item none; such rows feed no derived row.
        linhas.append({l, r.optionalSmallInteger("CD_ITEM_DESP_SUPERIOR")});
    }
    return linhas;
}

// Adds only a present value. An empty destination becomes 0 plus the value; it stays empty if
// every value added is empty. Example: empty + 5 gives 5, and 5 + empty stays 5.
template <typename T> void soma(std::optional<T>& destino, const std::optional<T>& valor) {
    if (valor)
        destino = destino.value_or(T{}) + *valor;
}

// The rows the report adds from 2005 for the parents over sub-items (see README.md, "Derived rows").
QList<LinhaDeDespesa> derivadas(const QList<std::pair<LinhaDeDespesa, std::optional<int>>>& base,
                                bool de2007) {
    using Chave4 = std::tuple<QDate, int, int, int>;
    // Parent rows keyed by date, plan type, group and parent item.
    std::map<Chave4, LinhaDeDespesa> pais;
    // From 2007: event-only rows for items 9 and 11.
    std::map<Chave4, LinhaDeDespesa> eventos;
    // Item 5's exposed count for each date, plan type and group.
    std::map<std::tuple<QDate, int, int>, std::optional<qint64>> expostosDo5;
    // A first pass collects item 5's exposures so the second pass finds them whatever the row
    // order.
    for (const auto& [l, superior] : base)
        if (l.item == 5)
            expostosDo5[{l.data, l.plano, l.grupo}] = l.expostos;
    QList<LinhaDeDespesa> linhas;
    for (const auto& [l, superior] : base) {
        if (!superior)
            continue;
        const int s = *superior;
        // Rows under 9 roll up into 3 and rows under 11 into 4; rows under 3, 4 and 171 roll up
        // into their own superior. Example: a row under 11 for (Q, 1, 2) is summed into key (Q, 1,
        // 2, 4).
        if (s == 3 || s == 4 || s == 9 || s == 11 || s == 171) {
            const int pai = s == 9 ? 3 : s == 11 ? 4 : s;
            // operator[] creates an empty row on first use; the key fields are set each time with
            // the same values.
            LinhaDeDespesa& d = pais[{l.data, l.plano, l.grupo, pai}];
            d.data = l.data;
            d.plano = l.plano;
            d.grupo = l.grupo;
            d.item = pai;
            soma(d.expostos, l.expostos);
            soma(d.eventos, l.eventos);
            soma(d.despesa, l.despesa);
            soma(d.recuperacao, l.recuperacao);
            soma(d.coparticipacao, l.coparticipacao);
            soma(d.seguro, l.seguro);
        }
        // Sums only events; exposed is fixed at 0 on these rows.
        if (de2007 && (s == 9 || s == 11)) {
            LinhaDeDespesa& d = eventos[{l.data, l.plano, l.grupo, s}];
            d.data = l.data;
            d.plano = l.plano;
            d.grupo = l.grupo;
            d.item = s;
            d.expostos = 0;
            soma(d.eventos, l.eventos);
        }
        // From 2007, each row under item 5 yields a row with its own item code that carries only
        // item 5's exposed count. The row is added only when item 5 exists for the same date, plan
        // type and group, and its other values stay empty.
        if (de2007 && s == 5) {
            const auto it = expostosDo5.find({l.data, l.plano, l.grupo});
            if (it != expostosDo5.end()) {
                LinhaDeDespesa d;
                d.data = l.data;
                d.plano = l.plano;
                d.grupo = l.grupo;
                d.item = l.item;
                d.expostos = it->second;
                linhas.append(d);
            }
        }
    }
    // Output order: the item-5 sub-item rows in input order, then parent rows sorted by key, then
    // event rows.
    for (const auto& [chave, d] : pais)
        linhas.append(d);
    for (const auto& [chave, d] : eventos)
        linhas.append(d);
    return linhas;
}

// Each title gets a blank line at its order minus 0.1, placed just before it. Titles sit at
// multiples of 1000.
void escreveTitulos(const ArmazemGerencial& a, EscritorDeLinhas& escritor) {
    const auto titulo = [&](const QString& texto, double ordem) {
        escritor.escreve(QString(), ordem - 0.1, {}, true, false);
        escritor.escreve(texto, ordem, {}, true, false);
    };
    // A restricted section drops the exposure-based titles. It also drops "Indicadores de
    // serviços" when the table is 2, 4, 7 or 9.
    const bool restrita = a.secaoRestrita();
    if (!restrita)
        titulo(QStringLiteral("Expostos:"), 1000);
    titulo(QStringLiteral("Eventos:"), 2000);
    if (!restrita)
        titulo(QStringLiteral("Freqüência de Utilização:"), 3000);
    if (!(restrita && a.quadroEm({2, 4, 7, 9})))
        titulo(QStringLiteral("Indicadores de serviços:"), 4000);
    titulo(QStringLiteral("Despesas:"), 5000);
    titulo(QStringLiteral("Valor médio por evento:"), 6000);
    if (!restrita)
        titulo(QStringLiteral("Valor médio por exposto:"), 7000);
    // Tables 2, 4, 7 and 9 take the indemnity-recovery titles at 8000 and 9000. Tables 3, 5, 8,
    // 10, 11 and 15 take co-participation at those same orders plus insurance at 10000 and 11000,
    // worded differently from 2007. Any other table gets neither set.
    if (a.quadroEm({2, 4, 7, 9})) {
        titulo(QStringLiteral("Recuperação de indenização despesa assistencial:"), 8000);
        titulo(QStringLiteral("Taxa de recuperação de indenização de despesa assistencial:"), 9000);
    }
    if (a.quadroEm({3, 5, 8, 10, 11, 15})) {
        titulo(QStringLiteral("Participação dos beneficiários em eventos indenizáveis: Co-Participação"),
               8000);
        titulo(
            QStringLiteral("Taxa de participação dos beneficiários em eventos indenizáveis: co-participação"),
            9000);
        if (!a.de2007()) {
            titulo(QStringLiteral("Recuperação de eventos indenização: seguro"), 10000);
            titulo(QStringLiteral("Taxa de recuperação de eventos indenizáveis: seguros"), 11000);
        } else {
            titulo(QStringLiteral("Recuperação de despesas com eventos/sinistros indenizáveis: seguro"),
                   10000);
            titulo(
                QStringLiteral("Taxa de recuperação de despesas com eventos/sinistros indenizáveis: seguros"),
                11000);
        }
    }
    if (!restrita)
        titulo(QStringLiteral("Despesa assistencial líquida por exposto:"), 12000);
}

// The beneficiary lines of a section (quarters before 2005).
void escreveBeneficiarios(const ArmazemGerencial& a, EscritorDeLinhas& escritor,
                          const QList<LinhaDeBeneficiarios>& linhas) {
    // Index 0 is unused so a group code indexes its slot directly. Groups outside 1..3 add no
    // counts but still feed taxa and coeficiente.
    std::array<CampoValor, 4> grupos; // index 1..3
    CampoValor taxa;
    CampoValor coeficiente;
    for (const LinhaDeBeneficiarios& l : linhas) {
        const int q = trimestreDoAno(l.data);
        if (l.grupo >= 1 && l.grupo <= 3)
            grupos.at(static_cast<std::size_t>(l.grupo)).atribui(q, valorDoBanco(l.beneficiarios), true);
        taxa.atribui(q, valorDoBanco(l.taxaMortalidade), true);
        coeficiente.atribui(q, valorDoBanco(l.coeficienteMortalidade), true);
    }
    // When splitting by group, only the section's own group line is written. A group outside 1..3
    // writes no count line.
    if (porGrupo(a.opcao)) {
        const int g = a.grupoDaSecao.value_or(0);
        static const std::array<QString, 4> textos = {QString(),
                                                      QStringLiteral("Nº de beneficiários expostos"),
                                                      QStringLiteral("Nº de expostos não beneficiários"),
                                                      QStringLiteral("Nº de beneficiários não expostos")};
        if (g >= 1 && g <= 3)
            escritor.escreve(textos.at(static_cast<std::size_t>(g)), 10,
                             grupos.at(static_cast<std::size_t>(g)).celulas(), true, false);
    } else {
        // Otherwise the beneficiaries line is group 1 plus group 3 for each quarter (example: 120
        // + 30 gives 150), and group 2 gets its own line at order 11.
        const CampoValor& g1 = grupos[1];
        const CampoValor& g3 = grupos[3];
        escritor.escreve(QStringLiteral("Nº de beneficiários"), 10,
                         ArmazemGerencial::calcula({&g1, &g3}, [&](int q) { return em(g1, q) + em(g3, q); }),
                         true, false);
        escritor.escreve(QStringLiteral("Nº de expostos não beneficiários"), 11, grupos[2].celulas(), true,
                         false);
    }
    // Maternal-mortality lines are written only under the plan-and-beneficiary option on tables 4,
    // 5, 7 and 8, each with a total from somaDe.
    if (a.opcao == OpcaoDoRelatorio::PlanoEBeneficiario && a.quadroEm({4, 5, 7, 8})) {
        escritor.escreve(QStringLiteral("Taxa de mortalidade materna"), 20, taxa.celulas(), true, true)
            .total = somaDe(taxa);
        escritor
            .escreve(QStringLiteral("Coeficiente de mortalidade materna"), 30, coeficiente.celulas(), true,
                     true)
            .total = somaDe(coeficiente);
    }
}

} // namespace

// With an invalid quarter, only the option decides.
bool RelatorioGerencial::mostraGrupos(OpcaoDoRelatorio opcao, const QDate& trimestre) {
    return porGrupo(opcao) || (trimestre.isValid() && trimestre < QDate(2005, 1, 1));
}

// False when the option splits by plan type with no plan types chosen, or by group with no groups
// chosen. A list the option does not use is ignored.
bool RelatorioGerencial::temSelecao(const Parametros& p) {
    return !(porPlano(p.opcao) && p.planos.isEmpty()) && !(porGrupo(p.opcao) && p.grupos.isEmpty());
}

RelatorioGerencial::Resultado RelatorioGerencial::calcula(Database& db, const Parametros& p,
                                                          Progresso& progresso) {
    // Checked before any read, so an empty selection runs no query.
    if (!temSelecao(p))
        throw RuleError(semOpcao());
    const JanelaDeTrimestres janela(p.trimestre);
    // The header starts with only the registration; early returns leave the document empty.
    Resultado resultado{DocumentoDeRelatorio(janela, p.opcao), {}};
    Cabecalho& cab = resultado.cabecalho;
    cab.registro = p.operadora;

    // All reads share one snapshot, so every query sees the same data.
    db.snapshot([&] {
        cab.razaoSocial = OperadoraStore(db).razaoSocial(p.operadora);
        const std::optional<AcompanhamentoRow> acomp = AcompanhamentoStore(db).le(p.operadora, p.trimestre);
        // Without a follow-up row for the quarter, only the registration and company name are
        // filled in.
        if (!acomp)
            return;
        const std::optional<int> tipo = acomp->CD_TIPO_OPER;
        cab.tipoOperadora = tipo;
        cab.despesaNaoAssistencial = acomp->VL_DESP_NAO_ASST;
        cab.taxaMortalidadeMaterna = acomp->VL_TAXA_MORTE_MATERN;
        cab.coeficienteMortalidadeMaterna = acomp->VL_COEF_MORTE_MATERN;
        // The expense-table edition depends on the quarter, the operator type and the total
        // beneficiaries, with 0 when that total is null.
        cab.quadro =
            expenseTableEdition(p.trimestre, tipo, static_cast<int>(acomp->NR_TOT_BENE.value_or(0)), 0);

        ArmazemGerencial a;
        a.trimestre = p.trimestre;
        a.quadro = cab.quadro;
        a.opcao = p.opcao;
        a.bissexto = janela.bissexto();
        // From 2005 the rows carry no beneficiary group: the options that split by group have nothing to
        // show.
        if (a.de2005() && porGrupo(p.opcao))
            return;

        // Maps each item code of the table to its order, flags, superior and description.
        CatalogoStore catalogo(db);
        for (const CatalogueRow& c : catalogo.doQuadro(a.quadro))
            a.catalogo[c.CD_ITEM_DESP_ASST] = {c.NR_ORDE_ITEM, c.flags, c.CD_ITEM_DESP_SUPERIOR,
                                               c.DE_ITEM_DESP_ASST};
        a.maiorOrdem = catalogo.maiorOrdem(a.quadro);
        const ReferenceTables referencias = catalogo.referencias();
        // Linear lookup; an unknown code gives an empty name.
        const auto nome = [](const QList<CodeRow>& tabela, int codigo) {
            for (const CodeRow& c : tabela)
                if (c.codigo == codigo)
                    return c.descricao;
            return QString();
        };

        const QList<LinhaDeBeneficiarios> beneficiarios = leBeneficiarios(db, p, tipo);
        // Derived rows are added only from 2005, after the stored rows, and share their item-code
        // grouping.
        const auto base = leDespesas(db, p, janela, a.quadro, tipo);
        QList<LinhaDeDespesa> despesas;
        for (const auto& [l, superior] : base)
            despesas.append(l);
        if (a.de2005())
            despesas.append(derivadas(base, a.de2007()));

        // Under Operadora every row falls into the single key Chave{}.
        std::map<Chave, QList<LinhaDeBeneficiarios>> beneficiariosPorSecao;
        for (const LinhaDeBeneficiarios& l : beneficiarios)
            beneficiariosPorSecao[chaveDe(p.opcao, l.plano, l.grupo)].append(l);
        // Within a section, items are walked in ascending item code.
        std::map<Chave, std::map<int, QList<LinhaDeDespesa>>> despesasPorSecao;
        for (const LinhaDeDespesa& l : despesas)
            despesasPorSecao[chaveDe(p.opcao, l.plano, l.grupo)][l.item].append(l);

        // Beneficiary keys open sections only before 2005, when beneficiary lines are written;
        // expense keys always do.
        std::set<Chave> chaves;
        if (!a.de2005())
            for (const auto& [chave, linhas] : beneficiariosPorSecao)
                chaves.insert(chave);
        for (const auto& [chave, itens] : despesasPorSecao)
            chaves.insert(chave);
        // Operadora always gets its one section, even with no rows. Its non-assistance expense is
        // read per quarter over the item window.
        if (p.opcao == OpcaoDoRelatorio::Operadora) {
            chaves.insert(Chave{});
            // The two parameter lists mirror the optional operator-type placeholder; they must
            // change together.
            QSqlQuery q =
                db.query(QStringLiteral("SELECT DT_INIC_VIGN, VL_DESP_NAO_ASST FROM TB_ACOMPANHAMENTO A "
                                        "WHERE A.NR_REGS_OPER = ? AND A.DT_INIC_VIGN BETWEEN ? AND ?") +
                             (tipo ? QStringLiteral(" AND A.CD_TIPO_OPER = ?") : QString()),
                         tipo ? QVariantList{p.operadora, Database::toSql(janela.inicioDosItens()),
                                             Database::toSql(p.trimestre), *tipo}
                              : QVariantList{p.operadora, Database::toSql(janela.inicioDosItens()),
                                             Database::toSql(p.trimestre)});
            const RowReader r(q, QStringLiteral("TB_ACOMPANHAMENTO"));
            while (db.next(q))
                a.naoAssistencial.atribui(trimestreDoAno(r.date("DT_INIC_VIGN")),
                                          valorDoBanco(r.amount("VL_DESP_NAO_ASST")), true);
        }

        // The writer is built with the management report's edition starts.
        EscritorDeLinhas escritor(resultado.documento, iniciosDeEdicao(TipoDeRelatorio::Gerencial));
        const int total = static_cast<int>(chaves.size());
        int feito = 0;
        for (const Chave& chave : chaves) {
            // Cancellation is checked before each section.
            progresso.verifica();
            SecaoDoRelatorio secao;
            if (chave.plano >= 0) {
                secao.cdPlano = chave.plano;
                secao.plano = nome(referencias.condicoes, chave.plano);
            }
            if (chave.grupo >= 0) {
                secao.cdGrupo = chave.grupo;
                secao.grupo = nome(referencias.tiposExposto, chave.grupo);
            }
            // The progress label is the plan name, or the group name when the plan name is empty.
            progresso.informa(feito, total, secao.plano.isEmpty() ? secao.grupo : secao.plano);
            escritor.defineSecao(secao);
            // Clears the shared store, then sets the group that escreveBeneficiarios reads.
            a.limpaSecao();
            a.grupoDaSecao = secao.cdGrupo;

            // The beneficiary counts feed the store in every period, even though the beneficiary
            // lines are written only before 2005.
            const auto b = beneficiariosPorSecao.find(chave);
            if (b != beneficiariosPorSecao.end())
                for (const LinhaDeBeneficiarios& l : b->second)
                    a.beneficiarios.atribui(trimestreDoAno(l.data), valorDoBanco(l.beneficiarios), true);
            if (!a.de2005() && b != beneficiariosPorSecao.end())
                escreveBeneficiarios(a, escritor, b->second);

            const auto d = despesasPorSecao.find(chave);
            // Under Operadora a section with no expense rows still gets titles, the non-assistance
            // line and indicators.
            if (d != despesasPorSecao.end() || p.opcao == OpcaoDoRelatorio::Operadora) {
                escreveTitulos(a, escritor);
                int ultimo = 0;
                if (d != despesasPorSecao.end())
                    for (const auto& [codigo, linhas] : d->second) {
                        // Cleared per code so each item accumulates only its own stored and
                        // derived rows.
                        a.item.limpa();
                        for (const LinhaDeDespesa& l : linhas)
                            LinhasDeItem::acumula(a, l);
                        LinhasDeItem::escreveItem(a, escritor, codigo);
                        // Since codes ascend, ultimo ends as the section's highest item code, or 0
                        // when there were no expense rows.
                        ultimo = codigo;
                    }
                if (p.opcao == OpcaoDoRelatorio::Operadora)
                    LinhasDeItem::escreveNaoAssistencial(a, escritor);
                IndicadoresGerenciais::escreve(a, escritor);
                // Totals are skipped only when the highest item code written is 1.
                if (ultimo != 1)
                    LinhasDeItem::escreveTotais(a, escritor);
            }
            // Reports the section as done, with an empty label.
            progresso.informa(++feito, total, QString());
        }
    });
    // The header is filled in even when the document is empty.
    return resultado;
}

} // namespace zep
