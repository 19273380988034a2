/*
 * Stateless helpers for the screens and files: classifying typed text, padding and formatting
 * numbers, check digits of registration numbers, a byte scrambler, version text, error messages
 * and SQL literal texts. Parsing and decimal formatting go through FixedLocale, rounding through
 * DecimalText and byte encoding through Windows1252. No function depends on another's earlier
 * call.
 */
#include "common/Funcoes.h"

#include "common/DecimalText.h"
#include "common/FixedLocale.h"
#include "common/Windows1252.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zep {

// The first kind that matches wins. "10" parses as an integer, a real and a lone hour, and is
// reported as 2, so the integer test must come before the real one.
int TipoDoTexto(const QString& text) {
    if (FixedLocale::parseDate(text).isValid())
        return TextKind::Date;
    if (FixedLocale::parseInteger(text))
        return TextKind::Integer;
    if (FixedLocale::parseReal(text))
        return TextKind::Real;
    if (FixedLocale::parseTime(text).isValid())
        return TextKind::Time;
    return TextKind::None;
}

bool ConfereTipoTexto(const QString& text, int kind) {
    if (kind == TextKind::None)
        return true;
    if (kind == TextKind::Date)
        return FixedLocale::parseDate(text).isValid();
    // Kind 1 therefore rejects a plain integer text such as "10", because TipoDoTexto reports it
    // as 2.
    return TipoDoTexto(text) == kind;
}

QString SomenteDigitos(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

QString FormataInteiro(qint64 value, int width) {
    // The negation is done in quint64, so the smallest qint64 keeps its digits. (-42, 5) gives
    // "-00042".
    const QString digits = QString::number(value < 0 ? -quint64(value) : quint64(value));
    return (value < 0 ? QStringLiteral("-") : QString()) + digits.rightJustified(width, u'0');
}

QString FormataReal(int width, int decimals, double value) {
    // For (8, 2, -1.5): "-1,50" is padded to "   -1,50". The minus becomes "0" and position 0
    // becomes "-", giving "-  01,50", and the blanks then turn into "-0001,50". A text already
    // longer than the width keeps its minus at 0.
    QString text = FixedLocale::formatFixed(value, decimals).rightJustified(width, u' ');
    const qsizetype minus = text.indexOf(u'-');
    if (minus >= 0) {
        text[minus] = u'0';
        text[0] = u'-';
    }
    return text.replace(u' ', u'0');
}

QString CompletaZeros(const QString& text, int length) {
    return text.rightJustified(length, u'0');
}

QString Replica(const QString& text, int count) {
    return count > 0 ? text.repeated(count) : QString();
}

bool ValidaRegistroOperadora(const QString& text) {
    QString digits = SomenteDigitos(text);
    if (digits.size() > 6)
        return false;
    // Empty text pads to "000000": the sum is 0, the check is 1, so it is invalid. "000019" has
    // sum 1 × 2 = 2, r = 2 and check 9, so it is valid.
    digits = CompletaZeros(digits, 6);
    int sum = 0;
    for (int i = 0; i < 5; ++i)
        sum += (6 - i) * digits.at(i).digitValue();
    const int r = sum % 11;
    const int check = r == 0 ? 1 : r == 1 ? 0 : 11 - r;
    return digits.at(5).digitValue() == check;
}

bool ValidaCNPJCPF(const QString& text, int kind) {
    QString digits = SomenteDigitos(text).trimmed();
    // Checked before padding, so empty input and any run of zeros are rejected.
    if (digits.isEmpty() || digits.count(u'0') == digits.size())
        return false;
    int n = 0;
    if (kind == 0)
        n = 14;
    else if (kind == 1)
        n = 11;
    else
        return false;
    if (digits.size() > n)
        return false;
    digits = CompletaZeros(digits, n);

    static constexpr std::array<int, 12> CnpjFirst = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr std::array<int, 12> CnpjSecond = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};
    const auto weight = [kind](int position, bool second) {
        if (kind == 0)
            return second ? CnpjSecond.at(position) : CnpjFirst.at(position);
        // CPF weights run 10 down to 2 for the first digit and 11 down to 3 for the second. The 2
        // on the first check digit is added at dv2.
        return (second ? 11 : 10) - position;
    };
    const auto checkDigit = [](int sum) {
        const int r = sum % 11;
        return r < 2 ? 0 : 11 - r;
    };
    int first = 0;
    int second = 0;
    // Both sums cover the n - 2 leading digits. "00000000191": the first sum is 2, so dv1 = 9. The
    // second is 3 + 2 × 9 = 21, r = 10, so dv2 = 1, and the number is valid.
    for (int i = 0; i < n - 2; ++i) {
        first += weight(i, false) * digits.at(i).digitValue();
        second += weight(i, true) * digits.at(i).digitValue();
    }
    const int dv1 = checkDigit(first);
    const int dv2 = checkDigit(second + 2 * dv1);
    return digits.at(n - 2).digitValue() == dv1 && digits.at(n - 1).digitValue() == dv2;
}

QByteArray DeslocaCaracteres(const QByteArray& bytes, quint16 key, int mode) {
    if (mode != 0 && mode != 1)
        return bytes;
    // The key is a signed 16-bit number: a key of 32768 or more is negative, divided towards zero and
    // shifted arithmetically.
    const qint16 signedKey = qint16(key);
    const quint8 c = quint8(signedKey / 3);
    const quint8 h = quint8(signedKey >> 1);
    // The shift is computed once and added to every byte modulo 256. Mode 1 uses its negation, so
    // it undoes mode 0. Key 10: c = 3, h = 5, and mode 0 adds 254, turning 0x41 into 0x3F.
    const quint8 shift = mode == 0 ? quint8(c - h) : quint8(h - c);
    QByteArray out = bytes;
    for (char& b : out)
        b = char(quint8(quint8(b) + shift));
    return out;
}

QByteArray DeslocaCaracteres(const QString& text, quint16 key, int mode) {
    return DeslocaCaracteres(Windows1252::encode(text), key, mode);
}

QString VersaoDoPrograma() {
    return VersaoDoPrograma(ZEP_VERSION_MAJOR, ZEP_VERSION_MINOR, ZEP_VERSION_PATCH);
}

QString VersaoDoPrograma(int major, int minor, int release) {
    // 3 becomes "103" and gives "3"; 12 becomes "112" and gives "2"; 100 becomes "200" and gives
    // "0".
    const auto piece = [](int n) { return QString::number(n + 100).mid(2, 2); };
    return piece(major) + u'.' + piece(minor) + u'.' + piece(release);
}

QString FormataNumero(double value, int precision, int decimals) {
    if (!std::isfinite(value))
        return DecimalText::nonFiniteText(value);
    precision = std::clamp(precision, 1, 18);
    decimals = std::clamp(decimals, 0, 18);
    const DecimalText d = DecimalText::fromDouble(value, decimals, precision);
    // When the integer digits cannot fit the precision, the general form replaces the fixed one.
    if (d.integerDigits.size() > precision)
        return DecimalText::generalText(value, precision);
    // The sign is dropped when the rounded digits are zero, so "-0" does not appear.
    return (d.negative && !d.isZero() ? QStringLiteral("-") : QString()) + d.plainText(true);
}

QString DescricaoCarteira(int condition, int group) {
    QString text;
    // An unknown condition leaves the text empty, and a known group then gives " - ..." alone.
    // Unknown values in both give an empty text.
    switch (condition) {
    case 1:
        text = QStringLiteral("Individual e Familiar");
        break;
    case 2:
        text = QStringLiteral("Coletivo com Patrocinador");
        break;
    case 3:
        text = QStringLiteral("Coletivo sem Patrocinador");
        break;
    default:
        break;
    }
    switch (group) {
    case 1:
        text += QStringLiteral(" - Beneficiários Expostos");
        break;
    case 2:
        text += QStringLiteral(" - Expostos Não Beneficiários");
        break;
    case 3:
        text += QStringLiteral(" - Beneficiários Não Expostos");
        break;
    default:
        break;
    }
    return text;
}

QString TraduzErroBanco(const QString& message) {
    // The first matching test wins, and anything unmatched gets the generic prefix.
    if (message.contains(QStringLiteral("currently locked")))
        return QStringLiteral("Registro está sendo alterado por outro usuário");
    if (message.contains(QStringLiteral("is not a valid integer value")))
        return QStringLiteral("Houve um erro de conversão ao tentar gravar os dados.");
    if (message.contains(QStringLiteral("COULD NOT FIND FILE"), Qt::CaseInsensitive)) {
        // The word is looked up in lower case first, as the engine writes it; a message in other case
        // still yields the file name rather than a piece cut at a wrong place.
        qsizetype at = message.indexOf(QStringLiteral("file"));
        if (at < 0)
            at = message.indexOf(QStringLiteral("file"), 0, Qt::CaseInsensitive);
        // The piece keeps what follows the word, the blank before the name included. The word is
        // surely found, since the case-insensitive test above matched text containing it.
        return QStringLiteral("Não foi possível localizar o arquivo ") + message.mid(at + 4);
    }
    if (message.contains(QStringLiteral("CREATE DUPLICATE VALUES IN THE INDEX, PRIMARY KEY, OR RELATIONSHIP"),
                         Qt::CaseInsensitive))
        return QStringLiteral("Houve violação de chave primária");
    // A file or folder the user may not reach, a server database that cannot be reached or is named wrongly:
    // the text already says so and names it.
    if (message.startsWith(QStringLiteral("Sem permissão de acesso")) ||
        message.contains(QStringLiteral("servidor de banco de dados")))
        return message;
    return QStringLiteral("Operação não realizada! Ocorreu o erro:  ") + message;
}

QString AjustaValorDigitado(const QString& text, int width) {
    // For width 15 and "1234567890,123": p = 11, below 13. The result keeps "1234567890," and two
    // decimals, giving "1234567890,12".
    const int p = int(text.indexOf(u',')) + 1; // 1-based, 0 when there is no comma
    const int length = int(text.size());
    if (p == 0 && length <= width - 3)
        return text;
    // Exactly two decimals filling the cell stay unchanged.
    if (length == width && p == width - 2)
        return text;
    if (p > 0 && p < width - 2)
        return text.left(p) + text.mid(p, 2);
    // Without a comma, only the last 12 characters are kept.
    if (p == 0 && length >= 13)
        return text.right(12);
    if (p > 0 && p > width - 2) {
        const QString integer = text.left(p - 1);
        // The integer part is cut to its last 12 digits; the comma and the decimals are kept as
        // typed.
        if (integer.size() > 12)
            return integer.right(12) + text.mid(p - 1);
    }
    return text;
}

QString FormataDataComBarras(const QString& text) {
    return text.mid(0, 2) + u'/' + text.mid(2, 2) + u'/' + text.mid(4, 4);
}

QString NumeroParaSQL(const QString& text, bool zeroWhenEmpty) {
    // "1.234,5" becomes "1234.5". Unlike InteiroParaSQL, a blank-only text is not treated as empty
    // here.
    QString sql = text.isEmpty() ? (zeroWhenEmpty ? QStringLiteral("0") : QStringLiteral("null")) : text;
    sql.remove(u'.');
    sql.replace(u',', u'.');
    return sql;
}

QString InteiroParaSQL(const QString& text, bool zeroWhenEmpty) {
    QString sql =
        text.trimmed().isEmpty() ? (zeroWhenEmpty ? QStringLiteral("0") : QStringLiteral("null")) : text;
    sql.remove(u'.');
    return sql;
}

bool MaiorQueZero(qint64 value) {
    return value > 0;
}

QVariant ValorDoCampo(const QVariant& fieldValue, bool zeroWhenNull) {
    if (fieldValue.isNull())
        return zeroWhenNull ? QVariant(0) : QVariant();
    return fieldValue;
}

QString LogicoParaTexto(bool value, bool useWords) {
    if (useWords)
        return value ? QStringLiteral("True") : QStringLiteral("False");
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

bool isUnassigned(const QVariant& value) {
    return !value.isValid();
}

bool isNullValue(const QVariant& value) {
    return value.isValid() && value.isNull();
}

QVariant MediaPonderadaPorDias(const QVariant& x1, const QVariant& x2, const QVariant& x3, const QVariant& x4,
                               bool keepZeros, bool leapYear) {
    const std::array<const QVariant*, 4> values = {&x1, &x2, &x3, &x4};
    // Only the first quarter depends on the leap year.
    const std::array<int, 4> days = {leapYear ? 91 : 90, 91, 92, 92};
    const auto present = [](const QVariant& v) { return !isUnassigned(v) && !isNullValue(v); };

    int presentCount = 0;
    int nonZeroCount = 0;
    const QVariant* onlyNonZero = nullptr;
    for (const QVariant* v : values) {
        if (!present(*v))
            continue;
        ++presentCount;
        if (v->toDouble() != 0.0) {
            ++nonZeroCount;
            onlyNonZero = v;
        }
    }
    if (presentCount == 0)
        return {};
    // The single non-zero value is returned as the QVariant it is, not converted to double.
    if (nonZeroCount == 1)
        return *onlyNonZero;

    double weighted = 0.0;
    int totalDays = 0;
    for (std::size_t q = 0; q < values.size(); ++q) {
        const QVariant& v = *values.at(q);
        if (!present(v))
            continue;
        const double x = v.toDouble();
        // With x1 = 10, x2 = 0, x3 = 20 and x4 unassigned (not a leap year), the weighted sum is
        // 10 × 90 + 20 × 92 = 2740. It is divided by 182 days, giving about 15.05. With keepZeros
        // the zero adds 91 days, so 2740 / 273 gives about 10.04.
        const int weight = x == 0.0 && !keepZeros ? 0 : days.at(q);
        weighted += x * weight;
        totalDays += weight;
    }
    // All values zero without keepZeros leaves no days, so the result is unassigned.
    if (totalDays == 0)
        return {};
    return weighted / totalDays;
}

} // namespace zep
