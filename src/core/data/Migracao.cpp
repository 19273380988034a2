/*
 * Copies every table of a file database into a server database, one table at a time, reporting
 * progress per table. Before anything is written, the code checks that the source is a file and
 * the destination a server, and checks the source's schema version. The destination then gets the
 * schema. Each file table is matched to a schema table by name without regard to case, emptied,
 * filled from the file and counted. The copy runs inside the source's snapshot and one destination
 * transaction, and each failed check throws with a message that nothing was migrated. Returns each
 * table's name as spelled in the file, with its row count.
 */
#include "data/Migracao.h"

#include "common/Error.h"
#include "data/Database.h"
#include "data/SistemaStore.h"
#include "data/TdmZEP.h"

#include <QSqlRecord>
#include <QStringList>
#include <algorithm>

namespace zep {

QList<Migracao::Tabela> Migracao::migra(const QString& arquivo, const QString& uri, Progresso& progresso) {
    // Both must hold: the source must be a file and the destination a server, so two server URIs
    // or two files are refused.
    if (Database::ehServidor(arquivo) || !Database::ehServidor(uri))
        throw Error(
            QStringLiteral("A migração copia um arquivo ZEP.MDB para um banco de dados de servidor."));
    Database origem;
    origem.open(arquivo);
    if (SistemaStore(origem).versaoDoBanco() != TdmZEP::VersaoDoBanco)
        throw Error(QStringLiteral("Versão Incorreta do Banco de Dados"));
    // Sorted so tables are copied and reported in a fixed order.
    QStringList tabelas = origem.handle().tables(QSql::Tables);
    tabelas.sort();

    Database destino;
    destino.open(uri);
    destino.exigeSemTabelas();
    QList<Tabela> copiadas;
    origem.snapshot([&] {
        destino.transaction([&] {
            destino.criaEsquema();
            // Every name in the statements is the schema's own, never one read from the file.
            const QStringList doEsquema = destino.handle().tables(QSql::Tables);
            for (qsizetype t = 0; t < tabelas.size(); ++t) {
                const QString& noArquivo = tabelas.at(t);
                progresso.informa(int(t), int(tabelas.size()), noArquivo);
                progresso.verifica();
                const auto conhecida =
                    std::find_if(doEsquema.begin(), doEsquema.end(), [&](const QString& nome) {
                        return nome.compare(noArquivo, Qt::CaseInsensitive) == 0;
                    });
                if (conhecida == doEsquema.end())
                    throw Error(
                        QStringLiteral("O arquivo '%1' tem uma tabela que não é deste sistema; nada foi "
                                       "migrado.")
                            .arg(arquivo));
                const QString& tabela = *conhecida;
                QStringList colunas;
                // Columns come from the server schema, not the file. The same list names both the
                // SELECT and the INSERT, so position c holds the same column on both sides.
                const QSqlRecord registro = destino.handle().record(tabela);
                for (int c = 0; c < registro.count(); ++c)
                    colunas << registro.fieldName(c);
                // The server gets the file's own rows, the reference rows of its schema replaced.
                destino.query(QStringLiteral("DELETE FROM %1").arg(tabela));
                QSqlQuery insere = destino.prepare(
                    QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(tabela, colunas.join(QStringLiteral(", ")),
                             QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
                QSqlQuery le = origem.query(
                    QStringLiteral("SELECT %1 FROM %2").arg(colunas.join(QStringLiteral(", ")), tabela));
                qint64 linhas = 0;
                while (origem.next(le)) {
                    for (int c = 0; c < colunas.size(); ++c)
                        insere.bindValue(c, le.value(c));
                    destino.exec(insere);
                    ++linhas;
                }
                // Compares the rows read from the file with the rows now on the server: 120 read
                // and 119 counted throws and ends the copy.
                const qint64 noServidor =
                    destino.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLongLong();
                if (noServidor != linhas)
                    throw Error(
                        QStringLiteral("A tabela %1 tem %2 linhas no arquivo e %3 no servidor; nada foi "
                                       "migrado.")
                            .arg(noArquivo)
                            .arg(linhas)
                            .arg(noServidor));
                copiadas.append({noArquivo, linhas});
            }
            progresso.informa(int(tabelas.size()), int(tabelas.size()), QString());
        });
    });
    return copiadas;
}

} // namespace zep
