/*
 * Dumps the listed tables row by row as text lines, each led by its table name, so a database can
 * be compared as a string list. Ordem chooses between rowid order and a full sort.
 */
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
        // By every column in turn: the key columns come first in each table, and the order stays whole
        // however few columns a table has.
        QString criterio = QStringLiteral("rowid");
        if (ordem == Ordem::Chave) {
            QStringList colunas;
            // LIMIT 0 returns no rows but still gives the column count.
            const int n = db.query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(QLatin1String(tabela)))
                              .record()
                              .count();
            // ORDER BY 1, 2, …, n sorts by column position, so a table with 5 columns sorts by
            // positions 1 through 5.
            for (int i = 1; i <= n; ++i)
                colunas << QString::number(i);
            criterio = colunas.join(QStringLiteral(", "));
        }
        QSqlQuery q =
            db.query(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QLatin1String(tabela), criterio));
        while (db.next(q)) {
            QStringList campos{QLatin1String(tabela)};
            for (int i = 0; i < q.record().count(); ++i)
                campos << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            linhas << campos.join(u'|');
        }
    }
    return linhas;
}

} // namespace zep::test
