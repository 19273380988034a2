#pragma once

#include <QString>
#include <QVariant>

namespace zep {

// The field encodings of the fixed-width records exchanged with the regulator (submission and backup
// files). A field never cuts its value: a value wider than the field makes the line longer.
//
// - N(w): an integer padded on the left with "0" to w digits; a negative one has "-" before its w digits.
// - M(w): an amount or rate times 100, rounded half away from zero, right-aligned in w characters padded
//   with "0"; a negative one has "-" in the first position and its digits padded to w - 1. The rounding
//   works on the shortest decimal text that reads back as the stored double, so an amount typed as 1,005
//   gives 101 although the double holds 1.00499999...; a value that rounds to 0 has no sign.
// - The "b" variants write a null value as w blanks; the plain ones write it as 0.
// - T(w): the text followed by blanks up to w characters.
//
// Numbers arrive as the QVariants the data modules return (integers, doubles or null). A value that is
// not a finite number throws zep::Error.
class RecordFields {
public:
    RecordFields() = delete;

    static QString N(qint64 value, int width);
    static QString N(const QVariant& value, int width);
    static QString Nb(const QVariant& value, int width);
    static QString M(const QVariant& value, int width);
    static QString Mb(const QVariant& value, int width);
    static QString T(const QString& text, int width);

private:
    struct Digits {
        bool negative = false;
        QString digits;
    };
    // |value| times 10^shift rounded half away from zero, as decimal digits without leading zeros ("0"
    // for zero), and the sign of a non-zero result.
    static Digits scaled(const QVariant& value, int shift);
    static QString padded(const Digits& d, int width, bool signInsideWidth);
};

} // namespace zep
