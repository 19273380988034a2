#include "support/ScriptedMessenger.h"

namespace zep::test {

void ScriptedMessenger::message(const QString& text, MessageKind kind) {
    messages << text;
    kinds << kind;
}

bool ScriptedMessenger::ask(const QString& question) {
    questions << question;
    return answers.isEmpty() ? false : answers.takeFirst();
}

} // namespace zep::test
