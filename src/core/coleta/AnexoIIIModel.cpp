/*
 * Builds the Anexo III grid model: one row per catalogue item with a single events column, where
 * parent rows show the sum of their children. carrega picks each row's starting text from the
 * quarter's annex rows, the Anexo II totals or the Anexo II events, then runs comTotais. Two text
 * lists are kept: textos_ holds the committed values and totals, and mostrados_ holds what the
 * view shows, which is textos_ with the totals recomputed around the count being typed. setData,
 * previa, defineTextos and cola all go through atualizaMostrados, which rebuilds mostrados_ and
 * signals only the rows whose shown text changed.
 */
#include "coleta/AnexoIIIModel.h"

#include "coleta/RegrasDaGrade.h"
#include "common/Trimestre.h"
#include "data/DefinicaoDoItem.h"

namespace zep {

using namespace RegrasDaGrade;

namespace {

// The events column follows the expense grid's rules for a count (editor, validation, format).
constexpr int ColunaDeRegras = ColunaEventos;

constexpr int LarguraDoItem = 350;
constexpr int LarguraDosEventos = 105;
constexpr int AlturaDaGrade = 381;
// The header is two standard rows tall, and the grid is exactly as wide as the item and events
// columns together: 350 plus 105.
constexpr int AlturaDoCabecalho = 2 * AlturaPadraoDaLinha;

// The walk of the totals stops after the typed group's parent (96 up to 2006) or the psychiatric
// admissions (179 from 2007): the parents above it show their Anexo II totals.
bool fimDoPercurso(int codigo) {
    return codigo == 96 || codigo == 179;
}

// Before 2007 the exam and therapy items, counted in the expense tables, are shown on white.
bool espelhoEmBranco(int codigo, const QDate& trimestre) {
    if (trimestre >= SecondAnnexEditionStart)
        return false;
    return codigo == 66 || codigo == 72 || codigo == 78 || codigo == 80 || (codigo >= 84 && codigo <= 89);
}

// Two items get a fixed label in place of their catalogue description, the second one only from
// SecondAnnexEditionStart on.
QString rotuloDoItem(const CatalogueRow& item, const QDate& trimestre) {
    QString descricao = item.DE_ITEM_DESP_ASST;
    if (item.CD_ITEM_DESP_ASST == 3)
        descricao = QStringLiteral("Exames");
    else if (item.CD_ITEM_DESP_ASST == 5 && trimestre >= SecondAnnexEditionStart)
        descricao = QStringLiteral("Internações e outros atendimentos hospitalares");
    // The Anexo III references carry their own separator ("1.1 - ").
    return item.CD_REF_ITEM_DESP_ASST + descricao;
}

QString comQuebrasDeLinha(QString texto) {
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    return texto;
}

QString dicaDosEventos() {
    return comQuebrasDeLinha(DicaDaColuna(QStringLiteral("Nº DE EVENTOS")));
}

// A typed text as the walk counts it: what the cell would show, 0 when blank or not (yet) a number.
qint64 contagemDigitada(const QString& texto) {
    const std::optional<QString> validado = ValidaTextoDaCelula(ColunaDeRegras, texto);
    return validado ? ContagemDaCelula(*validado).value_or(0) : 0;
}

} // namespace

AnexoIIIModel::AnexoIIIModel(QObject* parent) : ModeloDeGrade(parent) {}

// Everything is rebuilt between beginResetModel and endResetModel, so views drop their indexes
// before the rows change.
void AnexoIIIModel::carrega(const Dados& dados) {
    beginResetModel();
    trimestre_ = dados.trimestre;
    quadro_ = annexEdition(AnnexTable::AnexoIII, trimestre_);
    linhas_.clear();
    linhaDoItem_.clear();
    textos_.clear();

    // Only annex rows and Anexo II totals of the loaded quarter are used; when codes repeat, the
    // last row inserted wins.
    QHash<int, const AnnexIIIItemRow*> registros;
    for (const AnnexIIIItemRow& row : dados.linhas)
        if (row.DT_INIC_VIGN == trimestre_)
            registros.insert(row.CD_ITEM_DESP_ASST, &row);
    QHash<int, std::optional<qint64>> totais;
    for (const SuperiorEventsRow& row : dados.totaisAnexoII)
        if (row.DT_INIC_VIGN == trimestre_)
            totais.insert(row.CD_ITEM_DESP_SUPERIOR, row.NR_EVEN);
    // The Anexo II item events are taken as given, without a quarter filter.
    QHash<int, std::optional<qint64>> eventos;
    for (const ItemEventsRow& row : dados.eventosAnexoII)
        eventos.insert(row.CD_ITEM_DESP_ASST, row.NR_EVEN);
    // The outer optional records whether the quarter has an item 179 row at all; the inner one
    // holds its possibly empty count.
    std::optional<std::optional<qint64>> item179;
    for (const QuarterEventsRow& row : dados.item179)
        if (row.DT_INIC_VIGN == trimestre_)
            item179 = row.NR_EVEN;
    temRegistros_ = !registros.isEmpty() || item179.has_value();

    linhas_.reserve(dados.catalogo.size());
    for (const CatalogueRow& item : dados.catalogo) {
        const int codigo = item.CD_ITEM_DESP_ASST;
        Linha linha;
        linha.item = item;
        linha.rotulo = rotuloDoItem(item, trimestre_);
        // A row is a parent exactly when its catalogue item has no parent code.
        linha.superior = !item.CD_ITEM_DESP_SUPERIOR.has_value();
        QString texto;
        if (linha.superior) {
            // The Anexo II total is only a starting value: comTotais overwrites the parents that
            // its walk reaches.
            texto = FormataContagem(totais.value(codigo));
            // Item 179 shows what its own row holds: nothing when there is no row, never a sum.
            if (codigo == 179) {
                linha.temRegistro = item179.has_value();
                linha.proprio = item179 ? FormataContagem(*item179) : QString();
            }
        } else if (const AnnexIIIItemRow* row = registros.value(codigo)) {
            linha.temRegistro = true;
            texto = FormataContagem(row->NR_EVEN);
        } else {
            // A child with no annex row shows its Anexo II events, and celulaEditavel keeps it
            // locked.
            texto = FormataContagem(eventos.value(codigo));
        }
        // When an item code repeats in the catalogue, linhaDoItem finds its last row.
        linhaDoItem_.insert(codigo, int(linhas_.size()));
        linhas_.append(linha);
        textos_.append(texto);
    }
    // Totals are computed only after every row exists, because the walk reads the rows below each
    // parent.
    textos_ = comTotais(textos_);
    // Right after a load nothing is being typed, so the view shows exactly the committed texts.
    mostrados_ = textos_;
    previa_.reset();
    modificado_ = false;
    erro_.clear();
    endResetModel();
}

void AnexoIIIModel::limpa() {
    beginResetModel();
    trimestre_ = {};
    quadro_ = 0;
    temRegistros_ = false;
    linhas_.clear();
    linhaDoItem_.clear();
    textos_.clear();
    mostrados_.clear();
    previa_.reset();
    modificado_ = false;
    erro_.clear();
    endResetModel();
}

// Walks from the bottom up, adding each child's count until a parent is met; that parent gets the
// sum, or its own text, and the sum restarts. With rows P, A=3, B blank, Q, C=5, Q gets 5 and P
// gets 3. Blank or unreadable children count as 0, and parents above the stop item keep their
// Anexo II totals.
QStringList AnexoIIIModel::comTotais(QStringList textos) const {
    qint64 soma = 0;
    for (qsizetype linha = linhas_.size() - 1; linha >= 0; --linha) {
        const Linha& l = linhas_.at(linha);
        if (!l.superior) {
            soma += ContagemDaCelula(textos.at(linha)).value_or(0);
            continue;
        }
        textos[linha] = l.proprio ? *l.proprio : FormataContagem(soma);
        soma = 0;
        if (fimDoPercurso(l.item.CD_ITEM_DESP_ASST))
            break;
    }
    return textos;
}

// Only rows present in both lists are compared and signalled; a list of another length is handled
// by the reset of carrega or limpa.
void AnexoIIIModel::mostra(const QStringList& textos) {
    const QStringList antes = mostrados_;
    mostrados_ = textos;
    for (qsizetype linha = 0; linha < mostrados_.size() && linha < antes.size(); ++linha)
        if (mostrados_.at(linha) != antes.at(linha))
            emit dataChanged(index(int(linha), Eventos), index(int(linha), Eventos),
                             {Qt::DisplayRole, Qt::EditRole});
}

int AnexoIIIModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(linhas_.size());
}

int AnexoIIIModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : QuantidadeDeColunas;
}

// Display and edit read mostrados_, so the parents' values follow the count being typed before it
// is committed.
QVariant AnexoIIIModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int linha = index.row();
    const int coluna = index.column();
    const Linha& l = linhas_.at(linha);
    switch (role) {
    case Qt::DisplayRole:
        if (coluna == Codigo)
            return QString::number(l.item.CD_ITEM_DESP_ASST);
        if (coluna == Item)
            return l.rotulo;
        return mostrados_.at(linha);
    case Qt::EditRole:
        if (coluna == Codigo)
            return QString::number(l.item.CD_ITEM_DESP_ASST);
        if (coluna == Item)
            return l.rotulo;
        return TextoParaEdicao(mostrados_.at(linha));
    case Qt::ToolTipRole: {
        QString dica;
        if (coluna == Item)
            dica = comQuebrasDeLinha(DefinicaoDoItem(QString::number(l.item.CD_ITEM_DESP_ASST), quadro_));
        else if (coluna == Eventos)
            dica = dicaDosEventos();
        return dica.isEmpty() ? QVariant() : QVariant(dica);
    }
    case Qt::TextAlignmentRole:
        return coluna == Eventos ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case EstadoRole:
        if (coluna != Eventos)
            return QVariant::fromValue(EstadoCelula::Rotulo);
        // Editable is checked first; after that the listed pre-2007 items show as labels and every
        // other events cell shows as calculated.
        if (celulaEditavel(linha, coluna))
            return QVariant::fromValue(EstadoCelula::Editavel);
        if (espelhoEmBranco(l.item.CD_ITEM_DESP_ASST, trimestre_))
            return QVariant::fromValue(EstadoCelula::Rotulo);
        return QVariant::fromValue(EstadoCelula::Calculada);
    case DestaqueRole:
        return l.superior;
    default:
        return {};
    }
}

QVariant AnexoIIIModel::cabecalho(int section, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        if (section == Item)
            return QStringLiteral("\nItem");
        if (section == Eventos)
            return QStringLiteral("\nNº de Eventos");
        return QString();
    case Qt::ToolTipRole:
        return section == Eventos ? QVariant(dicaDosEventos()) : QVariant();
    case Qt::TextAlignmentRole:
        return section == Eventos ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool AnexoIIIModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // Both the screen-wide editavel_ and the rules for the cell must allow it, and erro_ tells the
    // caller which kind of refusal it was.
    if (!editavel_ || !celulaEditavel(index.row(), index.column())) {
        erro_ = CelulaNaoEditavel;
        return false;
    }
    const std::optional<QString> texto = ValidaTextoDaCelula(ColunaDeRegras, value.toString());
    if (!texto) {
        erro_ = ValorInvalido;
        return false;
    }
    erro_.clear();
    // Totals are recomputed and the model is marked modified only when the committed text actually
    // differs; the shown texts are refreshed either way.
    if (textos_.at(index.row()) != *texto) {
        textos_[index.row()] = *texto;
        textos_ = comTotais(textos_);
        modificado_ = true;
    }
    // The committed value takes the place of what was being typed in the cell.
    if (previa_ && previa_->linha == index.row())
        previa_.reset();
    atualizaMostrados();
    return true;
}

bool AnexoIIIModel::celulaEditavel(int row, int column) const {
    if (column != Eventos || row < 0 || row >= linhas_.size())
        return false;
    const Linha& linha = linhas_.at(row);
    // A child keyed in the annex, and only when its row exists: a value typed without a row to hold it
    // would be lost.
    return !linha.superior && linha.item.flags.ID_EVEN && linha.temRegistro;
}

bool AnexoIIIModel::linhaSuperior(int row) const {
    return row >= 0 && row < linhas_.size() && linhas_.at(row).superior;
}

bool AnexoIIIModel::colunaVisivel(int column) const {
    return column == Item || column == Eventos;
}

int AnexoIIIModel::larguraDaColuna(int column) const {
    switch (column) {
    case Item:
        return LarguraDoItem;
    case Eventos:
        return LarguraDosEventos;
    default:
        return -1;
    }
}

int AnexoIIIModel::alturaDoCabecalho() const {
    return AlturaDoCabecalho;
}

int AnexoIIIModel::alturaDaLinha(int) const {
    return AlturaPadraoDaLinha;
}

QSize AnexoIIIModel::tamanhoDaGrade() const {
    return QSize(LarguraDoItem + LarguraDosEventos, AlturaDaGrade);
}

int AnexoIIIModel::tamanhoMaximo(int column) const {
    return column == Eventos ? TamanhoMaximo(ColunaDeRegras) : 0;
}

bool AnexoIIIModel::textoAceitavel(int column, const QString& text, const QString& before) const {
    return column == Eventos && TextoAceitavel(ColunaDeRegras, text, before);
}

QModelIndex AnexoIIIModel::celulaInicial() const {
    if (linhas_.isEmpty())
        return {};
    // The second row: the first one is a parent.
    const QModelIndex entrada = index(qMin(1, rowCount() - 1), Eventos);
    if (celulaEditavel(entrada.row(), Eventos))
        return entrada;
    const QModelIndex proxima = proximaCelulaEditavel(entrada);
    return proxima.isValid() ? proxima : entrada;
}

void AnexoIIIModel::previa(const QModelIndex& index, const std::optional<QString>& texto) {
    if (!index.isValid() || index.model() != this)
        return;
    if (!texto) {
        // An edit that ended hands the totals back to the stored values; the end of another cell's edit
        // (its editor goes after the next one opened) leaves the one being typed alone.
        if (previa_ && previa_->linha != index.row())
            return;
        previa_.reset();
    } else if (editavel_ && celulaEditavel(index.row(), index.column())) {
        // The preview stores the typed count already formatted, so comTotais can read it like a
        // committed text.
        previa_ = Previa{index.row(), FormataContagem(contagemDigitada(*texto))};
    } else {
        return;
    }
    atualizaMostrados();
}

void AnexoIIIModel::atualizaMostrados() {
    if (!previa_) {
        mostra(textos_);
        return;
    }
    QStringList digitados = textos_;
    // Totals are computed with the typed count in place of the committed one.
    digitados[previa_->linha] = previa_->texto;
    QStringList totais = comTotais(digitados);
    // The cell being typed in is covered by its editor: it keeps its own text until the edit ends.
    totais[previa_->linha] = textos_.at(previa_->linha);
    mostra(totais);
}

// motivo is written on every failure, so it must point at a string.
std::optional<QString> AnexoIIIModel::textoValidado(int linha, const QString& texto, QString* motivo) const {
    if (linha < 0 || linha >= linhas_.size()) {
        *motivo = CelulaNaoEditavel;
        return std::nullopt;
    }
    const std::optional<QString> validado = ValidaTextoColado(ColunaDeRegras, texto);
    // An invalid text in a locked cell is reported as not editable rather than as an invalid
    // value.
    if (!validado)
        *motivo = celulaEditavel(linha, Eventos) ? ValorInvalido : CelulaNaoEditavel;
    return validado;
}

// A pasted text for a locked cell is accepted only when it equals what that cell will show once
// the editable cells are applied; for example, a parent total matching the sum of its pasted
// children passes. Refusals come back ordered by row.
QList<AnexoIIIModel::Recusa> AnexoIIIModel::confereTextos(const QList<TextoDaCelula>& textos) const {
    QList<Recusa> recusas;
    // The cells that may be keyed first: the totals the others are checked against follow them.
    QStringList depois = textos_;
    QList<std::pair<int, QString>> fechadas;
    for (const TextoDaCelula& t : textos) {
        QString motivo;
        const std::optional<QString> validado = textoValidado(t.linha, t.texto, &motivo);
        if (!validado) {
            recusas.append({t.linha, motivo});
            continue;
        }
        if (celulaEditavel(t.linha, Eventos))
            depois[t.linha] = *validado;
        else
            fechadas.append({t.linha, *validado});
    }
    depois = comTotais(depois);
    for (const auto& [linha, texto] : std::as_const(fechadas))
        if (texto != depois.at(linha))
            recusas.append({linha, CelulaNaoEditavel});
    std::stable_sort(recusas.begin(), recusas.end(),
                     [](const Recusa& a, const Recusa& b) { return a.linha < b.linha; });
    return recusas;
}

QList<AnexoIIIModel::Recusa> AnexoIIIModel::defineTextos(const QList<TextoDaCelula>& textos) {
    // All or nothing: one refusal and no cell is changed; an empty list changes nothing and
    // refreshes nothing.
    QList<Recusa> recusas = confereTextos(textos);
    if (!recusas.isEmpty() || textos.isEmpty())
        return recusas;
    QStringList novos = textos_;
    for (const TextoDaCelula& t : textos)
        if (celulaEditavel(t.linha, Eventos))
            novos[t.linha] = *ValidaTextoColado(ColunaDeRegras, t.texto);
    novos = comTotais(novos);
    if (novos != textos_) {
        textos_ = novos;
        modificado_ = true;
    }
    atualizaMostrados();
    return {};
}

std::optional<QString> AnexoIIIModel::cola(const QModelIndex& topLeft, const QString& tsv) {
    if (!topLeft.isValid() || topLeft.model() != this)
        return CelulaNaoEditavel;
    // A block with no lines is treated as a paste that did nothing.
    const QList<QStringList> bloco = linhasDoBloco(tsv);
    if (bloco.isEmpty())
        return std::nullopt;

    QList<TextoDaCelula> textos;
    for (int i = 0; i < bloco.size(); ++i) {
        const QStringList& campos = bloco.at(i);
        const int linha = topLeft.row() + i;
        // The block's columns fall on the columns the grid shows from the one pasted on: the labels take
        // nothing, the events column is the last one.
        if (topLeft.column() != Eventos)
            return QStringLiteral("Item \"%1\", coluna \"Item\": ").arg(rotulo(topLeft.row()).trimmed()) +
                   CelulaNaoEditavel;
        // The block must fit under the grid's last row and hold a single column.
        if (linha >= rowCount() || campos.size() > 1)
            return QStringLiteral("A área colada ultrapassa os limites do anexo.");
        textos.append({linha, campos.constFirst()});
    }
    // A grid that cannot be edited is refused only after the block's shape is checked, and the
    // message names its first cell.
    if (!editavel_)
        return nomeDaCelula(textos.constFirst().linha) + QStringLiteral(": ") + CelulaNaoEditavel;
    const QList<Recusa> recusas = defineTextos(textos);
    if (recusas.isEmpty())
        return std::nullopt;
    // When several cells are refused, only the lowest row is reported.
    const Recusa& primeira = recusas.constFirst();
    return nomeDaCelula(primeira.linha) + QStringLiteral(": ") + primeira.motivo;
}

QString AnexoIIIModel::textoDaCelula(int row) const {
    // Returns the shown text, so a parent reflects the count being typed.
    return row >= 0 && row < mostrados_.size() ? mostrados_.at(row) : QString();
}

int AnexoIIIModel::codigoDaLinha(int row) const {
    return row >= 0 && row < linhas_.size() ? linhas_.at(row).item.CD_ITEM_DESP_ASST : 0;
}

int AnexoIIIModel::linhaDoItem(int codigo) const {
    return linhaDoItem_.value(codigo, -1);
}

QString AnexoIIIModel::rotulo(int row) const {
    return row >= 0 && row < linhas_.size() ? linhas_.at(row).rotulo : QString();
}

QString AnexoIIIModel::nomeDaCelula(int row, int) const {
    return nomeDaCelula(row);
}

const QString* AnexoIIIModel::textoGuardado(int linha, int coluna) const {
    if (coluna != Eventos || linha < 0 || linha >= textos_.size())
        return nullptr;
    return &textos_.at(linha);
}

QString AnexoIIIModel::nomeDaCelula(int row) const {
    return QStringLiteral("Item \"%1\", coluna \"Nº de Eventos\"").arg(rotulo(row).trimmed());
}

// Only the rows that can be keyed are returned, each with its committed count; a blank cell gives
// an empty count.
QList<ItemEventsRow> AnexoIIIModel::eventosDigitados() const {
    QList<ItemEventsRow> eventos;
    for (int linha = 0; linha < linhas_.size(); ++linha)
        if (celulaEditavel(linha, Eventos))
            eventos.append({linhas_.at(linha).item.CD_ITEM_DESP_ASST, ContagemDaCelula(textos_.at(linha))});
    return eventos;
}

} // namespace zep
