/*
 * Searches PATH for each known calculator in turn and starts the first one found as a detached
 * process.
 */
#include "common/Calculator.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace zep {

QString Calculator::open() {
    // The desktops' own calculators first (GNOME, KDE, MATE), then the stand-alone ones.
    static const QStringList candidates{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                        QStringLiteral("mate-calc"),        QStringLiteral("galculator"),
                                        QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
    for (const QString& name : candidates) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty())
            return QProcess::startDetached(program, {}) ? program : QString();
    }
    return {};
}

} // namespace zep
