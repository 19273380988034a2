/*
 * Rounds doubles through an 18-significant-digit decimal string. eighteenDigits writes the
 * magnitude with std::to_chars, and roundTo cuts it half away from zero and drops trailing zeros.
 * fromDouble lays the kept digits out as integer and fraction digits, while generalText uses them
 * to pick fixed or exponent notation.
 */
#include "common/DecimalText.h"

#include "common/FixedLocale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zep {

namespace {

constexpr int ExtendedDigits = 18;

// The digits of |value| and the position of the decimal point: value = 0.d1d2d3... x 10^point.
struct Digits {
    QString digits;
    int point = 0;
};

Digits eighteenDigits(double magnitude) {
    Digits d;
    if (magnitude == 0.0)
        return d;
    // std::to_chars ignores the process locale, which printf would follow: "d.ddddddddddddddddde+XX".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude,
                                      std::chars_format::scientific, ExtendedDigits - 1);
    *result.ptr = '\0';
    d.digits.reserve(ExtendedDigits);
    d.digits.append(QLatin1Char(buffer[0]));
    for (int i = 2; i <= ExtendedDigits; ++i)
        d.digits.append(QLatin1Char(buffer[i]));
    d.point = std::atoi(buffer + ExtendedDigits + 2) + 1;
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the next one.
Digits roundTo(Digits d, int keep) {
    if (d.digits.isEmpty())
        return d;
    if (keep >= d.digits.size())
        return d;
    // A negative keep puts even the first digit past the wanted place, so the result is zero. Keep
    // 0 still rounds on the first digit: 0.006 with 2 decimals has point -2 and keep 0, and the
    // carry gives digits "1", point -1, that is 0.01.
    if (keep < 0)
        return {};
    const bool up = d.digits.at(keep) >= u'5';
    d.digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits.at(i) == u'9') {
            d.digits[i] = u'0';
            --i;
        }
        if (i >= 0) {
            d.digits[i] = QChar(d.digits.at(i).unicode() + 1);
        } else {
            d.digits.prepend(u'1');
            ++d.point;
        }
    }
    while (!d.digits.isEmpty() && d.digits.back() == u'0')
        d.digits.chop(1);
    if (d.digits.isEmpty())
        d.point = 0;
    return d;
}

QString groupThousands(const QString& digits) {
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (int i = 0; i < digits.size(); ++i) {
        const int fromRight = digits.size() - i;
        out.append(digits.at(i));
        // A separator follows a digit when the digits still to its right are a positive multiple
        // of three: "1234567" gives 1, 234, 567.
        if (fromRight > 1 && (fromRight - 1) % 3 == 0)
            out.append(FixedLocale::ThousandsSeparator);
    }
    return out;
}

} // namespace

DecimalText DecimalText::fromDouble(double value, int decimals, int significantDigits) {
    decimals = std::max(decimals, 0);
    significantDigits = std::clamp(significantDigits, 1, ExtendedDigits);
    DecimalText text;
    // Testing for zero keeps -0.0 from being marked negative.
    text.negative = std::signbit(value) && value != 0.0;
    Digits d = eighteenDigits(std::fabs(value));
    if (!d.digits.isEmpty())
        d = roundTo(d, std::min(significantDigits, d.point + decimals));

    for (int i = 0; i < d.point; ++i)
        text.integerDigits.append(i < d.digits.size() ? d.digits.at(i) : QChar(u'0'));
    text.fractionDigits.reserve(decimals);
    for (int i = 0; i < decimals; ++i) {
        const int index = d.point + i;
        text.fractionDigits.append(index >= 0 && index < d.digits.size() ? d.digits.at(index) : QChar(u'0'));
    }
    return text;
}

bool DecimalText::isZero() const {
    const auto zero = [](QChar c) { return c == u'0'; };
    return std::all_of(integerDigits.begin(), integerDigits.end(), zero) &&
           std::all_of(fractionDigits.begin(), fractionDigits.end(), zero);
}

QString DecimalText::plainText(bool grouping) const {
    const QString integer = integerDigits.isEmpty() ? QStringLiteral("0") : integerDigits;
    QString out = grouping ? groupThousands(integer) : integer;
    if (!fractionDigits.isEmpty())
        out += FixedLocale::DecimalSeparator + fractionDigits;
    return out;
}

QString DecimalText::nonFiniteText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString DecimalText::generalText(double value, int precision) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    precision = std::clamp(precision, 1, ExtendedDigits);
    const Digits d = roundTo(eighteenDigits(std::fabs(value)), precision);
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    QString out = value < 0 ? QStringLiteral("-") : QString();
    // Exponent form when the integer part needs more digits than the precision or the value is
    // below 0.00001. 1e20 at precision 15 has point 21 and prints 1E20; 1.5e-7 has point -6 and
    // prints 1, separator, 5E-7.
    if (d.point > precision || d.point < -4) {
        out += d.digits.at(0);
        if (d.digits.size() > 1)
            out += FixedLocale::DecimalSeparator + d.digits.mid(1);
        out += QStringLiteral("E") + QString::number(d.point - 1);
        return out;
    }
    if (d.point <= 0) {
        // Leading fraction zeros for small values: 0.0025 has point -2, so two zeros come before
        // the digits 25.
        out += QStringLiteral("0") + FixedLocale::DecimalSeparator + QString(-d.point, u'0') + d.digits;
        return out;
    }
    out += d.digits.left(d.point);
    if (d.point > d.digits.size())
        out += QString(d.point - d.digits.size(), u'0');
    if (d.digits.size() > d.point)
        out += FixedLocale::DecimalSeparator + d.digits.mid(d.point);
    return out;
}

} // namespace zep
