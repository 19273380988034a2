/*
 * Implements RowReader's checked reads. Each reader fetches the raw QVariant by column name, using
 * cached positions, and tests it with integerFits or realFits. A value that fails throws
 * DatabaseError through invalid, labelled table.column. The static checked functions run the same
 * tests on values obtained elsewhere. Nulls pass every range test, and each reader then decides
 * whether a null becomes an empty optional, false, or an error.
 */
#include "data/RowReader.h"

#include "common/Error.h"
#include "data/Database.h"

#include <QSqlQuery>
#include <cmath>
#include <cstring>
#include <limits>

namespace zep {

namespace {

bool isNull(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

bool isIntegral(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Never returns: callers rely on the throw to leave the read, so nothing after the call runs with
// the bad value.
[[noreturn]] void invalid(const QVariant& value, const QString& where) {
    throw DatabaseError(QStringLiteral("Valor inválido gravado no banco de dados em %1: \"%2\".")
                            .arg(where, value.toString()));
}

// The checks alone, so that the text naming the column is built only for a value that fails.
bool integerFits(const QVariant& value, qint64 low, qint64 high) {
    // Null passes so that each caller chooses its meaning: the optional readers return empty,
    // while smallInteger rejects it.
    if (isNull(value))
        return true;
    // SQLite returns integers as 64-bit values; the server's driver returns a positive 64-bit sum as an
    // unsigned one, which is a count as long as it fits.
    if (value.typeId() == QMetaType::ULongLong) {
        const quint64 u = value.toULongLong();
        // With low 0 and high 2147483647, an unsigned 5 passes. A negative low skips the lower
        // test, since every unsigned value is above it. A negative high rejects every unsigned
        // value.
        return high >= 0 && u <= quint64(high) && (low <= 0 || u >= quint64(low));
    }
    // The type decides, not the contents: a Double holding 3.0 or the text "3" in an integer
    // column fails here.
    if (!isIntegral(value))
        return false;
    const qint64 v = value.toLongLong();
    return v >= low && v <= high;
}

bool realFits(const QVariant& value) {
    // Integral types pass as reals; a Double passes only when finite, so NaN or infinity stops the
    // read.
    return isNull(value) || isIntegral(value) ||
           (value.typeId() == QMetaType::Double && std::isfinite(value.toDouble()));
}

} // namespace

RowReader::RowReader(const QSqlQuery& query, const QString& table)
    : query_(query), record_(query.record()), table_(table) {}

QString RowReader::where(const char* column) const {
    return table_ + u'.' + QLatin1String(column);
}

int RowReader::index(const char* column) const {
    // Compares pointers first, which matches the same string literal cheaply, and falls back to
    // comparing the text.
    for (const auto& [name, index] : indices_)
        if (name == column || std::strcmp(name, column) == 0)
            return index;
    const int index = record_.indexOf(QLatin1String(column));
    // A column missing from the statement is a fault of the program, not of the file.
    Q_ASSERT_X(index >= 0, "RowReader", column);
    // The pointer itself is cached, so the column names must outlive the reader, as string
    // literals do.
    indices_.emplace_back(column, index);
    return index;
}

QVariant RowReader::value(const char* column) const {
    return query_.value(index(column));
}

QVariant RowReader::checkedInteger(const QVariant& value, qint64 low, qint64 high, const QString& where) {
    if (!integerFits(value, low, high))
        invalid(value, where);
    return value;
}

QVariant RowReader::checkedReal(const QVariant& value, const QString& where) {
    if (!realFits(value))
        invalid(value, where);
    return value;
}

QVariant RowReader::integer(const char* column, qint64 low, qint64 high) const {
    QVariant v = value(column);
    if (!integerFits(v, low, high))
        invalid(v, where(column));
    return v;
}

QString RowReader::text(const char* column) const {
    return value(column).toString();
}

QDate RowReader::date(const char* column) const {
    return Database::dateFromSql(value(column));
}

// Null reads as no; any integral value other than 0 reads as yes, so both 1 and -1 mean yes.
bool RowReader::yesNo(const char* column) const {
    const QVariant v = value(column);
    if (isNull(v))
        return false;
    if (!isIntegral(v))
        invalid(v, where(column));
    return v.toLongLong() != 0;
}

int RowReader::smallInteger(const char* column) const {
    // The range test runs first, so a wrong type or an out-of-range value is reported as such; a
    // null then fails too, because this value must be present.
    const QVariant v = integer(column, SmallIntegerMin, SmallIntegerMax);
    if (isNull(v))
        invalid(v, where(column));
    return int(v.toLongLong());
}

std::optional<int> RowReader::optionalSmallInteger(const char* column) const {
    const QVariant v = integer(column, SmallIntegerMin, SmallIntegerMax);
    if (isNull(v))
        return std::nullopt;
    return int(v.toLongLong());
}

std::optional<qint64> RowReader::count(const char* column) const {
    // Counts are held to the 32-bit integer column's range, although the result is widened to
    // qint64.
    const QVariant v = integer(column, IntegerMin, IntegerMax);
    if (isNull(v))
        return std::nullopt;
    return v.toLongLong();
}

std::optional<double> RowReader::amount(const char* column) const {
    const QVariant v = value(column);
    if (!realFits(v))
        invalid(v, where(column));
    if (isNull(v))
        return std::nullopt;
    // An integer stored in a real column is converted, so 150 becomes 150.0.
    return isIntegral(v) ? double(v.toLongLong()) : v.toDouble();
}

std::optional<qint64> RowReader::sum(const char* column) const {
    // With the full 64-bit range only the type is really checked: a Double or text result stops
    // the read, and an unsigned sum above the qint64 maximum fails.
    const QVariant v =
        integer(column, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    if (isNull(v))
        return std::nullopt;
    return v.toLongLong();
}

} // namespace zep
