#pragma once

#include <QString>

namespace zep {

// Kinds of message, numbered as the message dialog numbers them.
enum class MessageKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Custom = 4 };

// The answer a question gives when the user just presses Enter. A question whose yes deletes or discards
// what was typed defaults to No.
enum class DefaultAnswer { Yes, No };

// How core shows a message or asks a yes/no question without knowing about windows. The GUI answers
// with the program's message dialog, tests from a script, the command-line tool from its flags.
class Messenger {
public:
    virtual ~Messenger() = default;
    virtual void message(const QString& text, MessageKind kind) = 0;
    // A message whose box carries a caption of its own instead of its kind's ("Atenção"); where there is
    // no box to title, the message alone.
    virtual void messageTitled(const QString& text, MessageKind kind, const QString& caption) {
        Q_UNUSED(caption);
        message(text, kind);
    }
    // A yes/no question; true for yes. The default answer is the dialog's default button.
    virtual bool ask(const QString& question, DefaultAnswer defaultAnswer = DefaultAnswer::Yes) = 0;
};

} // namespace zep
