#pragma once

#include <QString>
#include <optional>

namespace zep {

// The field encodings of the fixed-width records exchanged with the regulator (submission and backup
// files). A field never cuts its value: a value wider than the field makes the line longer.
//
// - N(w): an integer padded on the left with "0" to w digits; a negative one has "-" before its w digits.
// - M(w): an amount or rate times 100, rounded half away from zero, right-aligned in w characters padded
//   with "0"; a negative one has "-" in the first position and its digits padded to w - 1. The rounding
//   works on the shortest decimal text that reads back as the stored double, so an amount typed as 1,005
//   gives 101 although the double holds 1.00499999...; a value that rounds to 0 has no sign.
// - The "b" variants write an empty value as w blanks; the plain ones write it as 0.
// - T(w): the text followed by blanks up to w characters.
//
// Counts arrive as the data modules read them (std::optional<qint64>), amounts and rates likewise
// (std::optional<double>); empty means not filled in. An amount that is not a finite number throws
// zep::Error.
class RecordFields {
public:
    RecordFields() = delete;

    static QString N(qint64 value, int width);
    static QString N(const std::optional<qint64>& value, int width);
    static QString Nb(const std::optional<qint64>& value, int width);
    static QString M(const std::optional<double>& value, int width);
    static QString Mb(const std::optional<double>& value, int width);
    static QString T(const QString& text, int width);

private:
    // Decimal digits in a buffer (the largest double has 309 integer digits): the fields of a file are
    // formatted by the million, so no step allocates.
    struct Digits {
        bool negative = false;
        int size = 0;
        char digits[320];
    };
    // |value| times 10^shift (rounded half away from zero for an amount), as decimal digits without
    // leading zeros ("0" for zero), and the sign of a non-zero result.
    static Digits scaled(qint64 value, int shift);
    static Digits scaled(double value, int shift);
    static QString padded(const Digits& d, int width, bool signInsideWidth);
};

} // namespace zep
