/*
 * Connects the one database and keeps the state every screen reads: the reference tables, the
 * operator list with the index of its current row, the open quarter's characterisation and
 * portfolio rows, the open expense rows and the working context. A connection resets that state,
 * checks the version, then loads references, operators and the remembered operator, in that order.
 * AbreTrimestre always closes the open rows before reading, and SelecionaQuadro relies on the
 * characterisation row it left. Writes that span tables run inside db_.transaction. The signals
 * are emitted after it returns, so views reread only committed rows.
 */
#include "data/TdmZEP.h"

#include "common/ArquivosDoPrograma.h"
#include "common/ControlCharacters.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/Messenger.h"
#include "common/Trimestre.h"
#include "data/ProgramFolder.h"
#include "data/Settings.h"

#include <QFileInfo>

namespace zep {

TdmZEP::TdmZEP(int busyTimeoutMs, QObject* parent) : QObject(parent), db_(busyTimeoutMs) {}

// A settings file that cannot be written only costs a message. The connection still goes ahead
// with the defaults.
bool TdmZEP::ConectaBanco(Settings& settings, Messenger& messenger) {
    // Keys found missing are written at once, before they are read; a settings file that cannot be
    // written is told, and the connection goes on with the defaults.
    try {
        settings.gravaPadroesAusentes();
    } catch (const Error& e) {
        messenger.message(e.text(), MessageKind::Error);
    }
    // A configured server location is used when present. Otherwise the database file in the base
    // directory is used.
    const QString arquivo =
        settings.bancoNoServidor().value_or(Settings::databaseFile(settings.diretorioBase()));
    const QString lembrada = settings.operadora();
    return conecta(arquivo, lembrada, messenger);
}

// Everything is cleared before opening. A failed attempt therefore leaves no operator list or open
// rows from the previous database behind.
bool TdmZEP::conecta(const QString& arquivo, const QString& lembrada, Messenger& messenger) {
    db_.close();
    referencias_ = {};
    operadoras_.clear();
    atual_ = -1;
    try {
        db_.open(arquivo);
        // A version mismatch is thrown into the local catch. It then ends with the same close and
        // translated message as a failed open.
        if (sistemaStore_.versaoDoBanco() != VersaoDoBanco) {
            db_.close();
            throw Error(QStringLiteral("Versão Incorreta do Banco de Dados"));
        }
    } catch (const Error& e) {
        db_.close();
        messenger.message(TraduzErroBanco(e.text()), MessageKind::Error);
    }

    // A failure after a successful open closes the connection again, so the module is only
    // connected when every step succeeded.
    if (db_.isOpen()) {
        try {
            abreReferencias();
            abreOperadoras();
            if (!lembrada.isEmpty())
                posicionaOperadora(lembrada);
        } catch (const Error& e) {
            db_.close();
            operadoras_.clear();
            atual_ = -1;
            messenger.message(TraduzErroBanco(e.text()), MessageKind::Error);
        }
    }
    // Emitted on failure as well, so views bound to the operator list show the emptied state.
    emit operadoraMudou();
    return db_.isOpen();
}

// Nothing is reset here and every failure propagates to the job's caller.
void TdmZEP::conectaTrabalho(const Database::Location& banco, const QString& operadora) {
    db_.open(banco);
    if (sistemaStore_.versaoDoBanco() != VersaoDoBanco)
        throw Error(QStringLiteral("Versão Incorreta do Banco de Dados"));
    abreReferencias();
    abreOperadoras();
    // abreOperadoras moved to the first row. Without this reset, a job for an unknown registration
    // would run on whichever operator sorts first.
    if (!posicionaOperadora(operadora))
        atual_ = -1;
}

void TdmZEP::abreReferencias() {
    referencias_ = catalogoStore_.referencias();
}

// No signal here: each caller emits once its own positioning is done.
void TdmZEP::abreOperadoras() {
    operadoras_.clear();
    operadoras_ = operadoraStore_.lista();
    atual_ = operadoras_.isEmpty() ? -1 : 0;
}

OperatorRow TdmZEP::operadoraAtual() const {
    return temOperadoraAtual() ? operadoras_.at(atual_) : OperatorRow{};
}

// Exact, case-sensitive comparison, unlike RelocalizaOperadora. Positioning on the operator
// already current emits nothing, since setIndiceOperadora ignores an unchanged index.
bool TdmZEP::posicionaOperadora(const QString& registro) {
    for (int i = 0; i < operadoras_.size(); ++i) {
        if (operadoras_.at(i).NR_REGS_OPER == registro) {
            setIndiceOperadora(i);
            return true;
        }
    }
    return false;
}

// Out-of-range indices are ignored, so atual_ stays either -1 or a valid row.
void TdmZEP::setIndiceOperadora(int index) {
    if (index < 0 || index >= operadoras_.size() || index == atual_)
        return;
    atual_ = index;
    emit operadoraMudou();
}

// The result is also kept in ultimoCalculado_, which PreencheTrimestres falls back to when
// TrimestreAtual is not in its list.
QDate TdmZEP::UltimoTrimestre(const QString& operadora) {
    contexto_.TrimestreAtual = acompanhamentoStore_.ultimoAntesDe(operadora, today());
    ultimoCalculado_ = contexto_.TrimestreAtual;
    emit menusDoTrimestre(EhEraAntiga(contexto_.TrimestreAtual));
    return contexto_.TrimestreAtual;
}

// The label is turned into its quarter's first day and checked for the current operator.
bool TdmZEP::ConfereTotalBeneficiarios(qint64 total, const QString& rotulo) {
    return ConfereTotalBeneficiarios(operadoraAtual().NR_REGS_OPER, InicioDoTrimestre(rotulo), total);
}

bool TdmZEP::ConfereTotalBeneficiarios(const QString& operadora, const QDate& trimestre, qint64 total) {
    return carteiraStore_.confereTotal(operadora, trimestre, total);
}

QList<CatalogueRow> TdmZEP::AbreCatalogoDoQuadro(int quadro) {
    return catalogoStore_.doQuadro(quadro);
}

namespace {

// The table whose flags describe a quarter's expense rows: the Anexo II edition in the annex era, the given
// table before it.
int tabelaDosItens(const QDate& trimestre, int quadro) {
    const int anexoII = annexEdition(AnnexTable::AnexoII, trimestre);
    return anexoII != 0 ? anexoII : quadro;
}

template <typename T> void zeroWhenEmpty(std::optional<T>& value) {
    if (!value)
        value = T(0);
}

} // namespace

// acompAberto_ false tells SelecionaQuadro that nothing is open yet.
void TdmZEP::fechaTrimestre() {
    acomp_.reset();
    carteira_.clear();
    acompAberto_ = false;
}

std::optional<AcompanhamentoRow> TdmZEP::LeAcomp(const QString& operadora, const QDate& trimestre) {
    return acompanhamentoStore_.le(operadora, trimestre);
}

QList<CarteiraRow> TdmZEP::LeCarteira(const QString& operadora, const QDate& trimestre) {
    return carteiraStore_.le(operadora, trimestre);
}

// acompAberto_ is set even when LeAcomp finds no row. It is set before SelecionaQuadro, so that
// call does not re-enter UltimoTrimestre and AbreTrimestre.
void TdmZEP::AbreTrimestre(const QString& operadora, const QDate& trimestre) {
    fechaTrimestre();
    if (!operadora.isEmpty()) {
        acomp_ = LeAcomp(operadora, trimestre);
        acompAberto_ = true;
        carteira_ = LeCarteira(operadora, trimestre);
        SelecionaQuadro(operadora, trimestre);
    }
    emit trimestreMudou();
}

void TdmZEP::SelecionaQuadro(const QString& operadora, const QDate& trimestre) {
    if (operadora.isEmpty()) {
        contexto_.QuadroAtual = 0;
        return;
    }
    // With nothing open, the operator's latest quarter is opened first. The table is then chosen
    // for the requested quarter from that quarter's characterisation row. The inner AbreTrimestre
    // finds acompAberto_ already true, so the recursion stops at one level.
    if (!acompAberto_) {
        UltimoTrimestre(operadora);
        AbreTrimestre(operadora, contexto_.TrimestreAtual);
    }
    contexto_.QuadroAtual = QuadroEmVigor(acomp_, trimestre, contexto_.QuadroAtual);
}

// Without a row, the operator type stays empty and the total counts as 0. expenseTableEdition then
// decides whether `anterior` is kept.
int TdmZEP::QuadroEmVigor(const std::optional<AcompanhamentoRow>& acomp, const QDate& trimestre,
                          int anterior) {
    std::optional<int> tipo;
    qint64 beneficiarios = 0;
    if (acomp) {
        tipo = acomp->CD_TIPO_OPER;
        beneficiarios = acomp->NR_TOT_BENE.value_or(0);
    }
    // The stored total is an integer column, so it fits.
    return expenseTableEdition(trimestre, tipo, static_cast<int>(beneficiarios), anterior);
}

AcompanhamentoRow TdmZEP::novoAcomp(const QString& operadora, const QDate& trimestre) {
    return {operadora, trimestre, std::nullopt, 0, std::nullopt, 0.0, 0.0};
}

// The row is taken by value, so filling empty figures with 0 does not touch the caller's copy. An
// update that finds no row falls back to an insert inside the same transaction.
void TdmZEP::gravaAcomp(AcompanhamentoRow row) {
    zeroWhenEmpty(row.NR_TOT_BENE);
    zeroWhenEmpty(row.VL_TAXA_MORTE_MATERN);
    zeroWhenEmpty(row.VL_COEF_MORTE_MATERN);
    db_.transaction([&] {
        if (!acompanhamentoStore_.atualiza(row))
            acompanhamentoStore_.insere(row);
    });
    emit trimestreMudou();
}

// A single store call with no transaction of its own; the signal follows the write.
void TdmZEP::gravaCarteira(const CarteiraRow& row) {
    carteiraStore_.grava(row);
    emit trimestreMudou();
}

bool TdmZEP::gravaColunasItemDespesa(const QString& operadora, const QDate& trimestre, int condicao,
                                     int grupo, int item, const QMap<QString, QVariant>& colunas) {
    return itemDespesaStore_.gravaColunas(operadora, trimestre, condicao, grupo, item, colunas);
}

bool TdmZEP::gravaColunasCarteira(const QString& operadora, const QDate& trimestre, int condicao, int grupo,
                                  const QMap<QString, QVariant>& colunas) {
    return carteiraStore_.gravaColunas(operadora, trimestre, condicao, grupo, colunas);
}

// A tipo of -1 leaves the operator type empty. In the annex era the group list is just {0}, giving
// one portfolio row per condition. Before it, every reference group with a code above 0 is used:
// for example, 3 conditions and groups 1, 2 and 3 give 9 rows.
void TdmZEP::CriaTrimestre(const QString& operadora, int tipo, const QDate& trimestre) {
    AcompanhamentoRow row = novoAcomp(operadora, trimestre);
    if (tipo >= 0)
        row.CD_TIPO_OPER = tipo;
    db_.transaction([&] {
        acompanhamentoStore_.insere(row);
        QList<int> grupos{0};
        if (trimestre < AnnexEraStart) {
            grupos.clear();
            for (const CodeRow& grupo : std::as_const(referencias_.tiposExposto))
                if (grupo.codigo > 0)
                    grupos << grupo.codigo;
        }
        for (const CodeRow& condicao : std::as_const(referencias_.condicoes))
            for (int grupo : grupos)
                carteiraStore_.insere(operadora, trimestre, condicao.codigo, grupo);
    });
    // Opened only after the transaction has committed.
    AbreTrimestre(operadora, trimestre);
}

// An existing quarter only produces the message; it is still opened and listed. The list is built
// while TrimestreAtual holds the latest quarter from UltimoTrimestre, so selecionado points at
// that quarter. Only afterwards does TrimestreAtual become the given quarter.
TdmZEP::InclusaoDeTrimestre TdmZEP::IncluiTrimestre(const QDate& trimestre, Messenger& messenger) {
    const QString operadora = operadoraAtual().NR_REGS_OPER;
    InclusaoDeTrimestre inclusao;
    if (acompanhamentoStore_.existe(operadora, trimestre)) {
        messenger.message(QStringLiteral("Período já cadastrado!"), MessageKind::Error);
    } else {
        CriaTrimestre(operadora, -1, trimestre);
        inclusao.incluido = true;
    }
    AbreTrimestre(operadora, trimestre);
    UltimoTrimestre(operadora);
    inclusao.lista = PreencheTrimestres(operadora, QDate());
    contexto_.TrimestreAtual = trimestre;
    return inclusao;
}

// The expense rows, then the portfolio rows, then the characterisation row are deleted, all or
// none. Afterwards the operator list is reloaded on the same operator.
void TdmZEP::ExcluiTrimestre(const QString& operadora, const QDate& trimestre) {
    db_.transaction([&] {
        itemDespesaStore_.exclui(operadora, trimestre);
        carteiraStore_.exclui(operadora, trimestre);
        acompanhamentoStore_.exclui(operadora, trimestre);
    });
    RelocalizaOperadora();
    emit trimestreMudou();
}

void TdmZEP::ExcluiItensDaCarteira(const QString& operadora, int condicao, int grupo,
                                   const QDate& trimestre) {
    itemDespesaStore_.exclui(operadora, condicao, grupo, trimestre);
    RelocalizaOperadora();
    emit trimestreMudou();
}

// The table is chosen first. For group 3 it may be replaced by groupThreeEdition, based on the
// open row's beneficiary total (0 when no row is open).
void TdmZEP::CriaItensDoQuadro(const QString& operadora, int condicao, int grupo, const QDate& trimestre) {
    SelecionaQuadro(operadora, trimestre);
    if (grupo == 3) {
        const qint64 beneficiarios = acomp_ ? acomp_->NR_TOT_BENE.value_or(0) : 0;
        contexto_.QuadroAtual = groupThreeEdition(contexto_.QuadroAtual, static_cast<int>(beneficiarios));
    }
    // Finding the missing items and inserting them happen in one transaction. Rows are inserted in
    // catalogue position order, each carrying the catalogue's item order.
    db_.transaction([&] {
        const QList<int> faltantes =
            catalogoStore_.itensSemDespesa(contexto_.QuadroAtual, operadora, condicao, grupo, trimestre);
        const QList<CatalogoStore::Posicao> posicoes = catalogoStore_.posicoesDoQuadro(contexto_.QuadroAtual);
        for (const CatalogoStore::Posicao& posicao : posicoes)
            if (faltantes.contains(posicao.CD_ITEM_DESP_ASST))
                itemDespesaStore_.insere(operadora, trimestre, condicao, grupo, posicao.CD_ITEM_DESP_ASST,
                                         posicao.NR_ORDE_ITEM);
    });
    emit trimestreMudou();
}

// The returned reference is the member list, which the next call replaces. An empty operator
// clears it and still signals.
const QList<ItemDespesaRow>& TdmZEP::AbreItensDoQuadro(const QString& operadora, int quadro, int grupo,
                                                       int condicao, const QDate& trimestre) {
    itens_.clear();
    if (operadora.isEmpty())
        contexto_.QuadroAtual = 0;
    else
        itens_ = LeItensDoQuadro(operadora, quadro, grupo, condicao, trimestre);
    emit trimestreMudou();
    return itens_;
}

QList<ItemDespesaRow> TdmZEP::LeItensDoQuadro(const QString& operadora, int quadro, int grupo, int condicao,
                                              const QDate& trimestre) {
    return itemDespesaStore_.le(operadora, tabelaDosItens(trimestre, quadro), grupo, condicao, trimestre);
}

QStringList TdmZEP::ListaDeTrimestres::rotulos() const {
    QStringList labels;
    for (const QDate& trimestre : trimestres)
        labels << NomeDoTrimestre(trimestre);
    return labels;
}

// ultimaLista_ keeps every quarter the store returned, including the ones filtered out below.
// SelecionaTrimestreDoCombo indexes that list.
TdmZEP::ListaDeTrimestres TdmZEP::PreencheTrimestres(const QString& operadora, const QDate& era) {
    ultimaLista_.clear();
    ultimaLista_ = acompanhamentoStore_.trimestres(operadora, era);

    ListaDeTrimestres lista;
    for (const QDate& trimestre : std::as_const(ultimaLista_)) {
        // A quarter that starts after today (stored by another program, or under another clock) is left out
        // alone; the quarters before it are still listed.
        if (trimestre > today())
            continue;
        // Only while the submission screen is open are quarters from years before EarliestQuarter
        // skipped.
        if (contexto_.EmTelaDeEnvio && trimestre.year() < EarliestQuarter.year())
            continue;
        lista.trimestres << trimestre;
    }
    // When TrimestreAtual is not listed, the first entry is selected and TrimestreAtual falls back
    // to the last UltimoTrimestre result. With an empty list, selecionado stays -1.
    lista.selecionado = static_cast<int>(lista.trimestres.indexOf(contexto_.TrimestreAtual));
    if (lista.selecionado < 0) {
        if (!lista.trimestres.isEmpty())
            lista.selecionado = 0;
        contexto_.TrimestreAtual = ultimoCalculado_;
    }
    // An empty list reports the annex-era menus. Otherwise the selected quarter's era decides.
    lista.menusAntigos =
        lista.trimestres.isEmpty() ? false : EhEraAntiga(lista.trimestres.at(lista.selecionado));
    emit menusDoTrimestre(lista.menusAntigos);
    return lista;
}

// UltimoTrimestre runs first, so TrimestreAtual and the menus briefly follow the latest quarter.
// With no list, it returns false and opens nothing.
bool TdmZEP::SelecionaTrimestreDoCombo(int indice) {
    const QString operadora = operadoraAtual().NR_REGS_OPER;
    const QDate ultimo = UltimoTrimestre(operadora);
    if (ultimaLista_.isEmpty())
        return false;
    // The index is clamped: with 5 quarters, 9 gives position 4 and -1 gives 0.
    const QDate data = ultimaLista_.at(qBound(0, indice, static_cast<int>(ultimaLista_.size()) - 1));
    AbreTrimestre(operadora, data);
    contexto_.TrimestreAtual = data;
    // Uses the QuadroAtual that AbreTrimestre's SelecionaQuadro has just set.
    AbreItensDoQuadro(operadora, contexto_.QuadroAtual, contexto_.GrupoAtual, contexto_.CondicaoAtual, data);
    return data == ultimo;
}

// The match ignores case. When the operator is gone, the position stays where abreOperadoras left
// it: the first row, or -1 for an empty list. atual_ is set directly, and one signal is emitted in
// every case.
void TdmZEP::RelocalizaOperadora() {
    if (!conectado())
        return;
    const QString registro = operadoraAtual().NR_REGS_OPER;
    abreOperadoras();
    for (int i = 0; i < operadoras_.size(); ++i) {
        if (operadoras_.at(i).NR_REGS_OPER.compare(registro, Qt::CaseInsensitive) == 0) {
            atual_ = i;
            break;
        }
    }
    emit operadoraMudou();
}

bool TdmZEP::ExisteOperadora(const QString& registro) {
    return operadoraStore_.existe(registro);
}

bool TdmZEP::ExisteCNPJ(const QString& cnpj, const QString& registro) {
    return operadoraStore_.existeCNPJ(cnpj, registro);
}

void TdmZEP::GravaOperadora(const OperatorRow& operadora, bool novo) {
    // A line break or another control character in a stored text would split the records of the files
    // exchanged with the regulator; it is refused here, whatever screen or tool typed it.
    for (const QString& texto :
         {operadora.NR_REGS_OPER, operadora.NM_RAZAO_SOCIAL, operadora.CD_CNPJ_OPER, operadora.TX_EMAIL})
        if (const std::optional<QChar> c = firstControlCharacter(texto))
            throw RuleError(controlCharacterRefusal(*c));
    // Taken before the write: an invalid date for a new operator. For an edit, the open row's
    // quarter is used, or TrimestreAtual when no row is open.
    const QDate trimestre = novo ? QDate() : (acomp_ ? acomp_->DT_INIC_VIGN : contexto_.TrimestreAtual);
    db_.transaction([&] {
        if (novo)
            operadoraStore_.insere(operadora);
        else
            operadoraStore_.atualiza(operadora);
        // Checked again under the write lock, after the write: a duplicate registration stays the engine's
        // duplicate key, and no other workstation can store this CNPJ between this check and the commit.
        if (!operadora.CD_CNPJ_OPER.isEmpty() &&
            operadoraStore_.existeCNPJ(operadora.CD_CNPJ_OPER, operadora.NR_REGS_OPER))
            throw RuleError(CNPJJaCadastrado);
    });
    // The list is reloaded only after commit, so a refused write leaves the list and position
    // untouched.
    abreOperadoras();
    posicionaOperadora(operadora.NR_REGS_OPER);
    emit operadoraMudou();
    AbreTrimestre(operadora.NR_REGS_OPER, trimestre);
}

// AbreTrimestre selects the table again from the row it reads. The expense rows are then opened
// with that QuadroAtual and the context's group and condition.
void TdmZEP::RecarregaContexto() {
    if (!conectado())
        return;
    const QString operadora = operadoraAtual().NR_REGS_OPER;
    SelecionaQuadro(operadora, contexto_.TrimestreAtual);
    AbreTrimestre(operadora, contexto_.TrimestreAtual);
    AbreItensDoQuadro(operadora, contexto_.QuadroAtual, contexto_.GrupoAtual, contexto_.CondicaoAtual,
                      contexto_.TrimestreAtual);
}

// Activity is checked against GrupoAtual. `grupo` only chooses the wording of the refusal.
QString TdmZEP::planoDesabilitado(int condicao, int grupo) {
    return CarteiraAtiva(condicao) ? QString() : motivoPlanoDesabilitado(grupo);
}

QString TdmZEP::motivoPlanoDesabilitado(int grupo) {
    if (VerificaPlanosOperadora(operadoraAtual().NR_REGS_OPER, contexto_.TrimestreAtual) != 0 && grupo != 0)
        return QStringLiteral("Grupo de Beneficiários desabilitado para\neste Plano no período");
    return QStringLiteral("Tipo de Plano desabilitado para\nesta operadora no período");
}

int TdmZEP::VerificaPlanosOperadora(const QString& operadora, const QDate& trimestre) {
    return carteiraStore_.ativas(operadora, trimestre);
}

// The first row matching the condition and GrupoAtual decides.
bool TdmZEP::CarteiraAtiva(int condicao) const {
    for (const CarteiraRow& row : carteira_)
        if (row.CD_COND_CTRT == condicao && row.CD_TIPO_EXPOSTO == contexto_.GrupoAtual)
            return row.ID_COND_ATIV;
    return false;
}

// Equality passes: 100 of 100 is accepted, 101 of 100 is refused.
bool TdmZEP::ConfereBeneficiarios(qint64 numero, qint64 total, Messenger& messenger) {
    if (numero <= total)
        return true;
    messenger.message(QStringLiteral("Número de Beneficiários maior que o total da operadora."),
                      MessageKind::Error);
    return false;
}

QList<AnexoIIIRow> TdmZEP::AbreAnexoIIIComItens(const QString& operadora, const QDate& trimestre) {
    return anexoIIIStore_.comItensDeDespesa(operadora, trimestre);
}

QList<ItemEventsRow> TdmZEP::TotaisAnexoII(const QString& operadora, const QDate& trimestre) {
    return itemDespesaStore_.eventosDosItensDoAnexoIII(operadora, trimestre);
}

// An empty list returns before any transaction or signal. Each item takes the last matching total.
// An item without a total is written as empty: with items {4, 7} and totals only for 4, item 4
// gets its sum and item 7 is cleared.
void TdmZEP::AtualizaEventosAnexoIII(const QString& operadora, const QDate& trimestre,
                                     const QList<int>& itens) {
    if (itens.isEmpty())
        return;
    db_.transaction([&] {
        const QList<ItemEventsRow> totais = TotaisAnexoII(operadora, trimestre);
        for (int item : itens) {
            std::optional<qint64> eventos;
            for (const ItemEventsRow& total : totais)
                if (total.CD_ITEM_DESP_ASST == item)
                    eventos = total.NR_EVEN;
            anexoIIIStore_.gravaEventos(operadora, trimestre, item, eventos);
        }
    });
    emit trimestreMudou();
}

QList<int> TdmZEP::ItensNaoCadastrados(const QString& operadora, int quadro, int condicao, int grupo,
                                       const QDate& trimestre) {
    return catalogoStore_.itensSemDespesa(quadro, operadora, condicao, grupo, trimestre);
}

int TdmZEP::ContaItensDoCatalogo(int quadro) {
    return catalogoStore_.contaItens(quadro);
}

int TdmZEP::ContaItensDaCarteira(const QString& operadora, const QDate& trimestre, int condicao, int grupo) {
    return itemDespesaStore_.conta(operadora, trimestre, condicao, grupo);
}

int TdmZEP::MaiorOrdemDoQuadro(int quadro) {
    return catalogoStore_.maiorOrdem(quadro);
}

// An empty file name, as for a server database, gives the program's folder.
QString TdmZEP::pastaDosRegistros() const {
    const QString arquivo = db_.arquivo();
    return arquivo.isEmpty() ? ProgramFolder::path() : QFileInfo(arquivo).absolutePath();
}

QStringList TdmZEP::arquivosProtegidos() const {
    return ArquivosDoPrograma::protegidos(db_.arquivo(), ProgramFolder::path());
}

} // namespace zep
