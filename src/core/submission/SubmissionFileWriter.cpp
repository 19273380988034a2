/*
 * Builds the submission file of one operator's quarter as fixed-width record lines and turns them
 * into bytes. linhas() wraps leLinhas() in one database snapshot; leLinhas() reads the follow-up
 * row, the portfolio with its expense items and, for later quarters, the three annexes, checks
 * each field's width through Campos and counts the records into counts_. The static conteudo()
 * encodes those lines to Windows-1252, scrambles them in disk mode and joins them with CR LF, and
 * grava() hands the result to AtomicFile. counts_ is the one state shared between calls and always
 * describes the last read.
 */
#include "submission/SubmissionFileWriter.h"

#include "common/AtomicFile.h"
#include "common/ControlCharacters.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/TextosComuns.h"
#include "common/Trimestre.h"
#include "common/Windows1252.h"
#include "data/SistemaStore.h"
#include "data/TdmAnexoIIA.h"
#include "data/TdmAnexoIII.h"
#include "data/TdmAnexoIV.h"
#include "data/TdmZEP.h"
#include "submission/RecordFields.h"

namespace zep {

namespace {

using F = RecordFields;

// Put only between lines, never after the last one, so Z1 ends the file without a line end.
const QByteArray LineEnd("\r\n");

// A text field of a record, refused when it holds a control character.
QString texto(const char* registro, const char* campo, const QString& valor) {
    // Returns the value unchanged when it holds no control character; otherwise the error names
    // the record, the field and the character's code.
    if (const std::optional<QChar> c = firstControlCharacter(valor))
        throw Error(QStringLiteral("Arquivo não gerado: registro %1, campo %2. O texto contém o caractere de "
                                   "controle %3.")
                        .arg(QLatin1String(registro), QLatin1String(campo), characterCode(*c)));
    return valor;
}

// The fixed fields of the records: a value wider than its field (stored by another program or by a damaged
// database) would make the record longer than the layout and shift every later field, so the regulator
// would read other figures. Such a value stops the file, naming where it is.
class Campos {
public:
    // Operator and quarter are kept only for the error text; the fields themselves are checked one
    // by one.
    Campos(const QString& operadora, const QDate& trimestre) : operadora_(operadora), trimestre_(trimestre) {}

    // The record and the row being written ("item 12", "grupo 1"; empty for the header).
    void registro(const char* registro, const QString& linha = QString()) {
        // Must be called before each record's fields, so that a refused value names the record
        // being built and not the previous one.
        registro_ = QLatin1String(registro);
        linha_ = linha;
    }

    // A text or an amount (M, whose sign takes one of its own positions).
    QString operator()(const QString& valor, const char* campo, int largura) const {
        // Accepts only a value of exactly the field's width: a shorter one is refused as well as a
        // longer one.
        return confere(valor, campo, largura, largura);
    }
    // An integer (N): a negative one has its sign before its digits, one position more.
    QString n(const QString& valor, const char* campo, int largura) const {
        // Example with width 3: "012" and "-012" pass (3 and 4 positions), "-12" is refused
        // because a leading minus asks for 4 positions.
        return confere(valor, campo, largura, valor.startsWith(u'-') ? largura + 1 : largura);
    }

private:
    QString confere(const QString& valor, const char* campo, int largura, int tamanho) const {
        if (valor.size() == tamanho)
            return valor;
        // The first arg() fills %1 to %6 with texts; the width is an int, so a second arg() fills
        // %7. The row text is added after ", " only when one was set, and the value is shown
        // trimmed through visibleText with a limit of 40.
        throw Error(
            QStringLiteral("Arquivo não gerado: operadora %1, trimestre %2, registro %3%4, campo %5. O "
                           "valor \"%6\" não cabe nas %7 posições do campo.")
                .arg(operadora_, trimestre_.toString(QStringLiteral("dd/MM/yyyy")), registro_,
                     linha_.isEmpty() ? QString() : QStringLiteral(", ") + linha_, QString::fromUtf8(campo),
                     visibleText(valor.trimmed(), 40))
                .arg(largura));
    }

    QString operadora_;
    QDate trimestre_;
    QString registro_;
    QString linha_;
};

// The row label used in C1, E1 and F1 error texts, e.g. code 12 gives "item 12".
QString item(int codigo) {
    return QStringLiteral("item %1").arg(codigo);
}

} // namespace

SubmissionFileWriter::SubmissionFileWriter(TdmZEP& zep, TdmAnexoIIA& anexoIIA, TdmAnexoIII& anexoIII,
                                           TdmAnexoIV& anexoIV)
    : zep_(zep), anexoIIA_(anexoIIA), anexoIII_(anexoIII), anexoIV_(anexoIV) {}

// Reads the database version on every call. The checker is keyed by DT_INIC_VIGN, so A1 errors
// quote that date rather than the quarter passed to leLinhas. Text fields pass the
// control-character check first, then F::T, then the width check. The widths add up to
// 2+6+14+60+8+1+9+18+20+20+12+12 = 182 positions, one more for each of CD_TIPO_OPER and
// NR_TOT_BENE when it is negative.
QString SubmissionFileWriter::registroA1(const OperatorRow& operadora, const AcompanhamentoRow& acomp) {
    const QString versaoDoBanco = SistemaStore(zep_.db()).versaoDoBanco();
    Campos c(operadora.NR_REGS_OPER, acomp.DT_INIC_VIGN);
    c.registro("A1");
    return QStringLiteral("A1") + c(texto("A1", "NR_REGS_OPER", operadora.NR_REGS_OPER), "NR_REGS_OPER", 6) +
           c(texto("A1", "CD_CNPJ_OPER", operadora.CD_CNPJ_OPER), "CD_CNPJ_OPER", 14) +
           c(F::T(texto("A1", "NM_RAZAO_SOCIAL", operadora.NM_RAZAO_SOCIAL), 60), "NM_RAZAO_SOCIAL", 60) +
           c(acomp.DT_INIC_VIGN.toString(QStringLiteral("ddMMyyyy")), "DT_INIC_VIGN", 8) +
           c.n(F::N(acomp.CD_TIPO_OPER, 1), "CD_TIPO_OPER", 1) +
           c.n(F::N(acomp.NR_TOT_BENE, 9), "NR_TOT_BENE", 9) +
           c(F::M(acomp.VL_DESP_NAO_ASST, 18), "VL_DESP_NAO_ASST", 18) +
           c(F::T(VersaoDoPrograma(), 20), "versão do programa", 20) +
           c(F::T(texto("A1", "DE_VERSAO_BANCO", versaoDoBanco), 20), "DE_VERSAO_BANCO", 20) +
           c(F::M(acomp.VL_TAXA_MORTE_MATERN, 12), "VL_TAXA_MORTE_MATERN", 12) +
           c(F::M(acomp.VL_COEF_MORTE_MATERN, 12), "VL_COEF_MORTE_MATERN", 12);
}

QList<QString> SubmissionFileWriter::linhas() {
    // Takes operator, quarter and table from the data module and its context at the moment of the
    // call.
    return linhas(zep_.operadoraAtual(), zep_.contexto().TrimestreAtual, zep_.contexto().QuadroAtual);
}

QList<QString> SubmissionFileWriter::linhas(const OperatorRow& operador, const QDate& trimestre,
                                            int quadroAnterior) {
    QList<QString> resultado;
    // Every record comes from the same state of the database, even while other workstations write
    // to it.
    zep_.db().snapshot([&] { resultado = leLinhas(operador, trimestre, quadroAnterior); });
    return resultado;
}

QList<QString> SubmissionFileWriter::leLinhas(const OperatorRow& operador, const QDate& trimestre,
                                              int quadroAnterior) {
    const QString operadora = operador.NR_REGS_OPER;
    // Refused before anything is read, so counts_ keeps the previous file's figures in this case.
    if (operadora.isEmpty() || !trimestre.isValid())
        throw Error(QStringLiteral("Selecione a operadora e o trimestre do arquivo."));
    const std::optional<AcompanhamentoRow> acomp = zep_.LeAcomp(operadora, trimestre);
    // A quarter without its follow-up row has nothing to submit; RuleError, not Error, is what
    // reaches the caller.
    if (!acomp)
        throw RuleError(TextosComuns::SemDadosAssistenciais);
    // The quarter's own row decides the expense table; quadroAnterior is used only when it does
    // not.
    const int quadro = TdmZEP::QuadroEmVigor(acomp, trimestre, quadroAnterior);

    // Reset on every read, so counts() never sums two files.
    counts_ = {};
    // A1 is always the first line, ahead of every other record.
    QList<QString> linhas{registroA1(operador, *acomp)};
    // From here on the errors quote the quarter passed in, not the start date that A1 uses.
    Campos c(operadora, trimestre);

    for (const CarteiraRow& linha : zep_.LeCarteira(operadora, trimestre)) {
        // Names the row as "condição X, grupo Y" so that a refused B1 field points at its
        // portfolio row.
        c.registro(
            "B1", QStringLiteral("condição %1, grupo %2").arg(linha.CD_COND_CTRT).arg(linha.CD_TIPO_EXPOSTO));
        // Built once per portfolio row and reused as the prefix of each of its C1 lines, so B1 and
        // its C1 records always carry the same condition and group.
        const QString condicaoEGrupo = c.n(F::N(linha.CD_COND_CTRT, 1), "CD_COND_CTRT", 1) +
                                       c.n(F::N(linha.CD_TIPO_EXPOSTO, 1), "CD_TIPO_EXPOSTO", 1);
        linhas << QStringLiteral("B1") + condicaoEGrupo + c.n(F::N(linha.NR_BENE, 9), "NR_BENE", 9) +
                      c(F::M(linha.VL_TAXA_MORTE_MATERN, 12), "VL_TAXA_MORTE_MATERN", 12) +
                      c(F::M(linha.VL_COEF_MORTE_MATERN, 12), "VL_COEF_MORTE_MATERN", 12);
        ++counts_.B1;
        // The expense items are read per portfolio row, under the table chosen above; a row
        // without items gets a B1 and no C1.
        const QList<ItemDespesaRow> itens =
            zep_.LeItensDoQuadro(operadora, quadro, linha.CD_TIPO_EXPOSTO, linha.CD_COND_CTRT, trimestre);
        for (const ItemDespesaRow& r : itens) {
            c.registro("C1", QStringLiteral("condição %1, grupo %2, %3")
                                 .arg(linha.CD_COND_CTRT)
                                 .arg(linha.CD_TIPO_EXPOSTO)
                                 .arg(item(r.CD_ITEM_DESP_ASST)));
            // C1 is 2+2+3+9+9+4×18 = 97 positions when no integer is negative.
            linhas << QStringLiteral("C1") + condicaoEGrupo +
                          c.n(F::N(r.CD_ITEM_DESP_ASST, 3), "CD_ITEM_DESP_ASST", 3) +
                          c.n(F::Nb(r.NR_EXPO, 9), "NR_EXPO", 9) + c.n(F::Nb(r.NR_EVEN, 9), "NR_EVEN", 9) +
                          c(F::Mb(r.VL_TOTL_DESP_ASST, 18), "VL_TOTL_DESP_ASST", 18) +
                          c(F::Mb(r.VL_RECP_DESP_BENE, 18), "VL_RECP_DESP_BENE", 18) +
                          c(F::Mb(r.VL_RECP_COPT_EXPO, 18), "VL_RECP_COPT_EXPO", 18) +
                          c(F::Mb(r.VL_RECP_SGRO_EXPO, 18), "VL_RECP_SGRO_EXPO", 18);
            ++counts_.C1;
        }
    }

    // Quarters before AnnexEraStart get no D1, E1 or F1 lines, and their counts stay zero in Z1.
    if (trimestre >= AnnexEraStart) {
        for (const AnnexIIARow& r : anexoIIA_.AbreAnexoIIA(operadora, false, trimestre)) {
            c.registro("D1", QStringLiteral("grupo %1").arg(r.CD_TIPO_EXPOSTO));
            linhas << QStringLiteral("D1") + c.n(F::N(r.CD_TIPO_EXPOSTO, 1), "CD_TIPO_EXPOSTO", 1) +
                          c.n(F::Nb(r.NR_BENE, 9), "NR_BENE", 9) + c.n(F::Nb(r.NR_EVEN, 9), "NR_EVEN", 9) +
                          c(F::Mb(r.VL_TOTL_DESP_ASST, 18), "VL_TOTL_DESP_ASST", 18) +
                          c(F::Mb(r.VL_RECP_COPT_EXPO, 18), "VL_RECP_COPT_EXPO", 18) +
                          c(F::Mb(r.VL_RECP_SGRO_EXPO, 18), "VL_RECP_SGRO_EXPO", 18);
            ++counts_.D1;
        }
        for (const AnnexIIIItemRow& r : anexoIII_.AbreAnexoIII(operadora, false, trimestre)) {
            c.registro("E1", item(r.CD_ITEM_DESP_ASST));
            linhas << QStringLiteral("E1") + c.n(F::N(r.CD_ITEM_DESP_ASST, 3), "CD_ITEM_DESP_ASST", 3) +
                          c.n(F::Nb(r.NR_EVEN, 9), "NR_EVEN", 9) +
                          c.n(F::N(r.NR_ORDE_ITEM, 3), "NR_ORDE_ITEM", 3);
            ++counts_.E1;
        }
        for (const AnnexIVRow& r : anexoIV_.AbreAnexoIV(operadora, false, trimestre)) {
            c.registro("F1", item(r.CD_ITEM_DESP_ASST));
            linhas << QStringLiteral("F1") + c.n(F::N(r.CD_ITEM_DESP_ASST, 3), "CD_ITEM_DESP_ASST", 3) +
                          c.n(F::Nb(r.NR_EXPO, 9), "NR_EXPO", 9) + c.n(F::Nb(r.NR_EVEN, 9), "NR_EVEN", 9) +
                          c.n(F::N(r.NR_ORDE_ITEM, 3), "NR_ORDE_ITEM", 3);
            ++counts_.F1;
        }
    }

    // total() adds the two lines A1 and Z1: 3 B1 and 10 C1 with no annexes give a total of 15.
    // Each count must format to exactly 6 positions, like any other field.
    c.registro("Z1");
    linhas << QStringLiteral("Z1") + c.n(F::N(counts_.total(), 6), "total de registros", 6) +
                  c.n(F::N(counts_.B1, 6), "registros B1", 6) + c.n(F::N(counts_.C1, 6), "registros C1", 6) +
                  c.n(F::N(counts_.D1, 6), "registros D1", 6) + c.n(F::N(counts_.E1, 6), "registros E1", 6) +
                  c.n(F::N(counts_.F1, 6), "registros F1", 6);
    return linhas;
}

// Static, so it can run on lines read earlier without touching the data modules. Encoding errors
// are rethrown with the record type taken from the line's first two characters. An empty list
// gives an empty byte array.
QByteArray SubmissionFileWriter::conteudo(const QList<QString>& texto, SubmissionMode mode, quint16 fileKey) {
    QByteArray bytes;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        QByteArray linha;
        try {
            linha = Windows1252::encode(texto.at(i));
        } catch (const Error& e) {
            throw Error(
                QStringLiteral("Arquivo não gerado: registro %1. %2").arg(texto.at(i).left(2), e.text()));
        }
        // Each line is scrambled on its own, before its line end is added, so CR LF stays plain
        // between scrambled lines.
        if (mode == SubmissionMode::Disk)
            linha = DeslocaCaracteres(linha, fileKey, 0);
        bytes += linha;
        // The line end goes after every line except the last.
        if (i + 1 < texto.size())
            bytes += LineEnd;
    }
    return bytes;
}

QByteArray SubmissionFileWriter::conteudo(SubmissionMode mode, quint16 fileKey) {
    // Reads through linhas(), so this overload uses the current operator and context and refreshes
    // counts_.
    return conteudo(linhas(), mode, fileKey);
}

SubmissionFileWriter::Counts SubmissionFileWriter::grava(const QString& filePath, SubmissionMode mode,
                                                         quint16 fileKey, AtomicFile::Access access,
                                                         const QStringList& protegidos) {
    // The whole file is built in memory before AtomicFile writes it; the counts returned are those
    // of this read.
    AtomicFile::writeAll(filePath, conteudo(mode, fileKey), access, protegidos);
    return counts_;
}

} // namespace zep
