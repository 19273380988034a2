/*
 * Carries the command line's messages and questions to standard output or standard error, choosing
 * by kind and options. It rewrites CR line breaks when asked and swallows a retained message.
 */
#include "CliMessenger.h"

#include "CliSupport.h"

namespace zep {

namespace {

QString comQuebras(QString text, bool quebras) {
    // "\r\n" is replaced first so that it becomes a single "\n", not two.
    if (quebras)
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text;
}

} // namespace

void CliMessenger::message(const QString& text, MessageKind kind) {
    // Only an exact match is swallowed; it is recorded, never printed.
    if (!retida_.isEmpty() && text == retida_) {
        recebida_ = true;
        return;
    }
    const QString t = comQuebras(text, opcoes_.testFlag(QuebrasNasMensagens));
    // Errors always go to standard error, whatever the options.
    const bool naSaida = kind != MessageKind::Error &&
                         (opcoes_.testFlag(AvisoNaSaida) ||
                          (kind == MessageKind::Information && opcoes_.testFlag(InformacaoNaSaida)));
    if (naSaida) {
        cli::out() << t << '\n';
        cli::out().flush();
    } else {
        cli::printErr(t);
    }
}

bool CliMessenger::ask(const QString& question, DefaultAnswer) {
    cli::printErr(comQuebras(question, opcoes_.testFlag(QuebrasNasPerguntas)) +
                  (answerYes_ ? QStringLiteral(" Sim") : QStringLiteral(" Não")));
    return answerYes_;
}

} // namespace zep
