/*
 * Reads the database version from TA_SISTEMA through the shared connection.
 */
#include "data/SistemaStore.h"

#include "data/Database.h"

namespace zep {

SistemaStore::SistemaStore(Database& db) : db_(db) {}

QString SistemaStore::versaoDoBanco() {
    return db_.scalar(QStringLiteral("SELECT DE_VERSAO_BANCO FROM TA_SISTEMA")).toString();
}

} // namespace zep
