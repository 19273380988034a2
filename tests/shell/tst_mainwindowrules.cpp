/*
 * Checks the main window's pure rules: how the window size scales to the screen, which menus open
 * after connecting or registering an operator, and when the old menus apply. Each test feeds a
 * data table through QFETCH into one MainWindowRules call and compares the result.
 */
#include "shell/MainWindowRules.h"

#include <QDate>
#include <QTest>

using namespace zep;

class TstMainWindowRules : public QObject {
    Q_OBJECT
private slots:
    void scalesToTheScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("expected");
        // An 800-wide screen keeps the 1016x722 base size whatever its height, as the next row
        // shows with 480.
        QTest::newRow("800 wide leaves it") << QSize(800, 600) << QSize(1016, 722);
        QTest::newRow("800 wide, other height leaves it") << QSize(800, 480) << QSize(1016, 722);
        // Expected values use integer division: 1024*1016/800 = 1300 and 768*722/600 = 924,
        // fractions dropped.
        QTest::newRow("1024x768") << QSize(1024, 768) << QSize(1024 * 1016 / 800, 768 * 722 / 600);
        // Truncation again: 640*1016/800 = 812.8 gives 812 and 480*722/600 = 577.6 gives 577.
        QTest::newRow("640x480 shrinks") << QSize(640, 480) << QSize(812, 577);
    }
    void scalesToTheScreen() {
        QFETCH(QSize, screen);
        QFETCH(QSize, expected);
        QCOMPARE(MainWindowRules::escala(screen, QSize(1016, 722)), expected);
    }

    void enablesMenusByConnectionAndOperator_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("hasOperator");
        QTest::newRow("disconnected") << false << false;
        QTest::newRow("connected, empty database") << true << false;
        QTest::newRow("connected with operator") << true << true;
    }
    void enablesMenusByConnectionAndOperator() {
        QFETCH(bool, connected);
        QFETCH(bool, hasOperator);
        // After connecting, four menus follow the connection alone, while Utilitários also needs
        // an operator.
        const MenuEnabling m = MainWindowRules::aposConexao(connected, hasOperator);
        QCOMPARE(m.assistencia, connected);
        QCOMPARE(m.relatorioGerencial, connected);
        QCOMPARE(m.envio, connected);
        QCOMPARE(m.selecionarOperadora, connected);
        QCOMPARE(m.utilitarios, connected && hasOperator);
        // HabilitaMenus leaves "Utilitários" as the connection left it, opens it for an operator registered
        // since, and ties the backup to the operator.
        const MenuEnabling h = MainWindowRules::HabilitaMenus(connected, hasOperator, true);
        QCOMPARE(h.utilitarios, true);
        QCOMPARE(MainWindowRules::HabilitaMenus(connected, hasOperator, false).utilitarios,
                 connected && hasOperator);
        QCOMPARE(h.copiaDeSeguranca, hasOperator);
        QCOMPARE(h.assistencia, connected);
    }

    void oldMenusBefore2005AndForNoQuarter_data() {
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<bool>("old");
        // An invalid QDate, meaning no quarter is selected, counts as old.
        QTest::newRow("no quarter") << QDate() << true;
        QTest::newRow("4th 2004") << QDate(2004, 10, 1) << true;
        // 1 January 2005 is the first quarter that is not old.
        QTest::newRow("1st 2005") << QDate(2005, 1, 1) << false;
        QTest::newRow("2007") << QDate(2007, 4, 1) << false;
    }
    void oldMenusBefore2005AndForNoQuarter() {
        QFETCH(QDate, quarter);
        QFETCH(bool, old);
        QCOMPARE(MainWindowRules::menusAntigos(quarter), old);
    }
};

QTEST_GUILESS_MAIN(TstMainWindowRules)
#include "tst_mainwindowrules.moc"
