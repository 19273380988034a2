/*
 * Static text, date and file helpers gathered under TFuncoes. Many forward to the zep free
 * functions of the same name, some adjusting input or output on the way (ValidaCNPJCPF trims,
 * TraduzErroBanco rewrites two answers); the rest work here. Case changes go through the paired
 * accented tables below rather than a locale. SomaAData, and the month-step helpers built on it,
 * return an invalid QDate for any result outside years 1 to 9999.
 */
#include "common/TFuncoes.h"

#include "common/FixedLocale.h"
#include "common/Funcoes.h"
#include "common/Messenger.h"
#include "common/Trimestre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <algorithm>
#include <utility>

namespace zep {

namespace {

// The two tables pair each lowercase accented letter with its capital at the same index; upper and
// lower rely on that alignment.
const QString LowerAccented = QStringLiteral("àáéíóúâêôûçüãõ");
const QString UpperAccented = QStringLiteral("ÀÁÉÍÓÚÂÊÔÛÇÜÃÕ");

QChar upper(QChar c) {
    const qsizetype at = LowerAccented.indexOf(c);
    if (at >= 0)
        return UpperAccented.at(at);
    // Outside the table only ASCII letters change; any other character passes through.
    if (c >= u'a' && c <= u'z')
        return QChar(c.unicode() - u'a' + u'A');
    return c;
}

QChar lower(QChar c) {
    const qsizetype at = UpperAccented.indexOf(c);
    if (at >= 0)
        return LowerAccented.at(at);
    if (c >= u'A' && c <= u'Z')
        return QChar(c.unicode() - u'A' + u'a');
    return c;
}

// Blanks and control characters, as the original's trimming understood them.
bool isBlank(QChar c) {
    return c.unicode() <= u' ';
}

QString trimBoth(const QString& text) {
    // Trims left, then right: "\t ab \r\n" gives "ab", and a text of blanks only gives an empty
    // text.
    return TFuncoes::TiraEspacosDireita(TFuncoes::TiraEspacosEsquerda(text));
}

// Places the characters of `text` into the input places of an edit mask (literals not part of the
// text), leaving missing places blank. Mask syntax: "\" quotes the next character, ";" ends the mask,
// "!", ">" and "<" are directives, "0 9 # L l A a C c" are input places, anything else a literal.
QString applyEditMask(const QString& mask, const QString& text) {
    static const QString InputPlaces = QStringLiteral("09#LlAaCc");
    QString out;
    int next = 0;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u';')
            break;
        if (c == u'\\') {
            if (++i < mask.size())
                out += mask.at(i);
        } else if (c == u'!' || c == u'>' || c == u'<') {
            continue;
        } else if (InputPlaces.contains(c)) {
            // Fills places from the text in order; a short text leaves blanks and extra characters
            // are dropped. With the CPF mask, "12345678901" gives "123.456.789-01", and "123"
            // gives "123." followed by blank places and the literals.
            out += next < text.size() ? text.at(next++) : QChar(u' ');
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString TFuncoes::FormataInteiro(qint64 value, int width) {
    return zep::FormataInteiro(value, width);
}

QString TFuncoes::FormataReal(int width, int decimals, double value) {
    // Pads to width with spaces and then turns every space into '0', so the padding becomes
    // leading zeros; a text already wider than width is kept whole.
    return FixedLocale::formatFixed(value, decimals).rightJustified(width, u' ').replace(u' ', u'0');
}

QString TFuncoes::CompletaZeros(const QString& text, int length) {
    return zep::CompletaZeros(text, length);
}

QString TFuncoes::Replica(const QString& text, int count) {
    return zep::Replica(text, count);
}

void TFuncoes::RemoveCaractere(QString& text, QChar character) {
    text.remove(character);
}

// An empty from is skipped, since QString::replace would insert to between every character.
void TFuncoes::Substitui(QString& text, const QString& from, const QString& to) {
    if (!from.isEmpty())
        text.replace(from, to);
}

QString TFuncoes::SomenteDigitos(const QString& text) {
    return zep::SomenteDigitos(text);
}

QString TFuncoes::SomenteDigitosEVirgula(const QString& text) {
    QString kept;
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == u',')
            kept.append(c);
    }
    return kept;
}

QString TFuncoes::ConverteCaixa(const QString& text, int mode) {
    // Trims first, then lowers ASCII capitals only; a mode other than 0, 1 or 2 returns just that,
    // with accented capitals unchanged.
    QString t = trimBoth(text);
    for (QChar& c : t) {
        if (c >= u'A' && c <= u'Z')
            c = lower(c);
    }
    switch (mode) {
    case 0:
        for (QChar& c : t)
            c = upper(c);
        break;
    case 1:
        for (QChar& c : t)
            c = lower(c);
        break;
    case 2: {
        bool wordStart = true;
        for (QChar& c : t) {
            // A word starts after a space, hyphen, dot or slash: "JOÃO DA SILVA-SOUZA" becomes
            // "João Da Silva-Souza" here, then "João da Silva-Souza" below.
            c = wordStart ? upper(c) : lower(c);
            wordStart = c == u' ' || c == u'-' || c == u'.' || c == u'/';
        }
        static const std::pair<const char*, const char*> Connectives[] = {
            {" De ", " de "},   {" Da ", " da "},   {" Do ", " do "},
            {" Das ", " das "}, {" Dos ", " dos "}, {" E ", " e "}};
        // Connectives change only between spaces and case-sensitively, so one that starts or ends
        // the text keeps its capital.
        for (const auto& [capital, small] : Connectives)
            t.replace(QLatin1StringView(capital), QLatin1StringView(small));
        break;
    }
    default:
        break;
    }
    return t;
}

QString TFuncoes::FormataData(const QString& text) {
    return FixedLocale::formatDate(FixedLocale::parseDate(text));
}

QString TFuncoes::TrocaCaractere(const QString& text, QChar from, QChar to) {
    QString t = text;
    t.replace(from, to);
    return t;
}

QString TFuncoes::Abrevia(const QString& text) {
    static const QList<std::pair<QStringList, QString>> Abbreviations = {
        {{QStringLiteral("ADMINISTRAÇÃO"), QStringLiteral("ADMINISTRAÇAO"), QStringLiteral("ADMINISTRACAO"),
          QStringLiteral("ADMINISTRADORA")},
         QStringLiteral("ADM")},
        {{QStringLiteral("ASSISTÊNCIA"), QStringLiteral("ASSISTENCIA")}, QStringLiteral("ASSIST")},
        {{QStringLiteral("COMPANHIA")}, QStringLiteral("CIA")},
        {{QStringLiteral("COOPERATIVA")}, QStringLiteral("COOP")},
        {{QStringLiteral("CONFEDERAÇÃO"), QStringLiteral("CONFEDERAÇAO"), QStringLiteral("CONFEDERACAO")},
         QStringLiteral("CONFEDER")},
        {{QStringLiteral("EMPRESA"), QStringLiteral("EMPRESAS")}, QStringLiteral("EMPR")},
        {{QStringLiteral("FEDERAÇÃO"), QStringLiteral("FEDERAÇAO"), QStringLiteral("FEDERACAO")},
         QStringLiteral("FEDER")},
        {{QStringLiteral("HOSPITAL"), QStringLiteral("HOSPITAIS"), QStringLiteral("HOSPITALARES"),
          QStringLiteral("HOSPITALAR")},
         QStringLiteral("HOSP")},
        {{QStringLiteral("MATERNIDADE")}, QStringLiteral("MATERN")},
        {{QStringLiteral("MUNICÍPIO"), QStringLiteral("MUNICIPIO"), QStringLiteral("MUNICIPAL")},
         QStringLiteral("MUNIC")},
        {{QStringLiteral("ODONTOLOGICO"), QStringLiteral("ODONTOLOGICOS"), QStringLiteral("ODONTOLÓGICO"),
          QStringLiteral("ODONTOLÓGICOS"), QStringLiteral("ODONTOLOGICA"), QStringLiteral("ODONTOLOGICAS"),
          QStringLiteral("ODONTOLÓGICA"), QStringLiteral("ODONTOLÓGICAS")},
         QStringLiteral("ODONTO")},
        {{QStringLiteral("ORGANIZAÇÃO"), QStringLiteral("ORGANIZAÇAO"), QStringLiteral("ORGANIZACAO")},
         QStringLiteral("ORG")},
        {{QStringLiteral("PREVIDÊNCIA"), QStringLiteral("PREVIDENCIA")}, QStringLiteral("PREV")},
        {{QStringLiteral("PRIVADO"), QStringLiteral("PRIVADOS"), QStringLiteral("PRIVADA"),
          QStringLiteral("PRIVADAS")},
         QStringLiteral("PRIV")},
        {{QStringLiteral("PROFISSIONAL"), QStringLiteral("PROFISSIONAIS")}, QStringLiteral("PROF")},
        {{QStringLiteral("SERVIÇO"), QStringLiteral("SERVIÇOS"), QStringLiteral("SERVICO"),
          QStringLiteral("SERVICOS"), QStringLiteral("SERVIDORES")},
         QStringLiteral("SERV")},
        {{QStringLiteral("SINDICATO")}, QStringLiteral("SIND")},
        {{QStringLiteral("SISTEMA")}, QStringLiteral("SIST")},
        {{QStringLiteral("SOCIEDADE")}, QStringLiteral("SOC")},
        {{QStringLiteral("TRABALHADORES"), QStringLiteral("TRABALHO")}, QStringLiteral("TRAB")},
        {{QStringLiteral("URGÊNCIA"), QStringLiteral("URGÊNCIAS"), QStringLiteral("URGENCIA"),
          QStringLiteral("URGENCIAS")},
         QStringLiteral("URG")},
    };
    QString t = text;
    // Replacements run in table order, case-sensitive, on any substring, not only whole words;
    // each works on the text as the earlier entries left it.
    for (const auto& [longForms, shortForm] : Abbreviations) {
        for (const QString& longForm : longForms)
            t.replace(longForm, shortForm);
    }
    return t;
}

QByteArray TFuncoes::DeslocaCaracteres(const QByteArray& bytes, quint16 key, int mode) {
    return zep::DeslocaCaracteres(bytes, key, mode);
}

bool TFuncoes::ContemDigito(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString TFuncoes::CopiaTrecho(const QString& text, int start, int end) {
    // Positions are 1-based and inclusive; a start below 1 counts as 1 and a negative end reads to
    // the end: ("abcdef", 2, 4) gives "bcd", and an end before the start gives an empty text.
    const int from = std::max(start, 1) - 1;
    if (end < 0)
        return text.mid(from);
    const int count = end - std::max(start, 1) + 1;
    return count > 0 ? text.mid(from, count) : QString();
}

QString TFuncoes::TiraEspacosEsquerda(const QString& text) {
    int i = 0;
    while (i < text.size() && isBlank(text.at(i)))
        ++i;
    return text.mid(i);
}

QString TFuncoes::TiraEspacosDireita(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && isBlank(text.at(n - 1)))
        --n;
    return text.left(n);
}

QString TFuncoes::Espacos(int count) {
    return count > 0 ? QString(count, u' ') : QString();
}

QString TFuncoes::AlinhaTexto(const QString& text, int width, int mode, Messenger& messenger) {
    // A text longer than width is reported through the messenger and gives an empty result rather
    // than being cut.
    if (text.size() > width) {
        messenger.message(QStringLiteral("Tamanho do texto maior que o tamanho\ndefinido para alinhamento"),
                          MessageKind::Error);
        return {};
    }
    const int padding = width - int(text.size());
    switch (mode) {
    case 0:
        return text + Espacos(padding);
    case 1:
        // Centring puts the odd space on the right: "abc" in 6 gets one space before and two
        // after.
        return Espacos(padding / 2) + text + Espacos(padding - padding / 2);
    case 2:
        return Espacos(padding) + text;
    default:
        return text;
    }
}

QString TFuncoes::NomeDoTrimestre(QDate date) {
    return zep::NomeDoTrimestre(date);
}

bool TFuncoes::EhData(const QString& text) {
    return FixedLocale::parseDate(text).isValid();
}

QString TFuncoes::NomeDoMes(QDate date) {
    // Invalid dates give an empty name here and below, and zero in the day, month and year
    // readers.
    return date.isValid() ? FixedLocale::monthName(date.month()) : QString();
}

QString TFuncoes::NomeCurtoDoMes(QDate date) {
    return date.isValid() ? FixedLocale::shortMonthName(date.month()) : QString();
}

QString TFuncoes::NomeDoDiaDaSemana(QDate date) {
    return date.isValid() ? FixedLocale::dayName(date.dayOfWeek()) : QString();
}

QString TFuncoes::NomeCurtoDoDiaDaSemana(QDate date) {
    return date.isValid() ? FixedLocale::shortDayName(date.dayOfWeek()) : QString();
}

int TFuncoes::DiasDoMesDaData(QDate date) {
    return date.isValid() ? DiasNoMes(date.year(), date.month()) : 0;
}

bool TFuncoes::EhBissexto(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int TFuncoes::DiaDaData(QDate date) {
    return date.isValid() ? date.day() : 0;
}

int TFuncoes::MesDaData(QDate date) {
    return date.isValid() ? date.month() : 0;
}

int TFuncoes::AnoDaData(QDate date) {
    return date.isValid() ? date.year() : 0;
}

QDate TFuncoes::PrimeiroDiaDoMes(QDate date) {
    return date.isValid() ? QDate(date.year(), date.month(), 1) : QDate();
}

QDate TFuncoes::UltimoDiaDoMes(QDate date) {
    return date.isValid() ? QDate(date.year(), date.month(), DiasNoMes(date.year(), date.month())) : QDate();
}

bool TFuncoes::ValidaData(const QString& text) {
    return EhData(text);
}

bool TFuncoes::EhHora(const QString& text) {
    return FixedLocale::parseTime(text).isValid();
}

QString TFuncoes::DataPorExtenso(QDate date) {
    if (!date.isValid())
        return {};
    // The day is not padded: 5 March 2024 reads "5 de ", the month name, then " de 2024".
    return QString::number(date.day()) + QStringLiteral(" de ") + FixedLocale::monthName(date.month()) +
           QStringLiteral(" de ") + QString::number(date.year());
}

int TFuncoes::DiferencaEmMeses(QDate date1, QDate date2) {
    // Counts calendar months only, date1 minus date2, ignoring days: (01/02/2024, 31/01/2024)
    // gives 1 although they are a day apart; swapped, -1.
    return (date1.year() - date2.year()) * 12 + date1.month() - date2.month();
}

// Setting the machine's clock needs administrator rights on Linux and is left to the system's time
// service; the program never changes it, so this always reports failure.
bool TFuncoes::AcertaRelogio(int, int, int, int, int, int) {
    return false;
}

DateDifference TFuncoes::DiferencaEntreDatas(QDate date1, QDate date2) {
    if (!date1.isValid() || !date2.isValid())
        return {};
    // The order of the arguments does not matter; the difference always runs from the earlier
    // date.
    const QDate earlier = std::min(date1, date2);
    const QDate later = std::max(date1, date2);
    DateDifference d{later.year() - earlier.year(), later.month() - earlier.month(),
                     later.day() - earlier.day()};
    // A negative day count borrows the length of the earlier date's month: 31/01/2024 to
    // 01/03/2024 gives 0 years, 2 months and -30 days, then 1 month and 1 day after adding
    // January's 31.
    if (d.days < 0) {
        d.days += DiasNoMes(earlier.year(), earlier.month());
        --d.months;
    }
    if (d.months < 0) {
        d.months += 12;
        --d.years;
    }
    return d;
}

int TFuncoes::DiasEntreDatas(QDate date1, QDate date2) {
    if (!EhDataValida(date1) || !EhDataValida(date2))
        return 0;
    // Counts both ends: the same day twice gives 1 and consecutive days give 2; invalid dates or
    // years outside 1 to 9999 give 0.
    return int(qAbs(date1.daysTo(date2))) + 1;
}

bool TFuncoes::DataValida(int year, int month, int day) {
    // Leap years follow EhBissexto's Gregorian rule, so 29/02/1900 is refused and 29/02/2000
    // accepted.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DiasNoMes(year, month);
}

bool TFuncoes::EhDataValida(QDate date) {
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

int TFuncoes::DiasNoMes(int year, int month) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1 to 12 has 0 days, which makes DataValida refuse any day in it.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && EhBissexto(year) ? 29 : Days[month - 1];
}

QDate TFuncoes::PrimeiroDiaMesAnterior(QDate date) {
    return PrimeiroDiaDoMes(SomaAData(0, -1, 0, date));
}

// The month step goes through SomaAData, so the day cannot overflow the month: from 31/03/2024
// this lands on 29/02/2024.
QDate TFuncoes::UltimoDiaMesAnterior(QDate date) {
    return UltimoDiaDoMes(SomaAData(0, -1, 0, date));
}

QDate TFuncoes::PrimeiroDiaProximoMes(QDate date) {
    return PrimeiroDiaDoMes(SomaAData(0, 1, 0, date));
}

QDate TFuncoes::UltimoDiaProximoMes(QDate date) {
    return UltimoDiaDoMes(SomaAData(0, 1, 0, date));
}

bool TFuncoes::ValidaCNPJCPF(const QString& text, int kind) {
    return zep::ValidaCNPJCPF(text.trimmed(), kind);
}

bool TFuncoes::ValidaRegistroOperadora(const QString& text) {
    // An empty text is refused here without reaching the shared check.
    return !text.isEmpty() && zep::ValidaRegistroOperadora(text);
}

int TFuncoes::TipoDoTexto(const QString& text) {
    return zep::TipoDoTexto(text);
}

bool TFuncoes::ConfereTipoTexto(const QString& text, int kind) {
    return zep::ConfereTipoTexto(text, kind);
}

QString TFuncoes::TraduzErroBanco(const QString& message) {
    const QString translated = zep::TraduzErroBanco(message);
    // Two answers of the shared translator are reworded. The primary-key message also names
    // relationships. The generic fallback, whose text ends with the engine's message, is turned
    // round to put that message first.
    if (translated == QStringLiteral("Houve violação de chave primária"))
        return QStringLiteral("Houve violação de chave primária ou relacionamento");
    if (translated == QStringLiteral("Operação não realizada! Ocorreu o erro:  ") + message)
        return message + QStringLiteral("\nOperação não realizada! ");
    return translated;
}

bool TFuncoes::ValidaCodigoSeisDigitos(const QString& text) {
    // Needs at least 9 characters: positions 1 to 6 are digits weighted 7 down to 2, position 9 is
    // the check digit, and positions 7 and 8 are not examined.
    if (text.size() < 9)
        return false;
    const auto digit = [&text](int position) { return text.at(position - 1).unicode() - u'0'; };
    const auto isDigit = [&text](int position) {
        const QChar c = text.at(position - 1);
        return c >= u'0' && c <= u'9';
    };
    int sum = 0;
    for (int position = 1; position <= 6; ++position) {
        if (!isDigit(position))
            return false;
        sum += (8 - position) * digit(position);
    }
    if (!isDigit(9))
        return false;
    const int r = sum % 11;
    // Remainder 0 gives 1, remainder 1 gives 0, any other r gives 11 - r. For "123456" the sum is
    // 7+12+15+16+15+12 = 77, remainder 0, so "123456xx1" passes.
    const int check = r == 1 ? 0 : r == 0 ? 1 : 11 - r;
    return digit(9) == check;
}

bool TFuncoes::ExcluiPasta(const QString& path, bool withContents) {
    const QFileInfo info(path);
    // Refuses an empty path or anything that is not a folder; without withContents, a folder
    // holding any entry (hidden or system ones included) is kept.
    if (path.isEmpty() || !info.isDir())
        return false;
    if (!withContents &&
        !QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return false;
    // Qt looks for the home trash in the user's data folder; when that folder is missing it moves the item
    // into a "files" folder under the working folder instead. Make sure the data folder exists, and put
    // back anything that still went astray.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QString inTrash;
    // The folder goes to the user's trash rather than being deleted; when the move fails it stays
    // in place and the call returns false.
    if (!QFile::moveToTrash(info.absoluteFilePath(), &inTrash))
        return false;
    const QFileInfo moved(inTrash);
    // A relative trash path is the stray copy: it is renamed back to where it was, its .trashinfo
    // in the sibling info folder is removed, and the call reports failure.
    if (moved.isRelative()) {
        QDir().rename(moved.absoluteFilePath(), info.absoluteFilePath());
        QFile::remove(moved.absoluteDir().absoluteFilePath(QStringLiteral("../info/") + moved.fileName() +
                                                           QStringLiteral(".trashinfo")));
        return false;
    }
    return true;
}

QString TFuncoes::VersaoDoPrograma() {
    return zep::VersaoDoPrograma();
}

// There is no Windows folder nor Windows system folder on Linux, and nothing in the program needs one:
// callers get the empty text the original gave when the folder could not be found.
QString TFuncoes::PastaDoWindows() {
    return {};
}

QString TFuncoes::PastaDoSistema() {
    return {};
}

QString TFuncoes::PastaTemporaria() {
    // Always ends with a slash, so callers can append a file name directly.
    return QDir::tempPath() + u'/';
}

QString TFuncoes::NomeDoComputador() {
    return QSysInfo::machineHostName();
}

QString TFuncoes::RemovePontos(const QString& text) {
    QString t = text;
    t.remove(u'.');
    return t;
}

QString TFuncoes::FormataCPFCNPJ(const QString& text, int kind) {
    // Kind 1 uses the CPF mask and kind 0 the CNPJ mask, whose "\/" is a quoted literal slash:
    // "12345678000195" gives "12.345.678/0001-95". Any other kind returns the text as given.
    if (kind == 1)
        return applyEditMask(QStringLiteral("999.999.999-99;0;_"), text);
    if (kind == 0)
        return applyEditMask(QStringLiteral("99.999.999\\/9999-99;0;_"), text);
    return text;
}

int TFuncoes::Maior(int a, int b) {
    return std::max(a, b);
}

int TFuncoes::Menor(int a, int b) {
    return std::min(a, b);
}

int TFuncoes::NumeroDoTrimestre(QDate date) {
    return zep::NumeroDoTrimestre(date);
}

QDate TFuncoes::SomaAData(int days, int months, int years, QDate date) {
    if (!date.isValid())
        return {};
    // In 64 bits: any int of years and months adds up without overflow, and a date past the calendar is
    // invalid.
    qint64 year = qint64(date.year()) + years + months / 12;
    // months / 12 carries whole years, and months % 12 keeps the sign of months, so -13 moves one
    // year and one month back.
    int month = date.month() + months % 12;
    if (month > 12) {
        month -= 12;
        ++year;
    } else if (month < 1) {
        // A month that went below 1 borrows a year: 15/01/2024 minus one month gives month 0, so
        // 15/12/2023.
        month += 12;
        --year;
    }
    if (year < 1 || year > 9999)
        return {};
    // The day is cut to the target month's length before the days are added, so 31/01/2023 plus
    // one month is 28/02/2023. A result that leaves years 1 to 9999 after the days is invalid.
    const QDate moved =
        QDate(int(year), month, std::min(date.day(), DiasNoMes(int(year), month))).addDays(days);
    return moved.year() >= 1 && moved.year() <= 9999 ? moved : QDate();
}

QDateTime TFuncoes::SomaAData(int days, int months, int years, const QDateTime& dateTime) {
    const QDate date = SomaAData(days, months, years, dateTime.date());
    // The time and time spec are kept; an invalid date makes the whole result invalid.
    return date.isValid() ? QDateTime(date, dateTime.time(), dateTime.timeSpec()) : QDateTime();
}

} // namespace zep
