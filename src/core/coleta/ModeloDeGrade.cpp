/*
 * Provides the grid base's shared mechanics on top of the descendant's virtual hooks. flags and
 * setData combine the quarter-wide editavel_ with the per-cell celulaEditavel. Validation goes
 * through RegrasDaGrade, using the column that colunaDasRegras picks. Accepted texts are written
 * straight into the string the descendant exposes through textoGuardado. A paste splits its TSV
 * block and maps it onto the visible columns. defineTextos then checks every text before writing
 * any, so a paste or import is all or nothing. It emits one dataChanged over the changed rectangle
 * and calls celulasMudaram once.
 */
#include "coleta/ModeloDeGrade.h"

#include "coleta/RegrasDaGrade.h"

namespace zep {

bool ModeloDeGrade::editavelPelasRegras(const QModelIndex& index) const {
    // Reads the EstadoRole that the descendant's data() reports, so the backward search follows
    // the painted state rather than celulaEditavel.
    return index.isValid() && index.data(EstadoRole).value<EstadoCelula>() == EstadoCelula::Editavel;
}

QModelIndex ModeloDeGrade::celulaEditavelAnterior(const QModelIndex& from) const {
    if (!from.isValid())
        return {};
    const std::optional<RegrasDaGrade::Celula> anterior = RegrasDaGrade::CelulaEditavelAnterior(
        rowCount(), columnCount(), {from.row(), from.column()},
        [this](int linha, int coluna) { return editavelPelasRegras(index(linha, coluna)); });
    return anterior ? index(anterior->linha, anterior->coluna) : QModelIndex();
}

QModelIndex ModeloDeGrade::proximaCelulaEditavel(const QModelIndex& from) const {
    // An invalid `from` starts the search at row 0 in the item column, so the first cell found
    // lies past the labels.
    const RegrasDaGrade::Celula de = from.isValid() ? RegrasDaGrade::Celula{from.row(), from.column()}
                                                    : RegrasDaGrade::Celula{0, RegrasDaGrade::ColunaItem};
    const std::optional<RegrasDaGrade::Celula> proxima =
        RegrasDaGrade::ProximaCelulaEditavel(rowCount(), columnCount(), de, [this](int linha, int coluna) {
            return celulaEditavel(linha, coluna);
        });
    return proxima ? index(proxima->linha, proxima->coluna) : QModelIndex();
}

QVariant ModeloDeGrade::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // Row 0 is captioned 1, row 1 is captioned 2, and so on.
        if (role == Qt::DisplayRole && section >= 0 && section < rowCount())
            return section + 1;
        return {};
    }
    if (section < 0 || section >= columnCount())
        return {};
    return cabecalho(section, role);
}

QString ModeloDeGrade::motivoDoBloqueio(const QModelIndex&) const {
    return {};
}

QModelIndex ModeloDeGrade::celulaDoItem(int item, const QString& campo) const {
    for (int linha = 0; linha < rowCount(); ++linha) {
        // Rows are matched by column 0 read as an int; only the first matching row is used.
        if (index(linha, 0).data().toInt() != item)
            continue;
        const int coluna = colunaDoCampo(campo);
        // Requiring a column above 0 excludes the label column and the -1 that the base
        // colunaDoCampo returns.
        if (coluna > 0 && coluna < columnCount())
            return index(linha, coluna);
        // flags includes the quarter's editability, so in a read-only grid no cell qualifies here
        // and column 1 is used.
        for (int c = 1; c < columnCount(); ++c)
            if (flags(index(linha, c)) & Qt::ItemIsEditable)
                return index(linha, c);
        return index(linha, 1);
    }
    return {};
}

int ModeloDeGrade::colunaDoCampo(const QString&) const {
    return -1;
}

QList<QStringList> ModeloDeGrade::linhasDoBloco(const QString& tsv) {
    QStringList linhas = tsv.split(u'\n');
    // Example: "a\tb\r\nc\td\r\n" splits into "a\tb\r", "c\td\r" and "", which are chopped and
    // trimmed to two lines of two fields.
    for (QString& l : linhas)
        if (l.endsWith(u'\r'))
            l.chop(1);
    // Spreadsheets end the copied block with a line break.
    while (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();
    QList<QStringList> bloco;
    for (const QString& l : std::as_const(linhas))
        bloco.append(l.split(u'\t'));
    return bloco;
}

void ModeloDeGrade::setEditavel(bool editavel) {
    if (editavel_ == editavel)
        return;
    editavel_ = editavel;
    // Every cell's flags depend on editavel_, so the whole grid is repainted; an empty grid is
    // skipped because index(-1, -1) would be invalid.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool ModeloDeGrade::indiceValido(const QModelIndex& index) const {
    // isValid is tested first so that checkIndex only ever sees a valid index; checkIndex then
    // rejects an index of another model, one out of range or one with a parent.
    return index.isValid() &&
           checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid);
}

Qt::ItemFlags ModeloDeGrade::flags(const QModelIndex& index) const {
    if (!indiceValido(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editavel_ && celulaEditavel(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloDeGrade::setData(const QModelIndex& index, const QVariant& value, int role) {
    // On a wrong role or an invalid index, erro_ keeps its previous message.
    if (role != Qt::EditRole || !indiceValido(index))
        return false;
    const QString* guardado = textoGuardado(index.row(), index.column());
    if (!editavel_ || !guardado || !celulaEditavel(index.row(), index.column())) {
        erro_ = CelulaNaoEditavel;
        return false;
    }
    const std::optional<QString> texto =
        RegrasDaGrade::ValidaTextoDaCelula(colunaDasRegras(index.column()), value.toString());
    if (!texto) {
        erro_ = RegrasDaGrade::ValorInvalido;
        return false;
    }
    erro_.clear();
    // The model is not const here: the accessor is const only so that the checks may read through it.
    QString& celula = *const_cast<QString*>(guardado);
    // An equal text neither emits dataChanged nor marks the grid modified.
    if (celula != *texto) {
        celula = *texto;
        modificado_ = true;
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    }
    // Runs even when the text was unchanged.
    celulasMudaram(index, index);
    return true;
}

int ModeloDeGrade::colunaDasRegras(int coluna) const {
    return coluna;
}

void ModeloDeGrade::celulasMudaram(const QModelIndex&, const QModelIndex&) {}

std::optional<QString> ModeloDeGrade::textoValidado(int linha, int coluna, const QString& texto,
                                                    QString* motivo) const {
    const QString* atual = textoGuardado(linha, coluna);
    if (!atual) {
        *motivo = CelulaNaoEditavel;
        return std::nullopt;
    }
    // Validation runs before the editability check, so that a closed cell can be compared with its
    // stored text in normalized form.
    const std::optional<QString> validado = RegrasDaGrade::ValidaTextoColado(colunaDasRegras(coluna), texto);
    // The quarter-wide editability is not consulted here: cola checks it itself, and imports are
    // refused before through importacaoRecusada.
    if (!celulaEditavel(linha, coluna)) {
        if (validado && *validado == *atual)
            return validado;
        *motivo = CelulaNaoEditavel;
        return std::nullopt;
    }
    if (!validado)
        *motivo = RegrasDaGrade::ValorInvalido;
    return validado;
}

QList<ModeloDeGrade::Recusa> ModeloDeGrade::confereTextos(const QList<TextoDaCelula>& textos) const {
    QList<Recusa> recusas;
    for (const TextoDaCelula& t : textos) {
        QString motivo;
        if (!textoValidado(t.linha, t.coluna, t.texto, &motivo))
            recusas.append({t.linha, t.coluna, motivo});
    }
    return recusas;
}

QList<ModeloDeGrade::Recusa> ModeloDeGrade::defineTextos(const QList<TextoDaCelula>& textos) {
    QList<Recusa> recusas = confereTextos(textos);
    // An empty list writes nothing and reports no refusal.
    if (!recusas.isEmpty() || textos.isEmpty())
        return recusas;
    // The bounds start inverted; base stays -1 unless some cell really changes.
    int topo = rowCount(), base = -1, esquerda = columnCount(), direita = -1;
    for (const TextoDaCelula& t : textos) {
        QString motivo;
        // confereTextos already accepted every text, so a value is present; a closed cell only
        // passed when equal, and it is skipped below.
        const QString texto = *textoValidado(t.linha, t.coluna, t.texto, &motivo);
        QString& celula = *const_cast<QString*>(textoGuardado(t.linha, t.coluna));
        if (celula == texto)
            continue;
        celula = texto;
        topo = qMin(topo, t.linha);
        base = qMax(base, t.linha);
        esquerda = qMin(esquerda, t.coluna);
        direita = qMax(direita, t.coluna);
    }
    if (base >= 0) {
        modificado_ = true;
        // One signal covers the bounding rectangle, which can include cells that did not change:
        // changes at (2,3) and (4,1) give rows 2–4 and columns 1–3.
        emit dataChanged(index(topo, esquerda), index(base, direita), {Qt::DisplayRole, Qt::EditRole});
        celulasMudaram(index(topo, esquerda), index(base, direita));
    }
    return {};
}

std::optional<QString> ModeloDeGrade::cola(const QModelIndex& topLeft, const QString& tsv) {
    if (!topLeft.isValid() || topLeft.model() != this)
        return CelulaNaoEditavel;
    const QList<QStringList> bloco = linhasDoBloco(tsv);
    // An empty block changes nothing and counts as applied.
    if (bloco.isEmpty())
        return std::nullopt;

    // The block's columns fall on the columns the grid shows, from the one pasted on.
    QList<int> visiveis;
    // Example: pasting at column 2 with column 3 hidden gives the columns 2, 4, 5 and so on, so a
    // two-field line fills 2 and 4.
    for (int c = topLeft.column(); c < columnCount(); ++c)
        if (colunaVisivel(c))
            visiveis << c;

    QList<TextoDaCelula> textos;
    for (int i = 0; i < bloco.size(); ++i) {
        const QStringList& campos = bloco.at(i);
        const int linha = topLeft.row() + i;
        for (int j = 0; j < campos.size(); ++j) {
            // A field outside the grid refuses the whole block before any cell is checked or
            // written.
            if (linha >= rowCount() || j >= visiveis.size())
                return QStringLiteral("A área colada ultrapassa os limites do quadro.");
            textos.append({linha, visiveis.at(j), campos.at(j)});
        }
    }
    // The bounds are reported before a read-only grid; this message names the first cell that
    // would have been written.
    if (!editavel_) {
        const TextoDaCelula& primeiro = textos.constFirst();
        return nomeDaCelula(primeiro.linha, primeiro.coluna) + QStringLiteral(": ") + CelulaNaoEditavel;
    }
    const QList<Recusa> recusas = defineTextos(textos);
    if (recusas.isEmpty())
        return std::nullopt;
    // Only the first refusal is reported, even when several cells failed.
    const Recusa& primeira = recusas.constFirst();
    return nomeDaCelula(primeira.linha, primeira.coluna) + QStringLiteral(": ") + primeira.motivo;
}

void ModeloDeGrade::previa(const QModelIndex&, const std::optional<QString>&) {}

} // namespace zep
