/*
 * Records each message as one entry in three parallel lists, so index i of messages, kinds and
 * captions always describes the same message; questions take their answers from the front of the
 * queue.
 */
#include "support/ScriptedMessenger.h"

#include <QTest>

namespace zep::test {

void ScriptedMessenger::message(const QString& text, MessageKind kind) {
    messages << text;
    kinds << kind;
    // The empty caption keeps captions in step with messages, and messageTitled then overwrites it
    // with the real one.
    captions << QString();
}

void ScriptedMessenger::messageTitled(const QString& text, MessageKind kind, const QString& caption) {
    message(text, kind);
    captions.last() = caption;
}

bool ScriptedMessenger::ask(const QString& question, DefaultAnswer defaultAnswer) {
    questions << question;
    defaults << defaultAnswer;
    if (answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + question), __FILE__, __LINE__);
        return false;
    }
    return answers.takeFirst();
}

} // namespace zep::test
