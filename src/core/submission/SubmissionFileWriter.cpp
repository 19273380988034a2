#include "submission/SubmissionFileWriter.h"

#include "common/AtomicFile.h"
#include "common/ControlCharacters.h"
#include "common/Error.h"
#include "common/Funcoes.h"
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

const QByteArray LineEnd("\r\n");

// A text field of a record, refused when it holds a control character.
QString texto(const char* registro, const char* campo, const QString& valor) {
    if (const std::optional<QChar> c = firstControlCharacter(valor))
        throw Error(QStringLiteral("Arquivo não gerado: registro %1, campo %2. O texto contém o caractere de "
                                   "controle %3.")
                        .arg(QLatin1String(registro), QLatin1String(campo), characterCode(*c)));
    return valor;
}

} // namespace

SubmissionFileWriter::SubmissionFileWriter(TdmZEP& zep, TdmAnexoIIA& anexoIIA, TdmAnexoIII& anexoIII,
                                           TdmAnexoIV& anexoIV)
    : zep_(zep), anexoIIA_(anexoIIA), anexoIII_(anexoIII), anexoIV_(anexoIV) {}

QString SubmissionFileWriter::registroA1(const OperatorRow& operadora, const AcompanhamentoRow& acomp) {
    const QString versaoDoBanco = SistemaStore(zep_.db()).versaoDoBanco();
    return QStringLiteral("A1") + texto("A1", "NR_REGS_OPER", operadora.NR_REGS_OPER) +
           texto("A1", "CD_CNPJ_OPER", operadora.CD_CNPJ_OPER) +
           F::T(texto("A1", "NM_RAZAO_SOCIAL", operadora.NM_RAZAO_SOCIAL), 60) +
           acomp.DT_INIC_VIGN.toString(QStringLiteral("ddMMyyyy")) + F::N(acomp.CD_TIPO_OPER, 1) +
           F::N(acomp.NR_TOT_BENE, 9) + F::M(acomp.VL_DESP_NAO_ASST, 18) + F::T(VersaoDoPrograma(), 20) +
           F::T(texto("A1", "DE_VERSAO_BANCO", versaoDoBanco), 20) + F::M(acomp.VL_TAXA_MORTE_MATERN, 12) +
           F::M(acomp.VL_COEF_MORTE_MATERN, 12);
}

QList<QString> SubmissionFileWriter::linhas() {
    return linhas(zep_.operadoraAtual(), zep_.contexto().TrimestreAtual, zep_.contexto().QuadroAtual);
}

QList<QString> SubmissionFileWriter::linhas(const OperatorRow& operador, const QDate& trimestre,
                                            int quadroAnterior) {
    QList<QString> resultado;
    zep_.db().snapshot([&] { resultado = leLinhas(operador, trimestre, quadroAnterior); });
    return resultado;
}

QList<QString> SubmissionFileWriter::leLinhas(const OperatorRow& operador, const QDate& trimestre,
                                              int quadroAnterior) {
    const QString operadora = operador.NR_REGS_OPER;
    if (operadora.isEmpty() || !trimestre.isValid())
        throw Error(QStringLiteral("Selecione a operadora e o trimestre do arquivo."));
    const std::optional<AcompanhamentoRow> acomp = zep_.LeAcomp(operadora, trimestre);
    if (!acomp)
        throw RuleError(QStringLiteral("Não há dados assistenciais gravados nesta data!"));
    const int quadro = TdmZEP::QuadroEmVigor(acomp, trimestre, quadroAnterior);

    counts_ = {};
    QList<QString> linhas{registroA1(operador, *acomp)};

    for (const CarteiraRow& linha : zep_.LeCarteira(operadora, trimestre)) {
        const QString condicaoEGrupo = F::N(linha.CD_COND_CTRT, 1) + F::N(linha.CD_TIPO_EXPOSTO, 1);
        linhas << QStringLiteral("B1") + condicaoEGrupo + F::N(linha.NR_BENE, 9) +
                      F::M(linha.VL_TAXA_MORTE_MATERN, 12) + F::M(linha.VL_COEF_MORTE_MATERN, 12);
        ++counts_.B1;
        const QList<ItemDespesaRow> itens =
            zep_.LeItensDoQuadro(operadora, quadro, linha.CD_TIPO_EXPOSTO, linha.CD_COND_CTRT, trimestre);
        for (const ItemDespesaRow& item : itens) {
            linhas << QStringLiteral("C1") + condicaoEGrupo + F::N(item.CD_ITEM_DESP_ASST, 3) +
                          F::Nb(item.NR_EXPO, 9) + F::Nb(item.NR_EVEN, 9) +
                          F::Mb(item.VL_TOTL_DESP_ASST, 18) + F::Mb(item.VL_RECP_DESP_BENE, 18) +
                          F::Mb(item.VL_RECP_COPT_EXPO, 18) + F::Mb(item.VL_RECP_SGRO_EXPO, 18);
            ++counts_.C1;
        }
    }

    if (trimestre >= AnnexEraStart) {
        for (const AnnexIIARow& r : anexoIIA_.AbreAnexoIIA(operadora, false, trimestre)) {
            linhas << QStringLiteral("D1") + F::N(r.CD_TIPO_EXPOSTO, 1) + F::Nb(r.NR_BENE, 9) +
                          F::Nb(r.NR_EVEN, 9) + F::Mb(r.VL_TOTL_DESP_ASST, 18) +
                          F::Mb(r.VL_RECP_COPT_EXPO, 18) + F::Mb(r.VL_RECP_SGRO_EXPO, 18);
            ++counts_.D1;
        }
        for (const AnnexIIIItemRow& r : anexoIII_.AbreAnexoIII(operadora, false, trimestre)) {
            linhas << QStringLiteral("E1") + F::N(r.CD_ITEM_DESP_ASST, 3) + F::Nb(r.NR_EVEN, 9) +
                          F::N(r.NR_ORDE_ITEM, 3);
            ++counts_.E1;
        }
        for (const AnnexIVRow& r : anexoIV_.AbreAnexoIV(operadora, false, trimestre)) {
            linhas << QStringLiteral("F1") + F::N(r.CD_ITEM_DESP_ASST, 3) + F::Nb(r.NR_EXPO, 9) +
                          F::Nb(r.NR_EVEN, 9) + F::N(r.NR_ORDE_ITEM, 3);
            ++counts_.F1;
        }
    }

    linhas << QStringLiteral("Z1") + F::N(counts_.total(), 6) + F::N(counts_.B1, 6) + F::N(counts_.C1, 6) +
                  F::N(counts_.D1, 6) + F::N(counts_.E1, 6) + F::N(counts_.F1, 6);
    return linhas;
}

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
        if (mode == SubmissionMode::Disk)
            linha = DeslocaCaracteres(linha, fileKey, 0);
        bytes += linha;
        if (i + 1 < texto.size())
            bytes += LineEnd;
    }
    return bytes;
}

QByteArray SubmissionFileWriter::conteudo(SubmissionMode mode, quint16 fileKey) {
    return conteudo(linhas(), mode, fileKey);
}

SubmissionFileWriter::Counts SubmissionFileWriter::grava(const QString& filePath, SubmissionMode mode,
                                                         quint16 fileKey, AtomicFile::Access access,
                                                         const QStringList& protegidos) {
    AtomicFile::writeAll(filePath, conteudo(mode, fileKey), access, protegidos);
    return counts_;
}

} // namespace zep
