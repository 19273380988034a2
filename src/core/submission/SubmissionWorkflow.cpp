#include "submission/SubmissionWorkflow.h"

#include "common/Error.h"
#include "common/Messenger.h"
#include "common/TFuncoes.h"
#include "common/Trimestre.h"
#include "data/TdmZEP.h"
#include "submission/FixedKeys.h"
#include "submission/TGzip.h"
#include "validation/ValidationEngine.h"

#include <QDir>
#include <QFile>

namespace zep {

SubmissionWorkflow::SubmissionWorkflow(TdmZEP& zep, TdmAnexoIIA& anexoIIA, TdmAnexoIII& anexoIII,
                                       TdmAnexoIV& anexoIV, Messenger& messenger, const FixedKeys& keys)
    : zep_(zep), anexoIIA_(anexoIIA), anexoIII_(anexoIII), anexoIV_(anexoIV), messenger_(messenger),
      fileKey_(keys.fileKey()) {
    zep_.contexto().EmTelaDeEnvio = true;
}

SubmissionWorkflow::~SubmissionWorkflow() {
    zep_.contexto().EmTelaDeEnvio = false;
}

QString SubmissionWorkflow::nomeDoArquivo(const QString& registro, const QDate& trimestre) {
    return QStringLiteral("A") + registro + u'_' + trimestre.toString(QStringLiteral("yyyyMMdd"));
}

bool SubmissionWorkflow::validaTrimestre(const QDate& trimestre) {
    ValidationEngine engine(zep_, anexoIIA_, anexoIII_, anexoIV_);
    engine.ValidaAssistencia(grade_, NomeDoTrimestre(trimestre));
    linhasDaValidacao_ = engine.linhas();
    if (!grade_.temErro())
        return true;
    messenger_.message(QStringLiteral("Foram encontrados erros no Acompanhamento do Período"),
                       MessageKind::Error);
    zep_.contexto().AbrirValidacaoAposEnvio = true;
    return false;
}

SubmissionWorkflow::Result SubmissionWorkflow::executa(SubmissionMode mode, const QDate& trimestre,
                                                       const QString& destino) {
    WorkingContext& contexto = zep_.contexto();
    const QString operadora = zep_.operadoraAtual().NR_REGS_OPER;

    // Only a quarter that has ended can be submitted.
    if (!canSubmitQuarter(trimestre, zep_.today())) {
        messenger_.message(QStringLiteral("Trimestre não pode ser maior que o trimestre corrente"),
                           MessageKind::Error);
        return {};
    }

    contexto.TrimestreAtual = trimestre;
    zep_.AbreTrimestre(operadora, trimestre);
    if (!validaTrimestre(trimestre))
        return {Outcome::Closed, {}};
    if (contexto.BeneficiariosZero &&
        !messenger_.ask(QStringLiteral(
            "Número de Beneficiários foi informado com valor \"0\"(zero)!\rConfirma geração?"))) {
        contexto.AbrirValidacaoAposEnvio = true;
        return {Outcome::Closed, {}};
    }

    if (verificaVersao && !verificaVersao())
        return {};

    if (mode == SubmissionMode::Disk && destino.trimmed().isEmpty()) {
        messenger_.message(QStringLiteral("Informe o diretório para gravação do arquivo!"),
                           MessageKind::Information);
        return {};
    }

    // The validation walks the quarter's rows and moves the context; the quarter row is read afresh.
    zep_.AbreTrimestre(operadora, trimestre);
    if (!zep_.acomp()) {
        messenger_.message(QStringLiteral("Não há dados assistenciais gravados nesta data!"),
                           MessageKind::Information);
        return {};
    }
    const QString nome = nomeDoArquivo(operadora, zep_.acomp()->DT_INIC_VIGN);
    SubmissionFileWriter writer(zep_, anexoIIA_, anexoIII_, anexoIV_);

    if (mode == SubmissionMode::Transmitter) {
        // The transmitter bridge takes over from here: it sends this file and deletes it.
        const QString arquivo = QDir(TFuncoes::PastaTemporaria()).filePath(nome + QStringLiteral(".zep"));
        writer.grava(arquivo, SubmissionMode::Transmitter, fileKey_);
        return {Outcome::Written, arquivo};
    }

    const QDir pasta(destino);
    const QString intermediario = pasta.filePath(nome + QStringLiteral(".rst"));
    const QString arquivo = pasta.filePath(nome + QStringLiteral(".zep"));
    writer.grava(intermediario, SubmissionMode::Disk, fileKey_);
    try {
        TGzip::compress(intermediario, arquivo, operadora);
    } catch (const Error& e) {
        // The scrambled text is no deliverable by itself and is rebuilt from the database at any time;
        // leaving it would only invite delivering the wrong file.
        QFile::remove(intermediario);
        messenger_.message(e.text(), MessageKind::Error);
        return {Outcome::Failed, {}};
    }
    QFile::remove(intermediario);
    messenger_.message(QStringLiteral("Arquivo [ ") + nome + QStringLiteral(".zep") + QStringLiteral(" ]") +
                           QStringLiteral(" gerado com sucesso!"),
                       MessageKind::Information);
    return {Outcome::Written, arquivo};
}

} // namespace zep
