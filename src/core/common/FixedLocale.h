#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace zep {

// The program's one locale, fixed whatever the machine says: decimal ",", thousands ".", dates
// dd/MM/yyyy, Brazilian Portuguese month and weekday names. Every formatting and parsing of numbers and
// dates goes through here; nothing in the program reads the system locale.
//
// Parsing accepts what the original accepted under that locale:
// - dates: day/month/year or day/month (the year of `today`), numbers of 1 to 4 digits separated by "/",
//   blanks allowed before each number and separator, one "/" and blanks allowed at the end. A year of one
//   or two digits falls in the 100-year window that starts 50 years before the year of `today` (in 2025:
//   75..99 -> 1975..1999, 00..74 -> 2000..2074); three or four digits are the year itself (1 to 9999).
// - times: hour[:minute[:second[,millisecond]]], each a number of up to 4 digits, blanks allowed between
//   parts, an optional "AM"/"PM" (any case) before or after for hours 1 to 12; a lone hour is a time.
// - integers: optional leading blanks, an optional sign and decimal digits within 32 bits; no blanks after.
// - reals: optional blanks, an optional sign, digits with at most one "," (at least one digit), an
//   optional exponent ("E" or "e", optional sign, digits) and optional blanks; no thousands separators.
class FixedLocale {
public:
    FixedLocale() = delete;

    static constexpr QChar DecimalSeparator = u',';
    static constexpr QChar ThousandsSeparator = u'.';
    static constexpr QChar DateSeparator = u'/';
    static constexpr QChar TimeSeparator = u':';

    // "dd/MM/yyyy" (four-digit year, zero-padded); empty for an invalid date.
    static QString formatDate(QDate date);
    // "hh:mm:ss"; empty for an invalid time.
    static QString formatTime(QTime time);

    // The value with `decimals` decimals after the decimal comma, no thousands separators, "-" in front
    // of a negative value that does not round to zero (the C "%.<decimals>f" form in this locale).
    static QString formatFixed(double value, int decimals);

    // An invalid QDate / QTime when the text is not a date / time.
    static QDate parseDate(const QString& text, QDate today = QDate::currentDate());
    static QTime parseTime(const QString& text);
    static std::optional<int> parseInteger(const QString& text);
    static std::optional<double> parseReal(const QString& text);

    // Orders names as a reader of Brazilian Portuguese does: case and accents matter only between names that
    // are otherwise equal ("abc" < "Álvaro" < "alvaro b" < "Zeta"). < 0, 0 or > 0 as a sorts before, with
    // or after b.
    static int compareNames(const QString& a, const QString& b);

    // Month 1 to 12, e.g. "março" / "mar"; empty outside 1 to 12.
    static QString monthName(int month);
    static QString shortMonthName(int month);
    // Qt's day of the week, 1 (Monday) to 7 (Sunday), e.g. "segunda-feira" / "seg"; empty otherwise.
    static QString dayName(int dayOfWeek);
    static QString shortDayName(int dayOfWeek);
};

} // namespace zep
