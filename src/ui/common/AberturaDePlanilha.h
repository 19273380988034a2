#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace zep {

class Messenger;

// How a screen hands a workbook it has just written to the user: the desktop opens it with its default
// program for the file's type. The file is written first (PlanilhaGerencial::grava and the like), so a
// failure to write is the writer's error and never this message.
class AberturaDePlanilha {
public:
    AberturaDePlanilha() = delete;

    // The warning when nothing opens the file; the file stays where it was written.
    static QString semPrograma() {
        return QStringLiteral("Não foi possível iniciar o Excel ou Excel não instalado.");
    }

    using Abridor = std::function<bool(const QUrl&)>;

    // Opens the written file at caminho; when the desktop has no program for it, shows semPrograma() as a
    // warning. Returns whether it opened. abridor stands for the desktop (QDesktopServices::openUrl).
    static bool abre(const QString& caminho, Messenger& messenger, const Abridor& abridor = Abridor());
};

} // namespace zep
