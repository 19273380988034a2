#pragma once

#include <QString>

namespace zep {

class Database;

// The statements of TA_SISTEMA, the one row that says which version of the database a file holds.
class SistemaStore {
public:
    explicit SistemaStore(Database& db);

    // DE_VERSAO_BANCO; empty when the row is missing.
    QString versaoDoBanco();

private:
    Database& db_;
};

} // namespace zep
