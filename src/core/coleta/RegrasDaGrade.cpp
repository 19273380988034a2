#include "coleta/RegrasDaGrade.h"

namespace zep::RegrasDaGrade {

bool EdicaoDeRecuperacao(int) {
    return false;
}
bool EdicaoDeCoparticipacao(int) {
    return false;
}
ColunasDoQuadro MontaColunasQuadro(int quadro, int grupo, const QDate&) {
    ColunasDoQuadro c;
    c.quadro = quadro;
    c.grupo = grupo;
    return c;
}
QString RotuloDoItem(const CatalogueRow& item, int) {
    return item.DE_ITEM_DESP_ASST;
}
int AlturaDaLinha(const QString&) {
    return AlturaPadraoDaLinha;
}
QList<LinhaDoQuadro> MontaLinhasQuadro(const QList<CatalogueRow>&, int) {
    return {};
}
bool LinhaDeDespesaNaoAssistencial(const CatalogueRow&) {
    return false;
}
bool CelulaEditavel(int, int, int, const CatalogueRow&) {
    return false;
}
QString MotivoDoBloqueio(int, int, const CatalogueRow&) {
    return {};
}
std::optional<Celula> ProximaCelulaEditavel(int, int, Celula, const std::function<bool(int, int)>&) {
    return {};
}
bool ColunaDeContagem(int coluna) {
    return coluna == 2 || coluna == 3;
}
bool ColunaDeValor(int coluna) {
    return coluna >= 4 && coluna <= 6;
}
std::optional<QString> ValidaTextoDaCelula(int, const QString&) {
    return {};
}
QString TextoParaEdicao(const QString& mostrado) {
    return mostrado;
}
int TamanhoMaximo(int) {
    return 0;
}
bool TextoAceitavel(int, const QString&) {
    return false;
}
std::optional<qint64> ContagemDaCelula(const QString&) {
    return {};
}
std::optional<double> ValorDaCelula(const QString&) {
    return {};
}
QString FormataContagem(const std::optional<qint64>&) {
    return {};
}
QString FormataValor(const std::optional<double>&) {
    return {};
}
QString DicaDaColuna(const QString&) {
    return {};
}
QString DicaDoCabecalho(const ColunasDoQuadro&, int, int) {
    return {};
}
QString DicaDaCelula(const ColunasDoQuadro&, int, int, const CatalogueRow&) {
    return {};
}

} // namespace zep::RegrasDaGrade
