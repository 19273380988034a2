#include "coleta/ColetaDados.h"

#include "common/Trimestre.h"
#include "data/Modulos.h"

namespace zep {

ColetaDados::ColetaDados(Modulos& modulos, Messenger& messenger, QObject* parent)
    : QObject(parent), modulos_(modulos), messenger_(messenger) {}

void ColetaDados::carrega() {}
bool ColetaDados::mostraBeneficiarios() const {
    return trimestre_.isValid() && trimestre_ < AnnexEraStart;
}
bool ColetaDados::mostraMortalidadeMaterna() const {
    return false;
}
void ColetaDados::setBeneficiarios(const QString& texto) {
    beneficiarios_ = texto;
}
void ColetaDados::setTaxa(const QString& texto) {
    taxa_ = texto;
}
void ColetaDados::setCoef(const QString& texto) {
    coef_ = texto;
}
bool ColetaDados::beneficiariosAceitavel(const QString&) {
    return true;
}
bool ColetaDados::figuraAceitavel(const QString&) {
    return true;
}
void ColetaDados::liberaEdicao() {}
QStringList ColetaDados::periodos() const {
    return {};
}
ColetaDados::Selecao ColetaDados::selecionaPeriodo(int) {
    return Selecao::Carregado;
}
ColetaDados::Gravacao ColetaDados::grava() {
    return Gravacao::NadaGravado;
}
void ColetaDados::desfaz() {}
bool ColetaDados::modificado() const {
    return false;
}
QString ColetaDados::exportaCsv() const {
    return {};
}
QStringList ColetaDados::importaCsv(const QByteArray&) {
    return {};
}

} // namespace zep
