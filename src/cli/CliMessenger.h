#pragma once

#include "common/Messenger.h"

namespace zep {

// Messages go to standard error; questions are answered by a flag given on the command line, never by
// asking interactively.
class CliMessenger : public Messenger {
public:
    explicit CliMessenger(bool answerYes = false) : answerYes_(answerYes) {}
    void message(const QString& text, MessageKind kind) override;
    bool ask(const QString& question, DefaultAnswer defaultAnswer = DefaultAnswer::Yes) override;

private:
    bool answerYes_;
};

} // namespace zep
