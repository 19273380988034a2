#pragma once

#include "data/Rows.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zep {

class Database;
class RowReader;

// The statements of the catalogue: the items of each expense table and annex edition
// (RL_QUADRO_TIPO_ITEM_DESP_ASST), the item table (TA_TIPO_ITEM_DESP_ASSISTENCIAL) and the small code
// tables, with the mappers of their rows.
class CatalogoStore {
public:
    // An item's place in a table.
    struct Posicao {
        int CD_ITEM_DESP_ASST = 0;
        int NR_ORDE_ITEM = 0;
    };

    explicit CatalogoStore(Database& db);

    // The code tables and the item table.
    ReferenceTables referencias();
    // The catalogue of a table with the items' descriptions, in item order.
    QList<CatalogueRow> doQuadro(int quadro);
    // The items of a table and their order, in item order.
    QList<Posicao> posicoesDoQuadro(int quadro);
    // Rows of a table's catalogue.
    int contaItens(int quadro);
    // The highest item order of a table; 0 when it has no rows.
    int maiorOrdem(int quadro);
    // The items of a table (in item order) that have no expense row in the portfolio line.
    QList<int> itensSemDespesa(int quadro, const QString& operadora, int condicao, int grupo,
                               const QDate& trimestre);

    // The six value flags (ID_EXPO ... ID_RECP_SGRO) of the current row of a statement that selects them.
    static ItemFlags flagsFrom(const RowReader& r);

private:
    Database& db_;
};

} // namespace zep
