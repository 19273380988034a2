/*
 * Runs the validation of one operator and quarter and collects its findings, each with a severity,
 * a section and a location. valida resets the per-run state and runs corre inside a database
 * snapshot. corre checks the registration section and stops there when no plan is selected;
 * otherwise it checks the expense tables of each portfolio line and, from AnnexEraStart on,
 * annexes IIA, III and IV in that order. Every finding goes into achados_ with the section held in
 * secao_ at that moment. The effects on the working context (group, table, zero beneficiaries)
 * come back with the findings, and only ValidaAssistencia writes them into the screen's context.
 */
#include "validation/ValidationEngine.h"

#include "common/ControlCharacters.h"
#include "common/Funcoes.h"
#include "common/Progresso.h"
#include "common/Trimestre.h"
#include "data/Codigos.h"
#include "data/Modulos.h"
#include "data/TdmAnexoIIA.h"
#include "data/TdmAnexoIII.h"
#include "data/TdmAnexoIV.h"
#include "data/TdmZEP.h"
#include "validation/ExpenseItemRules.h"
#include "validation/Figuras.h"
#include "validation/FindingsGrid.h"

namespace zep {

namespace {

using Table = FindingLocation::Table;

// The verdict of a portfolio line or annex; the registration verdict is written with its own
// shorter indent.
const QString SemErros = QStringLiteral("      >>> SEM ERROS! <<<");
const QString Aviso = QStringLiteral("  Aviso: Item \"");
// Erro1 has one leading blank and Erro2 two, matching ExpenseItemRules::Prefixo.
const QString Erro1 = QStringLiteral(" Erro: Item \"");
const QString Erro2 = QStringLiteral("  Erro: Item \"");

using namespace figuras;

// An empty title for any other code tells the caller to add no title line.
QString tituloDaCondicao(int condicao) {
    switch (condicao) {
    case Condicao::IndividualFamiliar:
        return QStringLiteral("  [ Individual / Familiar ]");
    case Condicao::ColetivoComPatrocinio:
        return QStringLiteral("  [ Coletivo com patrocinador ]");
    case Condicao::ColetivoSemPatrocinio:
        return QStringLiteral("  [ Coletivo sem patrocinador ]");
    default:
        return {};
    }
}

// Group 0, which the annex-era rows carry, falls to the default and gets no title.
QString tituloDoGrupo(int grupo) {
    switch (grupo) {
    case Grupo::Expostos:
        return QStringLiteral("     [ Beneficiários Expostos ]");
    case Grupo::ExpostosNaoBeneficiarios:
        return QStringLiteral("     [ Expostos Não Beneficiários ]");
    case Grupo::NaoExpostos:
        return QStringLiteral("     [ Beneficiários Não Expostos ]");
    default:
        return {};
    }
}

// The trailing blank joins the condition with the next piece of the message.
QString condicaoDaMensagem(int condicao) {
    switch (condicao) {
    case Condicao::IndividualFamiliar:
        return QStringLiteral("Individual/Familiar ");
    case Condicao::ColetivoComPatrocinio:
        return QStringLiteral("Coletivo com patrocínio ");
    case Condicao::ColetivoSemPatrocinio:
        return QStringLiteral("Coletivo sem patrocínio ");
    default:
        return {};
    }
}

// Whether the small operator's group 3 is kept as a total only (table 6) instead of the table q.
bool usaTabelaSimplificada(int grupo, int quadro, qint64 beneficiarios) {
    // False when the table is already the total one, so a swap already in effect is not taken
    // again.
    return grupo == Grupo::NaoExpostos && quadro != Quadro::NaoExpostosTotal &&
           groupThreeEdition(quadro, static_cast<int>(beneficiarios)) == Quadro::NaoExpostosTotal;
}

// Round half to even of n / d for non-negative integers.
qint64 arredondaParaPar(qint64 n, qint64 d) {
    // d must be positive. Worked values: 250/100 gives q 2, r2 100 equal to d, q even, so 2;
    // 350/100 gives q 3, odd, so 4; 260/100 gives r2 120 above d, so 3.
    const qint64 q = n / d;
    const qint64 r2 = (n % d) * 2;
    if (r2 > d || (r2 == d && q % 2 != 0))
        return q + 1;
    return q;
}

// Only the table is set; condition, group, item and column stay 0 or empty.
FindingLocation anexo(Table tabela) {
    FindingLocation onde;
    onde.table = tabela;
    return onde;
}

FindingLocation itemDoAnexo(Table tabela, int item, const char* coluna = "") {
    FindingLocation onde = anexo(tabela);
    onde.item = item;
    onde.coluna = QString::fromLatin1(coluna);
    return onde;
}

} // namespace

// Only these three fields are written; the context's quarter is left as it is.
void ValidationEngine::Efeitos::aplicaEm(WorkingContext& contexto) const {
    contexto.GrupoAtual = GrupoAtual;
    contexto.QuadroAtual = QuadroAtual;
    contexto.BeneficiariosZero = BeneficiariosZero;
}

QStringList ValidationEngine::Validacao::linhas() const {
    QStringList linhas;
    // Only the text of each finding is kept; severity and location are dropped.
    for (const Finding& f : achados)
        linhas << f.text;
    return linhas;
}

ValidationEngine::ValidationEngine(TdmZEP& zep, TdmAnexoIIA& anexoIIA, TdmAnexoIII& anexoIII,
                                   TdmAnexoIV& anexoIV)
    : zep_(zep), anexoIIA_(anexoIIA), anexoIII_(anexoIII), anexoIV_(anexoIV) {}

// Example: "1.234" becomes "1234", and "." or "" becomes "0".
QString ValidationEngine::RetiraPontos(const QString& texto) {
    QString semPontos = texto;
    semPontos.remove(QLatin1Char('.'));
    return semPontos.isEmpty() ? QStringLiteral("0") : semPontos;
}

QStringList ValidationEngine::linhas() const {
    // Empty before the first run.
    return Validacao{achados_, efeitos_}.linhas();
}

void ValidationEngine::acrescenta(Severity severidade, const QString& texto, const FindingLocation& onde) {
    // A stored description with a line break must not forge a line of the findings.
    QString linha = texto;
    // Example: a description "A\nB" becomes "A B", so it stays one line of the findings.
    for (QChar& c : linha)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    // The section is read at append time, so corre must switch secao_ before the assistance
    // findings start.
    achados_.append({severidade, secao_, linha, onde});
}

std::optional<QString> ValidationEngine::descricao(int item) const {
    // A linear scan in which the first row with the code wins; nullopt for an unknown code lets
    // callers skip the finding or use an empty description.
    for (const ItemTypeRow& row : zep_.referencias().itens)
        if (row.CD_ITEM_DESP_ASST == item)
            return row.DE_ITEM_DESP_ASST;
    return std::nullopt;
}

qint64 ValidationEngine::totalDeBeneficiarios() const {
    // 0 when no monitoring row was read or its count is empty.
    return acomp_ ? acomp_->NR_TOT_BENE.value_or(0) : 0;
}

ValidationEngine::Validacao ValidationEngine::valida(const OperatorRow& operadora, const QDate& trimestre,
                                                     const QString& rotulo, int quadro, int grupo,
                                                     Progresso* progresso) {
    // Every per-run field is reset here, so one engine can run several validations in turn.
    progresso_ = progresso;
    operadora_ = operadora;
    trimestre_ = trimestre;
    // The effects start from the caller's group and table, with BeneficiariosZero false.
    efeitos_ = {grupo, quadro, false};
    achados_.clear();
    // No pending swap of the simplified table carries over from an earlier run.
    quadroSalvo_ = 0;
    // Every rule reads the same state of the quarter, even while another workstation writes.
    zep_.db().snapshot([&] { corre(rotulo); });
    // The effects may differ from the input: the group becomes that of the last portfolio line.
    return {achados_, efeitos_};
}

ValidationEngine::Validacao ValidationEngine::trabalho(const Database::Location& banco, const Pedido& pedido,
                                                       Progresso& progresso) {
    // The job builds its own modules, connected to the given database and operator, so it depends
    // only on the Pedido.
    Modulos modulos;
    modulos.dm.conectaTrabalho(banco, pedido.operadora);
    ValidationEngine engine(modulos.dm, modulos.anexoIIA, modulos.anexoIII, modulos.anexoIV);
    return engine.valida(modulos.dm.operadoraAtual(), pedido.trimestre, pedido.rotulo, pedido.quadro,
                         pedido.grupo, &progresso);
}

ValidationEngine::Pedido ValidationEngine::pedidoAtual(TdmZEP& zep, const QString& rotulo) {
    // Captures the screen's operator, quarter, table and group, so trabalho can repeat the same
    // run.
    const WorkingContext& contexto = zep.contexto();
    return {zep.operadoraAtual().NR_REGS_OPER, contexto.TrimestreAtual, rotulo, contexto.QuadroAtual,
            contexto.GrupoAtual};
}

void ValidationEngine::ValidaAssistencia(FindingsGrid& grade, const QString& rotulo) {
    WorkingContext& contexto = zep_.contexto();
    const Validacao v = valida(zep_.operadoraAtual(), contexto.TrimestreAtual, rotulo, contexto.QuadroAtual,
                               contexto.GrupoAtual);
    // The effects go back into the screen's context before the grid is refilled from the findings.
    v.efeitos.aplicaEm(contexto);
    grade.reset();
    for (const Finding& f : v.achados)
        grade.acrescenta(f);
}

void ValidationEngine::corre(const QString& rotulo) {
    // With an empty registration number nothing is read, acomp_ stays empty, and
    // totalDeBeneficiarios gives 0.
    acomp_ =
        operadora_.NR_REGS_OPER.isEmpty() ? std::nullopt : zep_.LeAcomp(operadora_.NR_REGS_OPER, trimestre_);
    // Without a row, the checks below see an empty type code and a total of 0.
    const AcompanhamentoRow acomp = acomp_.value_or(AcompanhamentoRow{});
    const FindingLocation cadastro = anexo(Table::Cadastro);
    secao_ = FindingSection::Cadastro;
    acrescenta(Severity::Title, QStringLiteral("[ CADASTRO ]"), cadastro);
    bool veredito = true;
    // Each registration error also clears the section's verdict.
    const auto falha = [&](const QString& linha) {
        acrescenta(Severity::Error, linha, cadastro);
        veredito = false;
    };
    if (!ValidaRegistroOperadora(operadora_.NR_REGS_OPER))
        falha(QStringLiteral("  Erro: Número de registro da operadora inválido"));
    if (!ValidaCNPJCPF(operadora_.CD_CNPJ_OPER, 0))
        falha(QStringLiteral("  Erro: CNPJ da operadora inválido"));
    if (operadora_.NM_RAZAO_SOCIAL.trimmed().isEmpty())
        falha(QStringLiteral("  Erro: Razão Social da operadora não informada"));
    // The submission file refuses them: a line break would split its header record.
    for (const QString& texto :
         {operadora_.NR_REGS_OPER, operadora_.CD_CNPJ_OPER, operadora_.NM_RAZAO_SOCIAL})
        if (const std::optional<QChar> c = firstControlCharacter(texto))
            falha(QStringLiteral("  Erro: Cadastro da operadora contém o caractere de controle ") +
                  characterCode(*c));
    // Read once and used both for the zero check of the pre-annex era and for the portfolio
    // comparison.
    const qint64 total = acomp.NR_TOT_BENE.value_or(0);
    // Before the annex era the operator type must be 0 or 1, and a zero total only warns and sets
    // BeneficiariosZero.
    if (trimestre_ < AnnexEraStart) {
        const bool tipoValido = acomp.CD_TIPO_OPER && in(*acomp.CD_TIPO_OPER, {0, 1});
        if (!tipoValido)
            falha(QStringLiteral("  Erro: Código do tipo de operadora inválido"));
        if (!MaiorQueZero(total)) {
            efeitos_.BeneficiariosZero = true;
            acrescenta(Severity::Warning,
                       QStringLiteral("  Aviso: Quantidade de beneficiários com valor \"ZERO\"!"), cadastro);
        }
    }
    // Runs in every era, with a total of 0 when no monitoring row was read.
    if (!zep_.ConfereTotalBeneficiarios(operadora_.NR_REGS_OPER, InicioDoTrimestre(rotulo), total))
        falha(QStringLiteral(
            "  Erro: Quantidade de beneficiários difere do somatório de beneficiários da Carteira !"));
    // A zero-beneficiaries run skips the plans check. Otherwise no selected plan ends the
    // validation here, with no verdict and no assistance section.
    if (!efeitos_.BeneficiariosZero &&
        zep_.VerificaPlanosOperadora(operadora_.NR_REGS_OPER, trimestre_) <= 0) {
        acrescenta(Severity::Error, QStringLiteral("  Erro: Não há planos selecionados!"), cadastro);
        return;
    }
    // Only errors withhold the verdict; the zero-beneficiaries warning does not.
    if (veredito)
        acrescenta(Severity::Note, QStringLiteral("   >>> SEM ERROS! <<<"), cadastro);
    // Switched before the title is added, so the title and everything after it belong to the
    // assistance section.
    secao_ = FindingSection::Assistencia;
    acrescenta(Severity::Title, QStringLiteral("[ ASSISTÊNCIA ]"));

    ValidaQuadros();
    // Each annex counts as one progress unit, and ValidaQuadros counts those units into unidades_,
    // so it must run first.
    if (trimestre_ >= AnnexEraStart) {
        passo();
        ValidaAnexoIIA();
        passo();
        ValidaAnexoIII();
        passo();
        ValidaAnexoIV();
    }
}

void ValidationEngine::passo() {
    // Without a Progresso nothing is reported.
    if (!progresso_)
        return;
    progresso_->verifica();
    // The post-increment reports the count before this step, so the first step reports 0.
    progresso_->informa(feitas_++, unidades_, QString());
}

void ValidationEngine::trocaTabelaSimplificada(int grupo) {
    // A toggle called in pairs around reading a line's items. The first call moves a small
    // operator's group 3 to the total table and keeps the full table in quadroSalvo_; the second
    // puts the full table back and clears quadroSalvo_.
    if (efeitos_.QuadroAtual == Quadro::NaoExpostosTotal) {
        efeitos_.QuadroAtual = quadroSalvo_;
        quadroSalvo_ = 0;
    } else if (usaTabelaSimplificada(grupo, efeitos_.QuadroAtual, totalDeBeneficiarios())) {
        quadroSalvo_ = efeitos_.QuadroAtual;
        efeitos_.QuadroAtual = Quadro::NaoExpostosTotal;
    }
}

void ValidationEngine::ValidaQuadros() {
    const QString& operadora = operadora_.NR_REGS_OPER;
    // The Anexo II title exists only in the annex era.
    if (trimestre_ >= AnnexEraStart)
        acrescenta(Severity::Title, QStringLiteral("  [ Anexo II ] "));

    int condicaoAnterior = 0;
    int grupoAnterior = 0;
    const QList<CarteiraRow> carteira =
        operadora.isEmpty() ? QList<CarteiraRow>{} : zep_.LeCarteira(operadora, trimestre_);
    // Each portfolio line is a unit of work, and each annex one more.
    unidades_ = static_cast<int>(carteira.size()) + (trimestre_ >= AnnexEraStart ? 3 : 0);
    // Example: four portfolio lines in the annex era give 7 units.
    feitas_ = 0;
    for (const CarteiraRow& linha : carteira) {
        passo();
        // The location is rebuilt for each line; its table is the one before any swap and is
        // updated after the swap.
        onde_ = {};
        onde_.table = Table::ExpenseTable;
        onde_.condicao = linha.CD_COND_CTRT;
        onde_.grupo = linha.CD_TIPO_EXPOSTO;
        onde_.quadro = efeitos_.QuadroAtual;
        const auto colunaDaCarteira = [&](const char* coluna) {
            FindingLocation onde = onde_;
            onde.coluna = QString::fromLatin1(coluna);
            return onde;
        };
        // An empty value reads as 0 and passes these negative checks.
        if (num(linha.NR_BENE) < 0)
            acrescenta(Severity::Error, QStringLiteral("  Erro: Total de beneficiários com valor negativo"),
                       colunaDaCarteira("NR_BENE"));
        if (num(linha.VL_TAXA_MORTE_MATERN) < 0)
            acrescenta(Severity::Error,
                       QStringLiteral("  Erro: Taxa de mortalidade materna com valor negativo"),
                       colunaDaCarteira("VL_TAXA_MORTE_MATERN"));
        if (num(linha.VL_COEF_MORTE_MATERN) < 0)
            acrescenta(
                Severity::Error,
                QStringLiteral("  Erro: Total de coeficiente de mortalidade materna com valor negativo"),
                colunaDaCarteira("VL_COEF_MORTE_MATERN"));
        // Reset for each line. Maternal mortality, missing items, an empty table, the item rules
        // or a count mismatch clear it.
        vereditoDaLinha_ = true;

        // Titles, maternal mortality and missing items are checked once per change of condition or
        // group. Example: lines (1,1), (1,2), (2,2) get a condition title on the first and third
        // and a group title on each.
        const bool novaCondicao = linha.CD_COND_CTRT != condicaoAnterior;
        if (novaCondicao || linha.CD_TIPO_EXPOSTO != grupoAnterior) {
            // The rows of the annex era carry group 0, which has no title of its own.
            if (novaCondicao && !tituloDaCondicao(linha.CD_COND_CTRT).isEmpty())
                acrescenta(Severity::Title, tituloDaCondicao(linha.CD_COND_CTRT), onde_);
            if (!tituloDoGrupo(linha.CD_TIPO_EXPOSTO).isEmpty())
                acrescenta(Severity::Title, tituloDoGrupo(linha.CD_TIPO_EXPOSTO), onde_);
            ValidaMortalidadeMaterna(linha);
            // Missing items are looked for only on selected lines.
            if (linha.ID_COND_ATIV)
                VerificaItensNaoCadastrados(linha.CD_COND_CTRT, linha.CD_TIPO_EXPOSTO);
        }
        condicaoAnterior = linha.CD_COND_CTRT;
        grupoAnterior = linha.CD_TIPO_EXPOSTO;
        // After the loop this holds the last line's group, which valida returns.
        efeitos_.GrupoAtual = linha.CD_TIPO_EXPOSTO;

        if (linha.ID_COND_ATIV) {
            trocaTabelaSimplificada(linha.CD_TIPO_EXPOSTO);
            onde_.quadro = efeitos_.QuadroAtual;
            // The items are read with the table after the swap, so a small operator's group 3
            // reads its total table.
            const QList<ItemDespesaRow> itens = zep_.LeItensDoQuadro(
                operadora, efeitos_.QuadroAtual, linha.CD_TIPO_EXPOSTO, linha.CD_COND_CTRT, trimestre_);
            if (itens.isEmpty()) {
                acrescenta(Severity::Error,
                           QStringLiteral("  Erro: Informações sobre os \"Itens de Despesa Assistencial\" ") +
                               condicaoDaMensagem(linha.CD_COND_CTRT) +
                               QStringLiteral("no período atual não cadastradas!"),
                           onde_);
                vereditoDaLinha_ = false;
            } else {
                for (const ItemDespesaRow& item : itens) {
                    const ExpenseItemRules::Caso caso{item, efeitos_.QuadroAtual, efeitos_.GrupoAtual,
                                                      trimestre_};
                    // The rules append straight into achados_ instead of going through acrescenta,
                    // so the findings they added get secao_ set afterwards.
                    const qsizetype antes = achados_.size();
                    // An item missing from the reference list gets an empty description.
                    if (!ExpenseItemRules::avalia(caso, descricao(item.CD_ITEM_DESP_ASST).value_or(QString()),
                                                  onde_, achados_))
                        vereditoDaLinha_ = false;
                    for (qsizetype i = antes; i < achados_.size(); ++i)
                        achados_[i].section = secao_;
                }
            }
            // A catalog count that differs from the stored count only withholds the verdict; it
            // adds no finding.
            const int noCatalogo = zep_.ContaItensDoCatalogo(efeitos_.QuadroAtual);
            const int gravados =
                zep_.ContaItensDaCarteira(operadora, trimestre_, linha.CD_COND_CTRT, linha.CD_TIPO_EXPOSTO);
            if (noCatalogo != gravados)
                vereditoDaLinha_ = false;
            // The second call of the pair puts the full table back before the next line.
            trocaTabelaSimplificada(linha.CD_TIPO_EXPOSTO);
        }

        // An unselected line gets NÃO SELECIONADO whatever the checks above found. A selected line
        // gets the verdict only when nothing cleared vereditoDaLinha_.
        if (!linha.ID_COND_ATIV)
            acrescenta(Severity::Note, QStringLiteral("      >>> NÃO SELECIONADO! <<<"), onde_);
        else if (vereditoDaLinha_)
            acrescenta(Severity::Note, SemErros, onde_);
    }
}

void ValidationEngine::VerificaItensNaoCadastrados(int condicao, int grupo) {
    // The table the line will be read with: the saved full table when a swap is pending, then the
    // total table when the small-operator rule applies.
    int quadro = efeitos_.QuadroAtual == Quadro::NaoExpostosTotal ? quadroSalvo_ : efeitos_.QuadroAtual;
    if (usaTabelaSimplificada(grupo, quadro, totalDeBeneficiarios()))
        quadro = Quadro::NaoExpostosTotal;
    const QList<int> faltantes =
        zep_.ItensNaoCadastrados(operadora_.NR_REGS_OPER, quadro, condicao, grupo, trimestre_);
    // An item without a description adds no finding but still counts as missing, since the verdict
    // depends on the whole list.
    for (int item : faltantes) {
        if (const std::optional<QString> texto = descricao(item)) {
            FindingLocation onde = onde_;
            onde.quadro = quadro;
            onde.item = item;
            acrescenta(Severity::Error,
                       QStringLiteral("  Erro: Item \"") + *texto +
                           QStringLiteral("\" não cadastrado para o período atual!"),
                       onde);
        }
    }
    if (!faltantes.isEmpty())
        vereditoDaLinha_ = false;
}

void ValidationEngine::ValidaMortalidadeMaterna(const CarteiraRow& carteira) {
    // Months 10 to 12 make the last quarter. Example: a July quarter with a rate of 0.5 gets the
    // rate error, and with a coefficient too, a second error.
    const int mes = trimestre_.month();
    const bool ultimoTrimestre = mes >= 10 && mes <= 12;
    // Copied once; each error below sets its own column on the copy.
    FindingLocation onde = onde_;
    if (num(carteira.VL_TAXA_MORTE_MATERN) > 0 && !ultimoTrimestre) {
        onde.coluna = QStringLiteral("VL_TAXA_MORTE_MATERN");
        acrescenta(
            Severity::Error,
            QStringLiteral(
                "  Erro: Taxa de mortalidade materna informada em período diferente do último trimestre!"),
            onde);
        vereditoDaLinha_ = false;
    }
    if (num(carteira.VL_COEF_MORTE_MATERN) > 0 && !ultimoTrimestre) {
        onde.coluna = QStringLiteral("VL_COEF_MORTE_MATERN");
        acrescenta(Severity::Error,
                   QStringLiteral("  Erro: Coeficiente de mortalidade materna informada em período "
                                  "diferente do último trimestre!"),
                   onde);
        vereditoDaLinha_ = false;
    }
}

void ValidationEngine::ValidaAnexoIIA() {
    const FindingLocation onde = anexo(Table::AnexoIIA);
    acrescenta(Severity::Title, QStringLiteral("  [ Anexo II - A ]"), onde);
    const QList<AnnexIIARow> linhas = anexoIIA_.AbreAnexoIIA(operadora_.NR_REGS_OPER, false, trimestre_);
    if (linhas.isEmpty()) {
        acrescenta(
            Severity::Error,
            QStringLiteral(" Erro:  Informações sobre os itens do Anexo IIA não cadastradas no período"),
            onde);
        return;
    }
    bool veredito = true;
    for (const AnnexIIARow& r : linhas) {
        // Computed once per row, so a row with nothing filled in gets no findings at all.
        const bool algumPreenchido = presente(r.NR_BENE) || presente(r.NR_EVEN) ||
                                     presente(r.VL_TOTL_DESP_ASST) || presente(r.VL_RECP_COPT_EXPO) ||
                                     presente(r.VL_RECP_SGRO_EXPO);
        const QString rotulo = QStringLiteral(" Erro: ") + r.DE_TIPO_EXPOSTO;
        // An empty column is missing when another column of the row is filled in.
        const auto falta = [&](const auto& column, const char* nome, bool seAplica, const QString& texto) {
            if (seAplica && !presente(column) && algumPreenchido) {
                FindingLocation local = onde;
                local.grupo = r.CD_TIPO_EXPOSTO;
                local.coluna = QString::fromLatin1(nome);
                acrescenta(Severity::Error, rotulo + texto, local);
                veredito = false;
            }
        };
        // The exposed non-beneficiary group is not asked for the co-payment and insurance columns.
        const bool cobraParticipacao = r.CD_TIPO_EXPOSTO != Grupo::ExpostosNaoBeneficiarios;
        // Example: a row with NR_BENE 10, NR_EVEN empty and the rest filled in gets the single
        // error for NR_EVEN.
        falta(r.NR_BENE, "NR_BENE", true, QStringLiteral(" - Quantidade - dado não informado."));
        falta(r.NR_EVEN, "NR_EVEN", true, QStringLiteral(" - Nº de eventos - dado não informado."));
        falta(r.VL_TOTL_DESP_ASST, "VL_TOTL_DESP_ASST", true,
              QStringLiteral(" - Total de despesa Assistencial - dado não informado."));
        falta(r.VL_RECP_COPT_EXPO, "VL_RECP_COPT_EXPO", cobraParticipacao,
              QStringLiteral(" - Part. em Eventos Indenizáveis: Co-participação - dado não informado."));
        falta(r.VL_RECP_SGRO_EXPO, "VL_RECP_SGRO_EXPO", cobraParticipacao,
              QStringLiteral(" - Recuperação de Eventos Indenizáveis: Seguros - dado não informado."));
    }
    if (veredito)
        acrescenta(Severity::Note, SemErros, onde);
}

void ValidationEngine::ValidaAnexoIII() {
    const FindingLocation onde = anexo(Table::AnexoIII);
    acrescenta(Severity::Title, QStringLiteral("  [ Anexo III ]"), onde);
    bool veredito = true;
    const QList<AnnexIIIItemRow> linhas = anexoIII_.AbreAnexoIII(operadora_.NR_REGS_OPER, false, trimestre_);
    if (linhas.isEmpty()) {
        acrescenta(
            Severity::Error,
            QStringLiteral(" Erro:  Informações sobre os itens do Anexo III não cadastradas no período"),
            onde);
        // With no rows there is no comparison and no verdict, only the error.
        return;
    }
    // The comparison with annex II runs before the item checks, so its errors come first; both
    // clear the same verdict.
    ComparaAnexoIIIComAnexoII(anexoIII_.ComparaAnexos(operadora_.NR_REGS_OPER, trimestre_), veredito);
    for (const AnnexIIIItemRow& linha : linhas)
        ValidaItemAnexoIII(linha, veredito);
    if (veredito)
        acrescenta(Severity::Note, SemErros, onde);
}

void ValidationEngine::ComparaAnexoIIIComAnexoII(const QList<AnnexComparisonRow>& comparacao,
                                                 bool& veredito) {
    // The label is kept across rows, so a parent outside the listed groups reuses the previous
    // row's label, which is empty on the first row.
    QString rotulo;
    for (const AnnexComparisonRow& r : comparacao) {
        const int pai = r.CD_ITEM_DESP_SUPERIOR;
        if (in(pai, {Item::ExamesComplementares, Item::ExamesGrupo1, Item::ExamesAnexoIII2007}))
            rotulo = QStringLiteral("Exames");
        else if (in(pai, {Item::Terapias, Item::TerapiasGrupo1}))
            rotulo = QStringLiteral("Terapias");
        else if (in(pai, {Item::Internacoes, Item::InternacoesAnexoIII2007}))
            rotulo = QStringLiteral("Internações");
        else if (pai == Item::ConsultasMedicas)
            rotulo = QStringLiteral("Consultas médicas");
        // Rows under selected procedures are never compared.
        if (in(pai, {Item::ProcedimentosSelecionados2005, Item::ProcedimentosSelecionados2007}))
            continue;
        // Compared only when both totals are present; a row with either one empty is skipped.
        if (r.DEPENDENTE && r.SUPERIOR && *r.DEPENDENTE != *r.SUPERIOR) {
            acrescenta(Severity::Error,
                       QStringLiteral(" Erro: Total de eventos dos itens da carteira ") + rotulo +
                           QStringLiteral(" diferente do informado no Anexo II"),
                       itemDoAnexo(Table::AnexoIII, pai, "NR_EVEN"));
            veredito = false;
        }
    }
}

void ValidationEngine::ValidaItemAnexoIII(const AnnexIIIItemRow& item, bool& veredito) {
    const QString prefixo = item.DE_ITEM_DESP_ASST + QLatin1Char('"');
    const FindingLocation onde = itemDoAnexo(Table::AnexoIII, item.CD_ITEM_DESP_ASST, "NR_EVEN");
    // For an item that asks for events, an empty count or a 0 only warns; a negative count is the
    // only error here.
    if (!presente(item.NR_EVEN) && item.ID_EVEN)
        acrescenta(Severity::Warning,
                   Aviso + prefixo + QStringLiteral(" - Nº de eventos - dado não informado"), onde);
    if (presenteEZero(item.NR_EVEN))
        acrescenta(Severity::Warning, Aviso + prefixo + QStringLiteral(" - valor igual a zero"), onde);
    if (num(item.NR_EVEN) < 0) {
        acrescenta(Severity::Error, Erro1 + prefixo + QStringLiteral(" - valor evento negativo"), onde);
        veredito = false;
    }
}

void ValidationEngine::ValidaAnexoIV() {
    const FindingLocation onde = anexo(Table::AnexoIV);
    // The rows are read before the title is added, so with no rows the error has no title above
    // it.
    const QList<AnnexIVRow> linhas = anexoIV_.AbreAnexoIV(operadora_.NR_REGS_OPER, false, trimestre_);
    if (linhas.isEmpty()) {
        acrescenta(
            Severity::Error,
            QStringLiteral("  Erro:  Informações sobre os itens do Anexo IV não cadastradas no período "),
            onde);
        return;
    }
    bool veredito = true;
    acrescenta(Severity::Title, QStringLiteral("  [ Anexo IV ]"), onde);
    ValoresPerinatais perinatais;
    for (const AnnexIVRow& linha : linhas) {
        // Each row feeds the perinatal totals and gets its own checks; the checks across items run
        // once, after all rows.
        GuardaValorPerinatal(linha.CD_ITEM_DESP_ASST, linha.NR_EVEN, perinatais);
        ValidaItemAnexoIV(linha, veredito);
    }
    ValidaPerinatal(perinatais, veredito);
    if (veredito)
        acrescenta(Severity::Note, SemErros, onde);
}

void ValidationEngine::ValidaItemAnexoIV(const AnnexIVRow& item, bool& veredito) {
    const QString descricaoDoItem = item.DE_ITEM_DESP_ASST + QLatin1Char('"');
    const auto aviso = [&](const char* coluna, const QString& texto) {
        acrescenta(Severity::Warning, Aviso + descricaoDoItem + texto,
                   itemDoAnexo(Table::AnexoIV, item.CD_ITEM_DESP_ASST, coluna));
    };
    const auto erro = [&](const QString& prefixo, const char* coluna, const QString& texto) {
        acrescenta(Severity::Error, prefixo + descricaoDoItem + texto,
                   itemDoAnexo(Table::AnexoIV, item.CD_ITEM_DESP_ASST, coluna));
        veredito = false;
    };
    const std::optional<qint64>& expo = item.NR_EXPO;
    const std::optional<qint64>& even = item.NR_EVEN;
    // At most one of the two row-wide warnings: missing takes precedence over all-zero.
    if (!presente(expo) && item.ID_EXPO && !presente(even))
        aviso("", QStringLiteral(" - dado não informado"));
    else if (presenteEZero(expo) && presenteEZero(even))
        aviso("", QStringLiteral(" - valor igual a zero"));
    if (num(expo) < 0)
        erro(Erro1, "NR_EXPO", QStringLiteral(" - valor exposto negativo"));
    if (num(even) < 0)
        erro(Erro1, "NR_EVEN", QStringLiteral(" - valor evento negativo"));
    if (!item.ID_EXPO && item.ID_EVEN && !presente(even))
        aviso("NR_EVEN", QStringLiteral(" - dado não informado."));
    // A negative count for an item that takes no exposed count gives this error as well as the
    // negative one above.
    if (num(expo) != 0 && !item.ID_EXPO)
        erro(Erro2, "NR_EXPO", QStringLiteral(" não pode declarar quantidade de expostos."));
    // For an item with an exposed count, events with no exposed count, or 0 exposed with positive
    // events, is a missing-exposed error.
    if (item.ID_EXPO && ((!presente(expo) && presente(even)) || (presenteEZero(expo) && num(even) > 0)))
        erro(Erro2, "NR_EXPO", QStringLiteral(" - Nº de expostos - dado não informado."));
    if (item.ID_EXPO && item.ID_EVEN && presente(expo) && !presente(even))
        erro(Erro2, "NR_EVEN", QStringLiteral(" - Nº de eventos - dado não informado."));
}

void ValidationEngine::GuardaValorPerinatal(int item, const std::optional<qint64>& eventos,
                                            ValoresPerinatais& valores) {
    // Only filled-in values are kept, so a stored 0 still counts as informed. A later row with the
    // same item overwrites an earlier one.
    if (!presente(eventos))
        return;
    switch (item) {
    case Item::PartosNormais:
        valores.item13 = eventos;
        break;
    case Item::PartosCesareos:
        valores.item14 = eventos;
        break;
    case Item::AtendimentosAoRecemNascido:
        valores.item24 = eventos;
        break;
    case Item::NascidosVivosPrematuros:
        valores.item25 = eventos;
        break;
    case Item::NascidosVivosNaoPrematuros:
        valores.item26 = eventos;
        break;
    case Item::Natimortos:
        valores.item27 = eventos;
        break;
    default:
        break;
    }
}

void ValidationEngine::ValidaPerinatal(const ValoresPerinatais& v, bool& veredito) {
    // Presence, not value, decides which groups are informed.
    const bool partos = presente(v.item13) || presente(v.item14);
    const bool nascidos = presente(v.item25) || presente(v.item26) || presente(v.item27);
    const bool atendimentoRN = presente(v.item24);
    // Each value is a stored integer column (32 bits), so these sums and the products below fit in 64.
    const qint64 totalDePartos = num(v.item13) + num(v.item14);
    // For the 1,1 rule below: 10 deliveries allow up to 16 births, because 160 is not above 110 +
    // 50, while 17 births give 170 and fail.
    const qint64 totalDeNascidos = num(v.item25) + num(v.item26) + num(v.item27);
    const auto erro = [&](const QString& texto) {
        acrescenta(Severity::Error, texto, itemDoAnexo(Table::AnexoIV, 0, "NR_EVEN"));
        veredito = false;
    };
    // Fewer births than deliveries are tolerated up to the smaller of 5 and 5 % of deliveries.
    // Example: 100 deliveries and 96 births (difference 4) pass; 40 deliveries and 37 births
    // (difference 3, above 2) fail.
    if (partos && nascidos && totalDeNascidos < totalDePartos) {
        const qint64 diferenca = totalDePartos - totalDeNascidos;
        // 5 % of the deliveries, exact in integers, rounded half to even.
        if (diferenca > 5 || diferenca > arredondaParaPar(totalDePartos * 5, 100))
            erro(QStringLiteral("  Erro: Total de Partos maior que total de nascidos."));
    }
    // TN > 1,1 x TP + 5, kept in tenths so that it is exact.
    if (partos && nascidos && totalDeNascidos * 10 > totalDePartos * 11 + 50)
        erro(QStringLiteral("  Erro: Número de nascidos maior que (1,1 * partos) + 5."));
    // Each mismatch of informed groups is its own error, so one set of rows can give several of
    // them.
    if (partos && !nascidos)
        erro(QStringLiteral("  Erro: Existe informação de Partos e não existe informação de nascidos."));
    if (nascidos && !partos)
        erro(QStringLiteral("  Erro: Existe informação de nascidos e não existe informação de Partos."));
    if (atendimentoRN && !partos)
        erro(QStringLiteral(
            "  Erro: Existe informação de atendimento ao RN e não existe informação de Partos."));
    // Also catches deliveries that are informed but add up to 0 while births are positive.
    if (nascidos && totalDeNascidos > 0 && (!partos || totalDePartos == 0))
        erro(QStringLiteral(
            "  Erro: Quantidade de nascicos maior que 0 e não existe partos ou total de partos igual a 0."));
}

} // namespace zep
