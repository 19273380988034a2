#pragma once

#include "common/Messenger.h"

namespace zep {

// Answers core's messages and questions with the program's message dialog: a message with its kind and
// the Ok button, a question as a confirmation with "&Sim" and "&Não", the default answer's button being the
// one Enter presses.
class DialogMessenger : public Messenger {
public:
    void message(const QString& text, MessageKind kind) override;
    void messageTitled(const QString& text, MessageKind kind, const QString& caption) override;
    bool ask(const QString& question, DefaultAnswer defaultAnswer = DefaultAnswer::Yes) override;
};

} // namespace zep
