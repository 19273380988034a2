#include "submission/SubmissionWorkflow.h"

#include "common/ArquivosDoPrograma.h"
#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/Messenger.h"
#include "common/TFuncoes.h"
#include "common/TextosComuns.h"
#include "common/Trimestre.h"
#include "data/ProgramFolder.h"
#include "data/TdmZEP.h"
#include "submission/FixedKeys.h"
#include "submission/RegistroDeEnvios.h"
#include "submission/RegrasDeEnvio.h"
#include "submission/TCrc32.h"
#include "submission/TGzip.h"
#include "submission/TKMT.h"
#include "validation/ValidationEngine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QStringList SubmissionWorkflow::linhasDaValidacao() const {
    QStringList linhas;
    for (const Finding& achado : achados_)
        linhas << achado.text;
    return linhas;
}

QString SubmissionWorkflow::pastaPrivada() {
    if (!pasta_) {
        // QTemporaryDir creates the folder with mode 0700 under a name nobody else can predict.
        auto pasta = std::make_unique<QTemporaryDir>(
            QDir(TFuncoes::PastaTemporaria()).filePath(QStringLiteral("zeporama-XXXXXX")));
        if (!pasta->isValid())
            throw Error(
                QStringLiteral("Não foi possível criar a pasta temporária: %1").arg(pasta->errorString()));
        pasta_ = std::move(pasta);
    }
    return pasta_->path();
}

void SubmissionWorkflow::registra(const QDate& trimestre, const QString& modo, const QString& arquivo,
                                  const QString& crc, const QString& resultado, const QString& protocolo) {
    try {
        RegistroDeEnvios(QFileInfo(zep_.db().filePath()).absolutePath())
            .acrescenta({QDateTime::currentDateTime(), TFuncoes::NomeDoComputador(),
                         zep_.operadoraAtual().NR_REGS_OPER, trimestre, modo, QFileInfo(arquivo).fileName(),
                         crc, resultado, protocolo});
    } catch (const Error& e) {
        messenger_.message(e.text(), MessageKind::Warning);
    }
}

SubmissionWorkflow::Result SubmissionWorkflow::executa(SubmissionMode mode, const QDate& trimestre,
                                                       const QString& destino) {
    const Result result = gera(mode, trimestre, destino, saidaSimples.isEmpty());
    if (result.outcome == Outcome::Written) {
        TCrc32 crc;
        crc.WindowOnError = false;
        crc.Crc32FileName = result.arquivo;
        registra(trimestre,
                 mode == SubmissionMode::Disk ? QStringLiteral("disco") : QStringLiteral("simples"),
                 result.arquivo, crc.CRCTexto(), QStringLiteral("gerado"), QString());
    }
    return result;
}

SubmissionWorkflow::Result SubmissionWorkflow::envia(const QDate& trimestre, const QString& senha, TKMT& kmt,
                                                     const QString& versaoPrograma,
                                                     const QString& handleJanela) {
    const QString operadora = zep_.operadoraAtual().NR_REGS_OPER;
    // Nothing is validated or written for a password the transmitter could not be given.
    const QString recusa = RegrasDeEnvio::recusaSenha(senha);
    if (!recusa.isEmpty()) {
        if (senha.isEmpty())
            messenger_.messageTitled(recusa, MessageKind::Error, RegrasDeEnvio::TituloDaSenha);
        else
            messenger_.message(recusa, MessageKind::Error);
        Result recusado;
        recusado.campo = Campo::Senha;
        return recusado;
    }
    try {
        TKMT::VerificaOperadora(operadora);
    } catch (const Error& e) {
        messenger_.message(e.text(), MessageKind::Error);
        return {};
    }

    Result result = gera(SubmissionMode::Transmitter, trimestre, QString(), true);
    if (result.outcome != Outcome::Written)
        return result;
    // The plain file holds unscrambled health data: it goes on every outcome, and is rebuilt from the
    // database for another try.
    struct Remove {
        QString caminho;
        ~Remove() { QFile::remove(caminho); }
    } remove{result.arquivo};

    TCrc32 crc(&messenger_);
    crc.Crc32FileName = result.arquivo;
    const QString crcTexto = crc.CRCTexto();
    kmt.pastaTemporaria = pastaPrivada();
    kmt.informa = [this](const QString& aviso) { messenger_.message(aviso, MessageKind::Information); };
    try {
        result.resultadoKMT = kmt.EnviaArquivo(
            operadora, senha, result.arquivo, QFileInfo(result.arquivo).fileName(), QStringLiteral("ZEP"),
            versaoPrograma, QStringLiteral("Trimestre : ") + NomeDoTrimestre(trimestre), crcTexto,
            handleJanela);
    } catch (const Error& e) {
        throw Error(TKMT::SemMarcador(e.text()));
    }
    messenger_.message(TKMT::MensagemDoResultado(result.resultadoKMT), MessageKind::Warning);
    registra(trimestre, QStringLiteral("transmissor"), result.arquivo, crcTexto,
             QString::number(result.resultadoKMT), kmt.protocoloTX);
    return result;
}

SubmissionWorkflow::Result SubmissionWorkflow::gera(SubmissionMode mode, const QDate& trimestre,
                                                    const QString& destino, bool privado) {
    WorkingContext& contexto = zep_.contexto();
    const QString operadora = zep_.operadoraAtual().NR_REGS_OPER;

    // Only a quarter that has ended can be submitted.
    if (!canSubmitQuarter(trimestre, zep_.today())) {
        messenger_.message(TextosComuns::TrimestreMaiorQueOCorrente, MessageKind::Error);
        Result recusado;
        recusado.campo = Campo::Trimestre;
        return recusado;
    }

    contexto.TrimestreAtual = trimestre;
    // What is validated is what is written: both read one snapshot. Messages and questions come after it,
    // so no other workstation waits on a question left open.
    QList<QString> linhas;
    std::optional<QDate> inicio;
    std::exception_ptr falhaDasLinhas;
    zep_.db().snapshot([&] {
        zep_.AbreTrimestre(operadora, trimestre);
        ValidationEngine engine(zep_, anexoIIA_, anexoIII_, anexoIV_);
        const ValidationEngine::Validacao validacao =
            engine.valida(zep_.operadoraAtual(), trimestre, NomeDoTrimestre(trimestre), contexto.QuadroAtual,
                          contexto.GrupoAtual);
        validacao.efeitos.aplicaEm(contexto);
        achados_ = validacao.achados;
        grade_.reset();
        for (const Finding& achado : achados_)
            grade_.acrescenta(achado);
        if (validacao.temErro() || !zep_.acomp())
            return;
        inicio = zep_.acomp()->DT_INIC_VIGN;
        try {
            linhas = SubmissionFileWriter(zep_, anexoIIA_, anexoIII_, anexoIV_)
                         .linhas(zep_.operadoraAtual(), trimestre, zep_.contexto().QuadroAtual);
        } catch (const Error&) {
            // Shown where the file would be written, after the questions, as before.
            falhaDasLinhas = std::current_exception();
        }
    });
    if (grade_.temErro()) {
        messenger_.message(QStringLiteral("Foram encontrados erros no Acompanhamento do Período"),
                           MessageKind::Error);
        contexto.AbrirValidacaoAposEnvio = true;
        return {Outcome::Closed, {}};
    }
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

    if (!inicio) {
        messenger_.message(QStringLiteral("Não há dados assistenciais gravados nesta data!"),
                           MessageKind::Information);
        return {};
    }
    if (falhaDasLinhas)
        std::rethrow_exception(falhaDasLinhas);
    const QString nome = nomeDoArquivo(operadora, *inicio);
    const QStringList protegidos =
        ArquivosDoPrograma::protegidos(zep_.db().filePath(), ProgramFolder::path()) + arquivosProtegidos;

    if (mode == SubmissionMode::Transmitter) {
        // The transmitter bridge takes over from here: it sends this file and deletes it.
        const QString arquivo =
            privado ? QDir(pastaPrivada()).filePath(nome + QStringLiteral(".zep")) : saidaSimples;
        AtomicFile::writeAll(arquivo,
                             SubmissionFileWriter::conteudo(linhas, SubmissionMode::Transmitter, fileKey_),
                             privado ? AtomicFile::Access::Private : AtomicFile::Access::Shared, protegidos);
        return {Outcome::Written, arquivo};
    }

    const QString intermediario = QDir(pastaPrivada()).filePath(nome + QStringLiteral(".rst"));
    const QString arquivo = QDir(destino).filePath(nome + QStringLiteral(".zep"));
    AtomicFile::writeAll(intermediario,
                         SubmissionFileWriter::conteudo(linhas, SubmissionMode::Disk, fileKey_),
                         AtomicFile::Access::Private);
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
