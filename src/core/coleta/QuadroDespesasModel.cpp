#include "coleta/QuadroDespesasModel.h"

namespace zep {

QuadroDespesasModel::QuadroDespesasModel(QObject* parent) : QAbstractTableModel(parent) {}

void QuadroDespesasModel::carrega(const RegrasDaGrade::ColunasDoQuadro& colunas, int quadro,
                                  const QList<CatalogueRow>& catalogo, const QList<ItemDespesaRow>&) {
    beginResetModel();
    colunas_ = colunas;
    quadro_ = quadro;
    catalogo_ = catalogo;
    endResetModel();
}
void QuadroDespesasModel::limpa() {}
void QuadroDespesasModel::setEditavel(bool editavel) {
    editavel_ = editavel;
}
int QuadroDespesasModel::rowCount(const QModelIndex&) const {
    return 0;
}
int QuadroDespesasModel::columnCount(const QModelIndex&) const {
    return 0;
}
QVariant QuadroDespesasModel::data(const QModelIndex&, int) const {
    return {};
}
QVariant QuadroDespesasModel::headerData(int, Qt::Orientation, int) const {
    return {};
}
Qt::ItemFlags QuadroDespesasModel::flags(const QModelIndex&) const {
    return {};
}
bool QuadroDespesasModel::setData(const QModelIndex&, const QVariant&, int) {
    return false;
}
bool QuadroDespesasModel::celulaEditavel(int, int) const {
    return false;
}
QString QuadroDespesasModel::motivoDoBloqueio(const QModelIndex&) const {
    return {};
}
bool QuadroDespesasModel::colunaVisivel(int) const {
    return true;
}
int QuadroDespesasModel::colunasFixas() const {
    return 2;
}
int QuadroDespesasModel::larguraDaColuna(int) const {
    return 80;
}
int QuadroDespesasModel::alturaDoCabecalho() const {
    return 54;
}
int QuadroDespesasModel::alturaDaLinha(int) const {
    return 18;
}
QSize QuadroDespesasModel::tamanhoDaGrade() const {
    return {};
}
int QuadroDespesasModel::tamanhoMaximo(int) const {
    return 0;
}
bool QuadroDespesasModel::textoAceitavel(int, const QString&) const {
    return false;
}
QModelIndex QuadroDespesasModel::proximaCelulaEditavel(const QModelIndex&) const {
    return {};
}
QModelIndex QuadroDespesasModel::celulaInicial() const {
    return {};
}
std::optional<QString> QuadroDespesasModel::cola(const QModelIndex&, const QString&) {
    return {};
}
QStringList QuadroDespesasModel::defineTextos(const QList<TextoDaCelula>&) {
    return {};
}
QString QuadroDespesasModel::textoDaCelula(int, int) const {
    return {};
}
QString QuadroDespesasModel::nomeDaCelula(int, int) const {
    return {};
}
QList<QuadroDespesasModel::ValoresDaLinha> QuadroDespesasModel::valores() const {
    return {};
}
bool QuadroDespesasModel::valorValido(const QModelIndex&) const {
    return false;
}

} // namespace zep
