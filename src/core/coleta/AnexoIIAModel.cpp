/*
 * Builds the Anexo II-A grid model from a quarter's groups, catalogue and annex rows, and answers
 * the view's data, header, layout and editability queries. carrega filters and sorts the groups
 * and fills one Linha per group with formatted texts; a total row is appended after them, and its
 * texts are computed on each read by total. previa and celulasMudaram keep that total row current:
 * they record the cell being typed and emit dataChanged for the total row's affected columns.
 * Layout sizes and captions switch on eraNova, which depends only on the loaded quarter.
 */
#include "coleta/AnexoIIAModel.h"

#include "coleta/RegrasDaGrade.h"
#include "common/Trimestre.h"

#include <algorithm>
#include <cmath>

namespace zep {

using namespace RegrasDaGrade;

namespace {

// The 2007 editions brought the taller header and the wider insurance column.
constexpr QDate InicioDaEraNova = detail::fixedDate(2007, 1, 1);

// Hint texts use a carriage return as their line break; the pair is replaced first so that a CR LF
// becomes one newline and not two.
QString comQuebrasDeLinha(QString texto) {
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    return texto;
}

// Captions differ only for columns 5 and 6 between layouts; the other columns and unknown columns,
// which get an empty caption, do not depend on eraNova.
QString titulo(int coluna, bool eraNova) {
    switch (coluna) {
    case AnexoIIAModel::Grupo:
        return QStringLiteral("\n1. Grupo de Beneficiários");
    case AnexoIIAModel::Quantidade:
        return QStringLiteral("\n2. Quantidade");
    case AnexoIIAModel::Eventos:
        return QStringLiteral("\n3. Nº. de\nEventos");
    case AnexoIIAModel::Despesa:
        return QStringLiteral("\n4. Total de\nDespesa\nAssistencial");
    case AnexoIIAModel::Coparticipacao:
        return eraNova ? QStringLiteral("\n5. Partic. Benef.\nem Eventos\nIndenizáveis:\nCo-participação")
                       : QStringLiteral("5. Partic. Benef.\nem Eventos\nIndenizáveis:\nCo-participação");
    case AnexoIIAModel::Seguros:
        return eraNova ? QStringLiteral(
                             "\n6. Recuperação\nde Despesas com\nEventos/Sinistros\nIndenizáveis -\nSeguros")
                       : QStringLiteral("6. Recuperação de\nEventos\nIndenizáveis:\nSeguros");
    default:
        return {};
    }
}

// Shared by group 2's quantity cell, the total row's quantity cell and the quantity header.
const QString DicaDoGrupo2Quantidade =
    QStringLiteral("Somatório dos beneficiários da operadora referente a\rcada grupo de beneficiários.");

// A group code other than 1 to 3 gets an empty hint, which dica turns into no tooltip at all.
QString dicaDoGrupo(int grupo) {
    switch (grupo) {
    case 1:
        return QStringLiteral("Beneficiários da operadora cujo serviço de assistência\rà saúde é prestado "
                              "majoritariamente por ela.");
    case 2:
        return QStringLiteral(
            "Beneficiários de outra operadora cujo serviço de assistência\rà saúde é prestado "
            "majoritariamente pela operadora");
    case 3:
        return QStringLiteral("Beneficiários da operadora cujo serviço de assistência\rà saúde é prestado "
                              "majoritariamente por outra operadora");
    default:
        return {};
    }
}

// Groups other than 1 and 3, and the total row, fall back to the shared quantity hint.
QString dicaDaQuantidade(int grupo) {
    switch (grupo) {
    case 1:
        return QStringLiteral("Quantidade de beneficiários expostos, que somado ao número de\rbeneficiários "
                              "não-expostos deve representar o número total de\rbeneficiários da operadora.");
    case 3:
        return QStringLiteral(
            "Quantidade de beneficiários não-expostos, que somado ao número\rde beneficiários "
            "expostos deve representar o número total de \rbeneficiários da operadora.");
    default:
        return DicaDoGrupo2Quantidade;
    }
}

// The hint of columns 3 to 6, the same on every row.
QString dicaDaColuna(int coluna) {
    switch (coluna) {
    case AnexoIIAModel::Eventos:
        return QStringLiteral("Somatório das ocorrências dos eventos\rassistenciais realizados no período.");
    case AnexoIIAModel::Despesa:
        return QStringLiteral(
            "É o gasto total da operadora nos itens\rde despesas assistenciais, "
            "descontados\ros valores de glosas expresso em reais\rpor um grupo de beneficiários");
    case AnexoIIAModel::Coparticipacao:
        return QStringLiteral(
            "Valor Total,  expresso  em  Real,  proveniente  de pagamentos\rrealizados  à  "
            "operadora  pelos  seus  beneficiários a título\rde Recuperação por indenização, "
            "nos casos de co-participação.");
    case AnexoIIAModel::Seguros:
        return QStringLiteral(
            "Valor Total,  expresso  em  Real,  proveniente  de pagamentos\rrealizados  à  "
            "operadora  pelos  seus  beneficiários a título\rde recuperação por indenização "
            "de seguros, incluindo \"Stop Loss\".");
    default:
        return {};
    }
}

const QString DicaDoTotal =
    QStringLiteral("Valor total dos itens relacionados aos grupos de beneficiários da operadora");

// The catalogue flag that opens a value column.
bool flagDaColuna(const ItemFlags& flags, int coluna) {
    switch (coluna) {
    case AnexoIIAModel::Quantidade:
        return flags.ID_EXPO;
    case AnexoIIAModel::Eventos:
        return flags.ID_EVEN;
    case AnexoIIAModel::Despesa:
        return flags.ID_TOTL_DESP;
    case AnexoIIAModel::Coparticipacao:
        return flags.ID_RECP_BENE;
    case AnexoIIAModel::Seguros:
        return flags.ID_RECP_SGRO;
    default:
        return false;
    }
}

// An empty hint becomes a null QVariant, so the view shows no tooltip instead of an empty one.
QVariant dica(const QString& texto) {
    return texto.isEmpty() ? QVariant() : QVariant(comQuebrasDeLinha(texto));
}

} // namespace

AnexoIIAModel::AnexoIIAModel(QObject* parent) : ModeloDeGrade(parent) {}

// The whole rebuild sits between beginResetModel and endResetModel, so views drop every index they
// held, including an editor's, before the rows change.
void AnexoIIAModel::carrega(const QDate& trimestre, const QList<CodeRow>& grupos,
                            const QList<CatalogueRow>& catalogo, const QList<AnnexIIARow>& linhas) {
    beginResetModel();
    trimestre_ = trimestre;
    grupos_.clear();
    QList<CodeRow> ordenados;
    // Groups with a code of 0 or below never get a row.
    for (const CodeRow& grupo : grupos)
        if (grupo.codigo > 0)
            ordenados << grupo;
    // Ties on description fall back to the code: two groups both described "A" with codes 3 and 1
    // are shown as 1, then 3.
    std::stable_sort(ordenados.begin(), ordenados.end(), [](const CodeRow& a, const CodeRow& b) {
        return a.descricao != b.descricao ? a.descricao < b.descricao : a.codigo < b.codigo;
    });
    for (const CodeRow& grupo : std::as_const(ordenados)) {
        Linha linha;
        linha.grupo = grupo.codigo;
        linha.descricao = grupo.descricao.trimmed();
        // When several catalogue items match, the last one's flags win; when none does, flags
        // stays empty and no cell of the row can be keyed.
        for (const CatalogueRow& item : catalogo)
            if (item.CD_ITEM_DESP_ASST == 500 + grupo.codigo)
                linha.flags = item.flags;
        // Only the first annex row with the group's code is used; a group with none keeps blank
        // texts and temRegistro false, which also locks its cells.
        const auto row = std::find_if(linhas.cbegin(), linhas.cend(), [&](const AnnexIIARow& r) {
            return r.CD_TIPO_EXPOSTO == grupo.codigo;
        });
        if (row != linhas.cend()) {
            linha.temRegistro = true;
            linha.textos[Quantidade] = FormataContagem(row->NR_BENE);
            linha.textos[Eventos] = FormataContagem(row->NR_EVEN);
            linha.textos[Despesa] = FormataValor(row->VL_TOTL_DESP_ASST);
            linha.textos[Coparticipacao] = FormataValor(row->VL_RECP_COPT_EXPO);
            linha.textos[Seguros] = FormataValor(row->VL_RECP_SGRO_EXPO);
        }
        grupos_.append(linha);
    }
    // The typed-text preview refers to row indexes that this load may have moved, so it is dropped
    // with the old rows.
    previa_.reset();
    modificado_ = false;
    erro_.clear();
    endResetModel();
}

// The total row's index equals the group count, so it falls outside the range and gets 0, as does
// any other out-of-range row.
int AnexoIIAModel::grupoDaLinha(int row) const {
    return row >= 0 && row < grupos_.size() ? grupos_.at(row).grupo : 0;
}

int AnexoIIAModel::linhaDoGrupo(int grupo) const {
    for (int i = 0; i < grupos_.size(); ++i)
        if (grupos_.at(i).grupo == grupo)
            return i;
    return -1;
}

QString AnexoIIAModel::descricaoDaLinha(int row) const {
    if (row == linhaDoTotal())
        return QStringLiteral("Total");
    return row >= 0 && row < grupos_.size() ? grupos_.at(row).descricao : QString();
}

int AnexoIIAModel::rowCount(const QModelIndex& parent) const {
    // There is always one more row than there are groups, so a quarter with no groups still shows
    // a lone total row.
    return parent.isValid() ? 0 : quantidadeDeGrupos() + 1;
}

int AnexoIIAModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Colunas;
}

QVariant AnexoIIAModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int linha = index.row();
    const int coluna = index.column();
    const bool ehTotal = linha == linhaDoTotal();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (coluna == Codigo)
            return ehTotal ? QString() : QString::number(grupoDaLinha(linha));
        if (coluna == Grupo)
            return QStringLiteral(" 1.%1. %2").arg(linha + 1).arg(descricaoDaLinha(linha));
        // Edit texts go through TextoParaEdicao, while display shows the formatted text; the total
        // row's text is computed by total on every call.
        return role == Qt::EditRole ? TextoParaEdicao(textoDaCelula(linha, coluna))
                                    : textoDaCelula(linha, coluna);
    case Qt::ToolTipRole:
        if (coluna == Grupo)
            return dica(ehTotal ? DicaDoTotal : dicaDoGrupo(grupoDaLinha(linha)));
        if (coluna == Quantidade)
            return dica(ehTotal ? DicaDoGrupo2Quantidade : dicaDaQuantidade(grupoDaLinha(linha)));
        return dica(dicaDaColuna(coluna));
    case Qt::TextAlignmentRole:
        // The hidden code column and the label align left; every value column aligns right.
        return coluna <= Grupo ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                               : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case EstadoRole:
        // The label column and the total row are always readable, whatever the quarter.
        if (coluna <= Grupo || ehTotal)
            return QVariant::fromValue(EstadoCelula::Rotulo);
        return QVariant::fromValue(celulaEditavel(linha, coluna) ? EstadoCelula::Editavel
                                                                 : EstadoCelula::Bloqueada);
    default:
        return {};
    }
}

QVariant AnexoIIAModel::cabecalho(int section, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        return titulo(section, eraNova());
    case Qt::ToolTipRole:
        return dica(section == Quantidade ? DicaDoGrupo2Quantidade : dicaDaColuna(section));
    case Qt::TextAlignmentRole:
        // Headers from the quantity column onward are centred.
        return section >= Quantidade ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool AnexoIIAModel::celulaEditavel(int row, int column) const {
    // The total row falls out here because its index equals the group count, so it can never be
    // keyed.
    if (row < 0 || row >= grupos_.size() || column < Quantidade || column >= Colunas)
        return false;
    const Linha& linha = grupos_.at(row);
    // A group without its annex row could not be saved: nothing typed there may be lost.
    return linha.temRegistro && linha.flags && flagDaColuna(*linha.flags, column);
}

bool AnexoIIAModel::colunaVisivel(int column) const {
    return column > Codigo && column < Colunas;
}

// -1 is returned for the hidden code column and for any column outside the grid.
int AnexoIIAModel::larguraDaColuna(int column) const {
    switch (column) {
    case Codigo:
        return -1;
    case Grupo:
        return 220;
    case Seguros:
        return eraNova() ? 125 : 105;
    default:
        // Columns 2 to 5 keep 105 in both layouts; only the insurance column widens.
        return column > Grupo && column < Colunas ? 105 : -1;
    }
}

int AnexoIIAModel::alturaDoCabecalho() const {
    return eraNova() ? 84 : 54;
}

int AnexoIIAModel::alturaDaLinha(int) const {
    return AlturaPadraoDaLinha;
}

// The new layout adds 20 pixels of width, the insurance column's 125 against 105, and 30 of
// height, the header's 84 against 54; the period box and window below grow by the same amounts.
QSize AnexoIIAModel::tamanhoDaGrade() const {
    return eraNova() ? QSize(775, 164) : QSize(755, 134);
}

QSize AnexoIIAModel::tamanhoDaCaixaDePeriodo() const {
    return eraNova() ? QSize(785, 212) : QSize(765, 182);
}

QSize AnexoIIAModel::tamanhoDaJanela() const {
    return eraNova() ? QSize(798, 302) : QSize(778, 272);
}

int AnexoIIAModel::tamanhoMaximo(int column) const {
    return TamanhoMaximo(column);
}

bool AnexoIIAModel::textoAceitavel(int column, const QString& text, const QString& before) const {
    return TextoAceitavel(column, text, before);
}

QModelIndex AnexoIIAModel::celulaInicial() const {
    // With no groups there is no cell to start on, so an invalid index is returned.
    return grupos_.isEmpty() ? QModelIndex() : index(0, Quantidade);
}

// Points into grupos_, so the pointer only holds until the next carrega replaces the rows; label
// columns and rows outside the groups get null.
const QString* AnexoIIAModel::textoGuardado(int linha, int coluna) const {
    if (linha < 0 || linha >= grupos_.size() || coluna < Quantidade || coluna >= Colunas)
        return nullptr;
    return &grupos_.at(linha).textos[size_t(coluna)];
}

void AnexoIIAModel::celulasMudaram(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    // A committed text replaces the one being typed.
    if (previa_ && previa_->linha >= topLeft.row() && previa_->linha <= bottomRight.row() &&
        previa_->coluna >= topLeft.column() && previa_->coluna <= bottomRight.column())
        previa_.reset();
    // Emitted for the total row across the changed columns, because its texts are computed from
    // the group rows and not stored.
    emit dataChanged(index(linhaDoTotal(), topLeft.column()), index(linhaDoTotal(), bottomRight.column()),
                     {Qt::DisplayRole, Qt::EditRole});
}

// A null texto ends an edit; a cell that was already being typed keeps its preview unless the
// ending edit is that same cell.
void AnexoIIAModel::previa(const QModelIndex& index, const std::optional<QString>& texto) {
    // An edit that ended hands its column back to the stored values; another cell's edit is not touched.
    if (!texto && previa_ && (previa_->linha != index.row() || previa_->coluna != index.column()))
        return;
    const std::optional<Previa> anterior = previa_;
    previa_.reset();
    // Only group rows of value columns get a preview; an edit in the total row or a foreign
    // model's index only clears the old one.
    if (texto && index.isValid() && index.model() == this && index.row() < quantidadeDeGrupos() &&
        index.column() >= Quantidade)
        previa_ = Previa{index.row(), index.column(), *texto};
    // Moving from a cell in column 3 to one in column 4 refreshes column 3's total, now back on
    // stored values, and then column 4's; staying in one column refreshes it only once.
    if (anterior && (!previa_ || previa_->coluna != anterior->coluna))
        totalMudou(anterior->coluna);
    if (previa_)
        totalMudou(previa_->coluna);
}

void AnexoIIAModel::totalMudou(int coluna) {
    const QModelIndex celula = index(linhaDoTotal(), coluna);
    emit dataChanged(celula, celula, {Qt::DisplayRole, Qt::EditRole});
}

// Each group's stored text is read, except that the cell being typed contributes its preview; a
// preview that fails validation counts as blank.
QString AnexoIIAModel::total(int coluna) const {
    bool algum = false;
    qint64 soma = 0; // counts, or amounts in cents so the sum is exact
    for (int i = 0; i < grupos_.size(); ++i) {
        QString texto = grupos_.at(i).textos[size_t(coluna)];
        if (previa_ && previa_->linha == i && previa_->coluna == coluna)
            texto = ValidaTextoDaCelula(coluna, previa_->texto).value_or(QString());
        if (ColunaDeContagem(coluna)) {
            if (const std::optional<qint64> valor = ContagemDaCelula(texto)) {
                soma += *valor;
                algum = true;
            }
        } else if (const std::optional<double> valor = ValorDaCelula(texto)) {
            // Amounts are added as whole cents: 12.34 and 0.66 become 1234 and 66, summing to
            // 1300, shown as 13.00, without fractions drifting across the rows.
            soma += std::llround(*valor * 100.0);
            algum = true;
        }
    }
    // A column with every group blank shows a blank total rather than zero.
    if (!algum)
        return {};
    return ColunaDeContagem(coluna) ? FormataContagem(soma) : FormataValor(double(soma) / 100.0);
}

QString AnexoIIAModel::textoDaCelula(int row, int column) const {
    if (column < Quantidade || column >= Colunas)
        return {};
    if (row == linhaDoTotal())
        return total(column);
    // Label columns and rows outside the grid give an empty text.
    return row >= 0 && row < grupos_.size() ? grupos_.at(row).textos[size_t(column)] : QString();
}

// For row 0 of column 2 this gives Grupo "1.1. " plus the description, coluna "2. Quantidade": the
// label is trimmed and the caption's line breaks become spaces.
QString AnexoIIAModel::nomeDaCelula(int row, int column) const {
    const QString rotulo = data(index(row, Grupo)).toString().trimmed();
    const QString caption = QString(titulo(column, eraNova())).replace(u'\n', u' ').trimmed();
    return QStringLiteral("Grupo \"%1\", coluna \"%2\"").arg(rotulo, caption);
}

// Built from the stored texts only, so a value still being typed is not included; a blank or
// unparsable cell becomes an empty optional.
QList<AnexoIIAModel::ValoresDoGrupo> AnexoIIAModel::valores() const {
    QList<ValoresDoGrupo> valores;
    for (const Linha& linha : grupos_) {
        ValoresDoGrupo v;
        v.grupo = linha.grupo;
        v.temRegistro = linha.temRegistro;
        v.beneficiarios = ContagemDaCelula(linha.textos[Quantidade]);
        v.eventos = ContagemDaCelula(linha.textos[Eventos]);
        v.despesa = ValorDaCelula(linha.textos[Despesa]);
        v.coparticipacao = ValorDaCelula(linha.textos[Coparticipacao]);
        v.seguros = ValorDaCelula(linha.textos[Seguros]);
        valores.append(v);
    }
    return valores;
}

// With no valid quarter loaded the old, shorter layout is used.
bool AnexoIIAModel::eraNova() const {
    return trimestre_.isValid() && trimestre_ >= InicioDaEraNova;
}

} // namespace zep
