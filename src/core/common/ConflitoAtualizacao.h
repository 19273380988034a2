#pragma once

#include "common/Error.h"

#include <QString>
#include <functional>

namespace zep {

// What is done with a change the database refused because its record was changed or removed by another
// user meanwhile, or because its key exists already: the user picks it in the conflict dialog.
enum class AcaoConflito {
    Merge,   // reads the record again and keeps the user's changes on it
    Refresh, // reads the record again and drops the user's changes
    Cancel,  // drops the change and gives up the save (the detail window closes)
    Abort,   // stops the save and goes back to the window, so the user can correct and try again
};

// Answers what to do with a change refused because another user changed its record meanwhile; gets the
// message. A screen shows the conflict dialog; without one the message is simply told.
using TratadorConflito = std::function<AcaoConflito(const QString& mensagem)>;

// A save met a value that another user stored after it was loaded: the save is refused as a whole, nothing of
// it written, so that neither user's change is lost unseen.
class ConflitoDeAtualizacao : public RuleError {
public:
    static inline const QString Mensagem = QStringLiteral("Registro está sendo alterado por outro usuário");
    ConflitoDeAtualizacao() : RuleError(Mensagem) {}
};

// The conflict dialog's text for the engine's message: a record changed or removed by another user and a
// repeated key in the user's words, with the engine's message after them; any other message as it is.
// Line breaks come out as CR LF.
QString MensagemDoConflito(const QString& mensagem);

} // namespace zep
