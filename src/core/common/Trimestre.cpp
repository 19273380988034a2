/*
 * Implements the quarter helpers the header declares: naming, reading and bounding quarters, and
 * choosing catalogue editions from the date, the operator type and the beneficiary total. Editions
 * come from comparing the quarter with the constexpr cut-off dates. A quarter label is read back
 * by building a "dd/mm/yyyy" text for TextoParaData. calendarQuarters and the submission check
 * both measure from FimDoTrimestre. The rule checks throw RuleError with the TextosComuns texts,
 * so the wording matches the other places that show them.
 */
#include "common/Trimestre.h"

#include "common/Error.h"
#include "common/FixedLocale.h"
#include "common/TextosComuns.h"

namespace zep {

// Only a quarter's first month gives a number, so 15/05/2006 gives 0, not 2.
int NumeroDoTrimestre(QDate date) {
    if (!date.isValid())
        return 0;
    switch (date.month()) {
    case 1:
        return 1;
    case 4:
        return 2;
    case 7:
        return 3;
    case 10:
        return 4;
    default:
        return 0;
    }
}

QString NomeDoTrimestre(QDate date) {
    if (!date.isValid())
        return {};
    // On a first day the months 1, 4, 7 and 10 give 1 to 4, so 01/07/2006 reads "3º Trimestre de
    // 2006".
    return QString::number(date.month() / 3 + 1) + QStringLiteral("º Trimestre de ") +
           QString::number(date.year());
}

QString NomeCurtoDoTrimestre(QDate date) {
    if (!date.isValid())
        return {};
    return QString::number(date.month() / 3 + 1) + QStringLiteral("º Trim ") + QString::number(date.year());
}

QDate InicioDoTrimestre(const QString& label) {
    if (label.isEmpty())
        return {};
    // From "3º Trim 2006" the number comes from "3" and the year from " 2006".
    const std::optional<int> number = FixedLocale::parseInteger(label.left(1));
    const std::optional<int> year = FixedLocale::parseInteger(label.right(5));
    if (!number || !year)
        return {};
    static const QStringList firstDays = {QStringLiteral("01/01/"), QStringLiteral("01/04/"),
                                          QStringLiteral("01/07/"), QStringLiteral("01/10/")};
    // Checked before at(), which needs an index from 0 to 3.
    if (*number < 1 || *number > 4)
        return {};
    return TextoParaData(firstDays.at(*number - 1) + QString::number(*year));
}

QDate FimDoTrimestre(QDate date) {
    if (!date.isValid())
        return {};
    // The quarter's last month: month 5 gives 4 / 3 * 3 + 3 = 6, and month 12 gives 12.
    const int lastMonth = (date.month() - 1) / 3 * 3 + 3;
    const QDate first(date.year(), lastMonth, 1);
    return QDate(date.year(), lastMonth, first.daysInMonth());
}

QDate TextoParaData(const QString& text) {
    const std::optional<int> day = FixedLocale::parseInteger(text.mid(0, 2));
    const std::optional<int> month = FixedLocale::parseInteger(text.mid(3, 2));
    const std::optional<int> year = FixedLocale::parseInteger(text.mid(6, 4));
    // Years below 1 are refused here; a day or month out of range still yields an invalid QDate.
    if (!day || !month || !year || *year < 1)
        return {};
    return QDate(*year, *month, *day);
}

bool EhEraAntiga(QDate quarter) {
    // An invalid quarter counts as old era.
    return !quarter.isValid() || quarter < AnnexEraStart;
}

QDate quarterContaining(QDate date) {
    if (!date.isValid())
        return {};
    // Month 8 gives 7 / 3 * 3 + 1 = 7, so the result is 01/07.
    return QDate(date.year(), (date.month() - 1) / 3 * 3 + 1, 1);
}

QDate quarterStart(int year, int number) {
    if (number < 1 || number > 4)
        return {};
    return QDate(year, 3 * number - 2, 1);
}

int expenseTableEdition(QDate quarter, std::optional<int> operatorType, int totalBeneficiaries,
                        int previousEdition) {
    // The annex eras are tested first, and they ignore the type and the size; only quarters up to
    // 01/10/2004 with a known type reach the size rules.
    if (!quarter.isValid())
        return previousEdition;
    if (quarter >= AnnexEraStart && quarter <= FirstAnnexEditionLastQuarter)
        return 11;
    if (quarter >= SecondAnnexEditionStart)
        return 15;
    if (quarter > OldEraLastQuarter || !operatorType)
        return previousEdition;
    // A dental operator with 15000 beneficiaries gets 2 in 01/04/2003 and 9 in 01/07/2004. With
    // 25000 it gets 2 in 01/04/2002 and 3 in 01/10/2003.
    const bool before2004 = quarter < OldEraSizeEditionsStart;
    if (*operatorType == 0) {
        if (totalBeneficiaries <= DentalSizeThreshold)
            return before2004 ? 2 : 9;
        if (quarter < OldEraLargeDentalEditionStart)
            return 2;
        return before2004 ? 3 : 10;
    }
    if (*operatorType == 1) {
        if (totalBeneficiaries <= MedicalSizeThreshold)
            return before2004 ? 4 : 7;
        return before2004 ? 5 : 8;
    }
    return previousEdition;
}

int groupThreeEdition(int edition, int totalBeneficiaries) {
    if ((edition == 2 || edition == 9) && totalBeneficiaries <= DentalSizeThreshold)
        return 6;
    if ((edition == 4 || edition == 7) && totalBeneficiaries <= MedicalSizeThreshold)
        return 6;
    return edition;
}

int annexEdition(AnnexTable table, QDate quarter) {
    if (!quarter.isValid())
        return 0;
    const bool first = quarter >= AnnexEraStart && quarter <= FirstAnnexEditionLastQuarter;
    const bool second = quarter >= SecondAnnexEditionStart;
    if (!first && !second)
        return 0;
    switch (table) {
    case AnnexTable::AnexoII:
        return first ? 11 : 15;
    case AnnexTable::AnexoIIA:
        return first ? 14 : 16;
    case AnnexTable::AnexoIII:
        return first ? 12 : 17;
    case AnnexTable::AnexoIV:
        return first ? 13 : 18;
    }
    // Reached only for a value outside the four enumerators.
    return 0;
}

QList<QuarterEntry> calendarQuarters(QDate today) {
    QList<QuarterEntry> quarters;
    const QDate last = FimDoTrimestre(today);
    // With today 15/05/2006 the bound is 30/06/2006, so the last entry is 01/04/2006. An invalid
    // today gives an empty list.
    for (QDate start = EarliestQuarter; last.isValid() && start <= last; start = start.addMonths(3))
        quarters.append({start, NomeDoTrimestre(start)});
    return quarters;
}

QDate quarterToAdd(int year, int number, QDate today) {
    const QDate first = quarterStart(year, number);
    if (!first.isValid())
        throw Error(QStringLiteral("Trimestre inválido: %1").arg(number));
    // Quarter 1 of 2006 can be added from 01/04/2006 on.
    if (today < first.addMonths(3))
        throw RuleError(TextosComuns::PeriodoMaiorQueOAtual);
    return first;
}

bool canSubmitQuarter(QDate quarter, QDate today) {
    const QDate end = FimDoTrimestre(quarter);
    // Quarter 01/01/2006 ends on 31/03/2006, so it can be submitted once today's quarter ends
    // later, that is from 01/04/2006.
    return end.isValid() && end < FimDoTrimestre(today);
}

void checkQuarterCanBeSubmitted(QDate quarter, QDate today) {
    if (!canSubmitQuarter(quarter, today))
        throw RuleError(TextosComuns::TrimestreMaiorQueOCorrente);
}

} // namespace zep
