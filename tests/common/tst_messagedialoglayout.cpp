/*
 * Checks MessageDialogLayout, which turns a text, a message kind, a bitmask of buttons and an
 * optional caption into the dialog's caption, text colour, icon, button placements, width,
 * normalised text, line count and Escape answer. Two static helpers are also covered:
 * heightForLines, which derives the dialog height and scroll bar from a line count, and
 * printScreenRect, which scales a screen image onto a printer page. Slots are declared in the
 * class and defined below, each _data slot feeding the slot of the same name.
 */
#include "common/MessageDialogLayout.h"

#include <QTest>

using namespace zep;

class TstMessageDialogLayout : public QObject {
    Q_OBJECT
private slots:
    void captionColourAndIconByKind_data();
    void captionColourAndIconByKind();
    void everyButtonBit_data();
    void everyButtonBit();
    void widthAndButtonPositions_data();
    void widthAndButtonPositions();
    void heightFromLines_data();
    void heightFromLines();
    void lineBreaksBecomeCrLf_data();
    void lineBreaksBecomeCrLf();
    void escapeAnswersOnlyWithCancelOrNo_data();
    void escapeAnswersOnlyWithCancelOrNo();
    void printScreenRect_data();
    void printScreenRect();
};

// Kinds 0 to 4 pick a default caption and an icon whose index equals the kind; a given caption
// replaces the default without changing the colour or icon; only kind 1 turns the text red;
// unknown kinds, including negative ones, get no icon.
void TstMessageDialogLayout::captionColourAndIconByKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("givenCaption");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("red");
    QTest::addColumn<int>("icon"); // -1: none

    QTest::newRow("warning") << 0 << QString() << "CUIDADO" << false << 0;
    QTest::newRow("error") << 1 << QString() << "E R R O" << true << 1;
    QTest::newRow("error captioned") << 1 << "Atenção"
                                     << "Atenção" << true << 1;
    QTest::newRow("error captioned 2") << 1 << "Atenção-Erro"
                                       << "Atenção-Erro" << true << 1;
    QTest::newRow("information") << 2 << QString() << "Informação" << false << 2;
    QTest::newRow("confirmation") << 3 << QString() << "Confirme" << false << 3;
    QTest::newRow("custom") << 4 << QString() << "" << false << 4;
    QTest::newRow("unknown kind") << 5 << QString() << "" << false << -1;
    QTest::newRow("negative kind") << -1 << "Atenção"
                                   << "Atenção" << false << -1;
}

void TstMessageDialogLayout::captionColourAndIconByKind() {
    QFETCH(int, kind);
    QFETCH(QString, givenCaption);
    QFETCH(QString, caption);
    QFETCH(bool, red);
    QFETCH(int, icon);

    // The layout is built with a single Ok button, so only the kind and caption vary between rows.
    const MessageDialogLayout layout(QStringLiteral("texto"), kind, MessageButtons::Ok, givenCaption);
    QCOMPARE(layout.caption(), caption);
    QCOMPARE(layout.textColour(), red ? MessageTextColour::Red : MessageTextColour::Black);
    QCOMPARE(layout.icon().has_value(), icon >= 0);
    if (icon >= 0)
        QCOMPARE(static_cast<int>(*layout.icon()), icon);
}

// Each of the eleven bits from 0 to 10 is placed alone; the rows show shared captions and results,
// e.g. "no to all" reuses "&Não" and result 7, and help's result 0 means it closes nothing.
void TstMessageDialogLayout::everyButtonBit_data() {
    QTest::addColumn<int>("bit");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("glyph");

    QTest::newRow("yes") << 0 << "&Sim" << 6 << 0;
    QTest::newRow("no") << 1 << "&Não" << 7 << 2;
    QTest::newRow("ok") << 2 << "&Ok" << 1 << 0;
    QTest::newRow("cancel") << 3 << "&Cancelar" << 2 << 1;
    QTest::newRow("abort") << 4 << "&Abortar" << 3 << 1;
    QTest::newRow("retry") << 5 << "&Refazer" << 4 << 3;
    QTest::newRow("ignore") << 6 << "&Ignorar" << 5 << 4;
    QTest::newRow("all") << 7 << "&Todos" << 8 << 0;
    QTest::newRow("no to all") << 8 << "&Não" << 7 << 2;
    QTest::newRow("yes to all") << 9 << "&Todos" << 8 << 0;
    QTest::newRow("help closes nothing") << 10 << "&Ajuda" << 0 << 5;
}

void TstMessageDialogLayout::everyButtonBit() {
    QFETCH(int, bit);
    QFETCH(QString, caption);
    QFETCH(int, result);
    QFETCH(int, glyph);

    // 1u << bit turns the row's bit number into the one-button mask, e.g. bit 10 gives 0x400 for
    // help.
    const MessageDialogLayout layout(QString(), 2, quint16(1u << bit));
    QCOMPARE(layout.buttons().size(), 1);
    const MessageButtonPlacement& button = layout.buttons().first();
    QCOMPARE(static_cast<int>(button.button), bit);
    QCOMPARE(button.caption, caption);
    QCOMPARE(button.modalResult, result);
    QCOMPARE(static_cast<int>(button.glyph), glyph);
}

// Every button is 75 x 27 with its left edge 85 pixels after the previous one (a 10-pixel gap), so
// n buttons take 85n - 10 pixels, and the row of buttons is centred in a width that is at least
// 400.
void TstMessageDialogLayout::widthAndButtonPositions_data() {
    QTest::addColumn<quint16>("buttons");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<QStringList>("captions");

    // One button: total 75, (400 - 75) / 2 = 162.5, the half going to the even pixel.
    QTest::newRow("ok") << MessageButtons::Ok << 400 << QList<int>{162} << QStringList{"&Ok"};
    // Two buttons take 160 pixels: (400 - 160) / 2 = 120, and the second starts 85 further on at
    // 205.
    QTest::newRow("yes no") << MessageButtons::YesNo << 400 << QList<int>{120, 205}
                            << QStringList{"&Sim", "&Não"};
    // Three: total 245, still 400 wide; (400 - 245) / 2 = 77.5.
    QTest::newRow("three") << quint16(0b1011) << 400 << QList<int>{78, 163, 248}
                           << QStringList{"&Sim", "&Não", "&Cancelar"};
    // Four: total 330 gives 500.
    QTest::newRow("four") << quint16(0b1111) << 500 << QList<int>{85, 170, 255, 340}
                          << QStringList{"&Sim", "&Não", "&Ok", "&Cancelar"};
    // Five: total 415 gives 600; (600 - 415) / 2 = 92.5.
    QTest::newRow("five") << quint16(0b11111) << 600 << QList<int>{92, 177, 262, 347, 432}
                          << QStringList{"&Sim", "&Não", "&Ok", "&Cancelar", "&Abortar"};
    // Six: total 500 gives 790.
    QTest::newRow("six") << quint16(0b111111) << 790 << QList<int>{145, 230, 315, 400, 485, 570}
                         << QStringList{"&Sim", "&Não", "&Ok", "&Cancelar", "&Abortar", "&Refazer"};
    // Buttons are laid out in bit order, Ok (0x4), Cancel (0x8), then Help (0x400), whatever order
    // the mask was written in.
    QTest::newRow("bit order, not caller's order")
        << quint16(0x400 | 0x8 | 0x4) << 400 << QList<int>{78, 163, 248}
        << QStringList{"&Ok", "&Cancelar", "&Ajuda"};
    // No buttons gives an empty placement list while the width stays at the 400 minimum.
    QTest::newRow("none") << quint16(0) << 400 << QList<int>{} << QStringList{};
    // Bits above help's 0x400 are dropped, leaving only Ok.
    QTest::newRow("bits past help ignored")
        << quint16(0xF800 | 0x4) << 400 << QList<int>{162} << QStringList{"&Ok"};
}

void TstMessageDialogLayout::widthAndButtonPositions() {
    QFETCH(quint16, buttons);
    QFETCH(int, width);
    QFETCH(QList<int>, lefts);
    QFETCH(QStringList, captions);

    const MessageDialogLayout layout(QStringLiteral("texto"), 0, buttons);
    QCOMPARE(layout.width(), width);
    QList<int> placedLefts;
    QStringList placedCaptions;
    for (const MessageButtonPlacement& button : layout.buttons()) {
        // Every placement shares the same size and top edge, so only the left edges and captions
        // differ between rows.
        QCOMPARE(button.geometry.size(), QSize(75, 27));
        QCOMPARE(button.geometry.top(), 4);
        placedLefts << button.geometry.left();
        placedCaptions << button.caption;
    }
    QCOMPARE(placedLefts, lefts);
    QCOMPARE(placedCaptions, captions);
}

// Up to eight lines the height stays at 171, and each further line adds 17 until the height would
// pass 500.
void TstMessageDialogLayout::heightFromLines_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("scrollBar");

    QTest::newRow("empty") << 0 << 171 << false;
    QTest::newRow("eight lines fit the design") << 8 << 171 << false;
    QTest::newRow("nine") << 9 << 188 << false;
    QTest::newRow("twenty: 12 x 17 more") << 20 << 171 + 12 * 17 << false;
    // 27 lines give 171 + 19 x 17 = 494, still under the cap.
    QTest::newRow("twenty-seven: last below the cap") << 27 << 494 << false;
    // 28 lines would need 511, so the height is held at 500 and a vertical scroll bar is turned
    // on.
    QTest::newRow("twenty-eight: capped") << 28 << 500 << true;
    QTest::newRow("hundred: capped") << 100 << 500 << true;
}

void TstMessageDialogLayout::heightFromLines() {
    QFETCH(int, lines);
    QFETCH(int, height);
    QFETCH(bool, scrollBar);

    const MessageDialogHeight computed = MessageDialogLayout::heightForLines(lines);
    QCOMPARE(computed.height, height);
    QCOMPARE(computed.verticalScrollBar, scrollBar);
}

// A lone CR or lone LF becomes CR LF while an existing CR LF is kept; the line count is the number
// of breaks plus one, except that an empty text has zero lines.
void TstMessageDialogLayout::lineBreaksBecomeCrLf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalised");
    QTest::addColumn<int>("lines");

    QTest::newRow("no break") << "uma linha"
                              << "uma linha" << 1;
    QTest::newRow("empty") << ""
                           << "" << 0;
    QTest::newRow("CR") << "a\rb"
                        << "a\r\nb" << 2;
    QTest::newRow("LF") << "a\nb"
                        << "a\r\nb" << 2;
    QTest::newRow("CR LF kept") << "a\r\nb"
                                << "a\r\nb" << 2;
    // LF followed by CR is not one break: each becomes its own CR LF, giving three lines.
    QTest::newRow("LF CR is two breaks") << "a\n\rb"
                                         << "a\r\n\r\nb" << 3;
    QTest::newRow("CR CR LF") << "a\r\r\nb"
                              << "a\r\n\r\nb" << 3;
    QTest::newRow("mixed") << "a\rb\nc\r\nd"
                           << "a\r\nb\r\nc\r\nd" << 4;
    QTest::newRow("trailing break") << "a\n"
                                    << "a\r\n"
                                    << 2;
    QTest::newRow("twenty lines") << QStringList(20, QStringLiteral("linha")).join(u'\n')
                                  << QStringList(20, QStringLiteral("linha")).join(QStringLiteral("\r\n"))
                                  << 20;
}

void TstMessageDialogLayout::lineBreaksBecomeCrLf() {
    QFETCH(QString, text);
    QFETCH(QString, normalised);
    QFETCH(int, lines);

    const MessageDialogLayout layout(text, 0, MessageButtons::Ok);
    QCOMPARE(layout.text(), normalised);
    QCOMPARE(layout.lineCount(), lines);
}

// The result column holds the modal result Escape returns, 0 when Escape answers nothing; Cancel
// (2) wins over No (7), and Abort does not count.
void TstMessageDialogLayout::escapeAnswersOnlyWithCancelOrNo_data() {
    QTest::addColumn<quint16>("buttons");
    QTest::addColumn<int>("result"); // 0: Escape is refused

    QTest::newRow("ok") << MessageButtons::Ok << 0;
    QTest::newRow("help") << quint16(0x400) << 0;
    QTest::newRow("yes no") << MessageButtons::YesNo << 7;
    QTest::newRow("ok cancel") << quint16(0x4 | 0x8) << 2;
    QTest::newRow("yes no cancel: cancel first") << quint16(0x1 | 0x2 | 0x8) << 2;
    QTest::newRow("abort retry ignore") << quint16(0x10 | 0x20 | 0x40) << 0;
}

void TstMessageDialogLayout::escapeAnswersOnlyWithCancelOrNo() {
    QFETCH(quint16, buttons);
    QFETCH(int, result);

    const MessageDialogLayout layout(QStringLiteral("texto"), 3, buttons);
    // escapeResult is optional; value_or(0) maps "no Escape answer" onto the rows' 0.
    QCOMPARE(layout.escapeResult().value_or(0), result);
}

// The screen is taken as 96 dpi. Proportional scales by printer dpi over screen dpi and takes 500
// off each side, FitToPage fills the page keeping the proportions, and None keeps the pixel size,
// shrinking proportionally only when the page is smaller.
void TstMessageDialogLayout::printScreenRect_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSizeF>("printerDpi");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QRect>("rect");

    // 1024 x 6.25 = 6400 and 768 x 6.25 = 4800, since 600 / 96 = 6.25.
    const QSize landscape600(6400, 4900);
    // 1024 x 768 at 96 dpi on a 600 dpi printer: 6400 x 4800, less 500 each way.
    QTest::newRow("proportional") << int(PrintScale::Proportional) << QSize(1024, 768) << QSizeF(600, 600)
                                  << landscape600 << QRect(0, 0, 5900, 4300);
    // 1920 x 1080 would be 11500 x 6250: shrunk to the page width, keeping the proportions.
    QTest::newRow("proportional wider than the page")
        << int(PrintScale::Proportional) << QSize(1920, 1080) << QSizeF(600, 600) << landscape600
        << QRect(0, 0, 6400, 3478);
    // At equal dpi taking off 500 would leave a negative size, so the image keeps its own 300 x
    // 200.
    QTest::newRow("proportional, reduction larger than the image")
        << int(PrintScale::Proportional) << QSize(300, 200) << QSizeF(96, 96) << landscape600
        << QRect(0, 0, 300, 200);
    // 1000 x 500 scaled by 4 reaches the page width of 4000 at a height of 2000, which fits under
    // 3000.
    QTest::newRow("fit to the page width")
        << int(PrintScale::FitToPage) << QSize(1000, 500) << QSizeF(600, 600) << QSize(4000, 3000)
        << QRect(0, 0, 4000, 2000);
    // A square image is limited by the page height, 3000, so it prints at 3000 x 3000.
    QTest::newRow("fit to the page height")
        << int(PrintScale::FitToPage) << QSize(1000, 1000) << QSizeF(600, 600) << QSize(4000, 3000)
        << QRect(0, 0, 3000, 3000);
    QTest::newRow("own size") << int(PrintScale::None) << QSize(800, 600) << QSizeF(600, 600)
                              << QSize(4000, 3000) << QRect(0, 0, 800, 600);
    // 5000 x 1000 is shrunk to the page width of 4000, keeping its 5:1 ratio, giving 4000 x 800.
    QTest::newRow("own size larger than the page")
        << int(PrintScale::None) << QSize(5000, 1000) << QSizeF(600, 600) << QSize(4000, 3000)
        << QRect(0, 0, 4000, 800);
    // An empty image size gives a null rectangle.
    QTest::newRow("no image") << int(PrintScale::Proportional) << QSize() << QSizeF(600, 600) << landscape600
                              << QRect();
}

void TstMessageDialogLayout::printScreenRect() {
    QFETCH(int, scale);
    QFETCH(QSize, image);
    QFETCH(QSizeF, printerDpi);
    QFETCH(QSize, page);
    QFETCH(QRect, rect);

    QCOMPARE(MessageDialogLayout::printScreenRect(static_cast<PrintScale>(scale), image, QSizeF(96, 96),
                                                  printerDpi, page),
             rect);
}

// Runs the tests without a GUI application; the moc include is needed for the Q_OBJECT class
// declared in this .cpp.
QTEST_GUILESS_MAIN(TstMessageDialogLayout)
#include "tst_messagedialoglayout.moc"
