/*
 * Formats and parses dates, times and numbers in one fixed form, whatever the process locale.
 * Dates are day, month and four-digit year joined by DateSeparator, times use TimeSeparator, and
 * numbers are rounded through DecimalText. Dates and times are parsed with Scanner, which skips
 * spaces before each token. parseInteger and parseReal read characters by hand, the latter
 * converting with std::from_chars. compareNames orders names with one Portuguese collator built on
 * first use.
 */
#include "common/FixedLocale.h"

#include "common/DecimalText.h"

#include <QCollator>
#include <QLocale>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace zep {

namespace {

const std::array<QString, 12> MonthNames = {
    QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"),
    QStringLiteral("abril"),   QStringLiteral("maio"),      QStringLiteral("junho"),
    QStringLiteral("julho"),   QStringLiteral("agosto"),    QStringLiteral("setembro"),
    QStringLiteral("outubro"), QStringLiteral("novembro"),  QStringLiteral("dezembro")};

const std::array<QString, 12> ShortMonthNames = {
    QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"), QStringLiteral("abr"),
    QStringLiteral("mai"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("ago"),
    QStringLiteral("set"), QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez")};

// Indexed by Qt's day of the week less one (Monday first).
const std::array<QString, 7> DayNames = {QStringLiteral("segunda-feira"), QStringLiteral("terça-feira"),
                                         QStringLiteral("quarta-feira"),  QStringLiteral("quinta-feira"),
                                         QStringLiteral("sexta-feira"),   QStringLiteral("sábado"),
                                         QStringLiteral("domingo")};

const std::array<QString, 7> ShortDayNames = {
    QStringLiteral("seg"), QStringLiteral("ter"), QStringLiteral("qua"), QStringLiteral("qui"),
    QStringLiteral("sex"), QStringLiteral("sáb"), QStringLiteral("dom")};

// The two-digit year window of the original: years fall in the century that starts 50 years back.
constexpr int TwoDigitYearWindow = 50;

// Reads a text left to right the way the original date and time parser did: blanks are skipped before
// every number, separator and word.
class Scanner {
public:
    explicit Scanner(const QString& text) : text_(text) {}

    void skipBlanks() {
        while (pos_ < text_.size() && text_.at(pos_) == u' ')
            ++pos_;
    }

    // Up to the first four digits (reading stops once the number reaches 1000).
    bool number(int& value, int& length) {
        skipBlanks();
        int n = 0;
        int i = pos_;
        // Only ASCII digits count, though isDigit accepts other scripts too. length is the number
        // of digits read, which parseDate uses to recognise a short year.
        while (i < text_.size() && text_.at(i).isDigit() && text_.at(i).unicode() < 128 && n < 1000) {
            n = n * 10 + (text_.at(i).unicode() - u'0');
            ++i;
        }
        if (i == pos_)
            return false;
        length = i - pos_;
        value = n;
        pos_ = i;
        return true;
    }

    bool character(QChar c) {
        skipBlanks();
        if (pos_ < text_.size() && text_.at(pos_) == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool word(QLatin1StringView w) {
        skipBlanks();
        // mid is clipped at the end of the text, so a word running past the end does not match.
        if (QStringView(text_).mid(pos_, w.size()).compare(w, Qt::CaseInsensitive) == 0) {
            pos_ += int(w.size());
            return true;
        }
        return false;
    }

    bool atEnd() const { return pos_ >= text_.size(); }

private:
    // A reference: the text must outlive the scanner, as it does in each parse function below.
    const QString& text_;
    int pos_ = 0;
};

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString FixedLocale::formatDate(QDate date) {
    if (!date.isValid())
        return {};
    // The year is padded to four digits: year 5 gives 0005.
    return twoDigits(date.day()) + DateSeparator + twoDigits(date.month()) + DateSeparator +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString FixedLocale::formatTime(QTime time) {
    if (!time.isValid())
        return {};
    return twoDigits(time.hour()) + TimeSeparator + twoDigits(time.minute()) + TimeSeparator +
           twoDigits(time.second());
}

QString FixedLocale::formatFixed(double value, int decimals) {
    if (!std::isfinite(value))
        return DecimalText::nonFiniteText(value);
    const DecimalText d = DecimalText::fromDouble(value, decimals);
    // The minus is left out when every rounded digit is zero, so -0.004 with 2 decimals prints as
    // zero without sign.
    return (d.negative && !d.isZero() ? QStringLiteral("-") : QString()) + d.plainText(false);
}

QDate FixedLocale::parseDate(const QString& text, QDate today) {
    Scanner s(text);
    int day = 0, month = 0, year = 0, length = 0;
    // Day and month are required; the year is optional.
    if (!s.number(day, length) || !s.character(DateSeparator) || !s.number(month, length))
        return {};
    if (s.character(DateSeparator)) {
        if (!s.number(year, length))
            return {};
        // A year of one or two digits falls in the hundred years starting 50 years before today.
        // In 2024 the base is 1974, so 74 gives 1974 and 73 gives 2073. Longer years are taken as
        // written.
        if (length <= 2) {
            const int centuryBase = today.year() - TwoDigitYearWindow;
            year += centuryBase / 100 * 100;
            if (year < centuryBase)
                year += 100;
        }
    } else {
        year = today.year();
    }
    // A separator after the year is accepted and ignored.
    s.character(DateSeparator);
    s.skipBlanks();
    if (!s.atEnd() || year < 1 || year > 9999)
        return {};
    // QDate gives an invalid date for an impossible day and month, such as 31 with month 2.
    return QDate(year, month, day);
}

QTime FixedLocale::parseTime(const QString& text) {
    Scanner s(text);
    int baseHour = -1;
    // AM or PM may come before the time or after it; a word found before is not looked for again.
    if (s.word(QLatin1StringView("AM")))
        baseHour = 0;
    else if (s.word(QLatin1StringView("PM")))
        baseHour = 12;
    int hour = 0, minute = 0, second = 0, millisecond = 0, length = 0;
    if (!s.number(hour, length))
        return {};
    if (s.character(TimeSeparator)) {
        if (!s.number(minute, length))
            return {};
        if (s.character(TimeSeparator)) {
            if (!s.number(second, length))
                return {};
            // The digits after the decimal separator are taken as a count of milliseconds, so 250
            // is 250 ms.
            if (s.character(DecimalSeparator) && !s.number(millisecond, length))
                return {};
        }
    }
    if (baseHour < 0) {
        if (s.word(QLatin1StringView("AM")))
            baseHour = 0;
        else if (s.word(QLatin1StringView("PM")))
            baseHour = 12;
    }
    if (baseHour >= 0) {
        // With AM or PM the hour must be 1 to 12, and 12 counts as 0: 12 AM is hour 0, 12 PM is
        // 12, 3 PM is 15.
        if (hour == 0 || hour > 12)
            return {};
        hour = (hour == 12 ? 0 : hour) + baseHour;
    }
    s.skipBlanks();
    // Ranges are checked here, so 24:00 or 10:60 gives an invalid time.
    if (!s.atEnd() || hour > 23 || minute > 59 || second > 59 || millisecond > 999)
        return {};
    return QTime(hour, minute, second, millisecond);
}

// Leading spaces and one sign are allowed; any other character, trailing spaces included, refuses
// the text.
std::optional<int> FixedLocale::parseInteger(const QString& text) {
    int i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (i >= text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // The magnitude may reach INT_MAX + 1 so that -2147483648 fits; stopping there also keeps
        // a long digit run from overflowing qint64.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

std::optional<double> FixedLocale::parseReal(const QString& text) {
    // Rebuilt in the C form ("." decimal point) and converted by std::from_chars, which rounds correctly
    // and, unlike strtod, ignores the process locale.
    QByteArray c;
    int i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && text.at(i) == u' ')
            ++i;
    };
    const auto digits = [&] {
        int count = 0;
        while (i < text.size() && text.at(i).unicode() >= u'0' && text.at(i).unicode() <= u'9') {
            c.append(char(text.at(i).unicode()));
            ++i;
            ++count;
        }
        return count;
    };
    skipBlanks();
    // A leading '+' is copied here but skipped before conversion, since std::from_chars does not
    // accept it.
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        c.append(char(text.at(i++).unicode()));
    int mantissaDigits = digits();
    // Only DecimalSeparator marks the fraction, and the C point is written in its place.
    if (i < text.size() && text.at(i) == DecimalSeparator) {
        c.append('.');
        ++i;
        mantissaDigits += digits();
    }
    // The mantissa needs a digit on at least one side of the separator; a lone separator or sign
    // is refused.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text.at(i) == u'E' || text.at(i) == u'e')) {
        c.append('e');
        ++i;
        if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
            c.append(char(text.at(i++).unicode()));
        // An exponent mark needs digits after it, so "1E" is refused.
        if (digits() == 0)
            return std::nullopt;
    }
    skipBlanks();
    if (i < text.size())
        return std::nullopt;
    double value = 0.0;
    const char* first = c.constData();
    if (*first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, c.constData() + c.size(), value);
    // The whole rebuilt text must convert, and a value too large for a double is refused.
    if (error != std::errc() || end != c.constData() + c.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int FixedLocale::compareNames(const QString& a, const QString& b) {
    // Built once, on the first call. Case is ignored but punctuation counts, and digits compare as
    // characters, so "10" sorts before "9".
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Portuguese, QLocale::Brazil)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setIgnorePunctuation(false);
        c.setNumericMode(false);
        return c;
    }();
    return collator.compare(a, b);
}

QString FixedLocale::monthName(int month) {
    // Months 1 to 12; any other number gives an empty text.
    return month >= 1 && month <= 12 ? MonthNames.at(month - 1) : QString();
}

QString FixedLocale::shortMonthName(int month) {
    return month >= 1 && month <= 12 ? ShortMonthNames.at(month - 1) : QString();
}

QString FixedLocale::dayName(int dayOfWeek) {
    // Qt numbers days 1 (Monday) to 7 (Sunday); any other number gives an empty text.
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? DayNames.at(dayOfWeek - 1) : QString();
}

QString FixedLocale::shortDayName(int dayOfWeek) {
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? ShortDayNames.at(dayOfWeek - 1) : QString();
}

} // namespace zep
