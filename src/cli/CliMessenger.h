#pragma once

#include "common/Messenger.h"

#include <QFlags>
#include <QString>

namespace zep {

// The command line's messenger: messages go to standard error unless the command sends a kind of them to
// standard output; questions are answered by a flag given on the command line, never by asking, and are
// printed with the answer ("Sim" or "Não").
class CliMessenger : public Messenger {
public:
    enum Opcao {
        InformacaoNaSaida = 0x1,   // information goes to standard output
        AvisoNaSaida = 0x2,        // warnings (and every kind but errors) go to standard output
        QuebrasNasMensagens = 0x4, // a message's "\r" line breaks are printed as a terminal shows them
        QuebrasNasPerguntas = 0x8, // the same for a question
    };
    Q_DECLARE_FLAGS(Opcoes, Opcao)

    explicit CliMessenger(bool answerYes = false, Opcoes opcoes = {})
        : answerYes_(answerYes), opcoes_(opcoes) {}
    // A message the command tells in its own words (with the option it is about): it is not printed, and
    // recebeu() tells whether it came.
    void retem(const QString& text) { retida_ = text; }
    bool recebeu() const { return recebida_; }

    void message(const QString& text, MessageKind kind) override;
    bool ask(const QString& question, DefaultAnswer defaultAnswer = DefaultAnswer::Yes) override;

private:
    bool answerYes_;
    Opcoes opcoes_;
    QString retida_;
    bool recebida_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CliMessenger::Opcoes)

} // namespace zep
