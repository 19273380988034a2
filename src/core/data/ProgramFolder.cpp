/*
 * Resolves the program folder on each call: environment override, else the per-user data location,
 * made absolute, created, and ending in a slash.
 */
#include "data/ProgramFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace zep {

QString ProgramFolder::path() {
    QString folder = qEnvironmentVariable("ZEP_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                 QStringLiteral("/zeporama");
    folder = QDir(folder).absolutePath();
    QDir().mkpath(folder);
    return folder + QLatin1Char('/');
}

} // namespace zep
