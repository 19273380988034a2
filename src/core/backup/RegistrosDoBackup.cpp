/*
 * Parses one checked record line into a typed row and passes it to the Destino. Campos reads fixed
 * fields by 1-based inclusive positions and refuses anything out of form, and linha picks the
 * record type from the first byte. The operator and quarter of each A1 are kept in operadora_ and
 * trimestre_ and stamped on every B1 to F1 that follows. chaves_ collects each A1's operator and
 * quarter bytes, so a repeated quarter is refused.
 */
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
    // Holds a reference, so a Campos must not outlive the line it reads.
    explicit Campos(const QByteArray& bytes) : b_(bytes) {}

    // Digits only.
    qint64 numero(int de, int ate) const {
        // Positions are 1-based and inclusive: numero(3, 8) reads indexes 2 to 7, so "001234"
        // gives 1234. The widest field, 18 digits, stays below the qint64 limit.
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
        // Called only to check the digits; the returned text keeps its leading zeros.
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
        // The minus takes the first position and the rest must be digits: over a 12-position
        // field, "-00000012345" gives -123.45.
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
        // The day is at de..de+1, the month at de+2..de+3 and the year at de+4..de+7. Only day 1
        // of month 1, 4, 7 or 10 passes, and an impossible date fails isValid.
        const QDate d(int(numero(de + 4, de + 7)), int(numero(de + 2, de + 3)), int(numero(de, de + 1)));
        if (!d.isValid() || d.day() != 1 || d.month() % 3 != 1)
            recusa();
        return d;
    }
    QString texto(int de, int ate) const { return Windows1252::decode(b_.sliced(de - 1, ate - de + 1)); }

private:
    // Only an all-blank field counts as empty; a field mixing blanks and digits reaches numero and
    // is refused.
    bool vazio(int de, int ate) const {
        for (int i = de - 1; i < ate; ++i)
            if (b_.at(i) != ' ')
                return false;
        return true;
    }

    const QByteArray& b_;
};

// Drops trailing spaces only; leading ones stay.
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
    // Z1 carries only counts, which LeituraDoBackup has already compared.
    if (tipo == 'Z')
        return;
    // A record other than A1 needs an earlier A1 to supply its operator and quarter.
    if (tipo != 'A' && operadora_.isEmpty())
        recusa();
    switch (tipo) {
    case 'A': {
        const OperatorRow o{c.digitos(3, 8), semBrancosAoFim(c.texto(23, 82)), c.digitos(9, 22), QString()};
        const AcompanhamentoRow a{o.NR_REGS_OPER,    c.trimestre(83),   c.codigo(91, 91), c.numero(92, 100),
                                  c.valor(101, 118), c.valor(159, 170), c.valor(171, 182)};
        // The key is the operator's bytes 3 to 8 plus the quarter's bytes 83 to 90, the same
        // fields already parsed into o and a. An operator's quarter appearing twice anywhere in
        // the file is therefore refused.
        const QByteArray chave = bytes.sliced(2, 6) + bytes.sliced(82, 8);
        if (chaves_.contains(chave))
            recusa();
        chaves_.insert(chave);
        // From here on, B1 to F1 rows take this A1's operator and quarter.
        operadora_ = o.NR_REGS_OPER;
        trimestre_ = a.DT_INIC_VIGN;
        destino_.trimestre(o, a);
        break;
    }
    case 'B': {
        CarteiraRow r;
        r.DT_INIC_VIGN = trimestre_;
        r.NR_REGS_OPER = operadora_;
        r.CD_COND_CTRT = c.codigo(3, 3);
        r.CD_TIPO_EXPOSTO = c.codigo(4, 4);
        r.NR_BENE = c.numero(5, 13);
        r.VL_TAXA_MORTE_MATERN = c.valor(14, 25);
        r.VL_COEF_MORTE_MATERN = c.valor(26, 37);
        r.ID_COND_ATIV = c.simOuNao(38);
        destino_.carteira(r);
        break;
    }
    case 'C': {
        ItemDespesaRow r;
        r.DT_INIC_VIGN = trimestre_;
        r.NR_REGS_OPER = operadora_;
        r.CD_COND_CTRT = c.codigo(3, 3);
        r.CD_TIPO_EXPOSTO = c.codigo(4, 4);
        r.CD_ITEM_DESP_ASST = c.codigo(5, 7);
        r.NR_EXPO = c.numeroOuVazio(8, 16);
        r.NR_EVEN = c.numeroOuVazio(17, 25);
        r.VL_TOTL_DESP_ASST = c.valorOuVazio(26, 43);
        r.VL_RECP_DESP_BENE = c.valorOuVazio(44, 61);
        r.VL_RECP_COPT_EXPO = c.valorOuVazio(62, 79);
        r.VL_RECP_SGRO_EXPO = c.valorOuVazio(80, 97);
        r.NR_ORDE_ITEM = c.codigo(98, 99);
        destino_.item(r);
        break;
    }
    case 'D': {
        AnnexIIARow r;
        r.NR_REGS_OPER = operadora_;
        r.DT_INIC_VIGN = trimestre_;
        r.CD_TIPO_EXPOSTO = c.codigo(3, 3);
        r.NR_BENE = c.numeroOuVazio(4, 12);
        r.NR_EVEN = c.numeroOuVazio(13, 21);
        r.VL_TOTL_DESP_ASST = c.valorOuVazio(22, 39);
        r.VL_RECP_COPT_EXPO = c.valorOuVazio(40, 57);
        r.VL_RECP_SGRO_EXPO = c.valorOuVazio(58, 75);
        destino_.anexoIIA(r);
        break;
    }
    case 'E':
        destino_.anexoIII({operadora_, trimestre_, c.codigo(3, 5), c.numeroOuVazio(6, 14), c.codigo(15, 16)});
        break;
    case 'F': {
        AnnexIVRow r;
        r.NR_REGS_OPER = operadora_;
        r.DT_INIC_VIGN = trimestre_;
        r.CD_ITEM_DESP_ASST = c.codigo(3, 5);
        r.NR_EXPO = c.numeroOuVazio(6, 14);
        r.NR_EVEN = c.numeroOuVazio(15, 23);
        r.NR_ORDE_ITEM = c.codigo(24, 25);
        destino_.anexoIV(r);
        break;
    }
    // Lines from LeituraDoBackup never reach this, since it passes only A1 to F1 and Z1; an
    // unknown code from any other caller is refused.
    default:
        recusa();
    }
}

} // namespace zep
