#pragma once

#include "common/Progresso.h"

#include <QList>
#include <QString>

namespace zep {

// Moves a ZEP.MDB file to a server database: every table of the file copied into an empty server
// database, in one transaction, then counted again on both sides. The server gets the file's own rows,
// reference tables and catalogue included, so that it holds exactly what the file held.
class Migracao {
public:
    Migracao() = delete;

    struct Tabela {
        QString nome;
        qint64 linhas = 0;
    };

    // Copies the file arquivo into the server database of uri (Database::ehServidor). Refuses (Error) a
    // file of another database version, a server database that already has tables, and a count that does
    // not match after the copy; nothing stays on the server then. Reports progress by table.
    static QList<Tabela> migra(const QString& arquivo, const QString& uri, Progresso& progresso);
};

} // namespace zep
