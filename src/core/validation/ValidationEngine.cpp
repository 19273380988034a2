#include "validation/ValidationEngine.h"

#include "common/ControlCharacters.h"
#include "common/Funcoes.h"
#include "common/Trimestre.h"
#include "data/TdmAnexoIIA.h"
#include "data/TdmAnexoIII.h"
#include "data/TdmAnexoIV.h"
#include "data/TdmZEP.h"
#include "validation/FindingsGrid.h"

namespace zep {

namespace {

const QString SemErros = QStringLiteral("      >>> SEM ERROS! <<<");
const QString Aviso = QStringLiteral("  Aviso: Item \"");
const QString Erro1 = QStringLiteral(" Erro: Item \"");
const QString Erro2 = QStringLiteral("  Erro: Item \"");
const QDate InicioDasExcecoes(2002, 7, 1);

bool in(int value, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}
bool between(int value, int low, int high) {
    return value >= low && value <= high;
}

bool presente(const QVariant& v) {
    return !v.isNull() && v.isValid();
}
double num(const QVariant& v) {
    return presente(v) ? v.toDouble() : 0.0;
}
bool presenteEZero(const QVariant& v) {
    return presente(v) && v.toDouble() == 0.0;
}
bool presenteEPositivo(const QVariant& v) {
    return presente(v) && v.toDouble() > 0.0;
}

QString tituloDaCondicao(int condicao) {
    switch (condicao) {
    case 1:
        return QStringLiteral("  [ Individual / Familiar ]");
    case 2:
        return QStringLiteral("  [ Coletivo com patrocinador ]");
    case 3:
        return QStringLiteral("  [ Coletivo sem patrocinador ]");
    default:
        return {};
    }
}

QString tituloDoGrupo(int grupo) {
    switch (grupo) {
    case 1:
        return QStringLiteral("     [ Beneficiários Expostos ]");
    case 2:
        return QStringLiteral("     [ Expostos Não Beneficiários ]");
    case 3:
        return QStringLiteral("     [ Beneficiários Não Expostos ]");
    default:
        return {};
    }
}

QString condicaoDaMensagem(int condicao) {
    switch (condicao) {
    case 1:
        return QStringLiteral("Individual/Familiar ");
    case 2:
        return QStringLiteral("Coletivo com patrocínio ");
    case 3:
        return QStringLiteral("Coletivo sem patrocínio ");
    default:
        return {};
    }
}

// Whether the small operator's group 3 is kept as a total only (table 6) instead of the table q.
bool usaTabelaSimplificada(int grupo, int quadro, qint64 beneficiarios) {
    return grupo == 3 && quadro != 6 && groupThreeEdition(quadro, static_cast<int>(beneficiarios)) == 6;
}

// Round half to even of n / d for non-negative integers.
qint64 arredondaParaPar(qint64 n, qint64 d) {
    const qint64 q = n / d;
    const qint64 r2 = (n % d) * 2;
    if (r2 > d || (r2 == d && q % 2 != 0))
        return q + 1;
    return q;
}

} // namespace

ValidationEngine::ValidationEngine(TdmZEP& zep, TdmAnexoIIA& anexoIIA, TdmAnexoIII& anexoIII,
                                   TdmAnexoIV& anexoIV)
    : zep_(zep), anexoIIA_(anexoIIA), anexoIII_(anexoIII), anexoIV_(anexoIV) {}

QString ValidationEngine::RetiraPontos(const QString& texto) {
    QString semPontos = texto;
    semPontos.remove(QLatin1Char('.'));
    return semPontos.isEmpty() ? QStringLiteral("0") : semPontos;
}

void ValidationEngine::AdicionaMensagem(const QString& texto) {
    mensagens_ << texto;
}

std::optional<QString> ValidationEngine::descricao(int item) const {
    for (const ItemTypeRow& row : zep_.referencias().itens)
        if (row.CD_ITEM_DESP_ASST == item)
            return row.DE_ITEM_DESP_ASST;
    return std::nullopt;
}

void ValidationEngine::erroItem(const QString& prefixo, int item, const QString& texto) {
    AdicionaMensagem(prefixo + descricao(item).value_or(QString()) + QLatin1Char('"') + texto);
    if (prefixo != Aviso)
        vereditoDaLinha_ = false;
}

void ValidationEngine::ValidaAssistencia(FindingsGrid& grade, const QString& rotulo) {
    // Every rule reads the same state of the quarter, even while another workstation writes.
    zep_.db().snapshot([&] { valida(grade, rotulo); });
}

void ValidationEngine::valida(FindingsGrid& grade, const QString& rotulo) {
    WorkingContext& contexto = zep_.contexto();
    const QDate trimestre = contexto.TrimestreAtual;
    const OperatorRow operadora = zep_.operadoraAtual();
    const AcompanhamentoRow acomp = zep_.acomp().value_or(AcompanhamentoRow{});
    linhas_.clear();
    const auto registra = [&](QString linha) {
        // A stored description with a line break must not forge a line of the findings.
        for (QChar& c : linha)
            if (c.category() == QChar::Other_Control)
                c = u' ';
        linhas_ << linha;
        grade.acrescentaLinha(linha);
    };

    contexto.BeneficiariosZero = false;
    grade.reset();
    registra(QStringLiteral("[ CADASTRO ]"));
    bool veredito = true;
    const auto falha = [&](const QString& linha) {
        registra(linha);
        veredito = false;
    };
    if (!ValidaRegistroOperadora(operadora.NR_REGS_OPER))
        falha(QStringLiteral("  Erro: Número de registro da operadora inválido"));
    if (!ValidaCNPJCPF(operadora.CD_CNPJ_OPER, 0))
        falha(QStringLiteral("  Erro: CNPJ da operadora inválido"));
    if (operadora.NM_RAZAO_SOCIAL.trimmed().isEmpty())
        falha(QStringLiteral("  Erro: Razão Social da operadora não informada"));
    // The submission file refuses them: a line break would split its header record.
    for (const QString& texto : {operadora.NR_REGS_OPER, operadora.CD_CNPJ_OPER, operadora.NM_RAZAO_SOCIAL})
        if (const std::optional<QChar> c = firstControlCharacter(texto))
            falha(QStringLiteral("  Erro: Cadastro da operadora contém o caractere de controle ") +
                  characterCode(*c));
    const qint64 totalDeBeneficiarios = acomp.NR_TOT_BENE.toLongLong();
    if (trimestre < AnnexEraStart) {
        const bool tipoValido = presente(acomp.CD_TIPO_OPER) && in(acomp.CD_TIPO_OPER.toInt(), {0, 1});
        if (!tipoValido)
            falha(QStringLiteral("  Erro: Código do tipo de operadora inválido"));
        if (!MaiorQueZero(totalDeBeneficiarios)) {
            contexto.BeneficiariosZero = true;
            registra(QStringLiteral("  Aviso: Quantidade de beneficiários com valor \"ZERO\"!"));
        }
    }
    if (!zep_.ConfereTotalBeneficiarios(totalDeBeneficiarios, rotulo))
        falha(QStringLiteral(
            "  Erro: Quantidade de beneficiários difere do somatório de beneficiários da Carteira !"));
    if (!contexto.BeneficiariosZero && !ExistePlanoAtivo(operadora.NR_REGS_OPER, trimestre)) {
        registra(QStringLiteral("  Erro: Não há planos selecionados!"));
        return;
    }
    if (veredito)
        registra(QStringLiteral("   >>> SEM ERROS! <<<"));
    registra(QStringLiteral("[ ASSISTÊNCIA ]"));

    ValidaQuadros();
    if (trimestre >= AnnexEraStart) {
        ValidaAnexoIIA(operadora.NR_REGS_OPER, trimestre);
        ValidaAnexoIII(operadora.NR_REGS_OPER, trimestre);
        ValidaAnexoIV(operadora.NR_REGS_OPER, trimestre);
    }
    for (const QString& linha : std::as_const(mensagens_))
        registra(linha);
}

bool ValidationEngine::ExistePlanoAtivo(const QString& operadora, const QDate& trimestre) {
    return zep_.VerificaPlanosOperadora(operadora, trimestre) > 0;
}

void ValidationEngine::trocaTabelaSimplificada(int grupo) {
    WorkingContext& contexto = zep_.contexto();
    if (contexto.QuadroAtual == 6) {
        contexto.QuadroAtual = quadroSalvo_;
        quadroSalvo_ = 0;
    } else if (usaTabelaSimplificada(grupo, contexto.QuadroAtual,
                                     zep_.acomp() ? zep_.acomp()->NR_TOT_BENE.toLongLong() : 0)) {
        quadroSalvo_ = contexto.QuadroAtual;
        contexto.QuadroAtual = 6;
    }
}

void ValidationEngine::ValidaQuadros() {
    WorkingContext& contexto = zep_.contexto();
    const QDate trimestre = contexto.TrimestreAtual;
    const QString operadora = zep_.operadoraAtual().NR_REGS_OPER;
    mensagens_.clear();
    if (trimestre >= AnnexEraStart)
        AdicionaMensagem(QStringLiteral("  [ Anexo II ] "));

    int condicaoAnterior = 0;
    int grupoAnterior = 0;
    // A copy: loading the expense rows must not disturb the walk over the portfolio.
    const QList<CarteiraRow> carteira = zep_.carteira();
    for (const CarteiraRow& linha : carteira) {
        if (num(linha.NR_BENE) < 0)
            AdicionaMensagem(QStringLiteral("  Erro: Total de beneficiários com valor negativo"));
        if (num(linha.VL_TAXA_MORTE_MATERN) < 0)
            AdicionaMensagem(QStringLiteral("  Erro: Taxa de mortalidade materna com valor negativo"));
        if (num(linha.VL_COEF_MORTE_MATERN) < 0)
            AdicionaMensagem(
                QStringLiteral("  Erro: Total de coeficiente de mortalidade materna com valor negativo"));
        vereditoDaLinha_ = true;

        const bool novaCondicao = linha.CD_COND_CTRT != condicaoAnterior;
        if (novaCondicao || linha.CD_TIPO_EXPOSTO != grupoAnterior) {
            // The rows of the annex era carry group 0, which has no title of its own.
            if (novaCondicao && !tituloDaCondicao(linha.CD_COND_CTRT).isEmpty())
                AdicionaMensagem(tituloDaCondicao(linha.CD_COND_CTRT));
            if (!tituloDoGrupo(linha.CD_TIPO_EXPOSTO).isEmpty())
                AdicionaMensagem(tituloDoGrupo(linha.CD_TIPO_EXPOSTO));
            ValidaMortalidadeMaterna(linha);
            if (linha.ID_COND_ATIV)
                VerificaItensNaoCadastrados(operadora, linha.CD_COND_CTRT, linha.CD_TIPO_EXPOSTO, trimestre);
        }
        condicaoAnterior = linha.CD_COND_CTRT;
        grupoAnterior = linha.CD_TIPO_EXPOSTO;
        contexto.GrupoAtual = linha.CD_TIPO_EXPOSTO;

        if (linha.ID_COND_ATIV) {
            trocaTabelaSimplificada(linha.CD_TIPO_EXPOSTO);
            const QList<ItemDespesaRow> itens = zep_.AbreItensDoQuadro(
                operadora, contexto.QuadroAtual, linha.CD_TIPO_EXPOSTO, linha.CD_COND_CTRT, trimestre);
            if (itens.isEmpty()) {
                AdicionaMensagem(
                    QStringLiteral("  Erro: Informações sobre os \"Itens de Despesa Assistencial\" ") +
                    condicaoDaMensagem(linha.CD_COND_CTRT) +
                    QStringLiteral("no período atual não cadastradas!"));
                vereditoDaLinha_ = false;
            } else {
                for (const ItemDespesaRow& item : itens)
                    ValidaItemDespesa(item);
            }
            const int noCatalogo =
                zep_.db()
                    .scalar(QStringLiteral("SELECT COUNT(*) AS QtdItens FROM RL_QUADRO_TIPO_ITEM_DESP_ASST "
                                           "WHERE CD_QUADRO = ?"),
                            {contexto.QuadroAtual})
                    .toInt();
            const int gravados =
                zep_.db()
                    .scalar(
                        QStringLiteral("SELECT COUNT(*) AS QtdItensDesp FROM "
                                       "RL_ITEM_DESP_ASSISTENCIAL WHERE NR_REGS_OPER = ? AND "
                                       "DT_INIC_VIGN = ? AND CD_COND_CTRT = ? AND "
                                       "CD_TIPO_EXPOSTO = ?"),
                        {operadora, Database::toSql(trimestre), linha.CD_COND_CTRT, linha.CD_TIPO_EXPOSTO})
                    .toInt();
            if (noCatalogo != gravados)
                vereditoDaLinha_ = false;
            trocaTabelaSimplificada(linha.CD_TIPO_EXPOSTO);
        }

        if (!linha.ID_COND_ATIV)
            AdicionaMensagem(QStringLiteral("      >>> NÃO SELECIONADO! <<<"));
        else if (vereditoDaLinha_)
            AdicionaMensagem(SemErros);
    }
}

void ValidationEngine::VerificaItensNaoCadastrados(const QString& operadora, int condicao, int grupo,
                                                   const QDate& trimestre) {
    const WorkingContext& contexto = zep_.contexto();
    int quadro = contexto.QuadroAtual == 6 ? quadroSalvo_ : contexto.QuadroAtual;
    if (usaTabelaSimplificada(grupo, quadro, zep_.acomp() ? zep_.acomp()->NR_TOT_BENE.toLongLong() : 0))
        quadro = 6;
    const QList<int> faltantes = zep_.ItensNaoCadastrados(operadora, quadro, condicao, grupo, trimestre);
    for (int item : faltantes)
        if (const std::optional<QString> texto = descricao(item))
            AdicionaMensagem(QStringLiteral("  Erro: Item \"") + *texto +
                             QStringLiteral("\" não cadastrado para o período atual!"));
    if (!faltantes.isEmpty())
        vereditoDaLinha_ = false;
}

void ValidationEngine::ValidaMortalidadeMaterna(const CarteiraRow& carteira) {
    const int mes = zep_.contexto().TrimestreAtual.month();
    const bool ultimoTrimestre = mes >= 10 && mes <= 12;
    if (num(carteira.VL_TAXA_MORTE_MATERN) > 0 && !ultimoTrimestre) {
        AdicionaMensagem(QStringLiteral(
            "  Erro: Taxa de mortalidade materna informada em período diferente do último trimestre!"));
        vereditoDaLinha_ = false;
    }
    if (num(carteira.VL_COEF_MORTE_MATERN) > 0 && !ultimoTrimestre) {
        AdicionaMensagem(QStringLiteral("  Erro: Coeficiente de mortalidade materna informada em período "
                                        "diferente do último trimestre!"));
        vereditoDaLinha_ = false;
    }
}

void ValidationEngine::ValidaItemDespesa(const ItemDespesaRow& r) {
    const WorkingContext& contexto = zep_.contexto();
    const int q = contexto.QuadroAtual;
    const int g = contexto.GrupoAtual;
    const QDate d = contexto.TrimestreAtual;
    const int item = r.CD_ITEM_DESP_ASST;
    const QVariant& expo = r.NR_EXPO;
    const QVariant& even = r.NR_EVEN;
    const QVariant& totl = r.VL_TOTL_DESP_ASST;
    const QVariant& bene = r.VL_RECP_DESP_BENE;
    const QVariant& copt = r.VL_RECP_COPT_EXPO;
    const QVariant& sgro = r.VL_RECP_SGRO_EXPO;
    const QList<const QVariant*> seis{&expo, &even, &totl, &bene, &copt, &sgro};
    const auto outroPresente = [&](const QVariant& column) {
        for (const QVariant* v : seis)
            if (v != &column && presente(*v))
                return true;
        return false;
    };
    bool todosNulos = true;
    for (const QVariant* v : seis)
        todosNulos = todosNulos && !presente(*v);

    // Which recovery values count for the table.
    const bool familiaRecuperacao = in(q, {2, 4, 7, 9});
    const bool familiaCoparticipacao = in(q, {3, 5, 8, 10, 11, 15});
    const bool familiaZero = (familiaRecuperacao && presenteEZero(bene)) ||
                             (familiaCoparticipacao && presenteEZero(copt) && presenteEZero(sgro));

    // Items a small old table lets go unreported before July 2002.
    const bool excecao4 = in(item, {13, 14}) || between(item, 24, 27);
    const bool excecao5 = in(item, {13, 14}) || between(item, 24, 33);
    const bool tabelaDaRegra1 = in(q, {2, 3, 6, 7, 8, 9, 10, 11}) ||
                                (q == 4 && (!excecao4 || d >= InicioDasExcecoes)) ||
                                (q == 5 && (!excecao5 || d >= InicioDasExcecoes));
    const bool itemDoGrupo = item != 8 || g == 1;

    if (todosNulos && tabelaDaRegra1 && itemDoGrupo && (d < AnnexEraStart || !in(item, {3, 4})))
        erroItem(Aviso, item, QStringLiteral(" - dado não informado"));
    const bool tabelaDaRegra2 = in(q, {2, 3, 7, 8, 9, 10, 11, 15}) ||
                                (q == 4 && (!excecao4 || d >= InicioDasExcecoes)) ||
                                (q == 5 && (!excecao5 || d >= InicioDasExcecoes));
    if (presenteEZero(expo) && presenteEZero(even) && presenteEZero(totl) && familiaZero && tabelaDaRegra2 &&
        itemDoGrupo)
        erroItem(Aviso, item, QStringLiteral(" - valor igual a zero"));
    if (num(expo) > 0 && presenteEZero(even) && presenteEZero(totl) && familiaZero && itemDoGrupo)
        erroItem(Aviso, item, QStringLiteral(" - valor igual a zero"));
    if (num(expo) < 0)
        erroItem(Erro1, item, QStringLiteral(" - valor exposto negativo."));
    if (num(even) < 0)
        erroItem(Erro1, item, QStringLiteral(" - valor evento negativo."));

    const QString naoExpostos = QStringLiteral(" não pode declarar quantidade de expostos.");
    const QString recuperacaoDeIndenizacao =
        QStringLiteral(" não pode declarar valor de Recuperação de Inden. de Despesa Assist.");
    const QString coparticipacao =
        QStringLiteral(" não pode declarar valor de Partic. Benef. em Eventos Indenizáveis:Co-participação.");
    const QString seguros =
        QStringLiteral(" não pode declarar valor de Recuperação de Eventos Indenizáveis: Seguros.");

    const auto colunasObrigatorias = [&](std::initializer_list<int> conjuntoDaRegra12,
                                         std::initializer_list<int> conjuntoDasRegras13e14) {
        if (r.flags.ID_EXPO && g != 3) {
            const bool falta = presente(expo)
                                   ? (num(expo) == 0 && (presenteEPositivo(even) || presenteEPositivo(totl) ||
                                                         presenteEPositivo(bene) || presenteEPositivo(copt) ||
                                                         presenteEPositivo(sgro)))
                                   : outroPresente(expo);
            if (falta)
                erroItem(Erro2, item, QStringLiteral(" - Nº de expostos - dado não informado."));
        }
        if (r.flags.ID_EVEN) {
            const bool falta = presente(even)
                                   ? (num(even) == 0 && (presenteEPositivo(totl) || presenteEPositivo(bene) ||
                                                         presenteEPositivo(copt) || presenteEPositivo(sgro)))
                                   : outroPresente(even);
            if (falta)
                erroItem(Erro2, item, QStringLiteral(" - Nº de eventos - dado não informado."));
        }
        if (r.flags.ID_TOTL_DESP) {
            const bool falta = presente(totl)
                                   ? (num(totl) == 0 && (num(bene) > 0 || num(copt) > 0 || num(sgro) > 0))
                                   : outroPresente(totl);
            if (falta)
                erroItem(Erro2, item, QStringLiteral(" - Total de Despesas - dado não informado."));
        }
        if (r.flags.ID_RECP && in(q, conjuntoDaRegra12) && !presente(bene) && outroPresente(bene))
            erroItem(Erro2, item,
                     QStringLiteral(
                         " - Recuperação de Indenização de Despesas Assistencial - dado não informado."));
        if (r.flags.ID_RECP_BENE && in(q, conjuntoDasRegras13e14) && !presente(copt) && outroPresente(copt))
            erroItem(Erro2, item,
                     QStringLiteral(
                         " - Partic. Benef. em Eventos Indenizáveis: Co-participação - dado não informado."));
        if (r.flags.ID_RECP_SGRO && in(q, conjuntoDasRegras13e14) && !presente(sgro) && outroPresente(sgro))
            erroItem(Erro2, item,
                     QStringLiteral(" - Recuperação de Eventos Indenizáveis: Seguros - dado não informado."));
    };

    if (in(q, {2, 3, 9, 10})) {
        if (num(expo) != 0 && in(item, {1, 8}))
            erroItem(Erro2, item, naoExpostos);
        if (num(copt) != 0 && item == 8)
            erroItem(Erro2, item, q == 2 ? recuperacaoDeIndenizacao : coparticipacao);
        if (num(sgro) != 0 && item == 8)
            erroItem(Erro2, item, seguros);
        colunasObrigatorias({2, 9}, {3, 10});
    } else if (in(q, {4, 5, 7, 8, 11, 15})) {
        colunasObrigatorias({4, 7}, {5, 8, 11, 15});
        if (num(expo) != 0 && (in(item, {1, 8, 13, 14}) || between(item, 24, 33)))
            erroItem(Erro2, item, naoExpostos);
        if (num(even) != 0 && item == 8)
            erroItem(Erro2, item, QStringLiteral(" não pode declarar quantidade de eventos."));
        const bool semDespesa = in(item, {13, 14}) || between(item, 24, 27) || between(item, 30, 33);
        if (num(totl) > 0 && semDespesa)
            erroItem(Erro2, item, QStringLiteral(" não pode declarar valor de despesa."));
        if (num(copt) != 0 && (item == 8 || semDespesa))
            erroItem(Erro2, item, q == 4 ? recuperacaoDeIndenizacao : coparticipacao);
        if (num(sgro) != 0 && item == 8)
            erroItem(Erro2, item, seguros);
    }
}

void ValidationEngine::ValidaAnexoIIA(const QString& operadora, const QDate& trimestre) {
    AdicionaMensagem(QStringLiteral("  [ Anexo II - A ]"));
    const QList<AnnexIIARow> linhas = anexoIIA_.AbreAnexoIIA(operadora, false, trimestre);
    if (linhas.isEmpty()) {
        AdicionaMensagem(
            QStringLiteral(" Erro:  Informações sobre os itens do Anexo IIA não cadastradas no período"));
        return;
    }
    bool veredito = true;
    for (const AnnexIIARow& r : linhas) {
        const QList<const QVariant*> cinco{&r.NR_BENE, &r.NR_EVEN, &r.VL_TOTL_DESP_ASST, &r.VL_RECP_COPT_EXPO,
                                           &r.VL_RECP_SGRO_EXPO};
        const auto outroPresente = [&](const QVariant& column) {
            for (const QVariant* v : cinco)
                if (v != &column && presente(*v))
                    return true;
            return false;
        };
        const QString rotulo = QStringLiteral(" Erro: ") + r.DE_TIPO_EXPOSTO;
        const auto falta = [&](const QVariant& column, bool seAplica, const QString& texto) {
            if (seAplica && !presente(column) && outroPresente(column)) {
                AdicionaMensagem(rotulo + texto);
                veredito = false;
            }
        };
        falta(r.NR_BENE, true, QStringLiteral(" - Quantidade - dado não informado."));
        falta(r.NR_EVEN, true, QStringLiteral(" - Nº de eventos - dado não informado."));
        falta(r.VL_TOTL_DESP_ASST, true,
              QStringLiteral(" - Total de despesa Assistencial - dado não informado."));
        falta(r.VL_RECP_COPT_EXPO, r.CD_TIPO_EXPOSTO != 2,
              QStringLiteral(" - Part. em Eventos Indenizáveis: Co-participação - dado não informado."));
        falta(r.VL_RECP_SGRO_EXPO, r.CD_TIPO_EXPOSTO != 2,
              QStringLiteral(" - Recuperação de Eventos Indenizáveis: Seguros - dado não informado."));
    }
    if (veredito)
        AdicionaMensagem(SemErros);
}

void ValidationEngine::ValidaAnexoIII(const QString& operadora, const QDate& trimestre) {
    AdicionaMensagem(QStringLiteral("  [ Anexo III ]"));
    bool veredito = true;
    const QList<AnnexIIIItemRow> linhas = anexoIII_.AbreAnexoIII(operadora, false, trimestre);
    if (linhas.isEmpty()) {
        AdicionaMensagem(
            QStringLiteral(" Erro:  Informações sobre os itens do Anexo III não cadastradas no período"));
        return;
    }
    ComparaAnexoIIIComAnexoII(anexoIII_.ComparaAnexos(operadora, trimestre), veredito);
    for (const AnnexIIIItemRow& linha : linhas)
        ValidaItemAnexoIII(linha, veredito);
    if (veredito)
        AdicionaMensagem(SemErros);
}

void ValidationEngine::ComparaAnexoIIIComAnexoII(const QList<AnnexComparisonRow>& comparacao,
                                                 bool& veredito) {
    QString rotulo;
    for (const AnnexComparisonRow& r : comparacao) {
        const int pai = r.CD_ITEM_DESP_SUPERIOR;
        if (in(pai, {3, 9, 177}))
            rotulo = QStringLiteral("Exames");
        else if (in(pai, {4, 11}))
            rotulo = QStringLiteral("Terapias");
        else if (in(pai, {5, 170}))
            rotulo = QStringLiteral("Internações");
        else if (pai == 6)
            rotulo = QStringLiteral("Consultas médicas");
        if (in(pai, {96, 139}))
            continue;
        if (presente(r.DEPENDENTE) && presente(r.SUPERIOR) &&
            r.DEPENDENTE.toDouble() != r.SUPERIOR.toDouble()) {
            AdicionaMensagem(QStringLiteral(" Erro: Total de eventos dos itens da carteira ") + rotulo +
                             QStringLiteral(" diferente do informado no Anexo II"));
            veredito = false;
        }
    }
}

void ValidationEngine::ValidaItemAnexoIII(const AnnexIIIItemRow& item, bool& veredito) {
    const QString prefixo = item.DE_ITEM_DESP_ASST + QLatin1Char('"');
    if (!presente(item.NR_EVEN) && item.ID_EVEN)
        AdicionaMensagem(Aviso + prefixo + QStringLiteral(" - Nº de eventos - dado não informado"));
    if (presenteEZero(item.NR_EVEN))
        AdicionaMensagem(Aviso + prefixo + QStringLiteral(" - valor igual a zero"));
    if (num(item.NR_EVEN) < 0) {
        AdicionaMensagem(Erro1 + prefixo + QStringLiteral(" - valor evento negativo"));
        veredito = false;
    }
}

void ValidationEngine::ValidaAnexoIV(const QString& operadora, const QDate& trimestre) {
    const QList<AnnexIVRow> linhas = anexoIV_.AbreAnexoIV(operadora, false, trimestre);
    if (linhas.isEmpty()) {
        AdicionaMensagem(
            QStringLiteral("  Erro:  Informações sobre os itens do Anexo IV não cadastradas no período "));
        return;
    }
    bool veredito = true;
    AdicionaMensagem(QStringLiteral("  [ Anexo IV ]"));
    ValoresPerinatais perinatais;
    for (const AnnexIVRow& linha : linhas) {
        GuardaValorPerinatal(linha.CD_ITEM_DESP_ASST, linha.NR_EVEN, perinatais);
        ValidaItemAnexoIV(linha, veredito);
    }
    ValidaPerinatal(perinatais, veredito);
    if (veredito)
        AdicionaMensagem(SemErros);
}

void ValidationEngine::ValidaItemAnexoIV(const AnnexIVRow& item, bool& veredito) {
    const QString descricaoDoItem = item.DE_ITEM_DESP_ASST + QLatin1Char('"');
    const auto aviso = [&](const QString& texto) { AdicionaMensagem(Aviso + descricaoDoItem + texto); };
    const auto erro = [&](const QString& prefixo, const QString& texto) {
        AdicionaMensagem(prefixo + descricaoDoItem + texto);
        veredito = false;
    };
    const QVariant& expo = item.NR_EXPO;
    const QVariant& even = item.NR_EVEN;
    if (!presente(expo) && item.ID_EXPO && !presente(even))
        aviso(QStringLiteral(" - dado não informado"));
    else if (presenteEZero(expo) && presenteEZero(even))
        aviso(QStringLiteral(" - valor igual a zero"));
    if (num(expo) < 0)
        erro(Erro1, QStringLiteral(" - valor exposto negativo"));
    if (num(even) < 0)
        erro(Erro1, QStringLiteral(" - valor evento negativo"));
    if (!item.ID_EXPO && item.ID_EVEN && !presente(even))
        aviso(QStringLiteral(" - dado não informado."));
    if (num(expo) != 0 && !item.ID_EXPO)
        erro(Erro2, QStringLiteral(" não pode declarar quantidade de expostos."));
    if (item.ID_EXPO && ((!presente(expo) && presente(even)) || (presenteEZero(expo) && num(even) > 0)))
        erro(Erro2, QStringLiteral(" - Nº de expostos - dado não informado."));
    if (item.ID_EXPO && item.ID_EVEN && presente(expo) && !presente(even))
        erro(Erro2, QStringLiteral(" - Nº de eventos - dado não informado."));
}

void ValidationEngine::GuardaValorPerinatal(int item, const QVariant& eventos, ValoresPerinatais& valores) {
    if (!presente(eventos))
        return;
    switch (item) {
    case 13:
        valores.item13 = eventos;
        break;
    case 14:
        valores.item14 = eventos;
        break;
    case 24:
        valores.item24 = eventos;
        break;
    case 25:
        valores.item25 = eventos;
        break;
    case 26:
        valores.item26 = eventos;
        break;
    case 27:
        valores.item27 = eventos;
        break;
    default:
        break;
    }
}

void ValidationEngine::ValidaPerinatal(const ValoresPerinatais& v, bool& veredito) {
    const bool partos = presente(v.item13) || presente(v.item14);
    const bool nascidos = presente(v.item25) || presente(v.item26) || presente(v.item27);
    const bool atendimentoRN = presente(v.item24);
    const qint64 totalDePartos = v.item13.toLongLong() + v.item14.toLongLong();
    const qint64 totalDeNascidos = v.item25.toLongLong() + v.item26.toLongLong() + v.item27.toLongLong();
    const auto erro = [&](const QString& texto) {
        AdicionaMensagem(texto);
        veredito = false;
    };
    if (partos && nascidos && totalDeNascidos < totalDePartos) {
        const qint64 diferenca = totalDePartos - totalDeNascidos;
        // 5 % of the deliveries, exact in integers, rounded half to even.
        if (diferenca > 5 || diferenca > arredondaParaPar(totalDePartos * 5, 100))
            erro(QStringLiteral("  Erro: Total de Partos maior que total de nascidos."));
    }
    // TN > 1,1 x TP + 5, kept in tenths so that it is exact.
    if (partos && nascidos && totalDeNascidos * 10 > totalDePartos * 11 + 50)
        erro(QStringLiteral("  Erro: Número de nascidos maior que (1,1 * partos) + 5."));
    if (partos && !nascidos)
        erro(QStringLiteral("  Erro: Existe informação de Partos e não existe informação de nascidos."));
    if (nascidos && !partos)
        erro(QStringLiteral("  Erro: Existe informação de nascidos e não existe informação de Partos."));
    if (atendimentoRN && !partos)
        erro(QStringLiteral(
            "  Erro: Existe informação de atendimento ao RN e não existe informação de Partos."));
    if (nascidos && totalDeNascidos > 0 && (!partos || totalDePartos == 0))
        erro(QStringLiteral(
            "  Erro: Quantidade de nascicos maior que 0 e não existe partos ou total de partos igual a 0."));
}

} // namespace zep
