#include "submission/RecordFields.h"

#include "common/Error.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zep {

namespace {

bool isIntegral(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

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

RecordFields::Digits RecordFields::scaled(const QVariant& value, int shift) {
    if (value.isNull() || !value.isValid())
        return {false, QStringLiteral("0")};
    if (isIntegral(value)) {
        bool negative = false;
        quint64 magnitude = 0;
        if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong) {
            magnitude = value.toULongLong();
        } else {
            const qint64 v = value.toLongLong();
            negative = v < 0;
            // Two's complement negation in unsigned arithmetic also holds for the smallest qint64.
            magnitude = negative ? quint64(0) - quint64(v) : quint64(v);
        }
        if (magnitude == 0)
            return {false, QStringLiteral("0")};
        return {negative, QString::number(magnitude) + QString(shift, u'0')};
    }

    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw Error(QStringLiteral("Valor numérico inválido: \"%1\".").arg(value.toString()));
    // The shortest fixed-notation text that reads back as the same double: the value as it was typed.
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(v), std::chars_format::fixed);
    if (result.ec != std::errc())
        throw Error(QStringLiteral("Valor numérico inválido: \"%1\".").arg(value.toString()));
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
    return N(QVariant(value), width);
}

QString RecordFields::N(const QVariant& value, int width) {
    return padded(scaled(value, 0), width, false);
}

QString RecordFields::Nb(const QVariant& value, int width) {
    if (value.isNull() || !value.isValid())
        return QString(width, u' ');
    return N(value, width);
}

QString RecordFields::M(const QVariant& value, int width) {
    return padded(scaled(value, 2), width, true);
}

QString RecordFields::Mb(const QVariant& value, int width) {
    if (value.isNull() || !value.isValid())
        return QString(width, u' ');
    return M(value, width);
}

QString RecordFields::T(const QString& text, int width) {
    return text.leftJustified(width, u' ');
}

} // namespace zep
