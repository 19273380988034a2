/*
 * Tests TfrmMyMessageDlg, its MyMessageDlg entry point, DialogMessenger and the busy cursor
 * helpers, with the program's appearance applied once before every case. Modal cases go through
 * answer(), which queues a script on the event loop and then calls the code that opens the dialog.
 * The script runs once the modal loop is processing events, finds the dialog with shownDialog()
 * and presses its buttons or keys. Non-modal cases build the dialog directly and compare its
 * geometry, fonts, colours and captions against MessageDialogLayout or fixed values. Most modal
 * cases end by checking that no dialog window is left among the top-level widgets.
 */
#include "common/Appearance.h"
#include "common/CursorEspera.h"
#include "common/DialogMessenger.h"
#include "common/MessageDialogLayout.h"
#include "common/MyMessageDlg.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>

using namespace zep;

namespace {

// Prefers the active modal widget. Otherwise it falls back to the first visible top-level dialog
// of this type, and returns nullptr when there is none.
TfrmMyMessageDlg* shownDialog() {
    if (auto* modal = qobject_cast<TfrmMyMessageDlg*>(QApplication::activeModalWidget()))
        return modal;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<TfrmMyMessageDlg*>(window); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Counts hidden dialogs too, so a dialog that closed but still exists as a top-level widget fails
// the check.
bool anyDialogLeft() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](QWidget* window) { return qobject_cast<TfrmMyMessageDlg*>(window) != nullptr; });
}

// Drives the dialog that `show` opens, once the dialog's own event loop runs.
int answer(const std::function<void(TfrmMyMessageDlg*)>& script, const std::function<int()>& show) {
    // The zero-delay timer is queued before show() starts its modal loop, so the script runs while
    // the dialog is open and show() then returns the dialog's answer.
    QTimer::singleShot(0, qApp, [script] {
        TfrmMyMessageDlg* dialog = shownDialog();
        // Keys go where the user's would: to the focused control of the active dialog.
        if (dialog && !QTest::qWaitForWindowActive(dialog))
            qWarning("the dialog never became active");
        // The script still runs after the warning, and it may receive nullptr if no dialog was
        // found.
        script(dialog);
    });
    return show();
}

// Compares the full text, mnemonic ampersand included, so callers pass "&Ok" rather than "Ok". It
// returns nullptr when no button matches.
QPushButton* buttonCaptioned(QWidget* dialog, const QString& caption) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

// findChildren gives no guarantee of on-screen order, so the buttons are sorted by the left edge
// of their geometry.
QList<QPushButton*> buttonsLeftToRight(QWidget* dialog) {
    QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton* a, QPushButton* b) { return a->geometry().left() < b->geometry().left(); });
    return buttons;
}

// For example, lines(3) yields "linha 1\nlinha 2\nlinha 3", with no trailing newline.
QString lines(int count) {
    QStringList text;
    for (int i = 1; i <= count; ++i)
        text << QStringLiteral("linha %1").arg(i);
    return text.join(u'\n');
}

} // namespace

// Checks a dialog's answers, layout, fonts and colours, the failed print path, and how the busy
// cursor behaves around a message.
class TstMyMessageDlg : public QObject {
    Q_OBJECT
private slots:
    // The dialogs are looked at with the program's appearance (style sheet and fonts) applied.
    void initTestCase();
    void answers_data();
    void answers();
    void geometryFollowsLayout_data();
    void geometryFollowsLayout();
    void longLineGrowsWindowAsItWraps();
    void captionAndColourByKind_data();
    void captionAndColourByKind();
    void buttonsAndTextInTahomaFit_data();
    void buttonsAndTextInTahomaFit();
    void pictureReplacesIcon();
    void failedPrintIsReportedAndDialogStays();
    void cursorIsDefaultDuringAndAfter();
    void busyCursorNestsAndKeepsPainting();
    void messengerUsesDialog_data();
    void messengerUsesDialog();
};

// Runs once before the first test slot, so every dialog below is built with the style sheet and
// fonts in force.
void TstMyMessageDlg::initTestCase() {
    Appearance::apply(*qApp);
}

// Each row gives a button mask, an optional default button, a sequence of actions and the value
// MyMessageDlg must return.
void TstMyMessageDlg::answers_data() {
    QTest::addColumn<quint16>("buttons");
    QTest::addColumn<int>("defaultButton");   // a MessageButton, or -1 for none given
    QTest::addColumn<QStringList>("actions"); // a caption to click, "<Esc>", "<Enter>", "<Tab>" or "<close>"
    QTest::addColumn<int>("result");

    // -1 becomes std::nullopt in answers(), meaning the caller names no default button.
    constexpr int none = -1;
    const int no = int(MessageButton::No);
    QTest::newRow("sim") << MessageButtons::YesNo << none << QStringList{"&Sim"} << 6;
    QTest::newRow("não") << MessageButtons::YesNo << none << QStringList{"&Não"} << 7;
    QTest::newRow("ok") << MessageButtons::Ok << none << QStringList{"&Ok"} << 1;
    QTest::newRow("todos") << quint16(0x80 | 0x8) << none << QStringList{"&Todos"} << 8;
    QTest::newRow("escape answers não") << MessageButtons::YesNo << none << QStringList{"<Esc>"} << 7;
    QTest::newRow("closing answers cancelar") << quint16(0x4 | 0x8) << none << QStringList{"<close>"} << 2;
    QTest::newRow("escape answers cancelar before não")
        << quint16(0x1 | 0x2 | 0x8) << none << QStringList{"<Esc>"} << 2;
    // The first two actions must leave the dialog open, so only the final Ok click answers it.
    QTest::newRow("escape and close refused without cancel or não")
        << MessageButtons::Ok << none << QStringList{"<Esc>", "<close>", "&Ok"} << 1;
    // Each press of Ajuda must leave the dialog open. The row's value is then produced by Ok.
    QTest::newRow("ajuda closes nothing")
        << quint16(0x400 | 0x4) << none << QStringList{"&Ajuda", "&Ajuda", "&Ok"} << 1;
    // Enter presses the default button: the first unless the caller names one.
    QTest::newRow("enter: the first") << MessageButtons::YesNo << none << QStringList{"<Enter>"} << 6;
    QTest::newRow("enter: não by default") << MessageButtons::YesNo << no << QStringList{"<Enter>"} << 7;
    QTest::newRow("enter: ok alone") << MessageButtons::Ok << no << QStringList{"<Enter>"} << 1;
    // Tab moves focus from the first button to the next one, so Enter then presses that button.
    QTest::newRow("enter after tab: the next button")
        << MessageButtons::YesNo << none << QStringList{"<Tab>", "<Enter>"} << 7;
    QTest::newRow("escape with não by default") << MessageButtons::YesNo << no << QStringList{"<Esc>"} << 7;
}

void TstMyMessageDlg::answers() {
    QFETCH(quint16, buttons);
    QFETCH(int, defaultButton);
    QFETCH(QStringList, actions);
    QFETCH(int, result);
    // Turns the row's int into the optional default button that is passed to MyMessageDlg.
    const std::optional<MessageButton> padrao =
        defaultButton < 0 ? std::nullopt : std::optional(static_cast<MessageButton>(defaultButton));

    QStringList stillOpenAfter;
    // The script performs each action in turn and records every action after which the dialog is
    // still visible.
    const int answered = answer(
        [&](TfrmMyMessageDlg* dialog) {
            for (const QString& action : actions) {
                if (action == QLatin1String("<Esc>"))
                    QTest::keyClick(dialog, Qt::Key_Escape);
                else if (action == QLatin1String("<Enter>"))
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                                    Qt::Key_Return);
                else if (action == QLatin1String("<Tab>"))
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                                    Qt::Key_Tab);
                else if (action == QLatin1String("<close>"))
                    dialog->close();
                else
                    QTest::mouseClick(buttonCaptioned(dialog, action), Qt::LeftButton);
                if (dialog->isVisible())
                    stillOpenAfter << action;
            }
        },
        [&] { return MyMessageDlg(QStringLiteral("Confirma?"), 3, buttons, {}, {}, 0, padrao); });

    QCOMPARE(answered, result);
    // Every action but the last must leave the dialog open, and the last must close it. For
    // one-action rows, mid(0, 0) is the empty list.
    QCOMPARE(stillOpenAfter, actions.mid(0, actions.size() - 1));
    QVERIFY(!anyDialogLeft());
}

// The expected height is given per row, while the width and button placement come from
// MessageDialogLayout.
void TstMyMessageDlg::geometryFollowsLayout_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint16>("buttons");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("scrollBar");

    QTest::newRow("ok") << "Gravado." << MessageButtons::Ok << 171 << false;
    QTest::newRow("sim não") << "Confirma?" << MessageButtons::YesNo << 171 << false;
    QTest::newRow("six buttons") << "Texto" << quint16(0b111111) << 171 << false;
    // Evaluates to 171 + 204 = 375.
    QTest::newRow("twenty lines") << lines(20) << MessageButtons::Ok << 171 + 12 * 17 << false;
    // Forty lines stop at a height of 500, and the memo must then show its vertical scroll bar
    // permanently.
    QTest::newRow("forty lines capped") << lines(40) << MessageButtons::Ok << 500 << true;
}

void TstMyMessageDlg::geometryFollowsLayout() {
    QFETCH(QString, text);
    QFETCH(quint16, buttons);
    QFETCH(int, height);
    QFETCH(bool, scrollBar);

    // Built from the same text, kind and mask as the dialog, so the dialog must reproduce its
    // width and button geometries exactly.
    const MessageDialogLayout layout(text, 0, buttons);
    TfrmMyMessageDlg dialog(text, 0, buttons);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.size(), QSize(layout.width(), height));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    // The band fills the bottom 35 pixels across the full width. For a height of 171 that is
    // QRect(0, 136, width, 35).
    QCOMPARE(dialog.findChild<QWidget*>(QStringLiteral("band"))->geometry(),
             QRect(0, height - 35, layout.width(), 35));
    auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("memo"));
    // The memo starts 38 pixels in from the left and reaches the right edge and the top of the
    // band.
    QCOMPARE(memo->geometry(), QRect(38, 0, layout.width() - 38, height - 35));
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, scrollBar);
    // The memo must hold the text with every CRLF turned into a plain newline.
    QCOMPARE(memo->toPlainText(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // Pairs the buttons by index after sorting, so the layout's list must be in left-to-right
    // order as well.
    const QList<QPushButton*> shown = buttonsLeftToRight(&dialog);
    QCOMPARE(shown.size(), layout.buttons().size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const MessageButtonPlacement& placement = layout.buttons().at(i);
        QCOMPARE(shown.at(i)->text(), placement.caption);
        QCOMPARE(shown.at(i)->geometry(), placement.geometry);
        QVERIFY(shown.at(i)->font().bold());
        QCOMPARE(shown.at(i)->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!shown.at(i)->icon().isNull());
    }
    auto* print = dialog.findChild<QToolButton*>(QStringLiteral("printScreen"));
    QCOMPARE(print->toolTip(), QStringLiteral("Imprime a tela"));
    // The print tool button must end strictly left of the first answer button.
    QVERIFY(print->geometry().right() < layout.buttons().first().geometry.left());
}

void TstMyMessageDlg::longLineGrowsWindowAsItWraps() {
    const QString text = QStringLiteral("Operação não realizada! Ocorreu o erro:  ") +
                         QStringLiteral("palavra ").repeated(300);
    TfrmMyMessageDlg dialog(text, 1, MessageButtons::Ok);
    QVERIFY(dialog.height() > 171);
    // Accepts 171 plus a whole multiple of 17. At the cap of 500 it instead requires the remainder
    // 329 % 17 = 6.
    QCOMPARE((dialog.height() - 171) % 17, dialog.height() == 500 ? (500 - 171) % 17 : 0);
}

void TstMyMessageDlg::captionAndColourByKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("icon");

    // Each row gives the expected window title, whether the memo text is red, and whether the icon
    // label holds a pixmap.
    QTest::newRow("warning") << 0 << QString() << "CUIDADO" << false << true;
    QTest::newRow("error") << 1 << QString() << "E R R O" << true << true;
    QTest::newRow("error captioned Atenção") << 1 << "Atenção"
                                             << "Atenção" << true << true;
    QTest::newRow("information") << 2 << QString() << "Informação" << false << true;
    QTest::newRow("confirmation") << 3 << QString() << "Confirme" << false << true;
    // An unknown kind gives an empty title and leaves the icon label without a pixmap.
    QTest::newRow("unknown kind: no icon") << 9 << QString() << "" << false << false;
}

// The colour is read from the pixels of the shown dialog, with the program's style sheet in force.
void TstMyMessageDlg::captionAndColourByKind() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(bool, red);
    QFETCH(bool, icon);

    TfrmMyMessageDlg dialog(QStringLiteral("Mensagem de teste"), kind, MessageButtons::Ok, QPixmap(),
                            caption);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("icon"))->pixmap().isNull(), !icon);

    // Renders the memo as currently shown, so the style sheet's colours are what gets counted.
    const QImage memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("memo"))->grab().toImage();
    int redPixels = 0;
    int darkPixels = 0;
    int whitePixels = 0;
    for (int y = 0; y < memo.height(); ++y)
        for (int x = 0; x < memo.width(); ++x) {
            const QColor c = memo.pixelColor(x, y);
            // A pixel counts as red when it is (200, 40, 40), and as dark when it is (30, 30, 30).
            // No pixel can count as both, because red needs a red channel above 180 and dark needs
            // one below 90.
            redPixels += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            darkPixels += c.red() < 90 && c.green() < 90 && c.blue() < 90;
            whitePixels += c == QColor(Qt::white);
        }
    // Pure white must cover more than half the memo, so the background is checked as well as the
    // text.
    QVERIFY2(whitePixels > memo.width() * memo.height() / 2, "the memo is white");
    // The text colours are exclusive: red text may have no dark pixels, and dark text may have no
    // red ones.
    if (red) {
        QVERIFY2(redPixels > 20, qPrintable(QString::number(redPixels)));
        QCOMPARE(darkPixels, 0);
    } else {
        QVERIFY2(darkPixels > 20, qPrintable(QString::number(darkPixels)));
        QCOMPARE(redPixels, 0);
    }
}

void TstMyMessageDlg::buttonsAndTextInTahomaFit_data() {
    QTest::addColumn<quint16>("buttons");
    QTest::newRow("six") << quint16(0b111111);
    QTest::newRow("all eleven") << quint16(0x7ff);
}

// The text and the buttons are set in Tahoma (its metric-compatible substitute), and every caption fits its
// button with its glyph.
void TstMyMessageDlg::buttonsAndTextInTahomaFit() {
    QFETCH(quint16, buttons);
    TfrmMyMessageDlg dialog(QStringLiteral("Texto"), 1, buttons);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.findChild<QPlainTextEdit*>(QStringLiteral("memo"))->font().family(),
             QStringLiteral("Tahoma"));
    for (QPushButton* button : buttonsLeftToRight(&dialog)) {
        QCOMPARE(button->font().family(), QStringLiteral("Tahoma"));
        QVERIFY(button->font().bold());
        // The caption and the glyph beside it fit the area the style draws them in.
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = button->rect();
        const int room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        // The ampersand is removed because it is not drawn. The width needed is the text advance
        // plus the icon width plus 4 pixels.
        const int needed = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')) +
                           button->iconSize().width() + 4;
        QVERIFY2(needed <= room, qPrintable(button->text() + ": " + QString::number(needed) + " in " +
                                            QString::number(room)));
    }
}

void TstMyMessageDlg::pictureReplacesIcon() {
    QPixmap picture(16, 16);
    picture.fill(Qt::green);
    // The check reads the label straight after construction, so the picture must already be in
    // place without the dialog being shown.
    TfrmMyMessageDlg dialog(QStringLiteral("Mensagem"), 1, MessageButtons::Ok, picture);
    const QPixmap shown = dialog.findChild<QLabel*>(QStringLiteral("icon"))->pixmap();
    QCOMPARE(shown.size(), QSize(16, 16));
    QCOMPARE(shown.toImage().pixelColor(8, 8), QColor(Qt::green));
}

void TstMyMessageDlg::failedPrintIsReportedAndDialogStays() {
    // The failure path is only reachable with no default printer, so the test is skipped
    // otherwise.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("a default printer exists here; the failure path needs a machine without one");

    QString failureTitle;
    QString failureText;
    bool outerStayedOpen = false;
    const int answered = answer(
        [&](TfrmMyMessageDlg* outer) {
            // Queued before the print click, this runs inside the modal loop of the failure dialog
            // that the click opens. It does nothing if the only dialog found is the outer one.
            QTimer::singleShot(0, qApp, [&, outer] {
                TfrmMyMessageDlg* failure = shownDialog();
                if (!failure || failure == outer)
                    return;
                failureTitle = failure->windowTitle();
                failureText = failure->findChild<QPlainTextEdit*>(QStringLiteral("memo"))->toPlainText();
                QTest::mouseClick(buttonCaptioned(failure, QStringLiteral("&Ok")), Qt::LeftButton);
            });
            // The click runs the print handler and its failure dialog before returning, so the
            // failure details are already captured on the next line.
            QTest::mouseClick(outer->findChild<QToolButton*>(QStringLiteral("printScreen")), Qt::LeftButton);
            outerStayedOpen = outer->isVisible();
            QTest::mouseClick(buttonCaptioned(outer, QStringLiteral("&Ok")), Qt::LeftButton);
        },
        [] { return MyMessageDlg(QStringLiteral("Mensagem"), 2, MessageButtons::Ok); });

    QCOMPARE(answered, 1);
    QCOMPARE(failureText, QStringLiteral("Indisponível para impressão"));
    QCOMPARE(failureTitle, QStringLiteral("E R R O"));
    QVERIFY(outerStayedOpen);
    // Neither the print attempt nor its failure message may leave an override cursor behind.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!anyDialogLeft());
}

void TstMyMessageDlg::cursorIsDefaultDuringAndAfter() {
    // After these two calls the expected override shape is BusyCursor, so the second call has
    // replaced the first.
    CursorEspera(Qt::WaitCursor);
    CursorEspera(Qt::BusyCursor);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);

    bool overriddenWhileShown = true;
    answer(
        [&](TfrmMyMessageDlg* dialog) {
            // Records whether any override cursor existed while the dialog was up. The test
            // requires that there was none.
            overriddenWhileShown = QApplication::overrideCursor() != nullptr;
            QTest::mouseClick(buttonCaptioned(dialog, QStringLiteral("&Ok")), Qt::LeftButton);
        },
        [] { return MyMessageDlg(QStringLiteral("Mensagem"), 0, MessageButtons::Ok); });

    QVERIFY(!overriddenWhileShown);
    // The earlier override cursor must still be gone after the dialog closes.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!anyDialogLeft());
}

void TstMyMessageDlg::busyCursorNestsAndKeepsPainting() {
    QWidget window;
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    {
        // The outer busy scope. Once it ends, the checks after the block require that no override
        // cursor remains.
        BusyCursor busy;
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // The window under work goes on painting (its wait panel, its progress).
        QVERIFY(window.updatesEnabled());
        // A second busy call replaces the cursor rather than stacking it: one arrow undoes both.
        CursorEspera(Qt::BusyCursor);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        {
            // An inner busy stretch, and a message answered meanwhile, leave the outer one busy.
            BusyCursor inner;
            answer(
                [](TfrmMyMessageDlg* dialog) {
                    QTest::mouseClick(buttonCaptioned(dialog, QStringLiteral("&Ok")), Qt::LeftButton);
                },
                [] { return MyMessageDlg(QStringLiteral("Mensagem"), 0, MessageButtons::Ok); });
        }
        // After the inner scope and the message inside it, the outer scope's WaitCursor is back.
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(window.updatesEnabled());
}

// Each row picks ask() or message(), the control to press, and the title, captions and yes answer
// the dialog must show and give.
void TstMyMessageDlg::messengerUsesDialog_data() {
    QTest::addColumn<bool>("question");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("defaultNo");

    const QStringList yesNo{"&Sim", "&Não"};
    QTest::newRow("question answered sim") << true << 3 << "&Sim"
                                           << "Confirme" << yesNo << true << false;
    QTest::newRow("question answered não") << true << 3 << "&Não"
                                           << "Confirme" << yesNo << false << false;
    QTest::newRow("enter on a question: sim") << true << 3 << "<Enter>"
                                              << "Confirme" << yesNo << true << false;
    // With DefaultAnswer::No, Enter must answer no even though Sim is still the leftmost button.
    QTest::newRow("enter on a question that discards: não") << true << 3 << "<Enter>"
                                                            << "Confirme" << yesNo << false << true;
    QTest::newRow("error message") << false << 1 << "&Ok"
                                   << "E R R O" << QStringList{"&Ok"} << false << false;
    QTest::newRow("information message") << false << 2 << "&Ok"
                                         << "Informação" << QStringList{"&Ok"} << false << false;
}

void TstMyMessageDlg::messengerUsesDialog() {
    QFETCH(bool, question);
    QFETCH(int, kind);
    QFETCH(QString, click);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    QFETCH(bool, answerYes);
    QFETCH(bool, defaultNo);

    DialogMessenger messenger;
    QString shownTitle;
    QStringList shownCaptions;
    const int answered = answer(
        [&](TfrmMyMessageDlg* dialog) {
            shownTitle = dialog->windowTitle();
            for (QPushButton* button : buttonsLeftToRight(dialog))
                shownCaptions << button->text();
            // Enter goes to the focused widget, which is the default button if the dialog gave it
            // focus.
            if (click == QLatin1String("<Enter>"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else
                QTest::mouseClick(buttonCaptioned(dialog, click), Qt::LeftButton);
        },
        [&] {
            // ask() is turned into 1 or 0, while message() always yields 0, so answerYes is false
            // for the message rows.
            if (question)
                return messenger.ask(QStringLiteral("Deseja excluir?"),
                                     defaultNo ? DefaultAnswer::No : DefaultAnswer::Yes)
                           ? 1
                           : 0;
            messenger.message(QStringLiteral("Aviso"), static_cast<MessageKind>(kind));
            return 0;
        });

    QCOMPARE(shownTitle, title);
    // The captions are compared in left-to-right order, mnemonic ampersands included.
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(answered == 1, answerYes);
}

QTEST_MAIN(TstMyMessageDlg)
#include "tst_mymessagedlg.moc"
