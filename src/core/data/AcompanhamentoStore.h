#pragma once

#include "data/Rows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zep {

class Database;

// The statements of TB_ACOMPANHAMENTO, the characterisation row of an operator's quarter, and the one
// mapper of its rows. A quarter is registered when it has this row.
class AcompanhamentoStore {
public:
    explicit AcompanhamentoStore(Database& db);

    // The row of the operator's quarter; none when the quarter is not registered.
    std::optional<AcompanhamentoRow> le(const QString& operadora, const QDate& trimestre);
    bool existe(const QString& operadora, const QDate& trimestre);
    // The latest registered quarter of the operator that started before `antes`; invalid when none.
    QDate ultimoAntesDe(const QString& operadora, const QDate& antes);
    // The operator's registered quarters, newest first. era: an invalid date lists every quarter; a date
    // from 2005 only the annex era, before it only the old era.
    QList<QDate> trimestres(const QString& operadora, const QDate& era);

    // Writes the figures of the row with the key of `row`; false when there is none.
    bool atualiza(const AcompanhamentoRow& row);
    void insere(const AcompanhamentoRow& row);
    void exclui(const QString& operadora, const QDate& trimestre);

private:
    Database& db_;
};

} // namespace zep
