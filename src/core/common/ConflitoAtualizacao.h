#pragma once

#include <QString>

namespace zep {

// What is done with a change the database refused because its record was changed or removed by another
// user meanwhile, or because its key exists already: the user picks it in the conflict dialog.
enum class AcaoConflito {
    Merge,   // reads the record again and keeps the user's changes on it
    Refresh, // reads the record again and drops the user's changes
    Cancel,  // drops the change and gives up the save (the detail window closes)
    Abort,   // stops the save and goes back to the window, so the user can correct and try again
};

// The conflict dialog's text for the engine's message: a record changed or removed by another user and a
// repeated key in the user's words, with the engine's message after them; any other message as it is.
// Line breaks come out as CR LF.
QString MensagemDoConflito(const QString& mensagem);

} // namespace zep
