#pragma once

#include "data/Rows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zep {

class Database;

// The statements of TB_ZEP_ANEXO_III that the core data module runs, and the one mapper of its plain rows.
// The Anexo III screen, validation and reports read the annex through TdmAnexoIII.
class AnexoIIIStore {
public:
    explicit AnexoIIIStore(Database& db);

    // The Anexo III rows of the quarter whose item also has an expense row, in item order.
    QList<AnexoIIIRow> comItensDeDespesa(const QString& operadora, const QDate& trimestre);
    // Writes the events of an item's row (empty: NULL).
    void gravaEventos(const QString& operadora, const QDate& trimestre, int item,
                      const std::optional<qint64>& eventos);

private:
    Database& db_;
};

} // namespace zep
