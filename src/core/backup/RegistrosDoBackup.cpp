#include "backup/RegistrosDoBackup.h"

#include "backup/LeituraDoBackup.h"
#include "common/Error.h"
#include "common/Windows1252.h"

namespace zep {

namespace {

[[noreturn]] void recusa() {
    throw Error(LeituraDoBackup::corrompido());
}

bool digito(char c) {
    return c >= '0' && c <= '9';
}

// The fields of one record, by their 1-based first and last positions.
class Campos {
public:
    explicit Campos(const QByteArray& bytes) : b_(bytes) {}

    // Digits only.
    qint64 numero(int de, int ate) const {
        qint64 valor = 0;
        for (int i = de - 1; i < ate; ++i) {
            if (!digito(b_.at(i)))
                recusa();
            valor = valor * 10 + (b_.at(i) - '0');
        }
        return valor;
    }
    int codigo(int de, int ate) const { return int(numero(de, ate)); }
    // A code kept as text (a registration, a CNPJ): digits only.
    QString digitos(int de, int ate) const {
        numero(de, ate);
        return QString::fromLatin1(b_.sliced(de - 1, ate - de + 1));
    }
    // "1" for yes, "0" for no.
    bool simOuNao(int posicao) const {
        const char v = b_.at(posicao - 1);
        if (v != '0' && v != '1')
            recusa();
        return v == '1';
    }
    // Digits, or blanks for a value left empty.
    std::optional<qint64> numeroOuVazio(int de, int ate) const {
        if (vazio(de, ate))
            return std::nullopt;
        return numero(de, ate);
    }
    // An amount in cents: digits, the first of them possibly a minus.
    double valor(int de, int ate) const {
        const bool negativo = b_.at(de - 1) == '-';
        const qint64 centavos = numero(negativo ? de + 1 : de, ate);
        return double(negativo ? -centavos : centavos) / 100.0;
    }
    std::optional<double> valorOuVazio(int de, int ate) const {
        if (vazio(de, ate))
            return std::nullopt;
        return valor(de, ate);
    }
    // A quarter's first day as ddmmyyyy.
    QDate trimestre(int de) const {
        const QDate d(int(numero(de + 4, de + 7)), int(numero(de + 2, de + 3)), int(numero(de, de + 1)));
        if (!d.isValid() || d.day() != 1 || d.month() % 3 != 1)
            recusa();
        return d;
    }
    QString texto(int de, int ate) const { return Windows1252::decode(b_.sliced(de - 1, ate - de + 1)); }

private:
    bool vazio(int de, int ate) const {
        for (int i = de - 1; i < ate; ++i)
            if (b_.at(i) != ' ')
                return false;
        return true;
    }

    const QByteArray& b_;
};

QString semBrancosAoFim(const QString& s) {
    qsizetype fim = s.size();
    while (fim > 0 && s.at(fim - 1) == u' ')
        --fim;
    return s.left(fim);
}

} // namespace

void RegistrosDoBackup::linha(const QByteArray& bytes) {
    // The reader has checked the code and the length.
    const Campos c(bytes);
    const char tipo = bytes.at(0);
    if (tipo == 'Z')
        return;
    if (tipo != 'A' && !temTrimestre_)
        recusa();
    switch (tipo) {
    case 'A': {
        TrimestreDoBackup t;
        t.operadora = c.digitos(3, 8);
        t.cnpj = c.digitos(9, 22);
        t.razaoSocial = semBrancosAoFim(c.texto(23, 82));
        t.inicio = c.trimestre(83);
        t.tipo = c.codigo(91, 91);
        t.totalBeneficiarios = c.numero(92, 100);
        t.despesaNaoAssistencial = c.valor(101, 118);
        t.taxaMortalidadeMaterna = c.valor(159, 170);
        t.coeficienteMortalidadeMaterna = c.valor(171, 182);
        const QByteArray chave = bytes.sliced(2, 6) + bytes.sliced(82, 8);
        if (chaves_.contains(chave))
            recusa();
        chaves_.insert(chave);
        trimestre_ = std::move(t);
        temTrimestre_ = true;
        destino_.trimestre(trimestre_);
        break;
    }
    case 'B':
        destino_.carteira({c.codigo(3, 3), c.codigo(4, 4), c.numero(5, 13), c.valor(14, 25), c.valor(26, 37),
                           c.simOuNao(38)});
        break;
    case 'C':
        destino_.item({c.codigo(3, 3), c.codigo(4, 4), c.codigo(5, 7), c.numeroOuVazio(8, 16),
                       c.numeroOuVazio(17, 25), c.valorOuVazio(26, 43), c.valorOuVazio(44, 61),
                       c.valorOuVazio(62, 79), c.valorOuVazio(80, 97), c.codigo(98, 99)});
        break;
    case 'D':
        destino_.anexoIIA({c.codigo(3, 3), c.numeroOuVazio(4, 12), c.numeroOuVazio(13, 21),
                           c.valorOuVazio(22, 39), c.valorOuVazio(40, 57), c.valorOuVazio(58, 75)});
        break;
    case 'E':
        destino_.anexoIII({c.codigo(3, 5), c.numeroOuVazio(6, 14), c.codigo(15, 16)});
        break;
    case 'F':
        destino_.anexoIV({c.codigo(3, 5), c.numeroOuVazio(6, 14), c.numeroOuVazio(15, 23), c.codigo(24, 25)});
        break;
    default:
        recusa();
    }
}

} // namespace zep
