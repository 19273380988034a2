#pragma once

#include "data/Rows.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zep {

class Database;

// The statements of TB_ZEP_ANEXO_III that the core data module runs, and the one mapper of its plain rows.
// The Anexo III screen, validation and reports read the annex through TdmAnexoIII.
class AnexoIIIStore {
public:
    explicit AnexoIIIStore(Database& db);

    // The Anexo III rows of the quarter whose item also has an expense row, in item order.
    QList<AnexoIIIRow> comItensDeDespesa(const QString& operadora, const QDate& trimestre);

private:
    Database& db_;
};

} // namespace zep
