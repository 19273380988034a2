#pragma once

#include "relatorio/ValorDoRelatorio.h"

#include <QVariant>
#include <QVariantList>
#include <array>

namespace test {

// Report figures written in _data tables: an invalid QVariant is empty, QVariant::fromValue(nullptr) is
// null, anything else a number.
inline zep::Valor valor(const QVariant& v) {
    if (!v.isValid())
        return {};
    if (v.isNull())
        return zep::Nulo{};
    return v.toDouble();
}
inline std::array<zep::Valor, 4> valores(const QVariantList& v) {
    return {valor(v.value(0)), valor(v.value(1)), valor(v.value(2)), valor(v.value(3))};
}
inline const QVariant VAZIO{};
inline const QVariant NULO = QVariant::fromValue(nullptr);

} // namespace test
