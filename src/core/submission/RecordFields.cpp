/*
 * Formats record fields in two steps. scaled turns an integer or a double into a sign and the
 * decimal digits of its magnitude times a power of ten. padded then right-aligns those digits with
 * zeros in the field width, with the minus sign outside or inside that width. N and Nb use shift 0
 * with the sign outside; M and Mb use shift 2 with the sign inside.
 */
#include "submission/RecordFields.h"

#include "common/Error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace zep {

RecordFields::Digits RecordFields::scaled(qint64 value, int shift) {
    Digits d;
    const bool negative = value < 0;
    // Two's complement negation in unsigned arithmetic also holds for the smallest qint64.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    // Zero gives a single "0" and never a sign.
    if (magnitude == 0) {
        d.digits[d.size++] = '0';
        return d;
    }
    d.negative = negative;
    d.size = int(std::to_chars(d.digits, d.digits + sizeof d.digits, magnitude).ptr - d.digits);
    // Appending zeros multiplies the value by exactly 10^shift.
    for (int i = 0; i < shift; ++i)
        d.digits[d.size++] = '0';
    return d;
}

RecordFields::Digits RecordFields::scaled(double v, int shift) {
    if (!std::isfinite(v))
        throw Error(QStringLiteral("Valor numérico inválido: \"%1\".").arg(QString::number(v)));
    // The shortest fixed-notation text that reads back as the same double: the value as it was typed.
    std::array<char, 400> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), std::fabs(v), std::chars_format::fixed);
    if (result.ec != std::errc())
        throw Error(QStringLiteral("Valor numérico inválido: \"%1\".").arg(QString::number(v)));
    const std::string_view written(text.data(), size_t(result.ptr - text.data()));
    const size_t point = written.find('.');
    const std::string_view integerPart = written.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : written.substr(point + 1);
    // Positions past the written fraction read as 0, so 2.5 with shift 2 gives the digits 250.
    const auto fractionDigit = [&fraction](int i) {
        return size_t(i) < fraction.size() ? fraction[size_t(i)] : '0';
    };

    // One place in front for a carry, then the integer part and shift digits of the fraction.
    char buffer[sizeof Digits::digits + 1];
    int size = 0;
    buffer[size++] = '0';
    for (const char c : integerPart)
        buffer[size++] = c;
    for (int i = 0; i < shift; ++i)
        buffer[size++] = fractionDigit(i);
    // Half away from zero on the magnitude: the first dropped digit decides.
    if (fractionDigit(shift) >= '5')
        for (int i = size - 1; i >= 0; --i) {
            // The carry runs left through the nines, and the leading 0 absorbs it: 9.995 with
            // shift 2 gives 0999, which rounds to 1000.
            if (buffer[i] != '9') {
                ++buffer[i];
                break;
            }
            buffer[i] = '0';
        }
    // Leading zeros, including an unused carry place, are dropped, but one digit always stays.
    int first = 0;
    while (first < size - 1 && buffer[first] == '0')
        ++first;
    Digits d;
    d.size = size - first;
    std::copy(buffer + first, buffer + size, d.digits);
    const bool zero = d.size == 1 && d.digits[0] == '0';
    // A result of "0" loses its sign, so -0.004 gives 0 and not -0.
    d.negative = v < 0 && !zero;
    return d;
}

QString RecordFields::padded(const Digits& d, int width, bool signInsideWidth) {
    // The digits right-aligned in the field, never cut.
    const int room = d.negative && signInsideWidth ? width - 1 : width;
    const int zeros = std::max(0, room - d.size);
    QString out(qsizetype(d.negative) + zeros + d.size, Qt::Uninitialized);
    QChar* c = out.data();
    if (d.negative)
        *c++ = u'-';
    c = std::fill_n(c, zeros, QChar(u'0'));
    for (int i = 0; i < d.size; ++i)
        *c++ = QChar(char16_t(d.digits[i]));
    return out;
}

QString RecordFields::N(qint64 value, int width) {
    return padded(scaled(value, 0), width, false);
}

QString RecordFields::N(const std::optional<qint64>& value, int width) {
    return N(value.value_or(0), width);
}

QString RecordFields::Nb(const std::optional<qint64>& value, int width) {
    // An empty count becomes width blanks, whereas the plain N writes it as zeros.
    if (!value)
        return QString(width, u' ');
    return N(*value, width);
}

QString RecordFields::M(const std::optional<double>& value, int width) {
    if (!value)
        return padded(scaled(qint64(0), 2), width, true);
    return padded(scaled(*value, 2), width, true);
}

QString RecordFields::Mb(const std::optional<double>& value, int width) {
    if (!value)
        return QString(width, u' ');
    return M(value, width);
}

QString RecordFields::T(const QString& text, int width) {
    // Longer text is kept whole, because leftJustified does not truncate by default.
    return text.leftJustified(width, u' ');
}

} // namespace zep
