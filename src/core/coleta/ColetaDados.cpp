#include "coleta/ColetaDados.h"

#include "coleta/Digitacao.h"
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

// The columns of the portfolio row the fields above the grid hold.
const QString ColunaBeneficiarios = QStringLiteral("NR_BENE");
const QString ColunaTaxa = QStringLiteral("VL_TAXA_MORTE_MATERN");
const QString ColunaCoef = QStringLiteral("VL_COEF_MORTE_MATERN");
// The portfolio row's key among the rows of its changes.
constexpr int LinhaDaCarteira = 0;

// An expense row's values in the columns the save writes for the edition's family of recovery columns.
AlteracoesDaGrade::Valores colunasDoItem(const ItemDespesaRow& row,
                                         ItemDespesaStore::Recuperacao recuperacao) {
    AlteracoesDaGrade::Valores valores{
        {QStringLiteral("NR_EXPO"), Database::toSql(row.NR_EXPO)},
        {QStringLiteral("NR_EVEN"), Database::toSql(row.NR_EVEN)},
        {QStringLiteral("VL_TOTL_DESP_ASST"), Database::toSql(row.VL_TOTL_DESP_ASST)}};
    if (recuperacao == ItemDespesaStore::Recuperacao::DaDespesa) {
        valores.insert(QStringLiteral("VL_RECP_DESP_BENE"), Database::toSql(row.VL_RECP_DESP_BENE));
    } else if (recuperacao == ItemDespesaStore::Recuperacao::CoparticipacaoESeguros) {
        valores.insert(QStringLiteral("VL_RECP_COPT_EXPO"), Database::toSql(row.VL_RECP_COPT_EXPO));
        valores.insert(QStringLiteral("VL_RECP_SGRO_EXPO"), Database::toSql(row.VL_RECP_SGRO_EXPO));
    }
    return valores;
}

} // namespace

ColetaDados::ColetaDados(Modulos& modulos, Messenger& messenger, QObject* parent)
    : ColetaDoTrimestre(modulos, messenger, parent) {}

std::optional<CarteiraRow> ColetaDados::linhaDaCarteira() const {
    const WorkingContext& ctx = modulos().dm.contexto();
    std::optional<CarteiraRow> linha;
    for (const CarteiraRow& row : modulos().dm.carteira())
        if (row.CD_COND_CTRT == ctx.CondicaoAtual && row.CD_TIPO_EXPOSTO == ctx.GrupoAtual)
            linha = row;
    return linha;
}

void ColetaDados::carrega() {
    TdmZEP& dm = modulos().dm;
    WorkingContext& ctx = dm.contexto();
    dm.RelocalizaOperadora();
    const QString op = operadora();

    // The quarter list of the table's era.
    const QDate ultimo = listaTrimestres(ctx.TrimestreAtual);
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

    const std::optional<CarteiraRow> carteira = linhaDaCarteira();
    planoAtivo_ = carteira && carteira->ID_COND_ATIV;

    modelo_.carrega(colunas, ctx.QuadroAtual,
                    trimestre_.isValid() ? dm.AbreCatalogoDoQuadro(ctx.QuadroAtual) : QList<CatalogueRow>(),
                    itens);
    modelo_.setEditavel(editavel_);

    carteira_ = carteira;
    beneficiarios_ = FormatFloat(MascaraBeneficiarios, double(carteira ? carteira->NR_BENE.value_or(0) : 0));
    taxa_ = FormatFloat(MascaraMortalidade, carteira ? carteira->VL_TAXA_MORTE_MATERN.value_or(0) : 0);
    coef_ = FormatFloat(MascaraMortalidade, carteira ? carteira->VL_COEF_MORTE_MATERN.value_or(0) : 0);
    beneficiariosCarregados_ = beneficiarios_;
    taxaCarregada_ = taxa_;
    coefCarregado_ = coef_;
    camposModificados_ = false;
    registraCarga(itens, dm.carteira());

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

bool ColetaDados::beneficiariosAceitavel(const QString& anterior, const QString& texto) {
    return Digitacao::NumeroDigitavel(anterior, texto, TamanhoMaximoDosCampos, 0);
}

bool ColetaDados::figuraAceitavel(const QString& anterior, const QString& texto) {
    return Digitacao::NumeroDigitavel(anterior, texto, TamanhoMaximoDosCampos, 2);
}

void ColetaDados::liberaEdicao() {
    editavel_ = trimestre_.isValid();
    modelo_.setEditavel(editavel_);
    emit editavelMudou(editavel_);
}

ColetaDados::Selecao ColetaDados::selecionaPeriodo(int indice) {
    if (indice < 0 || indice >= trimestres_.size() || indice == selecionado_)
        return Selecao::Carregado;
    switch (grava()) {
    case Gravacao::Recusado:
        return Selecao::Recusado;
    case Gravacao::Conflito:
        return Selecao::Conflito;
    case Gravacao::Gravado:
    case Gravacao::NadaGravado:
    case Gravacao::SemAlteracao:
        break;
    }
    WorkingContext& ctx = modulos().dm.contexto();
    ctx.TrimestreAtual = trimestres_.at(indice);
    carrega();
    if (!planoAtivo_)
        return Selecao::PlanoInativo;
    return Selecao::Carregado;
}

ItemDespesaStore::Recuperacao ColetaDados::recuperacao() const {
    return EdicaoDeRecuperacao(modelo_.quadro())      ? ItemDespesaStore::Recuperacao::DaDespesa
           : EdicaoDeCoparticipacao(modelo_.quadro()) ? ItemDespesaStore::Recuperacao::CoparticipacaoESeguros
                                                      : ItemDespesaStore::Recuperacao::Nenhuma;
}

AlteracoesDaGrade::Linhas ColetaDados::colunasDosItens(const QList<ItemDespesaRow>& itens) const {
    AlteracoesDaGrade::Linhas linhas;
    for (const ItemDespesaRow& row : itens)
        linhas.insert(row.CD_ITEM_DESP_ASST, colunasDoItem(row, recuperacao()));
    return linhas;
}

AlteracoesDaGrade::Linhas ColetaDados::colunasDaCarteira(const QList<CarteiraRow>& carteira) const {
    const WorkingContext& ctx = modulos().dm.contexto();
    AlteracoesDaGrade::Linhas linhas;
    for (const CarteiraRow& row : carteira)
        if (row.CD_COND_CTRT == ctx.CondicaoAtual && row.CD_TIPO_EXPOSTO == ctx.GrupoAtual)
            linhas.insert(LinhaDaCarteira, {{ColunaBeneficiarios, Database::toSql(row.NR_BENE)},
                                            {ColunaTaxa, Database::toSql(row.VL_TAXA_MORTE_MATERN)},
                                            {ColunaCoef, Database::toSql(row.VL_COEF_MORTE_MATERN)}});
    return linhas;
}

AlteracoesDaGrade::Linhas ColetaDados::colunasDaGrade() const {
    AlteracoesDaGrade::Linhas linhas;
    const QList<QuadroDespesasModel::ValoresDaLinha> valores = modelo_.valores();
    for (const QuadroDespesasModel::ValoresDaLinha& v : valores) {
        // A row without its expense row takes no value (its cells are not keyed).
        if (!v.temRegistro)
            continue;
        ItemDespesaRow row;
        row.NR_EXPO = v.expostos;
        row.NR_EVEN = v.eventos;
        row.VL_TOTL_DESP_ASST = v.despesa;
        row.VL_RECP_DESP_BENE = v.recuperacao;
        row.VL_RECP_COPT_EXPO = v.recuperacao;
        row.VL_RECP_SGRO_EXPO = v.seguros;
        linhas.insert(v.codigo, colunasDoItem(row, recuperacao()));
    }
    return linhas;
}

std::optional<AlteracoesDaGrade::Linhas> ColetaDados::colunasDosCampos() const {
    // The fields are stored only where they are shown. A field left as loaded keeps its stored value, even
    // one past the field's limit (stored by another program): only what the user typed is read from its text.
    const auto campo = [](const QString& texto, const QString& carregado,
                          const std::optional<double>& armazenado, int digitos) -> std::optional<QVariant> {
        if (texto == carregado)
            return Database::toSql(armazenado);
        const std::optional<double> lido = leCampo(texto, digitos);
        return lido ? std::optional<QVariant>(*lido) : std::nullopt;
    };
    AlteracoesDaGrade::Valores valores;
    if (mostraBeneficiarios()) {
        const std::optional<double> armazenado = carteira_ && carteira_->NR_BENE
                                                     ? std::optional<double>(double(*carteira_->NR_BENE))
                                                     : std::nullopt;
        const std::optional<QVariant> beneficiarios =
            campo(beneficiarios_, beneficiariosCarregados_, armazenado, DigitosBeneficiarios);
        if (!beneficiarios)
            return std::nullopt;
        valores.insert(ColunaBeneficiarios, beneficiarios->isNull()
                                                ? *beneficiarios
                                                : QVariant::fromValue(qint64(beneficiarios->toDouble())));
    }
    if (mostraMortalidadeMaterna()) {
        const std::optional<QVariant> taxa =
            campo(taxa_, taxaCarregada_, carteira_ ? carteira_->VL_TAXA_MORTE_MATERN : std::nullopt,
                  DigitosMortalidade);
        const std::optional<QVariant> coef =
            campo(coef_, coefCarregado_, carteira_ ? carteira_->VL_COEF_MORTE_MATERN : std::nullopt,
                  DigitosMortalidade);
        if (!taxa || !coef)
            return std::nullopt;
        valores.insert(ColunaTaxa, *taxa);
        valores.insert(ColunaCoef, *coef);
    }
    return AlteracoesDaGrade::Linhas{{LinhaDaCarteira, valores}};
}

void ColetaDados::registraCarga(const QList<ItemDespesaRow>& itens, const QList<CarteiraRow>& carteira) {
    alteracoesDosItens_.carrega(colunasDosItens(itens), colunasDaGrade());
    // The fields show what was just read, so they always hold a number here.
    alteracoesDaCarteira_.carrega(colunasDaCarteira(carteira),
                                  colunasDosCampos().value_or(AlteracoesDaGrade::Linhas()));
}

ColetaDados::Gravacao ColetaDados::grava() {
    TdmZEP& dm = modulos().dm;
    WorkingContext& ctx = dm.contexto();
    // An older (submitted) quarter opened read-only, or a plan that is not active in the quarter shown,
    // is never written: closing such a table must not change what was sent.
    if (!trimestre_.isValid() || !editavel_ || !planoAtivo_)
        return Gravacao::NadaGravado;

    // Every typed value is checked before anything is written.
    const std::optional<AlteracoesDaGrade::Linhas> campos = colunasDosCampos();
    if (!campos) {
        messenger().message(ValorInvalido, MessageKind::Warning);
        return Gravacao::Recusado;
    }
    const bool comBeneficiarios = mostraBeneficiarios();
    beneficiariosAcimaDoTotal_ =
        comBeneficiarios && (ctx.GrupoAtual == 1 || ctx.GrupoAtual == 3) &&
        !dm.ConfereBeneficiarios(campos->value(LinhaDaCarteira).value(ColunaBeneficiarios).toLongLong(),
                                 dm.acomp() ? dm.acomp()->NR_TOT_BENE.value_or(0) : 0, messenger());
    // A table whose values the user did not change writes nothing.
    if (!modificado())
        return Gravacao::SemAlteracao;

    // Only what the user (or a file) changed is written, and only if no other user saved it meanwhile.
    const AlteracoesDaGrade::Linhas camposAlterados = alteracoesDaCarteira_.alteradas(*campos);
    const AlteracoesDaGrade::Linhas itensAlterados = alteracoesDosItens_.alteradas(colunasDaGrade());
    const QString op = operadora();
    const int condicao = ctx.CondicaoAtual;
    const int grupo = ctx.GrupoAtual;
    QString conflito;
    switch (escreveNumaTransacao(
        [&] {
            if (!camposAlterados.isEmpty()) {
                alteracoesDaCarteira_.confere(camposAlterados,
                                              colunasDaCarteira(dm.LeCarteira(op, trimestre_)));
                if (!dm.gravaColunasCarteira(op, trimestre_, condicao, grupo,
                                             camposAlterados.value(LinhaDaCarteira)))
                    throw ConflitoDeAtualizacao();
            }
            if (!itensAlterados.isEmpty()) {
                alteracoesDosItens_.confere(
                    itensAlterados,
                    colunasDosItens(dm.LeItensDoQuadro(op, modelo_.quadro(), grupo, condicao, trimestre_)));
                // A row removed since the grid was read (another workstation) would take the typed values
                // nowhere: the whole save is refused as that user's change.
                for (auto it = itensAlterados.cbegin(); it != itensAlterados.cend(); ++it)
                    if (!dm.gravaColunasItemDespesa(op, trimestre_, condicao, grupo, it.key(), it.value()))
                        throw ConflitoDeAtualizacao();
            }
            // Annex III counts the events of the items it shares with the expense tables: their sum over
            // every table of the quarter as stored now (other users' saves included), kept in step with
            // each save.
            QList<int> espelhados;
            for (const AnexoIIIRow& row : dm.AbreAnexoIIIComItens(op, trimestre_))
                espelhados << row.CD_ITEM_DESP_ASST;
            dm.AtualizaEventosAnexoIII(op, trimestre_, espelhados);
        },
        &conflito)) {
    case Escrita::Conflito:
        return trataConflito(itensAlterados, camposAlterados, conflito);
    case Escrita::Recusada:
        return Gravacao::Recusado;
    case Escrita::Feita:
        break;
    }

    // Read back what is stored, other users' values included: the table shows it, and the next save
    // compares with it.
    const int quadro = ctx.QuadroAtual;
    dm.AbreTrimestre(op, trimestre_);
    ctx.QuadroAtual = quadro;
    const QList<ItemDespesaRow> itens = dm.AbreItensDoQuadro(op, quadro, grupo, condicao, trimestre_);
    const RegrasDaGrade::ColunasDoQuadro colunas = modelo_.colunas();
    const QList<CatalogueRow> catalogo = modelo_.catalogo();
    modelo_.carrega(colunas, modelo_.quadro(), catalogo, itens);
    if (comBeneficiarios)
        for (const CarteiraRow& row : dm.carteira())
            if (row.CD_COND_CTRT == condicao && row.CD_TIPO_EXPOSTO == grupo) {
                beneficiarios_ = FormatFloat(MascaraBeneficiarios, double(row.NR_BENE.value_or(0)));
                taxa_ = FormatFloat(MascaraMortalidade, row.VL_TAXA_MORTE_MATERN.value_or(0));
                coef_ = FormatFloat(MascaraMortalidade, row.VL_COEF_MORTE_MATERN.value_or(0));
            }
    carteira_ = linhaDaCarteira();
    beneficiariosCarregados_ = beneficiarios_;
    taxaCarregada_ = taxa_;
    coefCarregado_ = coef_;
    camposModificados_ = false;
    registraCarga(itens, dm.carteira());
    return Gravacao::Gravado;
}

void ColetaDados::recarrega() {
    const bool editavel = editavel_;
    carrega();
    if (editavel && !editavel_)
        liberaEdicao();
}

ColetaDados::Gravacao ColetaDados::trataConflito(const AlteracoesDaGrade::Linhas& itens,
                                                 const AlteracoesDaGrade::Linhas& campos,
                                                 const QString& mensagem) {
    switch (AlteracoesDaGrade::trata(tratador(), messenger(), mensagem)) {
    case AcaoConflito::Merge: {
        // The stored values come in; what the user changed is put back over them.
        const AlteracoesDaGrade::Celula celula = [this](int item, const QString& coluna) {
            return modelo_.celulaDoItem(item, coluna);
        };
        const QList<AlteracoesDaGrade::Texto> textos = AlteracoesDaGrade::textos(modelo_, itens, celula);
        const QString beneficiarios = beneficiarios_;
        const QString taxa = taxa_;
        const QString coef = coef_;
        recarrega();
        AlteracoesDaGrade::reaplica(modelo_, textos, celula);
        const AlteracoesDaGrade::Valores digitados = campos.value(LinhaDaCarteira);
        if (digitados.contains(ColunaBeneficiarios))
            setBeneficiarios(beneficiarios);
        if (digitados.contains(ColunaTaxa))
            setTaxa(taxa);
        if (digitados.contains(ColunaCoef))
            setCoef(coef);
        break;
    }
    case AcaoConflito::Refresh:
        recarrega();
        break;
    case AcaoConflito::Cancel:
    case AcaoConflito::Abort:
        break;
    }
    return Gravacao::Conflito;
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

std::optional<QString> ColetaDados::importacaoRecusada() const {
    if (!editavel_ || !planoAtivo_)
        return QuadroSomenteParaConsulta;
    return std::nullopt;
}

QStringList ColetaDados::aplicaCsv(const QByteArray& conteudo) {
    return QuadroCsv::importa(modelo_, conteudo);
}

} // namespace zep
