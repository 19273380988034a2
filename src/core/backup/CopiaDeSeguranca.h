#pragma once

#include "common/Progresso.h"
#include "data/Database.h"

#include <QDate>
#include <QString>

namespace zep {

// The backup of every operator's quarterly data: one group of records per registered quarter (A1; per
// portfolio row its B1 and the C1 records of its expense rows; the quarter's annex rows as D1, E1 and F1)
// and the trailer Z1 with the counts. Every line is Windows-1252, scrambled with DeslocaCaracteres under
// the file key and ended with CR LF, the last one too; the whole is gzip-compressed with the header's name
// "ZEP<ddmmyyyy>.bkp".
//
// The run is a job: it opens its own connection, reads every table inside one snapshot, walking the
// sorted result sets in step (memory does not grow with the database), and writes the compressed bytes as
// it goes through SaidaGzip, so that an earlier file of the same name is replaced only by a complete
// backup and a failure or a cancel leaves no new file. Child rows whose quarter (or portfolio row) is not
// registered are not copied and are counted, never allowed to hold back the rows after them. A record
// that would not keep its width, or a character without a Windows-1252 form or a control character, stops
// the backup with a zep::Error naming the operator, the quarter and the record.
class CopiaDeSeguranca {
public:
    CopiaDeSeguranca() = delete;

    // The length of each record, without its line end.
    static constexpr int TamanhoA1 = 182;
    static constexpr int TamanhoB1 = 38;
    static constexpr int TamanhoC1 = 99;
    static constexpr int TamanhoD1 = 75;
    static constexpr int TamanhoE1 = 16;
    static constexpr int TamanhoF1 = 25;
    static constexpr int TamanhoZ1 = 44;

    struct Registros {
        qint64 A1 = 0;
        qint64 B1 = 0;
        qint64 C1 = 0;
        qint64 D1 = 0;
        qint64 E1 = 0;
        qint64 F1 = 0;
        // The total the trailer carries: the records plus 2.
        qint64 total() const { return A1 + B1 + C1 + D1 + E1 + F1 + 2; }
        bool operator==(const Registros&) const = default;
    };

    struct Resultado {
        // The file written; empty when the database holds no quarter (then nothing is written).
        QString arquivo;
        Registros registros;
        // Portfolio, expense and annex rows not copied because their quarter or portfolio row is missing.
        qint64 linhasSemTrimestre = 0;
    };

    // "ZEP" + the day as ddmmyyyy + ".bkp".
    static QString nomeDoArquivo(const QDate& dia);
    // The program's "Backup" folder and the day's file in it.
    static QString arquivoPadrao(const QDate& dia);

    // Writes the backup of the database at base into destino (the day's file in the program's "Backup"
    // folder, created when missing, when destino is empty). Reports one unit per quarter.
    static Resultado grava(const Database::Location& base, const QString& destino, quint16 chaveDoArquivo,
                           Progresso& progresso, const QDate& dia = QDate::currentDate());
    // The same through a connection already open, inside its transaction when one is open (the restore
    // copies the database it is about to change inside its own write transaction).
    static Resultado grava(Database& db, const QString& destino, quint16 chaveDoArquivo, Progresso& progresso,
                           const QDate& dia);
};

} // namespace zep
