#pragma once

#include <QString>

namespace zep {

// The decimal digits of a number rounded the way the program's number formatting rounds: the value is
// first written with 18 significant digits (the extended-precision form the original formatting worked
// from), then cut to the wanted decimals and significant digits, half away from zero. A value is rounded
// as it is stored, so 0.125 gives 0,13 but 1.005 (stored as 1.00499999999999989...) gives 1,00.
class DecimalText {
public:
    // Rounds |value| to `decimals` places and at most `significantDigits` significant digits (1 to 18).
    // `value` must be finite.
    static DecimalText fromDouble(double value, int decimals, int significantDigits = 18);

    // Sign of the value given, kept even when the rounded digits are all zero (see isZero()).
    bool negative = false;
    // Integer digits without leading zeros; empty when the integer part is 0.
    QString integerDigits;
    // Exactly as many digits as the decimals asked for.
    QString fractionDigits;

    // True when every rounded digit is 0.
    bool isZero() const;

    // Integer digits ("0" when empty), grouped by threes with the fixed thousands separator when asked,
    // then the fixed decimal separator and the fraction digits when there are any. No sign.
    QString plainText(bool grouping) const;

    // The value in the general notation of the original's float-to-text conversion with `precision`
    // significant digits: fixed notation without trailing zeros, or "1,5E-7" / "1E20" when the value is
    // below 0.00001 or needs more integer digits than the precision. Handles NaN and infinities too.
    static QString generalText(double value, int precision = 15);

    // "NAN", "INF" or "-INF", as the original printed values that are not numbers.
    static QString nonFiniteText(double value);
};

} // namespace zep
