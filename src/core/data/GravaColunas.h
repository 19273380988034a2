#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace zep {

class Database;

// Writes some value columns of one row: UPDATE tabela SET <column> = ?, ... WHERE <key column> = ? AND ....
// A grid's save writes only the cells that changed, so the columns vary from one row to the next. The table
// and key names are the calling store's constants; a column outside `permitidas` (the store's value columns)
// is refused with a DatabaseError before anything runs, so no other name ever reaches the statement. Every
// value is bound. Returns the number of rows changed (0 when no row has that key); with no column given
// nothing runs and the result is 0.
int GravaColunas(Database& db, const QString& tabela, const QStringList& permitidas,
                 const QMap<QString, QVariant>& colunas, const QStringList& chave,
                 const QVariantList& valoresDaChave);

} // namespace zep
