#pragma once

#include "data/AnnexRows.h"
#include "data/Rows.h"

#include <QByteArray>
#include <QSet>

namespace zep {

// The records of a backup file as the rows they store, for the restore. Reads the record lines in file
// order and hands each record to the receiver's method for its type: A1 as the operator and the quarter's
// characterisation (the company name without the blanks that pad its field), B1 to F1 as rows of the
// quarter of the last A1. A figure the file leaves blank is an empty optional; the figures of A1 and B1
// are always there.
//
// Each line (Windows-1252 bytes, without its line end) is checked field by field: digits where numbers go
// (blanks only where a field may be empty, a minus only before an amount), a quarter's first day, an
// active flag of "1" or "0", no B1 to F1 before the first A1, no quarter twice. A line that fails any
// check throws zep::Error "Arquivo de recuperação está aberto ou corrompido": a damaged or foreign file is
// refused whole, before the restore touches anything.
class RegistrosDoBackup {
public:
    class Destino {
    public:
        virtual ~Destino() = default;
        virtual void trimestre(const OperatorRow&, const AcompanhamentoRow&) {}
        virtual void carteira(const CarteiraRow&) {}
        virtual void item(const ItemDespesaRow&) {}
        virtual void anexoIIA(const AnnexIIARow&) {}
        virtual void anexoIII(const AnexoIIIRow&) {}
        virtual void anexoIV(const AnnexIVRow&) {}
    };

    explicit RegistrosDoBackup(Destino& destino) : destino_(destino) {}

    // One record line; Z1 is checked by the file reader and passes through.
    void linha(const QByteArray& bytes);

private:
    Destino& destino_;
    QString operadora_;
    QDate trimestre_;
    QSet<QByteArray> chaves_;
};

} // namespace zep
