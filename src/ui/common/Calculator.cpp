#include "common/Calculator.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace zep {

QString Calculator::open() {
    static const QStringList candidates{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                        QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
                                        QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
    for (const QString& name : candidates) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty())
            return QProcess::startDetached(program, {}) ? program : QString();
    }
    return {};
}

} // namespace zep
