#pragma once

#include "data/Rows.h"

#include <QList>
#include <QString>

namespace zep {

class Database;

// The statements of TB_OPERADORA and the one mapper of its rows.
class OperadoraStore {
public:
    explicit OperadoraStore(Database& db);

    // Every operator, ordered by company name as a person reads it (FixedLocale::compareNames), then
    // registration.
    QList<OperatorRow> lista();
    bool existe(const QString& registro);
    // The company name of the operator with that registration; empty when there is none.
    QString razaoSocial(const QString& registro);
    // True when another operator (a different registration) holds this CNPJ.
    bool existeCNPJ(const QString& cnpj, const QString& registro);
    // A new operator's registration, company name and CNPJ.
    void insere(const OperatorRow& operadora);
    // The company name and CNPJ of the operator with that registration.
    void atualiza(const OperatorRow& operadora);

private:
    Database& db_;
};

} // namespace zep
