#pragma once

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

class QSqlQuery;

namespace zep {

// Reads the columns of a query's current row by name, each checked against the type of its column: text,
// small integer (16 bits), integer (32 bits), real, yes/no, date. A value the program could never have
// stored there (text in a numeric column, a number outside the column's range, a fraction in an integer
// column, a real that is not finite, a date that is not a date) stops the reading with a DatabaseError
// naming the table, the column and the value: a damaged file must never become a wrapped number in a
// total, a table selection or a submission file. A column the user may leave empty reads as an optional,
// empty for the null the engine gave. A reader made once for a query reads each of its rows in turn (the
// columns are the statement's).
class RowReader {
public:
    // table names the rows in messages.
    RowReader(const QSqlQuery& query, const QString& table);

    QString text(const char* column) const;
    QDate date(const char* column) const;
    bool yesNo(const char* column) const;
    // A small integer that must be there (keys, codes, orders).
    int smallInteger(const char* column) const;
    // A small-integer code that may be empty.
    std::optional<int> optionalSmallInteger(const char* column) const;
    // A count (an integer column).
    std::optional<qint64> count(const char* column) const;
    // An amount or a rate (a real column).
    std::optional<double> amount(const char* column) const;
    // A SUM over an integer column: empty when it summed nothing but empty values, otherwise a whole
    // number of any size. A real there can only come from a stored value no integer column holds, and
    // stops the reading like that value would.
    std::optional<qint64> sum(const char* column) const;

    // The same checks for a value read by other means (a sum, a scalar); where names it in the message.
    static QVariant checkedInteger(const QVariant& value, qint64 low, qint64 high, const QString& where);
    static QVariant checkedReal(const QVariant& value, const QString& where);

    static constexpr qint64 SmallIntegerMin = -32768;
    static constexpr qint64 SmallIntegerMax = 32767;
    static constexpr qint64 IntegerMin = -2147483648LL;
    static constexpr qint64 IntegerMax = 2147483647LL;

private:
    int index(const char* column) const;
    QVariant value(const char* column) const;
    QVariant integer(const char* column, qint64 low, qint64 high) const;
    QString where(const char* column) const;

    const QSqlQuery& query_;
    QSqlRecord record_;
    QString table_;
    // The positions of the columns read so far: a reader kept for a whole result set looks each name up
    // once.
    mutable std::vector<std::pair<const char*, int>> indices_;
};

} // namespace zep
