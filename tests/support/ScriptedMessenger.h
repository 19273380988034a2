#pragma once

#include "common/Messenger.h"

#include <QStringList>

namespace zep::test {

// Records every message core shows and answers questions from a queue of prepared answers. A question with
// no answer left fails the running test (and is answered "no"): a test must say how each question it
// meets is answered, so that a question nobody expected never passes unnoticed.
class ScriptedMessenger : public Messenger {
public:
    void message(const QString& text, MessageKind kind) override;
    // Records the caption too (empty for a message without one).
    void messageTitled(const QString& text, MessageKind kind, const QString& caption) override;
    bool ask(const QString& question, DefaultAnswer defaultAnswer = DefaultAnswer::Yes) override;

    QStringList messages;
    QList<MessageKind> kinds;
    QStringList captions;
    QStringList questions;
    // The default answer each question carried (the button Enter presses in the program's dialog).
    QList<DefaultAnswer> defaults;
    QList<bool> answers;
};

} // namespace zep::test
