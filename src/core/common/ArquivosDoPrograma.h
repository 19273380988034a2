#pragma once

#include <QString>
#include <QStringList>

namespace zep {

// The files the program keeps for itself: the database and its rollback journal, the settings file in the
// program's folder and the sending log beside the database. No output the user names (a report, a
// submission file, a CSV) may replace or create any of them; AtomicFile refuses a destination on this list.
namespace ArquivosDoPrograma {

inline const QString Configuracoes = QStringLiteral("ZEP.INI");
inline const QString RegistroDeEnvios = QStringLiteral("ZEP_ENVIOS.TXT");
inline const QString SufixoDoDiario = QStringLiteral("-journal");

// The list for the database file databaseFile and the program's folder programFolder.
QStringList protegidos(const QString& databaseFile, const QString& programFolder);

} // namespace ArquivosDoPrograma

} // namespace zep
