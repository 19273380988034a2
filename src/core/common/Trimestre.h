#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zep {

// Quarters and the catalogue editions in force for them. A quarter is held as its first day (01/01,
// 01/04, 01/07 or 01/10); the "0" date of the stored data is an invalid QDate. "Today" is always an
// argument so that the rules can be checked on any day.

namespace detail {
// Julian day of a Gregorian date, so that the cut-off dates below can be compile-time constants.
constexpr qint64 julianDay(int year, int month, int day) {
    const int a = (14 - month) / 12;
    const qint64 y = qint64(year) + 4800 - a;
    const int m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}
constexpr QDate fixedDate(int year, int month, int day) {
    return QDate::fromJulianDay(julianDay(year, month, day));
}
} // namespace detail

// The first quarter the program knows.
inline constexpr QDate EarliestQuarter = detail::fixedDate(2002, 1, 1);
// Old era: expense tables per contract condition and beneficiary group. Its last quarter, and the
// quarters from which the large dental table and the size-based tables of 2004 apply.
inline constexpr QDate OldEraLastQuarter = detail::fixedDate(2004, 10, 1);
inline constexpr QDate OldEraLargeDentalEditionStart = detail::fixedDate(2002, 7, 1);
inline constexpr QDate OldEraSizeEditionsStart = detail::fixedDate(2004, 1, 1);
// Annex era: Anexo II per contract condition plus Anexos II-A, III and IV; first and second editions.
inline constexpr QDate AnnexEraStart = detail::fixedDate(2005, 1, 1);
inline constexpr QDate FirstAnnexEditionLastQuarter = detail::fixedDate(2006, 10, 1);
inline constexpr QDate SecondAnnexEditionStart = detail::fixedDate(2007, 1, 1);

// Beneficiary totals up to which an operator counts as small: exclusively dental (CD_TIPO_OPER 0) and
// medical-hospital (CD_TIPO_OPER 1).
inline constexpr int DentalSizeThreshold = 20000;
inline constexpr int MedicalSizeThreshold = 100000;

// 1 to 4 for a quarter's first month (1, 4, 7, 10); 0 for any other month or an invalid date.
int NumeroDoTrimestre(QDate date);
// "1º Trimestre de 2005" / "3º Trim 2006"; the number is (month div 3) + 1 of the date given, which is
// always a first day. Empty for an invalid date.
QString NomeDoTrimestre(QDate date);
QString NomeCurtoDoTrimestre(QDate date);
// First day of the quarter a long or short label names (first character: the number; last five: a
// blank and the year); an invalid date when the label does not read.
QDate InicioDoTrimestre(const QString& label);
// Last day of the quarter that contains the date; invalid for an invalid date.
QDate FimDoTrimestre(QDate date);
// "dd/mm/yyyy" read at fixed positions (separators not checked); an invalid date when it does not read.
QDate TextoParaData(const QString& text);

// The old menu set and old rules apply: a quarter before 2005, or no quarter at all.
bool EhEraAntiga(QDate quarter);
// First day of the quarter that contains the date (invalid for an invalid date).
QDate quarterContaining(QDate date);
// First day of quarter `number` (1 to 4) of `year`; invalid for any other number.
QDate quarterStart(int year, int number);

// The expense-table edition (CD_QUADRO) of a quarter, the rule behind SelecionaQuadro: 11 from 2005 to
// 01/10/2006, 15 from 2007; up to 01/10/2004 by operator type and size (dental: 2, 3, 9, 10; medical-
// hospital: 4, 5, 7, 8). Without an operator type, for an invalid quarter and between the era limits the
// previous edition stays.
int expenseTableEdition(QDate quarter, std::optional<int> operatorType, int totalBeneficiaries,
                        int previousEdition);
// The edition for the rows of a group-3 expense table: the total-only table 6 replaces tables 2 and 9 of
// a dental operator with at most 20.000 beneficiaries and tables 4 and 7 of a medical-hospital operator
// with at most 100.000; any other edition stays.
int groupThreeEdition(int edition, int totalBeneficiaries);

enum class AnnexTable { AnexoII, AnexoIIA, AnexoIII, AnexoIV };
// Annex-era edition of a table: 11, 14, 12, 13 from 01/01/2005 to 01/10/2006; 15, 16, 17, 18 from
// 01/01/2007; 0 for any other date.
int annexEdition(AnnexTable table, QDate quarter);

struct QuarterEntry {
    QDate start;
    QString label;
    bool operator==(const QuarterEntry&) const = default;
};
// Every quarter from 01/01/2002 whose first day is not after the end of today's quarter (so the current
// quarter is included), oldest first, with its long label.
QList<QuarterEntry> calendarQuarters(QDate today);

// The first day of the quarter the user asks to add. Throws RuleError "Período não pode ser maior que o
// atual" while the quarter has not ended (today is before its first day plus three months), and Error
// for a quarter number outside 1 to 4. Whether it is already registered is the data module's check.
QDate quarterToAdd(int year, int number, QDate today);

// A quarter may be submitted only once it has ended: its last day is before the last day of today's
// quarter. The check throws RuleError "Trimestre não pode ser maior que o trimestre corrente".
bool canSubmitQuarter(QDate quarter, QDate today);
void checkQuarterCanBeSubmitted(QDate quarter, QDate today);

} // namespace zep
