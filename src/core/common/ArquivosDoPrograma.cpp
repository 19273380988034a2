/*
 * Builds the list of files the program keeps for itself from whichever of its two paths is given.
 */
#include "common/ArquivosDoPrograma.h"

#include <QDir>
#include <QFileInfo>

namespace zep::ArquivosDoPrograma {

QStringList protegidos(const QString& databaseFile, const QString& programFolder) {
    QStringList lista;
    // An empty argument adds nothing, so both empty give an empty list.
    if (!databaseFile.isEmpty()) {
        lista << databaseFile << databaseFile + SufixoDoDiario
              << QFileInfo(databaseFile).dir().filePath(RegistroDeEnvios);
    }
    if (!programFolder.isEmpty())
        lista << QDir(programFolder).filePath(Configuracoes)
              << QDir(programFolder).filePath(RegistroDeEnvios);
    return lista;
}

} // namespace zep::ArquivosDoPrograma
