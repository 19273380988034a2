#include "data/RowReader.h"

#include "common/Error.h"
#include "data/Database.h"

#include <QSqlQuery>
#include <cmath>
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
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void invalid(const QVariant& value, const QString& where) {
    throw DatabaseError(QStringLiteral("Valor inválido gravado no banco de dados em %1: \"%2\".")
                            .arg(where, value.toString()));
}

} // namespace

RowReader::RowReader(const QSqlQuery& query, const QString& table)
    : query_(query), record_(query.record()), table_(table) {}

QString RowReader::where(const char* column) const {
    return table_ + u'.' + QLatin1String(column);
}

QVariant RowReader::value(const char* column) const {
    const int index = record_.indexOf(QLatin1String(column));
    // A column missing from the statement is a fault of the program, not of the file.
    Q_ASSERT_X(index >= 0, "RowReader", column);
    return query_.value(index);
}

QVariant RowReader::checkedInteger(const QVariant& value, qint64 low, qint64 high, const QString& where) {
    if (isNull(value))
        return value;
    // The engine returns integers as 64-bit values; an unsigned 64-bit one beyond that range is no count.
    if (value.typeId() == QMetaType::ULongLong || !isIntegral(value))
        invalid(value, where);
    const qint64 v = value.toLongLong();
    if (v < low || v > high)
        invalid(value, where);
    return value;
}

QVariant RowReader::checkedReal(const QVariant& value, const QString& where) {
    if (isNull(value))
        return value;
    if (isIntegral(value))
        return value;
    if (value.typeId() != QMetaType::Double || !std::isfinite(value.toDouble()))
        invalid(value, where);
    return value;
}

QString RowReader::text(const char* column) const {
    return value(column).toString();
}

QDate RowReader::date(const char* column) const {
    return Database::dateFromSql(value(column));
}

bool RowReader::yesNo(const char* column) const {
    const QVariant v = value(column);
    if (isNull(v))
        return false;
    if (!isIntegral(v))
        invalid(v, where(column));
    return v.toLongLong() != 0;
}

int RowReader::smallInteger(const char* column) const {
    const QVariant v = value(column);
    if (isNull(v))
        invalid(v, where(column));
    return int(checkedInteger(v, SmallIntegerMin, SmallIntegerMax, where(column)).toLongLong());
}

std::optional<int> RowReader::optionalSmallInteger(const char* column) const {
    const QVariant v = checkedInteger(value(column), SmallIntegerMin, SmallIntegerMax, where(column));
    if (isNull(v))
        return std::nullopt;
    return int(v.toLongLong());
}

std::optional<qint64> RowReader::count(const char* column) const {
    const QVariant v = checkedInteger(value(column), IntegerMin, IntegerMax, where(column));
    if (isNull(v))
        return std::nullopt;
    return v.toLongLong();
}

std::optional<double> RowReader::amount(const char* column) const {
    const QVariant v = checkedReal(value(column), where(column));
    if (isNull(v))
        return std::nullopt;
    return isIntegral(v) ? double(v.toLongLong()) : v.toDouble();
}

std::optional<qint64> RowReader::sum(const char* column) const {
    const QVariant v = checkedInteger(value(column), std::numeric_limits<qint64>::min(),
                                      std::numeric_limits<qint64>::max(), where(column));
    if (isNull(v))
        return std::nullopt;
    return v.toLongLong();
}

} // namespace zep
