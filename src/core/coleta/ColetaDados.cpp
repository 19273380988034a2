#include "coleta/ColetaDados.h"

#include "coleta/QuadroCsv.h"
#include "common/ArquivosDoPrograma.h"
#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/FormatFloat.h"
#include "common/Funcoes.h"
#include "common/Messenger.h"
#include "common/Trimestre.h"
#include "data/Modulos.h"
#include "data/ProgramFolder.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace zep {

using namespace RegrasDaGrade;

namespace {

const QString MascaraBeneficiarios = QStringLiteral("##,###,##0");
const QString MascaraMortalidade = QStringLiteral("#,###,##0.00");
constexpr int DigitosBeneficiarios = ColetaDados::TamanhoMaximoDosCampos;
constexpr int DigitosMortalidade = 5;

// A typed field: a blank counts as 0 (the fields always show a number); points are thousands separators
// and the comma the decimal one. Nothing when the text is not such a number or has more integer digits
// than the field holds.
std::optional<double> leCampo(const QString& texto, int digitosInteiros) {
    QString limpo = texto.trimmed();
    if (limpo.isEmpty())
        return 0.0;
    limpo.remove(u'.');
    static const QRegularExpression formato(QStringLiteral("^([0-9]*)(?:,([0-9]*))?$"));
    const QRegularExpressionMatch m = formato.match(limpo);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return std::nullopt;
    QString inteiro = m.captured(1);
    while (inteiro.startsWith(u'0'))
        inteiro.remove(0, 1);
    if (inteiro.size() > digitosInteiros)
        return std::nullopt;
    return (QStringLiteral("0") + m.captured(1) + u'.' + m.captured(2) + u'0').toDouble();
}

bool somenteCaracteres(const QString& texto, bool comVirgula) {
    if (texto.size() > ColetaDados::TamanhoMaximoDosCampos)
        return false;
    int virgulas = 0;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            continue;
        if (comVirgula && c == u',' && ++virgulas == 1)
            continue;
        return false;
    }
    return true;
}

} // namespace

ColetaDados::ColetaDados(Modulos& modulos, Messenger& messenger, QObject* parent)
    : QObject(parent), modulos_(modulos), messenger_(messenger) {}

QString ColetaDados::operadora() const {
    return modulos_.dm.operadoraAtual().NR_REGS_OPER;
}

void ColetaDados::carrega() {
    TdmZEP& dm = modulos_.dm;
    WorkingContext& ctx = dm.contexto();
    dm.RelocalizaOperadora();
    const QString op = operadora();

    // The latest quarter started before today decides editability; finding it moves TrimestreAtual,
    // which is put back.
    const QDate escolhido = ctx.TrimestreAtual;
    const QDate ultimo = dm.UltimoTrimestre(op);
    ctx.TrimestreAtual = escolhido;

    // The quarter list of the table's era.
    const TdmZEP::ListaDeTrimestres lista = dm.PreencheTrimestres(op, escolhido);
    trimestres_ = lista.trimestres;
    selecionado_ = lista.selecionado;
    trimestre_ = selecionado_ >= 0 ? trimestres_.at(selecionado_) : QDate();
    ctx.TrimestreAtual = trimestre_;

    // The quarter's rows; this selects the expense table in force, whose layout the grid takes.
    dm.AbreTrimestre(op, trimestre_);
    quadroBase_ = ctx.QuadroAtual;
    const ColunasDoQuadro colunas = MontaColunasQuadro(quadroBase_, ctx.GrupoAtual, trimestre_);

    titulo_ = DescricaoCarteira(ctx.CondicaoAtual, ctx.GrupoAtual);
    if (quadroBase_ == 11 || quadroBase_ == 15)
        titulo_.prepend(QStringLiteral("Anexo II - "));
    beneficiariosADireita_ = quadroBase_ == 2 || quadroBase_ == 3 || quadroBase_ == 9 || quadroBase_ == 10;
    if (beneficiariosADireita_) {
        const qsizetype hifen = titulo_.indexOf(u'-');
        rotuloBeneficiarios_ = QStringLiteral("Total de ") + (hifen < 0 ? titulo_ : titulo_.mid(hifen + 2));
    } else {
        switch (ctx.GrupoAtual) {
        case 1:
            rotuloBeneficiarios_ = QStringLiteral("Total Benef. Expostos");
            break;
        case 2:
            rotuloBeneficiarios_ = QStringLiteral("Total Expostos Não Benef. ");
            break;
        case 3:
            rotuloBeneficiarios_ = QStringLiteral("Total Benef. Não Expostos");
            break;
        default:
            rotuloBeneficiarios_.clear();
            break;
        }
    }

    // Group 3 of a small operator keys the total-only table 6, shown in the layout made above.
    const qint64 total = dm.acomp() ? dm.acomp()->NR_TOT_BENE.value_or(0) : 0;
    if (ctx.GrupoAtual == 3)
        ctx.QuadroAtual = groupThreeEdition(
            ctx.QuadroAtual, int(std::clamp<qint64>(total, 0, std::numeric_limits<int>::max())));

    const QList<ItemDespesaRow> itens =
        trimestre_.isValid()
            ? dm.AbreItensDoQuadro(op, ctx.QuadroAtual, ctx.GrupoAtual, ctx.CondicaoAtual, trimestre_)
            : QList<ItemDespesaRow>();
    editavel_ = trimestre_.isValid() && trimestre_ == ultimo;

    planoAtivo_ = false;
    std::optional<CarteiraRow> carteira;
    for (const CarteiraRow& row : dm.carteira())
        if (row.CD_COND_CTRT == ctx.CondicaoAtual && row.CD_TIPO_EXPOSTO == ctx.GrupoAtual)
            carteira = row;
    planoAtivo_ = carteira && carteira->ID_COND_ATIV;

    modelo_.carrega(colunas, ctx.QuadroAtual,
                    trimestre_.isValid() ? dm.AbreCatalogoDoQuadro(ctx.QuadroAtual) : QList<CatalogueRow>(),
                    itens);
    modelo_.setEditavel(editavel_);

    beneficiarios_ = FormatFloat(MascaraBeneficiarios, double(carteira ? carteira->NR_BENE.value_or(0) : 0));
    taxa_ = FormatFloat(MascaraMortalidade, carteira ? carteira->VL_TAXA_MORTE_MATERN.value_or(0) : 0);
    coef_ = FormatFloat(MascaraMortalidade, carteira ? carteira->VL_COEF_MORTE_MATERN.value_or(0) : 0);
    camposModificados_ = false;

    emit carregado();
    emit editavelMudou(editavel_);
}

bool ColetaDados::mostraBeneficiarios() const {
    return trimestre_.isValid() && trimestre_ < AnnexEraStart;
}

bool ColetaDados::mostraMortalidadeMaterna() const {
    // The figures are shown exactly where they are stored: the medical-hospital tables of the old era,
    // fourth quarter. Table 6 of group 3 stands for table 4 or 7 there, and keeps them too.
    return mostraBeneficiarios() && trimestre_.month() == 10 &&
           (quadroBase_ == 4 || quadroBase_ == 5 || quadroBase_ == 7 || quadroBase_ == 8);
}

void ColetaDados::setBeneficiarios(const QString& texto) {
    if (texto != beneficiarios_)
        camposModificados_ = true;
    beneficiarios_ = texto;
}

void ColetaDados::setTaxa(const QString& texto) {
    if (texto != taxa_)
        camposModificados_ = true;
    taxa_ = texto;
}

void ColetaDados::setCoef(const QString& texto) {
    if (texto != coef_)
        camposModificados_ = true;
    coef_ = texto;
}

bool ColetaDados::beneficiariosAceitavel(const QString& texto) {
    return somenteCaracteres(texto, false);
}

bool ColetaDados::figuraAceitavel(const QString& texto) {
    return somenteCaracteres(texto, true);
}

void ColetaDados::liberaEdicao() {
    editavel_ = trimestre_.isValid();
    modelo_.setEditavel(editavel_);
    emit editavelMudou(editavel_);
}

QStringList ColetaDados::periodos() const {
    QStringList rotulos;
    for (const QDate& trimestre : trimestres_)
        rotulos << NomeDoTrimestre(trimestre);
    return rotulos;
}

ColetaDados::Selecao ColetaDados::selecionaPeriodo(int indice) {
    if (indice < 0 || indice >= trimestres_.size() || indice == selecionado_)
        return Selecao::Carregado;
    if (grava() == Gravacao::Recusado)
        return Selecao::Recusado;
    WorkingContext& ctx = modulos_.dm.contexto();
    ctx.TrimestreAtual = trimestres_.at(indice);
    carrega();
    if (!planoAtivo_) {
        ctx.PlanoDesabilitado = true;
        return Selecao::PlanoInativo;
    }
    return Selecao::Carregado;
}

ColetaDados::Gravacao ColetaDados::grava() {
    TdmZEP& dm = modulos_.dm;
    WorkingContext& ctx = dm.contexto();
    // An older (submitted) quarter opened read-only, or a plan that is not active in the quarter shown,
    // is never written: closing such a table must not change what was sent.
    if (!trimestre_.isValid() || !editavel_ || !planoAtivo_)
        return Gravacao::NadaGravado;

    // Every typed value is checked before anything is written.
    const bool comBeneficiarios = mostraBeneficiarios();
    const bool comMortalidade = mostraMortalidadeMaterna();
    const std::optional<double> beneficiarios = leCampo(beneficiarios_, DigitosBeneficiarios);
    const std::optional<double> taxa = leCampo(taxa_, DigitosMortalidade);
    const std::optional<double> coef = leCampo(coef_, DigitosMortalidade);
    if ((comBeneficiarios && !beneficiarios) || (comMortalidade && (!taxa || !coef))) {
        messenger_.message(ValorInvalido, MessageKind::Warning);
        return Gravacao::Recusado;
    }
    const qint64 numero = comBeneficiarios ? qint64(*beneficiarios) : 0;
    if (comBeneficiarios && (ctx.GrupoAtual == 1 || ctx.GrupoAtual == 3))
        dm.ConfereBeneficiarios(numero, dm.acomp() ? dm.acomp()->NR_TOT_BENE.value_or(0) : 0, messenger_);

    const QString op = operadora();
    const ItemDespesaStore::Recuperacao recuperacao =
        EdicaoDeRecuperacao(modelo_.quadro())      ? ItemDespesaStore::Recuperacao::DaDespesa
        : EdicaoDeCoparticipacao(modelo_.quadro()) ? ItemDespesaStore::Recuperacao::CoparticipacaoESeguros
                                                   : ItemDespesaStore::Recuperacao::Nenhuma;
    try {
        dm.db().transaction([&] {
            if (comBeneficiarios) {
                const QList<CarteiraRow> carteira = dm.carteira();
                for (CarteiraRow row : carteira) {
                    if (row.CD_COND_CTRT != ctx.CondicaoAtual || row.CD_TIPO_EXPOSTO != ctx.GrupoAtual)
                        continue;
                    row.NR_BENE = numero;
                    if (comMortalidade) {
                        row.VL_TAXA_MORTE_MATERN = *taxa;
                        row.VL_COEF_MORTE_MATERN = *coef;
                    }
                    dm.gravaCarteira(row);
                }
            }
            const QList<QuadroDespesasModel::ValoresDaLinha> valores = modelo_.valores();
            for (const QuadroDespesasModel::ValoresDaLinha& v : valores) {
                if (!v.temRegistro)
                    continue;
                ItemDespesaRow row;
                row.NR_REGS_OPER = op;
                row.DT_INIC_VIGN = trimestre_;
                row.CD_COND_CTRT = ctx.CondicaoAtual;
                row.CD_TIPO_EXPOSTO = ctx.GrupoAtual;
                row.CD_ITEM_DESP_ASST = v.codigo;
                row.NR_EXPO = v.expostos;
                row.NR_EVEN = v.eventos;
                row.VL_TOTL_DESP_ASST = v.despesa;
                row.VL_RECP_DESP_BENE = v.recuperacao;
                row.VL_RECP_COPT_EXPO = v.recuperacao;
                row.VL_RECP_SGRO_EXPO = v.seguros;
                dm.gravaItemDespesa(row, recuperacao);
            }
            // Annex III counts the events of the items it shares with the expense tables: their sum over
            // every table of the quarter, kept in step with each save.
            QList<int> espelhados;
            for (const AnexoIIIRow& row : dm.AbreAnexoIIIComItens(op, trimestre_))
                espelhados << row.CD_ITEM_DESP_ASST;
            dm.AtualizaEventosAnexoIII(op, trimestre_, espelhados);
        });
    } catch (const DatabaseError& e) {
        // Rolled back already: the write lock is released before the message waits for the user.
        messenger_.message(TraduzErroBanco(e.text()), MessageKind::Error);
        return Gravacao::Recusado;
    } catch (const Error& e) {
        messenger_.message(e.text(), MessageKind::Error);
        return Gravacao::Recusado;
    }

    // Read back what was written, keeping the table on screen (its texts are what was stored).
    const int quadro = ctx.QuadroAtual;
    dm.AbreTrimestre(op, trimestre_);
    ctx.QuadroAtual = quadro;
    dm.AbreItensDoQuadro(op, quadro, ctx.GrupoAtual, ctx.CondicaoAtual, trimestre_);
    modelo_.marcaGravado();
    if (comBeneficiarios)
        beneficiarios_ = FormatFloat(MascaraBeneficiarios, double(numero));
    if (comMortalidade) {
        taxa_ = FormatFloat(MascaraMortalidade, *taxa);
        coef_ = FormatFloat(MascaraMortalidade, *coef);
    }
    camposModificados_ = false;
    return Gravacao::Gravado;
}

void ColetaDados::desfaz() {
    carrega();
}

bool ColetaDados::modificado() const {
    return modelo_.modificado() || camposModificados_;
}

QString ColetaDados::exportaCsv() const {
    return QuadroCsv::exporta(modelo_);
}

void ColetaDados::exportaCsv(const QString& arquivo) const {
    AtomicFile::writeAll(arquivo, exportaCsv().toUtf8(), AtomicFile::Access::Shared,
                         ArquivosDoPrograma::protegidos(modulos_.dm.db().filePath(), ProgramFolder::path()));
}

QStringList ColetaDados::importaCsv(const QByteArray& conteudo) {
    if (!editavel_ || !planoAtivo_)
        return {QuadroSomenteParaConsulta};
    return QuadroCsv::importa(modelo_, conteudo);
}

QStringList ColetaDados::importaCsvDoArquivo(const QString& arquivo) {
    QByteArray conteudo;
    try {
        conteudo = QuadroCsv::leArquivo(arquivo);
    } catch (const Error& e) {
        return {e.text()};
    }
    return importaCsv(conteudo);
}

} // namespace zep
