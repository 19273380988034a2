#include "support/ScriptedMessenger.h"

#include <QTest>

using namespace zep;

// The messenger tests answer core's questions with: prepared answers go out in order, and a question no
// answer was prepared for fails the running test rather than passing as a silent "no".
class TstScriptedMessenger : public QObject {
    Q_OBJECT
private slots:
    void answersInOrderAndFailsOnAnUnscriptedQuestion() {
        test::ScriptedMessenger messenger;
        messenger.answers = {true, false};
        QVERIFY(messenger.ask(QStringLiteral("Primeira?")));
        QVERIFY(!messenger.ask(QStringLiteral("Segunda?")));

        // Were the question let through, the expected failure would not come and the check after it
        // would count as an unexpected pass.
        QEXPECT_FAIL("", "a question without a prepared answer fails the test", Continue);
        const bool answer = messenger.ask(QStringLiteral("Terceira?"));
        QVERIFY(!answer);
        QCOMPARE(messenger.questions, (QStringList{QStringLiteral("Primeira?"), QStringLiteral("Segunda?"),
                                                   QStringLiteral("Terceira?")}));
        QVERIFY(messenger.messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstScriptedMessenger)
#include "tst_scriptedmessenger.moc"
