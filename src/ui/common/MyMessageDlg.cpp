/*
 * Builds the message window by hand from a MessageDialogLayout. The layout decides the caption,
 * width, text colour, icon, buttons, default button and escape result, and this code places the
 * widgets at its fixed positions. The height comes from the larger of the layout's own line count
 * and the lines the memo actually wraps to in its styled font, so the button band always sits
 * below the whole text. Each button that has a modal result ends exec with it, and reject answers
 * with the layout's escape result or not at all. MyMessageDlg wraps exec with the cursor changes
 * and the window's deletion.
 */
#include "common/MyMessageDlg.h"

#include "common/Appearance.h"
#include "common/CursorEspera.h"
#include "common/Impressao.h"
#include "common/Messenger.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <algorithm>

namespace zep {

namespace {

// Some styles give a null icon for the wanted pixmap; the fallback is asked for then.
QIcon styleIcon(const QStyle* style, QStyle::StandardPixmap wanted, QStyle::StandardPixmap fallback) {
    QIcon icon = style->standardIcon(wanted);
    return icon.isNull() ? style->standardIcon(fallback) : icon;
}

QIcon glyphIcon(const QStyle* style, ButtonGlyph glyph) {
    switch (glyph) {
    case ButtonGlyph::Confirm:
        return style->standardIcon(QStyle::SP_DialogOkButton);
    case ButtonGlyph::Cancel:
        return style->standardIcon(QStyle::SP_DialogCancelButton);
    case ButtonGlyph::No:
        return style->standardIcon(QStyle::SP_DialogNoButton);
    case ButtonGlyph::Retry:
        return styleIcon(style, QStyle::SP_DialogRetryButton, QStyle::SP_BrowserReload);
    case ButtonGlyph::Ignore:
        return styleIcon(style, QStyle::SP_DialogIgnoreButton, QStyle::SP_DialogDiscardButton);
    case ButtonGlyph::Help:
        return style->standardIcon(QStyle::SP_DialogHelpButton);
    }
    // A glyph outside the listed cases gets an empty icon, so the button shows only its caption.
    return {};
}

QPixmap kindIcon(const QStyle* style, std::optional<DialogIcon> icon) {
    const QSize size(MessageDialogLayout::IconSize, MessageDialogLayout::IconSize);
    // When the layout gives no icon, the label stays empty.
    if (!icon)
        return {};
    switch (*icon) {
    case DialogIcon::Warning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size);
    case DialogIcon::Error:
        return style->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size);
    case DialogIcon::Information:
        return style->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size);
    case DialogIcon::Question:
        return style->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(size);
    case DialogIcon::Custom:
        // The program's own picture; the desktop shows none when the application has no icon.
        return QApplication::windowIcon().pixmap(size);
    }
    return {};
}

QPixmap fittedPicture(const QPixmap& picture) {
    const int side = MessageDialogLayout::IconSize;
    // A picture that fits the icon square is shown at its own size. A larger one is scaled down,
    // keeping its proportions: were the side 32, a 96×48 picture would become 32×16.
    if (picture.width() <= side && picture.height() <= side)
        return picture;
    return picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Lines the memo shows once it wraps the text at its width: a long line counts as the lines it fills.
int wrappedLineCount(const QString& shownText, const QFont& font, qreal textWidth) {
    QTextOption option;
    // Breaks at word boundaries, and also inside a word wider than the memo, so a long unbroken
    // word still counts every line it fills.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int lines = 0;
    for (const QString& paragraph : shownText.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        int paragraphLines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width is held at 1 at the least, for a memo whose margins leave no room.
            line.setLineWidth(std::max<qreal>(1, textWidth));
            ++paragraphLines;
        }
        layout.endLayout();
        // An empty paragraph, as between two consecutive newlines, still counts as one line.
        lines += std::max(1, paragraphLines);
    }
    return lines;
}

} // namespace

TfrmMyMessageDlg::TfrmMyMessageDlg(const QString& text, int kind, quint16 buttons, const QPixmap& picture,
                                   const QString& caption, QWidget* parent,
                                   std::optional<MessageButton> defaultButton)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      layout_(text, kind, buttons, caption, defaultButton) {
    // The style sheet gives the window its white, its font and the error's red text (by these names and the
    // memo's "vermelho" property); the palette below is what a window without the sheet shows.
    setObjectName(QStringLiteral("frmMyMessageDlg"));
    setWindowTitle(layout_.caption());
    const bool red = layout_.textColour() == MessageTextColour::Red;

    // The band takes the application's Dark colour, not this window's, whose palette is turned
    // white just below.
    const QColor bandColour = QApplication::palette().color(QPalette::Dark);
    QPalette white = palette();
    white.setColor(QPalette::Window, Appearance::messageBackground());
    white.setColor(QPalette::Base, Appearance::messageBackground());
    white.setColor(QPalette::Text, Appearance::messageText(red));
    setPalette(white);
    setAutoFillBackground(true);

    const int width = layout_.width();
    // The memo fills the width to the right of the icon strip.
    const int memoWidth = width - MessageDialogLayout::IconStripWidth;

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setGeometry(QRect(MessageDialogLayout::IconPosition,
                            QSize(MessageDialogLayout::IconSize, MessageDialogLayout::IconSize)));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A caller's picture replaces the kind's icon and is shrunk when it is larger than the icon
    // square.
    icon->setPixmap(picture.isNull() ? kindIcon(style(), layout_.icon()) : fittedPicture(picture));

    // The memo shows one paragraph per line of the message; the window's text keeps CR LF.
    const QString shown = QString(layout_.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setFrameShape(QFrame::NoFrame);
    memo->setReadOnly(true);
    // Never focused from the keyboard, so Tab moves only among the buttons and Enter stays with
    // the default one.
    memo->setFocusPolicy(Qt::ClickFocus);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setProperty("vermelho", red);
    memo->setPlainText(shown);
    // The sheet's font decides how the text wraps, so it is in place before the lines are counted.
    memo->ensurePolished();

    // The larger count wins: if the layout counts 3 lines but the text wraps to 5 at the memo's
    // width, less the document margin on both sides, the height is heightForLines(5).
    const MessageDialogHeight height = MessageDialogLayout::heightForLines(
        std::max(layout_.lineCount(),
                 wrappedLineCount(shown, memo->font(), memoWidth - 2 * memo->document()->documentMargin())));
    // Without the cap the memo fits its lines; it may still scroll should the desktop font be taller.
    memo->setVerticalScrollBarPolicy(height.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAsNeeded);
    // The memo takes the height above the button band, and the band starts exactly where the memo
    // ends.
    memo->setGeometry(MessageDialogLayout::IconStripWidth, 0, memoWidth,
                      height.height - MessageDialogLayout::ButtonBandHeight);

    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("band"));
    band->setGeometry(0, height.height - MessageDialogLayout::ButtonBandHeight, width,
                      MessageDialogLayout::ButtonBandHeight);
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, bandColour);
    band->setPalette(bandPalette);
    band->setAutoFillBackground(true);

    auto* print = new QToolButton(band);
    print->setObjectName(QStringLiteral("printScreen"));
    print->setAutoRaise(true);
    // Kept out of the Tab order, so it never takes Enter away from the default button.
    print->setFocusPolicy(Qt::NoFocus);
    print->setCursor(Qt::PointingHandCursor);
    print->setToolTip(QStringLiteral("Imprime a tela"));
    print->setIcon(
        QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_ComputerIcon)));
    print->setGeometry(4, MessageDialogLayout::ButtonTop, MessageDialogLayout::ButtonHeight,
                       MessageDialogLayout::ButtonHeight);
    connect(print, &QToolButton::clicked, this, &TfrmMyMessageDlg::printScreen);

    const QPalette buttonPalette = QApplication::palette();
    for (qsizetype i = 0; i < layout_.buttons().size(); ++i) {
        const MessageButtonPlacement& placement = layout_.buttons().at(i);
        auto* button = new QPushButton(placement.caption, band);
        button->setObjectName(QStringLiteral("botao"));
        button->setPalette(buttonPalette);
        button->setGeometry(placement.geometry);
        button->setCursor(Qt::PointingHandCursor);
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        button->setIcon(glyphIcon(style(), placement.glyph));
        // A button without a modal result does not close the dialog when clicked.
        if (placement.modalResult != ModalResult::None) {
            const int result = placement.modalResult;
            connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        }
        // Enter presses the focused button: at opening the default one.
        if (i == layout_.defaultIndex()) {
            button->setDefault(true);
            button->setFocus();
        }
    }

    // The size is fixed to the computed width and height. The window is then centred on the
    // parent's screen, or on the primary screen when there is no parent.
    setFixedSize(width, height.height);
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

// Escape and the window manager's close both arrive here; when the layout has no escape result the
// call does nothing and the dialog stays open.
void TfrmMyMessageDlg::reject() {
    if (const std::optional<int> result = layout_.escapeResult())
        done(*result);
}

void TfrmMyMessageDlg::printScreen() {
    bool printed = false;
    {
        // The busy cursor ends with this block, before any error message is shown.
        BusyCursor busy;
        printed = printScreenImage();
    }
    if (!printed)
        MyMessageDlg(Impressao::Indisponivel, static_cast<int>(MessageKind::Error), MessageButtons::Ok);
}

// Returns false at the first step that fails: no default printer, no screen, an empty grab or a
// printer the painter cannot open. It returns true only when the painter ends successfully.
bool TfrmMyMessageDlg::printScreenImage() {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        return false;
    QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown)
        return false;
    // Grabs the whole screen the dialog is on, not only the dialog.
    const QPixmap image = shown->grabWindow(0);
    if (image.isNull())
        return false;

    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    // Set before the painter opens, so the page rectangle read below is the landscape one.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The target rectangle comes from the image's logical size, the screen's and the printer's
    // resolutions and the page size in device pixels, scaled proportionally.
    const QRect target = MessageDialogLayout::printScreenRect(
        PrintScale::Proportional, image.deviceIndependentSize().toSize(),
        QSizeF(shown->logicalDotsPerInchX(), shown->logicalDotsPerInchY()),
        QSizeF(printer.logicalDpiX(), printer.logicalDpiY()),
        printer.pageRect(QPrinter::DevicePixel).size().toSize());
    painter.drawPixmap(target, image);
    return painter.end();
}

int MyMessageDlg(const QString& text, int kind, quint16 buttons, const QPixmap& picture,
                 const QString& caption, [[maybe_unused]] int reserved,
                 std::optional<MessageButton> defaultButton) {
    // A message may arrive in the middle of a busy operation: the user answers it with the normal pointer.
    CursorEspera(Qt::ArrowCursor);
    // Should the dialog be destroyed during exec, the pointer turns null and the delete in the
    // guard does nothing.
    QPointer<TfrmMyMessageDlg> dialog = new TfrmMyMessageDlg(text, kind, buttons, picture, caption,
                                                             QApplication::activeWindow(), defaultButton);
    // Runs on a normal return and on an exception alike, so the window is always freed and the
    // busy cursor put back.
    const auto cleanup = qScopeGuard([&dialog] {
        delete dialog.data();
        // The work that was under way when the message came goes on with its hourglass.
        BusyCursor::restaura();
    });
    return dialog->exec();
}

} // namespace zep
