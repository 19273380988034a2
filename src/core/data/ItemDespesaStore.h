#pragma once

#include "data/Rows.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace zep {

class Database;

// The statements of RL_ITEM_DESP_ASSISTENCIAL, the expense rows of a portfolio line (one per item of the
// expense table), and the one mapper of its rows.
class ItemDespesaStore {
public:
    explicit ItemDespesaStore(Database& db);

    // The expense rows of a portfolio line, in item order, each with the flags and parent its item has in
    // table `quadro`; only items of that table.
    QList<ItemDespesaRow> le(const QString& operadora, int quadro, int grupo, int condicao,
                             const QDate& trimestre);
    // Number of expense rows of a portfolio line.
    int conta(const QString& operadora, const QDate& trimestre, int condicao, int grupo);
    // Events per item summed over every portfolio line of the quarter, in item order, for the items that
    // also have an Anexo III row.
    QList<ItemEventsRow> eventosDosItensDoAnexoIII(const QString& operadora, const QDate& trimestre);

    // A new expense row without figures.
    void insere(const QString& operadora, const QDate& trimestre, int condicao, int grupo, int item,
                int ordem);
    // The families of recovery columns an expense table edition keys.
    enum class Recuperacao { Nenhuma, DaDespesa, CoparticipacaoESeguros };
    // Writes some figures of the expense row with that key (column name -> value; an empty value as NULL):
    // the counts, the total and the recovery columns. False when there is no such row.
    bool gravaColunas(const QString& operadora, const QDate& trimestre, int condicao, int grupo, int item,
                      const QMap<QString, QVariant>& colunas);
    // Deletes the expense rows of a quarter.
    void exclui(const QString& operadora, const QDate& trimestre);
    // Deletes the expense rows of a portfolio line; group 0 means every group of the condition.
    void exclui(const QString& operadora, int condicao, int grupo, const QDate& trimestre);

private:
    Database& db_;
};

} // namespace zep
