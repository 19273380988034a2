#include "CliMessenger.h"

#include <cstdio>

namespace zep {

void CliMessenger::message(const QString& text, MessageKind) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

bool CliMessenger::ask(const QString& question, DefaultAnswer) {
    std::fprintf(stderr, "%s %s\n", question.toUtf8().constData(), answerYes_ ? "Sim" : "Não");
    return answerYes_;
}

} // namespace zep
