#pragma once

#include "backup/CopiaDeSeguranca.h"
#include "common/Progresso.h"
#include "data/Database.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace zep {

// Loads a backup file back into the database: every quarter in it ("Total"), or one operator's quarters,
// or one quarter of one operator. The rows of the scope are deleted from the six quarter tables and the
// file's rows of the scope inserted; an operator of the file missing from the database is registered with
// its name and CNPJ, and a registered operator is never changed or deleted.
//
// Nothing is touched until the whole file has been read and found sound (LeituraDoBackup and
// RegistrosDoBackup: a damaged, foreign or truncated file is "Arquivo de recuperação está aberto ou
// corrompido"), and nothing at all when the file has no quarter in the scope. The deletions and the
// inserts are one write transaction, opened only after that reading: any failure or a cancel rolls it
// back and the database stays as it was. Inside it, before changing anything, the database as it is is
// copied to an automatic backup, so that a restore of the wrong file can itself be undone. The file is
// held open from the first reading to the last, so both readings see the same file even when a new one
// replaces it by name meanwhile (such as the automatic backup).
class Restauracao {
public:
    Restauracao() = delete;

    struct Escopo {
        // Empty: every quarter in the file ("Total").
        QString operadora;
        // With an operator: only this quarter when valid.
        QDate trimestre;
        bool total() const { return operadora.isEmpty(); }
    };

    // Rows of one table deleted and inserted (TB_OPERADORA: operators registered, never deleted).
    struct Tabela {
        QString nome;
        qint64 excluidas = 0;
        qint64 incluidas = 0;
        bool operator==(const Tabela&) const = default;
    };

    struct Plano {
        // The records of the whole file.
        CopiaDeSeguranca::Registros noArquivo;
        // Quarters of the file in the scope; none means nothing is to be restored.
        int trimestres = 0;
        // TB_OPERADORA, TB_ACOMPANHAMENTO, RL_CARTEIRA_ASSISTENCIAL, RL_ITEM_DESP_ASSISTENCIAL,
        // TB_ZEP_ANEXO_II_A, TB_ZEP_ANEXO_III, TB_ZEP_ANEXO_IV.
        QList<Tabela> tabelas;
        // Whether the database holds a quarter now, so that the restore will copy it first.
        bool baseTemTrimestres = false;
    };

    struct Resultado {
        Plano feito;
        // The automatic backup written before the restore; empty when the database held no quarter.
        QString copiaAutomatica;
    };

    static QString arquivoInexistente() { return QStringLiteral("Arquivo inexistente"); }
    static QString semAcompanhamentos() { return QStringLiteral("Não existem acompanhamentos a recuperar."); }
    static QString concluida() { return QStringLiteral("Recuperação Concluída"); }
    // The question asked before a restore; it names the automatic backup when one will be written.
    static QString confirmacao(const QString& copiaAutomatica);

    // The automatic backup's file in the program's "Backup" folder; its name says what it is.
    static QString arquivoDaCopiaAutomatica(const QDateTime& quando);

    // Reads the whole file and counts what restoring the scope would delete and insert, touching nothing.
    static Plano examina(const Database::Location& base, const QString& arquivo, quint16 chaveDoArquivo,
                         const Escopo& escopo, Progresso& progresso);

    // Restores the scope (see above). When the file has no quarter in the scope nothing is written and the
    // result's quarters are 0. copiaAutomatica: where to write the automatic backup (its folder created
    // when missing). Reports the reading of the file, the automatic backup and then one unit per quarter.
    static Resultado restaura(const Database::Location& base, const QString& arquivo, quint16 chaveDoArquivo,
                              const Escopo& escopo, const QString& copiaAutomatica, Progresso& progresso,
                              const QDate& dia = QDate::currentDate());
};

} // namespace zep
