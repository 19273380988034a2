#include "coleta/CaracterizacaoPeriodo.h"

#include "coleta/Digitacao.h"
#include "common/Error.h"
#include "common/FixedLocale.h"
#include "common/FormatFloat.h"
#include "common/Funcoes.h"
#include "common/Trimestre.h"
#include "data/Modulos.h"

#include <cmath>
#include <limits>

namespace zep {

namespace {

// A typed number: empty, a value, or a text that is not a number the field may hold.
struct Numero {
    bool vazio = true;
    bool valido = true;
    double valor = 0;
};

// Reads a field typed in the fixed locale: thousands separators are dropped, the comma is the decimal
// separator. Negative values and values with more integer digits than the field holds are not valid.
Numero leNumero(const QString& texto, int digitosInteiros) {
    QString limpo = texto.trimmed();
    if (limpo.isEmpty())
        return {};
    limpo.remove(FixedLocale::ThousandsSeparator);
    const std::optional<double> valor = FixedLocale::parseReal(limpo);
    if (!valor || !std::isfinite(*valor) || *valor < 0 || *valor >= std::pow(10.0, digitosInteiros))
        return {false, false, 0};
    return {false, true, *valor};
}

// Integer digits each field may hold.
constexpr int DigitosTotal = CaracterizacaoPeriodo::TamanhoTotalBeneficiarios;
constexpr int DigitosMortalidade = 5;
constexpr int DigitosDespesa = 12;

// The size bracket of the stored type and total differs from the one of the typed total: the brackets that
// select an old-regime quarter's expense table.
bool mudouFaixa(const std::optional<int>& tipo, qint64 armazenado, qint64 digitado) {
    if (!tipo || (*tipo != 0 && *tipo != 1))
        return false;
    const qint64 limite = *tipo == 0 ? DentalSizeThreshold : MedicalSizeThreshold;
    return (armazenado <= limite) != (digitado <= limite);
}

// "C-G": the entry of the removed-groups list.
QString entradaRemovida(int condicao, int grupo) {
    return QStringLiteral("%1-%2").arg(condicao).arg(grupo);
}

// A field as the save reads it: the width bounds what the user types; a field left as loaded is taken
// whatever its length.
Numero leCampo(const QString& texto, const QString& carregado, int digitos) {
    return leNumero(texto, texto == carregado ? std::numeric_limits<double>::max_exponent10 : digitos);
}

// A value field as written: left as loaded it keeps what is stored (its text may show it rounded); an empty
// one, shown as 0, is saved as 0 as the screen shows it.
std::optional<double> valorAGravar(const QString& texto, const QString& carregado, int digitos,
                                   const std::optional<double>& armazenado) {
    if (texto == carregado && armazenado)
        return armazenado;
    const Numero n = leCampo(texto, carregado, digitos);
    return n.vazio ? std::nullopt : std::optional<double>(n.valor);
}

bool valida(int condicao, int grupo) {
    return condicao >= 1 && condicao <= CaracterizacaoPeriodo::Condicoes && grupo >= 0 &&
           grupo <= CaracterizacaoPeriodo::Grupos;
}

} // namespace

CaracterizacaoPeriodo::CaracterizacaoPeriodo(Modulos& modulos, Messenger& messenger)
    : modulos_(modulos), dm_(modulos.dm), messenger_(messenger) {}

QString CaracterizacaoPeriodo::operadora() const {
    return dm_.operadoraAtual().NR_REGS_OPER;
}

QDate CaracterizacaoPeriodo::trimestre() const {
    return dm_.acomp() ? dm_.acomp()->DT_INIC_VIGN : QDate();
}

bool CaracterizacaoPeriodo::regimeAntigo() const {
    return temTrimestre() && trimestre() < AnnexEraStart;
}

bool CaracterizacaoPeriodo::mostraMortalidadeMaterna() const {
    const int quadro = dm_.contexto().QuadroAtual;
    return regimeAntigo() && trimestre().month() == 10 &&
           (quadro == 4 || quadro == 5 || quadro == 7 || quadro == 8);
}

QString CaracterizacaoPeriodo::formataTotal(qint64 total) {
    return FormatFloat(QStringLiteral(",0"), double(total));
}

QString CaracterizacaoPeriodo::formataMortalidade(double valor) {
    return FormatFloat(QStringLiteral("#,##0.00"), valor);
}

QString CaracterizacaoPeriodo::formataDespesa(double valor) {
    return FormatFloat(QStringLiteral("###,###,###,##0.00"), valor);
}

bool CaracterizacaoPeriodo::totalAceitavel(const QString& anterior, const QString& texto) {
    return Digitacao::NumeroDigitavel(anterior, texto, TamanhoTotalBeneficiarios, 0);
}

bool CaracterizacaoPeriodo::mortalidadeAceitavel(const QString& anterior, const QString& texto) {
    return Digitacao::NumeroDigitavel(anterior, texto, TamanhoMortalidade, 2);
}

bool CaracterizacaoPeriodo::despesaAceitavel(const QString& anterior, const QString& texto) {
    return Digitacao::NumeroDigitavel(anterior, texto, TamanhoDespesa, 2);
}

CaracterizacaoPeriodo::Tela CaracterizacaoPeriodo::leTela() const {
    Tela tela;
    const std::optional<AcompanhamentoRow>& acomp = dm_.acomp();
    if (!acomp)
        return tela;
    if (acomp->CD_TIPO_OPER == 0 || acomp->CD_TIPO_OPER == 1)
        tela.tipo = acomp->CD_TIPO_OPER;
    if (acomp->NR_TOT_BENE)
        tela.totalBeneficiarios = formataTotal(*acomp->NR_TOT_BENE);
    tela.despesaNaoAssistencial = formataDespesa(acomp->VL_DESP_NAO_ASST.value_or(0));
    tela.taxaMortalidade = formataMortalidade(acomp->VL_TAXA_MORTE_MATERN.value_or(0));
    tela.coefMortalidade = formataMortalidade(acomp->VL_COEF_MORTE_MATERN.value_or(0));

    const bool antigo = acomp->DT_INIC_VIGN < AnnexEraStart;
    const QList<CarteiraRow>& carteira = dm_.carteira();
    for (const CarteiraRow& row : carteira)
        if (valida(row.CD_COND_CTRT, row.CD_TIPO_EXPOSTO) && row.CD_TIPO_EXPOSTO > 0)
            tela.grupos[row.CD_COND_CTRT - 1][row.CD_TIPO_EXPOSTO - 1] = row.ID_COND_ATIV;
    for (const CarteiraRow& row : carteira) {
        if (!valida(row.CD_COND_CTRT, row.CD_TIPO_EXPOSTO))
            continue;
        const auto& grupos = tela.grupos[row.CD_COND_CTRT - 1];
        tela.planos[row.CD_COND_CTRT - 1] =
            grupos[0] || grupos[1] || grupos[2] || (!antigo && row.ID_COND_ATIV);
    }
    return tela;
}

CaracterizacaoPeriodo::Tela CaracterizacaoPeriodo::carrega() {
    dm_.RelocalizaOperadora();
    const QString op = operadora();
    lista_ = dm_.PreencheTrimestres(op, QDate());
    const QDate atual = dm_.contexto().TrimestreAtual;
    dm_.AbreTrimestre(op, atual);
    // The latest quarter started before today is the first of the list (newest first) before today.
    QDate ultimo;
    for (const QDate& q : std::as_const(lista_.trimestres)) {
        if (q < dm_.today()) {
            ultimo = q;
            break;
        }
    }
    aplicaEditavel(atual.isValid() && atual == ultimo);
    inicial_ = leTela();
    return inicial_;
}

CaracterizacaoPeriodo::Tela CaracterizacaoPeriodo::desfaz() {
    return carrega();
}

void CaracterizacaoPeriodo::liberaEdicao() {
    aplicaEditavel(true);
}

void CaracterizacaoPeriodo::selecionaPeriodo(int indice) {
    if (lista_.trimestres.isEmpty())
        return;
    const bool ultimo = dm_.SelecionaTrimestreDoCombo(indice);
    lista_.selecionado = qBound(0, indice, int(lista_.trimestres.size()) - 1);
    aplicaEditavel(ultimo);
    // A save before the next load judges removals against this quarter's rows.
    inicial_ = leTela();
}

void CaracterizacaoPeriodo::clicaPlano(Tela& tela, int condicao) {
    if (condicao < 1 || condicao > Condicoes)
        return;
    if (!tela.planos[condicao - 1])
        tela.grupos[condicao - 1] = {};
}

CaracterizacaoPeriodo::Foco CaracterizacaoPeriodo::clicaGrupo(Tela& tela, int condicao, int grupo) {
    if (condicao < 1 || condicao > Condicoes || grupo < 1 || grupo > Grupos)
        return {};
    bool& marcado = tela.grupos[condicao - 1][grupo - 1];
    if (marcado && regimeAntigo() && !tela.tipo) {
        marcado = false;
        messenger_.message(MsgSemTipo, MessageKind::Information);
        return {Campo::Tipo};
    }
    return {};
}

CaracterizacaoPeriodo::Foco CaracterizacaoPeriodo::confere(const Tela& tela) {
    const Numero total = leNumero(tela.totalBeneficiarios, DigitosTotal);
    const bool algumPlano = tela.planos[0] || tela.planos[1] || tela.planos[2];
    // An unreadable total is not taken for a zero.
    if ((!total.valido || std::trunc(total.valor) != 0) && !algumPlano) {
        messenger_.message(MsgSemPlano, MessageKind::Information);
        return {Campo::Plano, 1};
    }
    if (!regimeAntigo())
        return {};
    bool algumGrupo = false;
    for (int c = 1; c <= Condicoes; ++c) {
        if (!tela.planos[c - 1])
            continue;
        const auto& grupos = tela.grupos[c - 1];
        if (!grupos[0] && !grupos[1] && !grupos[2]) {
            messenger_.message(MsgSemGrupo, MessageKind::Information);
            return {Campo::Grupo, c, 1};
        }
        algumGrupo = true;
    }
    // Before 2005 the operator type selects the expense table the rows of a group are created from.
    if (algumGrupo && !tela.tipo) {
        messenger_.message(MsgSemTipo, MessageKind::Information);
        return {Campo::Tipo};
    }
    return {};
}

CaracterizacaoPeriodo::Tela CaracterizacaoPeriodo::telaAGravar(const Tela& digitada, const Tela& inicial,
                                                               bool editavel, bool antigo) {
    Tela tela = digitada;
    if (!editavel) {
        tela.tipo = inicial.tipo;
        tela.totalBeneficiarios = inicial.totalBeneficiarios;
        tela.planos = inicial.planos;
        tela.grupos = inicial.grupos;
    }
    // The screen disables the groups of an unticked plan type; after 2005 there are no groups.
    for (int c = 1; c <= Condicoes; ++c)
        if (!antigo || !tela.planos[c - 1])
            tela.grupos[c - 1] = {};
    return tela;
}

CaracterizacaoPeriodo::PlanoDeGravacao CaracterizacaoPeriodo::planeja(const Tela& tela, const Tela& inicial,
                                                                      const AcompanhamentoRow& armazenado,
                                                                      const QList<CarteiraRow>& carteira,
                                                                      bool editavel, bool acabouDeIncluir) {
    PlanoDeGravacao plano;
    plano.tela = tela;
    plano.antigo = armazenado.DT_INIC_VIGN < AnnexEraStart;
    plano.editavel = editavel;
    plano.criaAnexos = !plano.antigo && (acabouDeIncluir || editavel);
    plano.total =
        qint64(std::trunc(leCampo(tela.totalBeneficiarios, inicial.totalBeneficiarios, DigitosTotal).valor));
    plano.despesa = valorAGravar(tela.despesaNaoAssistencial, inicial.despesaNaoAssistencial, DigitosDespesa,
                                 armazenado.VL_DESP_NAO_ASST);
    plano.taxa = valorAGravar(tela.taxaMortalidade, inicial.taxaMortalidade, DigitosMortalidade,
                              armazenado.VL_TAXA_MORTE_MATERN);
    plano.coef = valorAGravar(tela.coefMortalidade, inicial.coefMortalidade, DigitosMortalidade,
                              armazenado.VL_COEF_MORTE_MATERN);

    // The changes are judged against what is stored now.
    const bool mudouTipo = armazenado.CD_TIPO_OPER && *armazenado.CD_TIPO_OPER != -1 &&
                           *armazenado.CD_TIPO_OPER != tela.tipo.value_or(-1);
    const bool mudouTamanho =
        !acabouDeIncluir && !mudouTipo && plano.antigo &&
        mudouFaixa(armazenado.CD_TIPO_OPER, armazenado.NR_TOT_BENE.value_or(0), plano.total);
    // A read-only quarter is never recreated nor loses rows: its characterisation is not written.
    plano.recria = editavel && plano.antigo && (mudouTipo || mudouTamanho);

    // Removals are looked for whenever the quarter is not recreated (a type change after 2005 does not
    // recreate it, and must not leave the rows of an unticked plan type behind).
    bool remocao = false;
    if (editavel && !plano.recria) {
        for (const CarteiraRow& row : carteira) {
            if (!valida(row.CD_COND_CTRT, row.CD_TIPO_EXPOSTO))
                continue;
            if (row.ID_COND_ATIV && !tela.planos[row.CD_COND_CTRT - 1])
                remocao = true;
        }
        if (plano.antigo) {
            for (int c = 1; c <= Condicoes; ++c) {
                for (int g = 1; g <= Grupos; ++g) {
                    if (inicial.grupos[c - 1][g - 1] && !tela.grupos[c - 1][g - 1]) {
                        remocao = true;
                        plano.removidos << entradaRemovida(c, g);
                    }
                }
            }
        }
    }
    // A quarter just added has nothing typed to lose: its rows go without a question.
    if (plano.recria) {
        plano.pergunta = PerguntaTipoOuFaixa;
    } else if (!acabouDeIncluir && remocao) {
        plano.remocao = true;
        plano.pergunta = PerguntaRemocao;
    }
    return plano;
}

CaracterizacaoPeriodo::Gravacao CaracterizacaoPeriodo::grava(const Tela& digitada) {
    if (!temTrimestre())
        return {Resultado::NadaAGravar, {}};
    const QString op = operadora();
    const QDate q = trimestre();

    // A screen as loaded writes nothing: opening and closing it never changes a stored figure nor asks a
    // question. A read-only quarter keeps its stored characterisation: only the value fields are taken.
    const bool valoresComoCarregados = digitada.despesaNaoAssistencial == inicial_.despesaNaoAssistencial &&
                                       digitada.taxaMortalidade == inicial_.taxaMortalidade &&
                                       digitada.coefMortalidade == inicial_.coefMortalidade;
    if (!acabouDeIncluir_ && valoresComoCarregados && (!editavel_ || digitada == inicial_))
        return {Resultado::Gravado, {}};
    const Tela tela = telaAGravar(digitada, inicial_, editavel_, q < AnnexEraStart);

    struct CampoLido {
        const QString& texto;
        const QString& carregado;
        int digitos;
        Campo campo;
    };
    const CampoLido campos[] = {
        {tela.totalBeneficiarios, inicial_.totalBeneficiarios, DigitosTotal, Campo::TotalBeneficiarios},
        {tela.despesaNaoAssistencial, inicial_.despesaNaoAssistencial, DigitosDespesa,
         Campo::DespesaNaoAssistencial},
        {tela.taxaMortalidade, inicial_.taxaMortalidade, DigitosMortalidade, Campo::TaxaMortalidade},
        {tela.coefMortalidade, inicial_.coefMortalidade, DigitosMortalidade, Campo::CoefMortalidade}};
    for (const CampoLido& c : campos) {
        if (!leCampo(c.texto, c.carregado, c.digitos).valido) {
            messenger_.message(TextosComuns::ValorInvalido, MessageKind::Information);
            return {Resultado::Recusado, {c.campo}};
        }
    }
    if (const Foco foco = confere(tela); foco.campo != Campo::Nenhum)
        return {Resultado::Recusado, foco};

    const std::optional<AcompanhamentoRow> armazenado = dm_.LeAcomp(op, q);
    if (!armazenado)
        return {Resultado::NadaAGravar, {}};
    const QList<CarteiraRow> carteira = dm_.LeCarteira(op, q);
    const PlanoDeGravacao plano = planeja(tela, inicial_, *armazenado, carteira, editavel_, acabouDeIncluir_);

    // The questions come before the write transaction: a dialog waiting with the write lock held would
    // stop every workstation.
    if (!plano.pergunta.isEmpty() && !messenger_.ask(plano.pergunta, DefaultAnswer::No))
        return {Resultado::Declinado, {}};

    try {
        dm_.db().transaction([&] { executa(plano, *armazenado, carteira); });
    } catch (const Error& e) {
        // Rolled back by now: the open rows are read again and then the error is told.
        acabouDeIncluir_ = false;
        QString texto = e.text();
        if (dynamic_cast<const DatabaseError*>(&e))
            texto = TraduzErroBanco(texto);
        try {
            dm_.AbreTrimestre(op, q);
        } catch (const Error&) {
            // The failure already being told is the one that matters.
        }
        messenger_.message(texto, MessageKind::Error);
        return {Resultado::Falhou, {}};
    }
    acabouDeIncluir_ = false;
    dm_.AbreTrimestre(op, q);
    inicial_ = leTela();
    return {Resultado::Gravado, {}};
}

void CaracterizacaoPeriodo::executa(const PlanoDeGravacao& plano, const AcompanhamentoRow& armazenado,
                                    QList<CarteiraRow> carteira) {
    // The quarter open now: the recreation below opens it again.
    const QString op = operadora();
    const QDate q = trimestre();
    const Tela& tela = plano.tela;
    bool excluiuItens = false;
    // The Anexo III items whose events come from the expense rows, before any of them goes.
    QList<int> itensEspelhados;
    if (!plano.antigo && plano.remocao)
        for (const AnexoIIIRow& row : dm_.AbreAnexoIIIComItens(op, q))
            itensEspelhados << row.CD_ITEM_DESP_ASST;

    if (plano.recria) {
        dm_.ExcluiTrimestre(op, q);
        dm_.CriaTrimestre(op, tela.tipo.value_or(-1), q);
        carteira = dm_.LeCarteira(op, q);
    } else if (plano.remocao) {
        for (CarteiraRow& row : carteira) {
            if (!valida(row.CD_COND_CTRT, row.CD_TIPO_EXPOSTO))
                continue;
            if (!plano.antigo) {
                if (!tela.planos[row.CD_COND_CTRT - 1]) {
                    dm_.ExcluiItensDaCarteira(op, row.CD_COND_CTRT, 0, q);
                    excluiuItens = true;
                }
            } else if (row.CD_TIPO_EXPOSTO > 0 &&
                       !tela.grupos[row.CD_COND_CTRT - 1][row.CD_TIPO_EXPOSTO - 1] && row.ID_COND_ATIV) {
                if (plano.removidos.contains(entradaRemovida(row.CD_COND_CTRT, row.CD_TIPO_EXPOSTO)))
                    row.NR_BENE.reset();
                dm_.ExcluiItensDaCarteira(op, row.CD_COND_CTRT, row.CD_TIPO_EXPOSTO, q);
            }
        }
    }

    AcompanhamentoRow acomp = armazenado;
    if (plano.recria)
        acomp = dm_.LeAcomp(op, q).value_or(TdmZEP::novoAcomp(op, q));
    if (plano.editavel) {
        acomp.CD_TIPO_OPER = tela.tipo;
        acomp.NR_TOT_BENE = plano.total;
    }
    acomp.VL_DESP_NAO_ASST = plano.despesa;
    acomp.VL_TAXA_MORTE_MATERN = plano.taxa;
    acomp.VL_COEF_MORTE_MATERN = plano.coef;
    dm_.gravaAcomp(acomp);
    // Opens the row just written, so that the table in force follows the type and total.
    dm_.AbreTrimestre(op, q);

    for (CarteiraRow& row : carteira) {
        if (!plano.editavel || !valida(row.CD_COND_CTRT, row.CD_TIPO_EXPOSTO))
            continue;
        const bool marcado = tela.planos[row.CD_COND_CTRT - 1];
        const bool ativa = plano.antigo ? row.CD_TIPO_EXPOSTO > 0 && marcado &&
                                              tela.grupos[row.CD_COND_CTRT - 1][row.CD_TIPO_EXPOSTO - 1]
                                        : marcado;
        if (ativa && !row.ID_COND_ATIV)
            dm_.CriaItensDoQuadro(op, row.CD_COND_CTRT, row.CD_TIPO_EXPOSTO, q);
        row.ID_COND_ATIV = ativa;
        dm_.gravaCarteira(row);
    }

    if (plano.criaAnexos) {
        modulos_.anexoIIA.CriaAnexoIIA(op, q);
        modulos_.anexoIII.CriaAnexoIII(op, q);
        modulos_.anexoIV.CriaAnexoIV(op, q);
    }
    if (excluiuItens)
        dm_.AtualizaEventosAnexoIII(op, q, itensEspelhados);
}

CaracterizacaoPeriodo::Inclusao CaracterizacaoPeriodo::incluiPeriodo(int ano, int numero, const Tela& tela) {
    Inclusao inclusao;
    QDate inicio;
    try {
        inicio = quarterToAdd(ano, numero, dm_.today());
    } catch (const RuleError& e) {
        messenger_.message(e.text(), MessageKind::Information);
        inclusao.resultado = ResultadoInclusao::NaoEncerrado;
        return inclusao;
    }
    if (temTrimestre()) {
        inclusao.gravacao = grava(tela);
        if (inclusao.gravacao.resultado != Resultado::Gravado) {
            inclusao.resultado = ResultadoInclusao::NaoGravado;
            return inclusao;
        }
    }
    bool incluido = false;
    try {
        incluido = dm_.IncluiTrimestre(inicio, messenger_).incluido;
        if (incluido && inicio >= AnnexEraStart) {
            // The annex rows come with the quarter; the first save creates any that are still missing.
            const QString op = operadora();
            dm_.db().transaction([&] {
                modulos_.anexoIIA.CriaAnexoIIA(op, inicio);
                modulos_.anexoIII.CriaAnexoIII(op, inicio);
                modulos_.anexoIV.CriaAnexoIV(op, inicio);
            });
        }
    } catch (const Error& e) {
        // Rolled back by now. The screen follows whatever quarter the module has open.
        messenger_.message(dynamic_cast<const DatabaseError*>(&e) ? TraduzErroBanco(e.text()) : e.text(),
                           MessageKind::Error);
        inclusao.resultado = ResultadoInclusao::Falhou;
    }
    carrega();
    acabouDeIncluir_ = incluido;
    if (inclusao.resultado != ResultadoInclusao::Falhou)
        inclusao.resultado = incluido ? ResultadoInclusao::Incluido : ResultadoInclusao::JaCadastrado;
    return inclusao;
}

} // namespace zep
