#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace zep {

// How the validation rules read a figure of a row: a count or an amount, empty when not filled in, which
// counts as 0 in comparisons. Shared by the engine and the expense-row rules.
namespace figuras {

inline bool in(int value, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}
inline bool between(int value, int low, int high) {
    return value >= low && value <= high;
}
template <typename T> bool presente(const std::optional<T>& v) {
    return v.has_value();
}
template <typename T> T num(const std::optional<T>& v) {
    return v.value_or(T(0));
}
// Filled in with 0.
template <typename T> bool presenteEZero(const std::optional<T>& v) {
    return v && *v == 0;
}
template <typename T> bool positivo(const std::optional<T>& v) {
    return v && *v > 0;
}

} // namespace figuras
} // namespace zep
