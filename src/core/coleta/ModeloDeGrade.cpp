#include "coleta/ModeloDeGrade.h"

#include "coleta/RegrasDaGrade.h"

namespace zep {

bool ModeloDeGrade::editavelPelasRegras(const QModelIndex& index) const {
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

QString ModeloDeGrade::motivoDoBloqueio(const QModelIndex&) const {
    return {};
}

QModelIndex ModeloDeGrade::celulaDoItem(int item, const QString& campo) const {
    for (int linha = 0; linha < rowCount(); ++linha) {
        if (index(linha, 0).data().toInt() != item)
            continue;
        const int coluna = colunaDoCampo(campo);
        if (coluna > 0 && coluna < columnCount())
            return index(linha, coluna);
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

void ModeloDeGrade::previa(const QModelIndex&, const std::optional<QString>&) {}

} // namespace zep
