/*
 * Computes everything the message dialog shows, without any widget: caption, text colour, icon,
 * window width, button geometry, the default and Escape results, the height for a line count and
 * where a screen image lands on a printed page. The constructor derives the window width from how
 * many button bits are set. It then has placeButtons centre the buttons in that width, taking each
 * button's caption, modal result and glyph from the tables below. The text is turned into CR LF
 * before its lines are counted, so lineCount and heightForLines agree with the stored text.
 */
#include "common/MessageDialogLayout.h"

#include "common/Messenger.h"

#include <algorithm>
#include <cmath>

namespace zep {

namespace {

// Only bits 0 to 10, the values of MessageButton, are counted or placed; higher bits of the 16-bit
// set are ignored by both buttonCount and placeButtons.
constexpr int ButtonBits = 11;

// Rounds twice/2 to the nearest integer; a half goes to the even neighbour (banker's rounding), which is
// how the buttons have always been centred.
int halfOfRoundedEven(int twice) {
    if (twice % 2 == 0)
        return twice / 2;
    // Floor of twice/2 for either sign; e.g. 7 gives 3, odd, so 4 is returned (3.5 to 4); 5 gives
    // 2, kept (2.5 to 2); -5 gives -3, odd, so -2.
    const int below = twice >= 0 ? twice / 2 : -((-twice + 1) / 2);
    return below % 2 == 0 ? below : below + 1;
}

bool hasButton(quint16 buttons, MessageButton button) {
    return (buttons & buttonBit(button)) != 0;
}

// Shrinks a size, keeping its proportions, until it fits the page.
QSize fitWithin(QSize size, QSize page) {
    // A size already within the page on both sides is returned unchanged, never enlarged.
    if (size.width() <= page.width() && size.height() <= page.height())
        return size;
    return size.scaled(page, Qt::KeepAspectRatio);
}

} // namespace

// Members initialise in declaration order, so text_ is set before lineCount_ reads it, and width_
// exists before the body places buttons in it. With YesNo the two buttons total 160 pixels, giving
// width 400.
MessageDialogLayout::MessageDialogLayout(const QString& text, int kind, quint16 buttons,
                                         const QString& caption, std::optional<MessageButton> defaultButton)
    : caption_(caption.isEmpty() ? captionForKind(kind) : caption), textColour_(textColourForKind(kind)),
      icon_(iconForKind(kind)), width_(widthForButtonsTotal(buttonsTotalWidth(buttonCount(buttons)))),
      text_(normaliseLineBreaks(text)), lineCount_(countLines(text_)) {
    buttons_ = placeButtons(buttons, width_);
    if (!buttons_.isEmpty())
        defaultIndex_ = 0;
    // Each button appears at most once in buttons_, so at most one index matches; a defaultButton
    // not in the set leaves the first button as default.
    for (qsizetype i = 0; defaultButton && i < buttons_.size(); ++i)
        if (buttons_.at(i).button == *defaultButton)
            defaultIndex_ = int(i);
    // Checks the raw bit set, so NoToAll alone gives no Escape result even though its modal result
    // is No.
    if (hasButton(buttons, MessageButton::Cancel))
        escapeResult_ = ModalResult::Cancel;
    else if (hasButton(buttons, MessageButton::No))
        escapeResult_ = ModalResult::No;
}

QString MessageDialogLayout::captionForKind(int kind) {
    // A kind outside the enum falls through the switch to the empty caption below.
    switch (static_cast<MessageKind>(kind)) {
    case MessageKind::Warning:
        return QStringLiteral("CUIDADO");
    case MessageKind::Error:
        return QStringLiteral("E R R O");
    case MessageKind::Information:
        return QStringLiteral("Informação");
    case MessageKind::Confirmation:
        return QStringLiteral("Confirme");
    case MessageKind::Custom:
        break;
    }
    // The custom kind has an empty caption; an unknown kind keeps the window's own, which is empty too.
    return {};
}

MessageTextColour MessageDialogLayout::textColourForKind(int kind) {
    return kind == static_cast<int>(MessageKind::Error) ? MessageTextColour::Red : MessageTextColour::Black;
}

std::optional<DialogIcon> MessageDialogLayout::iconForKind(int kind) {
    // Kinds 0 to 4 map one to one onto DialogIcon, whose values follow MessageKind's (Confirmation
    // gives Question); anything else has no icon.
    if (kind < static_cast<int>(MessageKind::Warning) || kind > static_cast<int>(MessageKind::Custom))
        return std::nullopt;
    return static_cast<DialogIcon>(kind);
}

QString MessageDialogLayout::buttonCaption(MessageButton button) {
    switch (button) {
    case MessageButton::Yes:
        return QStringLiteral("&Sim");
    case MessageButton::No:
    case MessageButton::NoToAll:
        return QStringLiteral("&Não");
    case MessageButton::Ok:
        return QStringLiteral("&Ok");
    case MessageButton::Cancel:
        return QStringLiteral("&Cancelar");
    case MessageButton::Abort:
        return QStringLiteral("&Abortar");
    case MessageButton::Retry:
        return QStringLiteral("&Refazer");
    case MessageButton::Ignore:
        return QStringLiteral("&Ignorar");
    case MessageButton::All:
    case MessageButton::YesToAll:
        return QStringLiteral("&Todos");
    case MessageButton::Help:
        return QStringLiteral("&Ajuda");
    }
    return {};
}

int MessageDialogLayout::buttonModalResult(MessageButton button) {
    switch (button) {
    case MessageButton::Yes:
        return ModalResult::Yes;
    case MessageButton::No:
    case MessageButton::NoToAll:
        return ModalResult::No;
    case MessageButton::Ok:
        return ModalResult::Ok;
    case MessageButton::Cancel:
        return ModalResult::Cancel;
    case MessageButton::Abort:
        return ModalResult::Abort;
    case MessageButton::Retry:
        return ModalResult::Retry;
    case MessageButton::Ignore:
        return ModalResult::Ignore;
    case MessageButton::All:
    case MessageButton::YesToAll:
        return ModalResult::All;
    case MessageButton::Help:
        break;
    }
    return ModalResult::None;
}

// Each affirmative button shares the Confirm glyph, as does any value outside the enum.
ButtonGlyph MessageDialogLayout::buttonGlyph(MessageButton button) {
    switch (button) {
    case MessageButton::No:
    case MessageButton::NoToAll:
        return ButtonGlyph::No;
    case MessageButton::Cancel:
    case MessageButton::Abort:
        return ButtonGlyph::Cancel;
    case MessageButton::Retry:
        return ButtonGlyph::Retry;
    case MessageButton::Ignore:
        return ButtonGlyph::Ignore;
    case MessageButton::Help:
        return ButtonGlyph::Help;
    case MessageButton::Yes:
    case MessageButton::Ok:
    case MessageButton::All:
    case MessageButton::YesToAll:
        break;
    }
    return ButtonGlyph::Confirm;
}

int MessageDialogLayout::buttonCount(quint16 buttons) {
    int count = 0;
    for (int bit = 0; bit < ButtonBits; ++bit)
        if (buttons & (1u << bit))
            ++count;
    return count;
}

int MessageDialogLayout::buttonsTotalWidth(int count) {
    // Buttons sit ButtonStep apart with a gap of ButtonStep - ButtonWidth between them, and the
    // last needs no gap after it: 3 buttons take 3*85-10 = 245. Zero or one button count as one
    // button width.
    return count < 2 ? ButtonWidth : count * ButtonStep - (ButtonStep - ButtonWidth);
}

int MessageDialogLayout::widthForButtonsTotal(int total) {
    // 245 (3 buttons) gives 400, 330 (4) gives 500, 415 (5) gives 600, and 500 or more (6 and up)
    // gives 790.
    if (total < 300)
        return 400;
    if (total < 400)
        return 500;
    if (total < 500)
        return 600;
    return 790;
}

QList<MessageButtonPlacement> MessageDialogLayout::placeButtons(quint16 buttons, int bandWidth) {
    QList<MessageButtonPlacement> placed;
    // Left edge of the first button; for YesNo in 400, (400-160)/2 = 120, so Yes sits at 120 and
    // No at 205.
    int x = halfOfRoundedEven(bandWidth - buttonsTotalWidth(buttonCount(buttons)));
    for (int bit = 0; bit < ButtonBits; ++bit) {
        const auto button = static_cast<MessageButton>(bit);
        if (!hasButton(buttons, button))
            continue;
        placed.append({button, buttonCaption(button), buttonModalResult(button), buttonGlyph(button),
                       QRect(x, ButtonTop, ButtonWidth, ButtonHeight)});
        x += ButtonStep;
    }
    return placed;
}

QString MessageDialogLayout::normaliseLineBreaks(const QString& text) {
    QString normalised;
    normalised.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A lone CR, a lone LF and a CR LF pair each become one CR LF; the pair's LF is skipped so
        // it is not doubled, and "a\nb\r\nc\rd" yields three CR LF.
        if (c == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            normalised += QStringLiteral("\r\n");
        } else if (c == u'\n') {
            normalised += QStringLiteral("\r\n");
        } else {
            normalised += c;
        }
    }
    return normalised;
}

int MessageDialogLayout::countLines(const QString& normalisedText) {
    if (normalisedText.isEmpty())
        return 0;
    // Counts break pairs plus one, so a trailing break adds an empty last line: "a\r\n" has 2
    // lines. Text not yet normalised would miss lone LFs.
    return static_cast<int>(normalisedText.count(QStringLiteral("\r\n"))) + 1;
}

MessageDialogHeight MessageDialogLayout::heightForLines(int lines) {
    if (lines <= LinesWithoutGrowth)
        return {DesignHeight, false};
    // Each line past the eighth adds LineHeight: 10 lines give 170+171-136 = 205. 27 lines give
    // 494; from 28 lines (511) the height stops at 500 and the text scrolls.
    const int height = lines * LineHeight + DesignHeight - LinesWithoutGrowth * LineHeight;
    if (height > MaximumHeight)
        return {MaximumHeight, true};
    return {height, false};
}

QRect MessageDialogLayout::printScreenRect(PrintScale scale, QSize imageSize, QSizeF screenDpi,
                                           QSizeF printerDpi, QSize pageSize) {
    if (imageSize.isEmpty() || pageSize.isEmpty())
        return {};
    if (scale == PrintScale::Proportional && (screenDpi.isEmpty() || printerDpi.isEmpty()))
        scale = PrintScale::None;
    QSize size = imageSize;
    switch (scale) {
    case PrintScale::None:
        break;
    case PrintScale::Proportional: {
        // Converts screen pixels to printer pixels per axis: a 1000x800 image at 96 dpi on a 600
        // dpi printer becomes 6250x5000, then 5750x4500 after the reduction.
        const QSize scaled(qRound(imageSize.width() * printerDpi.width() / screenDpi.width()),
                           qRound(imageSize.height() * printerDpi.height() / screenDpi.height()));
        // QSize is empty when either side is below 1, so any scaled side of 500 or fewer pixels
        // keeps the whole scaled size.
        const QSize reduced = scaled - QSize(ProportionalReduction, ProportionalReduction);
        // A small image on a coarse printer would vanish under the reduction: keep it unreduced.
        size = reduced.isEmpty() ? scaled : reduced;
        break;
    }
    case PrintScale::FitToPage:
        size = imageSize.scaled(pageSize, Qt::KeepAspectRatio);
        break;
    }
    // A screen larger than the page would be cut off; the page must show all of it.
    return QRect(QPoint(0, 0), fitWithin(size, pageSize));
}

} // namespace zep
