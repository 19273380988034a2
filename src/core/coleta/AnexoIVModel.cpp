/*
 * Builds the Anexo IV grid of a quarter and answers the view's questions about it. carrega matches
 * the catalogue items to the quarter's annex rows by item code and keeps, for each catalogue item,
 * its label, its wrapped height and the two counts as formatted text. Both value columns are
 * checked, sized and formatted with the expense grid's count rules. A value cell may be keyed only
 * when the item has an annex row and its ID_EXPO or ID_EVEN flag is set. valores hands the counts
 * back in row order for the save.
 */
#include "coleta/AnexoIVModel.h"

#include "coleta/RegrasDaGrade.h"
#include "common/Trimestre.h"
#include "data/DefinicaoDoItem.h"

namespace zep {

namespace {

constexpr int LarguraDoRotulo = 420;
constexpr int LarguraDosValores = 105;
constexpr QSize TamanhoDaGrade(651, 400);
// The captions have two lines (the first blank, as on the other annex grids).
constexpr int AlturaDoCabecalho = 2 * RegrasDaGrade::AlturaPadraoDaLinha;
// A label wraps every 80 characters.
constexpr int CaracteresPorLinha = 80;

// Both value columns hold counts: the expense grid's count rules apply to them as they are.
constexpr int ColunaDeContagem = RegrasDaGrade::ColunaEventos;

// The "\r\n" pairs are replaced first so each becomes a single "\n": replacing the lone '\r' first
// would turn "a\r\nb" into "a\n\nb" instead of "a\nb".
QString comQuebrasDeLinha(QString texto) {
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    return texto;
}

// An invalid date, as on an empty grid, counts as the first edition, so the captions fall back to
// the first edition's wording.
bool segundaEdicao(const QDate& trimestre) {
    return trimestre.isValid() && trimestre >= SecondAnnexEditionStart;
}

// Every caption starts with "\n" to leave its first line blank in the two-line header;
// nomeDaCelula turns that break into a space and trims it away.
QString tituloDaColuna(int coluna, const QDate& trimestre) {
    switch (coluna) {
    case AnexoIVModel::Item:
        return segundaEdicao(trimestre) ? QStringLiteral("\n  Atenção à Saúde")
                                        : QStringLiteral("\n  1. Item");
    case AnexoIVModel::Expostos:
        return QStringLiteral("\n2. Nº de Expostos");
    case AnexoIVModel::Eventos:
        return segundaEdicao(trimestre) ? QStringLiteral("\n3. Quantidade")
                                        : QStringLiteral("\n3. Nº de Eventos");
    default:
        return {};
    }
}

QString dicaDosValores(int coluna) {
    if (coluna == AnexoIVModel::Expostos)
        return comQuebrasDeLinha(RegrasDaGrade::DicaDaColuna(QStringLiteral("Nº DE EXPOSTOS")));
    if (coluna == AnexoIVModel::Eventos)
        return comQuebrasDeLinha(RegrasDaGrade::DicaDaColuna(QStringLiteral("Nº DE EVENTOS")));
    return {};
}

// Only these two columns hold counts; every other column is a label or hidden data.
bool colunaDeValor(int coluna) {
    return coluna == AnexoIVModel::Expostos || coluna == AnexoIVModel::Eventos;
}

} // namespace

AnexoIVModel::AnexoIVModel(QObject* parent) : ModeloDeGrade(parent) {}

void AnexoIVModel::carrega(const QDate& trimestre, const QList<CatalogueRow>& catalogo,
                           const QList<AnnexIVRow>& linhas) {
    beginResetModel();
    trimestre_ = trimestre;
    quadro_ = annexEdition(AnnexTable::AnexoIV, trimestre);
    linhas_.clear();
    linhaDoItem_.clear();
    // The pointers point into `linhas`, which this call does not change, so they stay valid until
    // the loop below ends. For a repeated item code, insert keeps the last row. Annex rows whose
    // code has no catalogue item are never shown.
    QHash<int, const AnnexIVRow*> porItem;
    for (const AnnexIVRow& row : linhas)
        porItem.insert(row.CD_ITEM_DESP_ASST, &row);
    linhas_.reserve(catalogo.size());
    for (const CatalogueRow& item : catalogo) {
        Linha linha;
        linha.item = item;
        // The label is a space, the reference code, a space and the trimmed description.
        linha.rotulo = u' ' + item.CD_REF_ITEM_DESP_ASST + u' ' + item.DE_ITEM_DESP_ASST.trimmed();
        const qsizetype comprimento = linha.rotulo.trimmed().size();
        // Ceiling division by 80 on the trimmed length: 170 characters give (170 + 79) / 80 = 3
        // standard row heights, and 80 or fewer give one.
        linha.altura = comprimento > CaracteresPorLinha
                           ? int((comprimento + CaracteresPorLinha - 1) / CaracteresPorLinha) *
                                 RegrasDaGrade::AlturaPadraoDaLinha
                           : RegrasDaGrade::AlturaPadraoDaLinha;
        // An item with no annex row is still shown, with blank counts and temRegistro false, which
        // later blocks its cells.
        if (const AnnexIVRow* row = porItem.value(item.CD_ITEM_DESP_ASST)) {
            linha.temRegistro = true;
            linha.expostos = RegrasDaGrade::FormataContagem(row->NR_EXPO);
            linha.eventos = RegrasDaGrade::FormataContagem(row->NR_EVEN);
        }
        // The size before the append is the index the new row takes.
        linhaDoItem_.insert(item.CD_ITEM_DESP_ASST, int(linhas_.size()));
        linhas_.append(linha);
    }
    modificado_ = false;
    erro_.clear();
    endResetModel();
}

void AnexoIVModel::limpa() {
    beginResetModel();
    trimestre_ = {};
    quadro_ = 0;
    linhas_.clear();
    linhaDoItem_.clear();
    modificado_ = false;
    erro_.clear();
    endResetModel();
}

int AnexoIVModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(linhas_.size());
}

int AnexoIVModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : QuantidadeDeColunas;
}

// Any column other than Expostos yields the events text; callers pass only value columns.
const QString& AnexoIVModel::celula(int linha, int coluna) const {
    const Linha& l = linhas_.at(linha);
    return coluna == Expostos ? l.expostos : l.eventos;
}

QVariant AnexoIVModel::data(const QModelIndex& index, int role) const {
    if (!indiceValido(index))
        return {};
    const Linha& linha = linhas_.at(index.row());
    const int coluna = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (coluna) {
        case Codigo:
            // The hidden columns expose the item code and its two flags as "1" or "0" text.
            return QString::number(linha.item.CD_ITEM_DESP_ASST);
        case TemExpostos:
            return linha.item.flags.ID_EXPO ? QStringLiteral("1") : QStringLiteral("0");
        case TemEventos:
            return linha.item.flags.ID_EVEN ? QStringLiteral("1") : QStringLiteral("0");
        case Item:
            return linha.rotulo;
        default: {
            const QString& texto = celula(index.row(), coluna);
            // The edit role converts the shown count with TextoParaEdicao, so the editor may start
            // from a different text than the cell displays.
            return role == Qt::EditRole ? RegrasDaGrade::TextoParaEdicao(texto) : texto;
        }
        }
    case Qt::ToolTipRole: {
        const QString dica =
            coluna == Item
                ? comQuebrasDeLinha(DefinicaoDoItem(QString::number(linha.item.CD_ITEM_DESP_ASST), quadro_))
                : dicaDosValores(coluna);
        return dica.isEmpty() ? QVariant() : QVariant(dica);
    }
    case Qt::TextAlignmentRole:
        return colunaDeValor(coluna) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                     : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // The view colours cells from this state: labels, cells that may be keyed, and blocked value
    // cells.
    case EstadoRole:
        if (!colunaDeValor(coluna))
            return QVariant::fromValue(EstadoCelula::Rotulo);
        return QVariant::fromValue(celulaEditavel(index.row(), coluna) ? EstadoCelula::Editavel
                                                                       : EstadoCelula::Bloqueada);
    default:
        return {};
    }
}

QVariant AnexoIVModel::cabecalho(int section, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        return tituloDaColuna(section, trimestre_);
    case Qt::ToolTipRole: {
        const QString dica = dicaDosValores(section);
        return dica.isEmpty() ? QVariant() : QVariant(dica);
    }
    case Qt::TextAlignmentRole:
        // The label's caption keeps to the left, under the labels; the value captions are centred.
        return colunaDeValor(section) ? QVariant(Qt::AlignCenter)
                                      : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool AnexoIVModel::celulaEditavel(int row, int column) const {
    if (row < 0 || row >= linhas_.size() || !colunaDeValor(column))
        return false;
    const Linha& linha = linhas_.at(row);
    // Without its annex row the item's figures could not be saved: nothing is keyed, so nothing is lost.
    if (!linha.temRegistro)
        return false;
    // With a row present, each column follows its own flag, so an item may allow exposed counts
    // but not events, or the reverse.
    return column == Expostos ? linha.item.flags.ID_EXPO : linha.item.flags.ID_EVEN;
}

// Explains only a cell that its flag opens but that has no annex row, and only while the grid is
// editable; a cell closed by its flag gets no reason.
QString AnexoIVModel::motivoDoBloqueio(const QModelIndex& index) const {
    if (!editavel_ || !indiceValido(index) || !colunaDeValor(index.column()))
        return {};
    const Linha& linha = linhas_.at(index.row());
    const bool aberta = index.column() == Expostos ? linha.item.flags.ID_EXPO : linha.item.flags.ID_EVEN;
    if (aberta && !linha.temRegistro)
        return QStringLiteral(
            "Este item não tem registro do Anexo IV neste trimestre; o valor não seria gravado.");
    return {};
}

// Every column before Item stays hidden.
bool AnexoIVModel::colunaVisivel(int column) const {
    return column >= Item && column < QuantidadeDeColunas;
}

int AnexoIVModel::larguraDaColuna(int column) const {
    if (column == Item)
        return LarguraDoRotulo;
    // Any column that is neither the label nor a value column returns -1.
    return colunaDeValor(column) ? LarguraDosValores : -1;
}

int AnexoIVModel::alturaDoCabecalho() const {
    return AlturaDoCabecalho;
}

int AnexoIVModel::alturaDaLinha(int row) const {
    return row >= 0 && row < linhas_.size() ? linhas_.at(row).altura : RegrasDaGrade::AlturaPadraoDaLinha;
}

QSize AnexoIVModel::tamanhoDaGrade() const {
    return TamanhoDaGrade;
}

int AnexoIVModel::tamanhoMaximo(int column) const {
    // Hidden and label columns report 0 as their maximum length.
    return colunaDeValor(column) ? RegrasDaGrade::TamanhoMaximo(ColunaDeContagem) : 0;
}

bool AnexoIVModel::textoAceitavel(int column, const QString& text, const QString& before) const {
    return colunaDeValor(column) && RegrasDaGrade::TextoAceitavel(ColunaDeContagem, text, before);
}

QModelIndex AnexoIVModel::celulaInicial() const {
    if (linhas_.isEmpty())
        return {};
    // Without rows there is no cell to start on. When neither the first row's events nor any later
    // cell may be keyed, the cursor still rests on the first row's events.
    const QModelIndex inicio = index(0, Eventos);
    if (celulaEditavel(0, Eventos))
        return inicio;
    // The first row is a heading: the cursor does not rest on its grey cell.
    const QModelIndex proxima = proximaCelulaEditavel(inicio);
    return proxima.isValid() ? proxima : inicio;
}

// The pointer points into linhas_ and is only valid until the next carrega or limpa rebuilds it.
const QString* AnexoIVModel::textoGuardado(int linha, int coluna) const {
    if (linha < 0 || linha >= linhas_.size() || !colunaDeValor(coluna))
        return nullptr;
    return &celula(linha, coluna);
}

// Every column is checked against the count column's rules, as both value columns hold counts.
int AnexoIVModel::colunaDasRegras(int) const {
    return ColunaDeContagem;
}

QString AnexoIVModel::textoDaCelula(int row, int column) const {
    if (row < 0 || row >= linhas_.size() || !colunaDeValor(column))
        return {};
    return celula(row, column);
}

int AnexoIVModel::codigoDaLinha(int row) const {
    return row >= 0 && row < linhas_.size() ? linhas_.at(row).item.CD_ITEM_DESP_ASST : 0;
}

int AnexoIVModel::linhaDoItem(int codigo) const {
    return linhaDoItem_.value(codigo, -1);
}

// For example, the exposed column gives ...coluna "2. Nº de Expostos": the caption's leading break
// becomes a space and is then trimmed. An out-of-range row gives an empty label.
QString AnexoIVModel::nomeDaCelula(int row, int column) const {
    const QString rotulo = row >= 0 && row < linhas_.size() ? linhas_.at(row).rotulo.trimmed() : QString();
    const QString titulo = tituloDaColuna(column, trimestre_).replace(u'\n', u' ').trimmed();
    return QStringLiteral("Item \"%1\", coluna \"%2\"").arg(rotulo, titulo);
}

// Returns one entry per row, including the rows without an annex row (temRegistro false).
// ContagemDaCelula turns each shown text back into a count.
QList<AnexoIVModel::ValoresDaLinha> AnexoIVModel::valores() const {
    QList<ValoresDaLinha> valores;
    valores.reserve(linhas_.size());
    for (const Linha& linha : linhas_)
        valores.append({linha.item.CD_ITEM_DESP_ASST, linha.temRegistro,
                        RegrasDaGrade::ContagemDaCelula(linha.expostos),
                        RegrasDaGrade::ContagemDaCelula(linha.eventos)});
    return valores;
}

} // namespace zep
