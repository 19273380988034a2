#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace zep {

// The program's shared text, number, check-digit and conversion operations. All run under the fixed
// locale (FixedLocale): decimal ",", thousands ".", dates dd/mm/yyyy. The quarter operations are in
// Trimestre.h, display masks in FormatFloat.h.
//
// Values that may be missing (ValorDoCampo, MediaPonderadaPorDias) are QVariants that keep three states
// apart, as the original's variants did:
// - unassigned: an invalid QVariant (QVariant(), isValid() false);
// - null: a valid QVariant whose isNull() is true, as Qt SQL returns for a NULL column (e.g.
//   QVariant(QMetaType::fromType<double>())) or QVariant::fromValue(nullptr);
// - a number, 0 included: a valid, non-null QVariant that converts to double.
// isUnassigned() and isNullValue() below tell them apart.

// Kinds TipoDoTexto tells apart, numbered as the original numbered them.
namespace TextKind {
inline constexpr int None = 0;
inline constexpr int Real = 1;
inline constexpr int Integer = 2;
inline constexpr int Date = 3;
inline constexpr int Time = 4;
} // namespace TextKind

// 3 when the text parses as a date, else 2 as an integer, else 1 as a real, else 4 as a time, else 0.
int TipoDoTexto(const QString& text);
// Kind 0: always true; kind 3: the text parses as a date; any other kind: TipoDoTexto equals it.
bool ConfereTipoTexto(const QString& text, int kind);
// Keeps the characters "0" to "9".
QString SomenteDigitos(const QString& text);
// The integer with leading zeros up to `width` digits (a minus sign goes in front, outside the width).
QString FormataInteiro(qint64 value, int width);
// "%<width>.<decimals>f" with the decimal comma; blanks become "0" and a minus sign moves to the first
// position: (8, 2, 1.5) -> "00001,50", (8, 2, -1.5) -> "-0001,50". A value that rounds to zero has no
// sign, so no "-0000,00" reaches a file.
QString FormataReal(int width, int decimals, double value);
// Left-pads with "0" up to `length`; longer texts stay as they are.
QString CompletaZeros(const QString& text, int length);
// The text `count` times (empty for count <= 0).
QString Replica(const QString& text, int count);
// Registration number at the regulator: at most six digits (non-digits ignored, zero-padded on the left),
// the sixth a check digit on weights 6, 5, 4, 3, 2.
bool ValidaRegistroOperadora(const QString& text);
// CNPJ (kind 0, 14 digits) or CPF (kind 1, 11 digits) with both check digits; all zeros, more digits than
// the kind allows and any other kind are invalid.
bool ValidaCNPJCPF(const QString& text, int kind);

// The scrambler of disk submission and backup files. Mode 0 turns every byte b into c + b - h, mode 1
// into h + b - c (modulo 256), where c = key div 3 and h = key shifted right by one, the key read as a
// signed 16-bit number (arithmetic shift); mode 1 undoes mode 0 under the same key; any other mode leaves the
// bytes as they are.
QByteArray DeslocaCaracteres(const QByteArray& bytes, quint16 key, int mode);
// The same for a line of text, first encoded in Windows-1252 (throws zep::Error when it cannot be).
QByteArray DeslocaCaracteres(const QString& text, quint16 key, int mode);

// "major.minor.release" of the program, each number shown by its last digit (3.2.3.72 -> "3.2.3").
QString VersaoDoPrograma();
// The same rule for any three numbers: each is replaced by the characters from the third on of the
// decimal text of the number plus 100.
QString VersaoDoPrograma(int major, int minor, int release);

// The number with thousands separators and exactly `decimals` decimals, rounded to at most `precision`
// significant digits (1 to 18); general notation when it has more integer digits than the precision.
QString FormataNumero(double value, int precision, int decimals);
// Contract condition (1 to 3) and beneficiary group (1 to 3) as the screens name them.
QString DescricaoCarteira(int condition, int group);
// The user's message for a database engine message.
QString TraduzErroBanco(const QString& message);
// Cuts a typed decimal to at most 12 integer digits and 2 decimals, by the original's rules for a cell of
// `width` characters.
QString AjustaValorDigitado(const QString& text, int width);
// "ddmmyyyy" -> "dd/mm/yyyy".
QString FormataDataComBarras(const QString& text);
// Number text of a screen as an SQL literal text: empty gives "0" or "null", then "." are removed and ","
// becomes ".". Used where the original wrote values into statement texts (the restore statements).
QString NumeroParaSQL(const QString& text, bool zeroWhenEmpty);
// Integer text: blank (after trimming) gives "0" or "null", otherwise the text; then "." are removed.
QString InteiroParaSQL(const QString& text, bool zeroWhenEmpty);
bool MaiorQueZero(qint64 value);
// The field's value; for a null (or unassigned) field the integer 0 when `zeroWhenNull`, else unassigned.
QVariant ValorDoCampo(const QVariant& fieldValue, bool zeroWhenNull);
// "True"/"False" with `useWords`, "-1"/"0" without.
QString LogicoParaTexto(bool value, bool useWords);
// Mean of the values of quarters 1 to 4 weighted by their days (90, or 91 in a leap year, then 91, 92,
// 92). All unassigned or null: unassigned. Exactly one value that is neither unassigned, null nor 0: that
// value as it is. Otherwise every assigned, non-null value counts with its quarter's days, a 0 with no
// days unless `keepZeros`; unassigned when no days count.
QVariant MediaPonderadaPorDias(const QVariant& x1, const QVariant& x2, const QVariant& x3, const QVariant& x4,
                               bool keepZeros, bool leapYear);

bool isUnassigned(const QVariant& value);
bool isNullValue(const QVariant& value);

} // namespace zep
