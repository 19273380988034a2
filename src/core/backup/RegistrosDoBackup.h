#pragma once

#include <QByteArray>
#include <QDate>
#include <QSet>
#include <QString>
#include <optional>

namespace zep {

// The records of a backup file as values, for the restore. Each record line (Windows-1252 bytes, without
// its line end) is checked field by field: digits where numbers go (blanks only where a field may be
// empty, a minus only before an amount), a quarter's first day, an active flag of "1" or "0", no B1 to F1
// before the first A1, no quarter twice. A line that fails any check throws zep::Error
// "Arquivo de recuperação está aberto ou corrompido": a damaged or foreign file is refused whole, before
// the restore touches anything.
struct TrimestreDoBackup { // A1
    QString operadora;
    QString cnpj;
    QString razaoSocial; // without the blanks that pad its field
    QDate inicio;
    int tipo = 0;
    qint64 totalBeneficiarios = 0;
    double despesaNaoAssistencial = 0;
    double taxaMortalidadeMaterna = 0;
    double coeficienteMortalidadeMaterna = 0;
};

struct CarteiraDoBackup { // B1
    int condicao = 0;
    int grupo = 0;
    qint64 beneficiarios = 0;
    double taxaMortalidadeMaterna = 0;
    double coeficienteMortalidadeMaterna = 0;
    bool ativa = false;
};

struct ItemDoBackup { // C1
    int condicao = 0;
    int grupo = 0;
    int item = 0;
    std::optional<qint64> expostos;
    std::optional<qint64> eventos;
    std::optional<double> despesaTotal;
    std::optional<double> recuperacaoBeneficiario;
    std::optional<double> recuperacaoCoparticipacao;
    std::optional<double> recuperacaoSeguro;
    int ordem = 0;
};

struct AnexoIIADoBackup { // D1
    int grupo = 0;
    std::optional<qint64> beneficiarios;
    std::optional<qint64> eventos;
    std::optional<double> despesaTotal;
    std::optional<double> recuperacaoCoparticipacao;
    std::optional<double> recuperacaoSeguro;
};

struct AnexoIIIDoBackup { // E1
    int item = 0;
    std::optional<qint64> eventos;
    int ordem = 0;
};

struct AnexoIVDoBackup { // F1
    int item = 0;
    std::optional<qint64> expostos;
    std::optional<qint64> eventos;
    int ordem = 0;
};

// Reads the record lines in file order and hands each record, as values, to the receiver's method for its
// type. B1 to F1 belong to the quarter of the last A1 (trimestre()).
class RegistrosDoBackup {
public:
    class Destino {
    public:
        virtual ~Destino() = default;
        virtual void trimestre(const TrimestreDoBackup&) {}
        virtual void carteira(const CarteiraDoBackup&) {}
        virtual void item(const ItemDoBackup&) {}
        virtual void anexoIIA(const AnexoIIADoBackup&) {}
        virtual void anexoIII(const AnexoIIIDoBackup&) {}
        virtual void anexoIV(const AnexoIVDoBackup&) {}
    };

    explicit RegistrosDoBackup(Destino& destino) : destino_(destino) {}

    // One record line; Z1 is checked by the file reader and passes through.
    void linha(const QByteArray& bytes);

    // The quarter the last A1 opened.
    const TrimestreDoBackup& trimestre() const { return trimestre_; }

private:
    Destino& destino_;
    TrimestreDoBackup trimestre_;
    bool temTrimestre_ = false;
    QSet<QByteArray> chaves_;
};

} // namespace zep
