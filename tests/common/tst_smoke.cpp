/*
 * Only confirms that the test harness builds and runs.
 */
#include <QTest>
class TstSmoke : public QObject {
    Q_OBJECT
private slots:
    void runs() { QVERIFY(true); }
};
QTEST_GUILESS_MAIN(TstSmoke)
#include "tst_smoke.moc"
