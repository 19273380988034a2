#include "support/LinhasDaBase.h"

#include "data/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace zep::test {

QStringList linhasDaBase(Database& db, Ordem ordem) {
    QStringList linhas;
    for (const char* tabela :
         {"TB_OPERADORA", "TB_ACOMPANHAMENTO", "RL_CARTEIRA_ASSISTENCIAL", "RL_ITEM_DESP_ASSISTENCIAL",
          "TB_ZEP_ANEXO_II_A", "TB_ZEP_ANEXO_III", "TB_ZEP_ANEXO_IV"}) {
        QSqlQuery q = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(tabela)));
        QStringList daTabela;
        while (db.next(q)) {
            QStringList campos{QLatin1String(tabela)};
            for (int i = 0; i < q.record().count(); ++i)
                campos << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            daTabela << campos.join(u'|');
        }
        // The key columns come first in every table, so sorted lines are in key order.
        if (ordem == Ordem::Chave)
            daTabela.sort();
        linhas << daTabela;
    }
    return linhas;
}

} // namespace zep::test
