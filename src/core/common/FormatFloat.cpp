/*
 * Formats a double through a display mask: the mask is split into up to three sections, each read
 * into tokens and counts, and the result is cached per thread. FormatFloat picks the section by
 * the value's sign or zero, rounds the value to that section's decimals with DecimalText, and
 * render walks the tokens to build the text. The sign and the zero case are settled in FormatFloat
 * before render runs, so render only prints digits, literals and separators.
 */
#include "common/FormatFloat.h"

#include "common/DecimalText.h"
#include "common/FixedLocale.h"

#include <QHash>
#include <QList>
#include <cmath>

namespace zep {

namespace {

enum class Piece { Literal, IntegerDigit, DecimalPoint, FractionDigit };

// One piece of a section in mask order; placeholder is set only for digit pieces, text only for
// literals.
struct Token {
    Piece piece;
    QChar placeholder; // '0' or '#' for digits
    QString text;      // for literals
};

// One section of a mask, read into its pieces.
struct Section {
    QList<Token> tokens;
    int integerPlaces = 0;
    int firstIntegerZero = -1; // index among the integer places of the first "0"
    int decimals = 0;
    int lastFractionZero = -1; // index among the fraction places of the last "0"
    bool grouping = false;
};

// Quote characters are kept in each section's text, so readSection can still tell quoted literals
// apart. A ";" inside quotes does not split: "#;-#;'a;b'" gives "#", "-#" and "'a;b'".
QStringList splitSections(const QString& mask) {
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections.append(current);
            current.clear();
            // Once three sections are stored the rest of the mask is dropped, so "a;b;c;d" gives
            // "a", "b" and "c".
            if (sections.size() == 3)
                return sections;
            continue;
        }
        current.append(c);
    }
    sections.append(current);
    return sections;
}

// Quoted text becomes one literal without its quotes, and an unclosed quote runs to the end.
// Neighbouring literals merge into one token. For "#,##0.0#": integerPlaces 4, firstIntegerZero 3,
// decimals 2, lastFractionZero 0, grouping true.
Section readSection(const QString& text) {
    Section s;
    bool afterPoint = false;
    const auto literal = [&s](const QString& t) {
        if (!s.tokens.isEmpty() && s.tokens.back().piece == Piece::Literal)
            s.tokens.back().text += t;
        else
            s.tokens.append({Piece::Literal, QChar(), t});
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\'' || c == u'"') {
            const int close = text.indexOf(c, i + 1);
            const int end = close < 0 ? int(text.size()) : close;
            literal(text.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                if (c == u'0')
                    s.lastFractionZero = s.decimals;
                ++s.decimals;
                s.tokens.append({Piece::FractionDigit, c, {}});
            } else {
                if (c == u'0' && s.firstIntegerZero < 0)
                    s.firstIntegerZero = s.integerPlaces;
                ++s.integerPlaces;
                s.tokens.append({Piece::IntegerDigit, c, {}});
            }
        } else if (c == u'.') {
            if (!afterPoint) {
                afterPoint = true;
                s.tokens.append({Piece::DecimalPoint, QChar(), {}});
            }
        } else if (c == u',') {
            s.grouping = true;
        } else {
            literal(QString(c));
        }
    }
    return s;
}

QString render(const Section& s, const DecimalText& value, bool withSign) {
    // The digits from the first "0" rightwards are always printed: "#,##0" gives 4 - 3 = 1, so
    // zero shows "0".
    const int minDigits = s.firstIntegerZero < 0 ? 0 : s.integerPlaces - s.firstIntegerZero;
    QString integer = value.integerDigits;
    if (integer.size() < minDigits)
        integer.prepend(QString(minDigits - integer.size(), u'0'));
    const int n = int(integer.size());

    // At least up to the last "0" place, extended to the last non-zero digit. For "0.0#", digits
    // "50" show one decimal, "57" show two.
    int shownDecimals = s.lastFractionZero + 1;
    for (int i = int(value.fractionDigits.size()) - 1; i >= shownDecimals; --i) {
        if (value.fractionDigits.at(i) != u'0') {
            shownDecimals = i + 1;
            break;
        }
    }

    QString out;
    bool signDone = !withSign;
    // The "-" goes in front of the first integer digit or decimal point. A mask with neither gets
    // it prepended at the end.
    const auto sign = [&] {
        if (!signDone) {
            out += u'-';
            signDone = true;
        }
    };
    const auto digit = [&](int index) {
        out += integer.at(index);
        const int fromRight = n - index;
        // A separator follows a digit when the digits still to its right are a positive multiple
        // of 3: "1234" becomes "1.234".
        if (s.grouping && fromRight > 1 && (fromRight - 1) % 3 == 0)
            out += FixedLocale::ThousandsSeparator;
    };

    int integerPlace = 0;
    int fractionPlace = 0;
    for (const Token& t : s.tokens) {
        switch (t.piece) {
        case Piece::Literal:
            out += t.text;
            break;
        case Piece::IntegerDigit: {
            sign();
            const int position = s.integerPlaces - integerPlace; // 1 = units
            // The leftmost placeholder also prints every digit above its position. Mask "00" with
            // "12345" prints "1234" here and "5" at the units place.
            if (integerPlace == 0) {
                for (int i = 0; i <= n - position; ++i)
                    digit(i);
            } else if (position <= n) {
                digit(n - position);
            }
            ++integerPlace;
            break;
        }
        case Piece::DecimalPoint:
            sign();
            // With no integer placeholders (".00"), the integer digits are printed at the point.
            if (s.integerPlaces == 0) {
                for (int i = 0; i < n; ++i)
                    digit(i);
            }
            // No comma when no decimal is shown.
            if (shownDecimals > 0)
                out += FixedLocale::DecimalSeparator;
            break;
        case Piece::FractionDigit:
            if (fractionPlace < shownDecimals)
                out += value.fractionDigits.at(fractionPlace);
            ++fractionPlace;
            break;
        }
    }
    if (!signDone)
        out.prepend(u'-');
    return out;
}

// A mask read into its sections once: the grids format thousands of cells with a handful of masks.
struct ParsedMask {
    QList<Section> sections;
    QList<bool> present;
};

// The cache is per thread and emptied whole when it reaches 64 masks. The returned reference is
// used before the next call on the same thread, because an insert or a clear there may move it.
const ParsedMask& parsedMask(const QString& mask) {
    // The system's masks are a few constants; the bound only guards against an unforeseen caller.
    constexpr qsizetype MaxMasks = 64;
    thread_local QHash<QString, ParsedMask> cache;
    auto it = cache.constFind(mask);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() >= MaxMasks)
        cache.clear();
    ParsedMask parsed;
    for (const QString& text : splitSections(mask)) {
        parsed.sections.append(readSection(text));
        // An empty section counts as missing, so in "0;;" the negative and zero values fall back
        // to the first section.
        parsed.present.append(!text.isEmpty());
    }
    return *cache.insert(mask, parsed);
}

} // namespace

// For -0.004 with "0.00;(0.00)": section 1 is chosen, and the value rounds to zero at 2 decimals.
// With no zero section it falls back to section 0 and renders "0,00" without a sign.
QString FormatFloat(const QString& mask, double value) {
    if (!std::isfinite(value))
        return DecimalText::nonFiniteText(value);
    const ParsedMask& parsed = parsedMask(mask);
    const auto present = [&parsed](int i) { return i < parsed.present.size() && parsed.present.at(i); };
    if (!present(0))
        return DecimalText::generalText(value);

    int chosen = 0;
    // -0.0 is not below zero but equals zero, so it takes the zero section.
    if (value < 0 && present(1))
        chosen = 1;
    else if (value == 0 && present(2))
        chosen = 2;
    const Section* section = &parsed.sections.at(chosen);
    DecimalText digits = DecimalText::fromDouble(value, section->decimals);

    bool zero = value == 0;
    if (!zero && digits.isZero()) {
        zero = true;
        chosen = present(2) ? 2 : 0;
        section = &parsed.sections.at(chosen);
        digits = DecimalText::fromDouble(0.0, section->decimals);
    }
    // Only the positive section gets a printed "-"; a negative section carries its own sign text.
    const bool withSign = value < 0 && !zero && chosen == 0;
    return render(*section, digits, withSign);
}

} // namespace zep
