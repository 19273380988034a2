#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace zep {

// Modal results of the message dialog, numbered as the platform's message boxes number them.
namespace ModalResult {
inline constexpr int None = 0;
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
inline constexpr int All = 8;
} // namespace ModalResult

// The dialog's buttons; the value is the bit of the button in the 16-bit set callers pass.
enum class MessageButton : int {
    Yes = 0,
    No = 1,
    Ok = 2,
    Cancel = 3,
    Abort = 4,
    Retry = 5,
    Ignore = 6,
    All = 7,
    NoToAll = 8,
    YesToAll = 9,
    Help = 10,
};

constexpr quint16 buttonBit(MessageButton button) {
    return quint16(1u << static_cast<int>(button));
}

// The button sets the program uses.
namespace MessageButtons {
inline constexpr quint16 Ok = buttonBit(MessageButton::Ok);                                    // 4
inline constexpr quint16 YesNo = buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No); // 3
} // namespace MessageButtons

// Indices into the 16-pixel button glyph list.
enum class ButtonGlyph : int { Confirm = 0, Cancel = 1, No = 2, Retry = 3, Ignore = 4, Help = 5 };

// Indices into the 32-pixel dialog icon list (one per kind 0 to 4).
enum class DialogIcon : int { Warning = 0, Error = 1, Information = 2, Question = 3, Custom = 4 };

enum class MessageTextColour { Black, Red };

// How the print-screen image is scaled onto the printed page.
enum class PrintScale { None, Proportional, FitToPage };

// One button of the bottom band, placed in band coordinates.
struct MessageButtonPlacement {
    MessageButton button;
    QString caption;
    int modalResult; // ModalResult::None for a button that closes nothing
    ButtonGlyph glyph;
    QRect geometry;
};

// Height of the dialog for a number of text lines; past the limit the text scrolls.
struct MessageDialogHeight {
    int height;
    bool verticalScrollBar;
};

// The rules that shape the program's message dialog (caption, colour, icon, buttons, size) computed
// without widgets, so that the window only applies them. Sizes are those of the window's own area;
// the window manager adds its frame.
class MessageDialogLayout {
public:
    static constexpr int DesignHeight = 171;
    static constexpr int IconStripWidth = 38;
    static constexpr QPoint IconPosition{3, 4};
    static constexpr int IconSize = 32;
    static constexpr int ButtonBandHeight = 35;
    static constexpr int ButtonWidth = 75;
    static constexpr int ButtonHeight = 27;
    static constexpr int ButtonTop = 4;
    static constexpr int ButtonStep = 85;
    static constexpr int LinesWithoutGrowth = 8;
    static constexpr int LineHeight = 17;
    static constexpr int MaximumHeight = 500;
    // Printer pixels taken off both sides of a proportionally scaled screen image.
    static constexpr int ProportionalReduction = 500;

    // defaultButton: the button Enter presses when the dialog opens, when it is in the set; otherwise the
    // first button.
    MessageDialogLayout(const QString& text, int kind, quint16 buttons, const QString& caption = {},
                        std::optional<MessageButton> defaultButton = std::nullopt);

    const QString& caption() const { return caption_; }
    MessageTextColour textColour() const { return textColour_; }
    std::optional<DialogIcon> icon() const { return icon_; }
    const QList<MessageButtonPlacement>& buttons() const { return buttons_; }
    int width() const { return width_; }
    // The text with every line break as CR LF.
    const QString& text() const { return text_; }
    // Lines of the text as written (before any wrapping by the window).
    int lineCount() const { return lineCount_; }
    // Modal result that Escape or closing the window gives: the Cancel button's, else the No button's;
    // none when neither is present, so that a message must be answered with one of its buttons.
    std::optional<int> escapeResult() const { return escapeResult_; }
    // Index in buttons() of the button that has the focus, and that Enter presses, when the dialog opens; -1
    // without buttons.
    int defaultIndex() const { return defaultIndex_; }

    static QString captionForKind(int kind);
    static MessageTextColour textColourForKind(int kind);
    static std::optional<DialogIcon> iconForKind(int kind);
    static QString buttonCaption(MessageButton button);
    static int buttonModalResult(MessageButton button);
    static ButtonGlyph buttonGlyph(MessageButton button);
    static int buttonCount(quint16 buttons);
    static int buttonsTotalWidth(int count);
    static int widthForButtonsTotal(int total);
    // Buttons present in bit order, left to right, centred in a band of the given width.
    static QList<MessageButtonPlacement> placeButtons(quint16 buttons, int bandWidth);
    static QString normaliseLineBreaks(const QString& text);
    static int countLines(const QString& normalisedText);
    static MessageDialogHeight heightForLines(int lines);
    // Where a screen image of imageSize (at screenDpi) is drawn on a page of pageSize printer pixels
    // (at printerDpi). The result always lies within the page, whatever the scale asks for.
    static QRect printScreenRect(PrintScale scale, QSize imageSize, QSizeF screenDpi, QSizeF printerDpi,
                                 QSize pageSize);

private:
    QString caption_;
    MessageTextColour textColour_;
    std::optional<DialogIcon> icon_;
    QList<MessageButtonPlacement> buttons_;
    int width_;
    QString text_;
    int lineCount_;
    std::optional<int> escapeResult_;
    int defaultIndex_ = -1;
};

} // namespace zep
