#pragma once

#include "data/Rows.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace zep {

class Database;

// The statements of RL_CARTEIRA_ASSISTENCIAL, the portfolio rows of an operator's quarter (one per contract
// condition and beneficiary group), and the one mapper of its rows.
class CarteiraStore {
public:
    explicit CarteiraStore(Database& db);

    // The quarter's rows with their condition's description: conditions by description descending, then
    // groups.
    QList<CarteiraRow> le(const QString& operadora, const QDate& trimestre);
    // Number of active rows of the quarter.
    int ativas(const QString& operadora, const QDate& trimestre);
    // True when total equals the beneficiaries of the quarter's rows, leaving out the group "Expostos Não
    // Beneficiários" (an empty sum counts as 0).
    bool confereTotal(const QString& operadora, const QDate& trimestre, qint64 total);

    // A new inactive row without figures.
    void insere(const QString& operadora, const QDate& trimestre, int condicao, int grupo);
    // Writes the active flag, beneficiaries and maternal mortality figures of the row with the key of `row`.
    void grava(const CarteiraRow& row);
    // Writes some figures of a row (NR_BENE, VL_TAXA_MORTE_MATERN, VL_COEF_MORTE_MATERN; an empty value as
    // NULL), the active flag and the other figures left as stored. False when there is no such row.
    bool gravaColunas(const QString& operadora, const QDate& trimestre, int condicao, int grupo,
                      const QMap<QString, QVariant>& colunas);
    void exclui(const QString& operadora, const QDate& trimestre);

private:
    Database& db_;
};

} // namespace zep
