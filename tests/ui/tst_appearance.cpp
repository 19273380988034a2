#include "common/Appearance.h"
#include "common/QtTranslation.h"
#include "common/TfrmModDialogo.h"
#include "data/Modulos.h"
#include "data/Settings.h"
#include "operadora/TfrmNovaOperadora.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmSelDiretorio.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"
#include "support/widgets/ModalWatcher.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace zep;

class TstAppearance : public QObject {
    Q_OBJECT

    // The colour the user sees at a point of a part of a window (the window's own rendering: a part may be
    // transparent and show its parent's background).
    static QColor colourAt(QWidget* part, QPoint at) {
        QWidget* window = part->window();
        const QImage image = window->grab().toImage();
        // mapTo gives logical coordinates; scaling by the grab's device pixel ratio reaches the
        // same spot, e.g. (6,10) at ratio 2 reads pixel (12,20).
        const QPoint p = part->mapTo(window, at) * image.devicePixelRatio();
        return image.pixelColor(p);
    }
    static QColor colourAtCentre(QWidget* part) { return colourAt(part, part->rect().center()); }

private slots:
    // Applied once, before every test, since each case reads what it sets up.
    void initTestCase() { Appearance::apply(*qApp); }
    void init() {
        // A rule Qt cannot read is only a warning, given when a widget is first styled; here it fails the
        // test.
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("style ?sheet"), QRegularExpression::CaseInsensitiveOption));
    }

    // Each row pairs a family the forms name with the installed family expected to stand in for
    // it.
    void namedFamiliesGetMetricCompatibleFonts_data() {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("installed");
        QTest::newRow("Tahoma") << "Tahoma"
                                << "DejaVu Sans Condensed";
        QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                       << "DejaVu Sans Condensed";
        QTest::newRow("Verdana") << "Verdana"
                                 << "DejaVu Sans";
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman"
                                         << "Liberation Serif";
        QTest::newRow("Courier New") << "Courier New"
                                     << "Liberation Mono";
    }
    void namedFamiliesGetMetricCompatibleFonts() {
        QFETCH(QString, named);
        QFETCH(QString, installed);
        // A machine that has the real family reports it, so there is no substitution to check.
        if (QFontInfo(QFont(named)).family() == named)
            QSKIP("this machine has the family itself");
        QCOMPARE(QFontInfo(QFont(named)).family(), installed);
        QFont bold(named);
        bold.setBold(true);
        QCOMPARE(QFontInfo(bold).family(), installed);
    }

    // Opens the main window, a dialog and the folder chooser on an empty database and reads the
    // colour each one paints.
    void theStyleSheetColoursTheScreens() {
        // Declared first so it is destroyed last, after the windows using its folder and database.
        test::TempBase base;
        Settings settings(base.folder());
        Modulos modulos;
        test::ScriptedMessenger messenger;
        // The empty database offers the registration; the user declines it here.
        test::ModalWatcher registration(test::ModalWatcher::of<TfrmNovaOperadora>(),
                                        [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
        TfrmPrincipal principal(modulos, settings, messenger);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        QCOMPARE(colourAt(principal.findChild<QWidget*>("pnlCabecalho"), QPoint(6, 10)),
                 Appearance::darkGreen());

        TfrmModDialogo dialogo(modulos.dm, messenger);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        QCOMPARE(colourAtCentre(dialogo.areaCliente()), QColor(Qt::white));
        QCOMPARE(colourAtCentre(dialogo.findChild<QWidget*>("faixaBotoes")), Appearance::bandBlue());

        TfrmSelDiretorio pasta(settings, messenger);
        pasta.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pasta));
        QCOMPARE(colourAtCentre(pasta.findChild<QWidget*>("band")), Appearance::bandBlue());
        // No message at all: none of the three windows complained, and the registration offer was
        // declined by the watcher, not through the messenger.
        QVERIFY(messenger.messages.isEmpty());
    }

    void qtsOwnDialogsSpeakPortuguese() {
        // Buttons take their texts when created, so the box is built only after the translation
        // loads.
        QVERIFY(installQtTranslation(*qApp));
        QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save | QDialogButtonBox::Open);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salvar"));
        QCOMPARE(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("Abrir"));
    }
};

// QTEST_MAIN builds the QApplication the widgets need and runs the private slots in declaration
// order.
QTEST_MAIN(TstAppearance)
#include "tst_appearance.moc"
