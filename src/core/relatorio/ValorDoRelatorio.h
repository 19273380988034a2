#pragma once

#include <optional>
#include <variant>

namespace zep {

// A report figure keeps three states apart: empty (never set: the quarter has no data), null (the data
// holds no value) and a number. A line shows a quarter only when its figure is a number; arithmetic counts
// empty and null as 0 where the report rules say so.
struct Nulo {
    bool operator==(const Nulo&) const = default;
};
using Valor = std::variant<std::monostate, Nulo, double>;

inline bool vazio(const Valor& v) {
    return std::holds_alternative<std::monostate>(v);
}
inline bool nulo(const Valor& v) {
    return std::holds_alternative<Nulo>(v);
}
// Neither empty nor null.
inline bool presente(const Valor& v) {
    return std::holds_alternative<double>(v);
}
// The number, or 0 for empty and null.
inline double valorOuZero(const Valor& v) {
    const double* x = std::get_if<double>(&v);
    return x ? *x : 0.0;
}
// What a line stores: the number, or no value for empty and null.
inline std::optional<double> opcional(const Valor& v) {
    const double* x = std::get_if<double>(&v);
    return x ? std::optional<double>(*x) : std::nullopt;
}
// A database column's value: a NULL column is null, never empty.
template <typename T> Valor valorDoBanco(const std::optional<T>& coluna) {
    if (!coluna)
        return Nulo{};
    return static_cast<double>(*coluna);
}

// numerador / denominador, and 0 when the denominator is 0. Every ratio of the reports goes through it, so a
// missing or zero denominator gives 0, never an error; empty and null operands count as 0.
inline double dividir(const Valor& numerador, const Valor& denominador) {
    const double d = valorOuZero(denominador);
    return d == 0.0 ? 0.0 : valorOuZero(numerador) / d;
}

} // namespace zep
