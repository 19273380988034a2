#include "submission/RecordFields.h"

#include "common/Error.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zep {

namespace {

// Adds one to a text of decimal digits.
void increment(QString& digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return;
        }
        digits[i] = u'0';
    }
    digits.prepend(u'1');
}

QString withoutLeadingZeros(const QString& digits) {
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

} // namespace

RecordFields::Digits RecordFields::scaled(qint64 value, int shift) {
    const bool negative = value < 0;
    // Two's complement negation in unsigned arithmetic also holds for the smallest qint64.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    if (magnitude == 0)
        return {false, QStringLiteral("0")};
    return {negative, QString::number(magnitude) + QString(shift, u'0')};
}

RecordFields::Digits RecordFields::scaled(double v, int shift) {
    if (!std::isfinite(v))
        throw Error(QStringLiteral("Valor numérico inválido: \"%1\".").arg(QString::number(v)));
    // The shortest fixed-notation text that reads back as the same double: the value as it was typed.
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(v), std::chars_format::fixed);
    if (result.ec != std::errc())
        throw Error(QStringLiteral("Valor numérico inválido: \"%1\".").arg(QString::number(v)));
    const QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    const qsizetype point = text.indexOf(u'.');
    const QString integerPart = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    if (fraction.size() < shift + 1)
        fraction += QString(shift + 1 - fraction.size(), u'0');
    QString digits = integerPart + fraction.left(shift);
    // Half away from zero on the magnitude: the first dropped digit decides.
    if (fraction[shift] >= u'5')
        increment(digits);
    digits = withoutLeadingZeros(digits);
    const bool zero = digits == QStringLiteral("0");
    return {v < 0 && !zero, digits};
}

QString RecordFields::padded(const Digits& d, int width, bool signInsideWidth) {
    if (!d.negative)
        return d.digits.rightJustified(width, u'0');
    return u'-' + d.digits.rightJustified(signInsideWidth ? width - 1 : width, u'0');
}

QString RecordFields::N(qint64 value, int width) {
    return padded(scaled(value, 0), width, false);
}

QString RecordFields::N(const std::optional<qint64>& value, int width) {
    return N(value.value_or(0), width);
}

QString RecordFields::Nb(const std::optional<qint64>& value, int width) {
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
    return text.leftJustified(width, u' ');
}

} // namespace zep
