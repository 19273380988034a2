/*
 * Builds and runs one parameterised UPDATE from a map of column names to values, refusing any name
 * outside the allowed list before any SQL is sent.
 */
#include "data/GravaColunas.h"

#include "common/Error.h"
#include "data/Database.h"

namespace zep {

int GravaColunas(Database& db, const QString& tabela, const QStringList& permitidas,
                 const QMap<QString, QVariant>& colunas, const QStringList& chave,
                 const QVariantList& valoresDaChave) {
    if (colunas.isEmpty())
        return 0;
    QStringList atribuicoes;
    QVariantList valores;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
        if (!permitidas.contains(it.key()))
            throw DatabaseError(
                QStringLiteral("A coluna %1 não pertence à tabela %2.").arg(it.key(), tabela));
        atribuicoes << it.key() + QStringLiteral(" = ?");
        valores << it.value();
    }
    QStringList condicoes;
    for (const QString& coluna : chave)
        condicoes << coluna + QStringLiteral(" = ?");
    // Values are bound in order: first the SET values in the map's order, which QMap keeps sorted
    // by column name, then the key values. The key values must follow the order of chave; if they
    // don't, a key value is bound to the wrong column without any error.
    const QSqlQuery q = db.query(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") +
                                     atribuicoes.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                                     condicoes.join(QStringLiteral(" AND ")),
                                 valores + valoresDaChave);
    return q.numRowsAffected();
}

} // namespace zep
