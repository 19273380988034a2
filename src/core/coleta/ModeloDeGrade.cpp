#include "coleta/ModeloDeGrade.h"

namespace zep {

QString ModeloDeGrade::motivoDoBloqueio(const QModelIndex&) const {
    return {};
}

void ModeloDeGrade::previa(const QModelIndex&, const std::optional<QString>&) {}

} // namespace zep
