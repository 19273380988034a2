#pragma once

#include <QStringList>

namespace zep {
class Database;
} // namespace zep

namespace zep::test {

enum class Ordem {
    // As stored: a row deleted and inserted again moves.
    Gravacao,
    // Sorted: equal contents compare equal however they were written.
    Chave,
};

// Every row of the operator table and the six quarter tables as "TABLE|value|value…" (NULL as "<null>"),
// to compare a database before and after.
QStringList linhasDaBase(Database& db, Ordem ordem);

} // namespace zep::test
