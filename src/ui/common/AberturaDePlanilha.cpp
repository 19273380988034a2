/*
 * Opens a file it is given through the desktop or an injected opener, and shows a warning when
 * that fails.
 */
#include "common/AberturaDePlanilha.h"

#include "common/Messenger.h"

#include <QDesktopServices>

namespace zep {

bool AberturaDePlanilha::abre(const QString& caminho, Messenger& messenger, const Abridor& abridor) {
    const QUrl url = QUrl::fromLocalFile(caminho);
    // An empty abridor falls back to the desktop.
    const bool aberta = abridor ? abridor(url) : QDesktopServices::openUrl(url);
    if (!aberta)
        messenger.message(semPrograma(), MessageKind::Warning);
    return aberta;
}

} // namespace zep
