/*
 * Runs the submission window's two tasks: writing a file (executa) and sending one through the
 * transmitter (envia). Both go through gera(), which checks the quarter, runs le() as a job that
 * validates and builds the lines from one snapshot on its own connection, and then escreve() in
 * the continuation, which shows messages, asks questions and writes the file. Each job is handed
 * to an Executor as a work part and a continuation, and the continuation ends by calling fim with
 * a Result. The synchronous overloads run both parts in place through imediato and apply the
 * Result to the context. The private temporary folder and the last validation findings are the
 * state kept between calls.
 */
#include "submission/SubmissionWorkflow.h"

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/Messenger.h"
#include "common/Progresso.h"
#include "common/TFuncoes.h"
#include "common/TextosComuns.h"
#include "common/Trimestre.h"
#include "data/Modulos.h"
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
#include <QScopeGuard>

namespace zep {

SubmissionWorkflow::SubmissionWorkflow(TdmZEP& zep, TdmAnexoIIA& anexoIIA, TdmAnexoIII& anexoIII,
                                       TdmAnexoIV& anexoIV, Messenger& messenger, const FixedKeys& keys)
    : zep_(zep), anexoIIA_(anexoIIA), anexoIII_(anexoIII), anexoIV_(anexoIV), messenger_(messenger),
      fileKey_(keys.fileKey()) {
    // Set for as long as this object lives and cleared in the destructor.
    zep_.contexto().EmTelaDeEnvio = true;
}

SubmissionWorkflow::~SubmissionWorkflow() {
    zep_.contexto().EmTelaDeEnvio = false;
}

QString SubmissionWorkflow::nomeDoArquivo(const QString& registro, const QDate& trimestre) {
    // Example: registry "123456" and a start of 1 January 2005 give "A123456_20050101"; callers
    // add the extension.
    return QStringLiteral("A") + registro + u'_' + trimestre.toString(QStringLiteral("yyyyMMdd"));
}

QStringList SubmissionWorkflow::linhasDaValidacao() const {
    // The findings of the last escreve(), in the order validation gave them.
    QStringList linhas;
    for (const Finding& achado : achados_)
        linhas << achado.text;
    return linhas;
}

QString SubmissionWorkflow::pastaPrivada() {
    // The folder is created once and kept in pasta_; the plain file, the scrambled intermediate
    // and the transmitter's temporary folder all go in it. QTemporaryDir removes it when it is
    // destroyed.
    if (!pasta_) {
        // QTemporaryDir creates the folder with mode 0700 under a name nobody else can predict.
        auto pasta = std::make_unique<QTemporaryDir>(
            QDir(TFuncoes::PastaTemporaria()).filePath(QStringLiteral("zeporama-XXXXXX")));
        if (!pasta->isValid())
            throw Error(
                QStringLiteral("Não foi possível criar a pasta temporária: %1").arg(pasta->errorString()));
        // Kept only once it is valid, so a failed attempt leaves pasta_ empty and the next call
        // tries again.
        pasta_ = std::move(pasta);
    }
    return pasta_->path();
}

void SubmissionWorkflow::registra(const QDate& trimestre, const QString& modo, const QString& arquivo,
                                  const QString& crc, const QString& resultado, const QString& protocolo) {
    // The file has already been written or sent when this runs, so a log that cannot be written
    // only warns and changes no outcome.
    try {
        // Only the file name goes in the log, without its folder; the operator is the current one
        // at the time of logging.
        RegistroDeEnvios(zep_.pastaDosRegistros())
            .acrescenta({QDateTime::currentDateTime(), TFuncoes::NomeDoComputador(),
                         zep_.operadoraAtual().NR_REGS_OPER, trimestre, modo, QFileInfo(arquivo).fileName(),
                         crc, resultado, protocolo});
    } catch (const Error& e) {
        messenger_.message(e.text(), MessageKind::Warning);
    }
}

void SubmissionWorkflow::Result::aplicaEm(WorkingContext& contexto) const {
    // An invalid quarter leaves TrimestreAtual as it was; the validation effects are applied only
    // when present.
    if (trimestre.isValid())
        contexto.TrimestreAtual = trimestre;
    if (efeitos)
        efeitos->aplicaEm(contexto);
}

// Runs the job and its continuation at once on the calling thread, without progress. A job that
// throws skips the continuation and the exception reaches the caller.
void SubmissionWorkflow::imediato(Job job, std::function<void()> depois) {
    SemProgresso progresso;
    job(progresso);
    depois();
}

SubmissionWorkflow::Result SubmissionWorkflow::executa(SubmissionMode mode, const QDate& trimestre,
                                                       const QString& destino) {
    Result result;
    // With imediato, fim has run before this call returns, so result is filled here; only this
    // synchronous form applies it to the context.
    executa(mode, trimestre, destino, imediato, [&result](const Result& r) { result = r; });
    result.aplicaEm(zep_.contexto());
    return result;
}

void SubmissionWorkflow::executa(SubmissionMode mode, const QDate& trimestre, const QString& destino,
                                 Executor executor, Fim fim) {
    // Without a fixed output path in saidaSimples, the plain file goes to the private folder. Only
    // a written file is logged, as "disco" or "simples", with its CRC and "gerado" as its result.
    gera(mode, trimestre, destino, saidaSimples.isEmpty(), executor,
         [this, mode, trimestre, fim](const Result& result) {
             if (result.outcome == Outcome::Written) {
                 TCrc32 crc;
                 crc.WindowOnError = false;
                 crc.Crc32FileName = result.arquivo;
                 registra(trimestre,
                          mode == SubmissionMode::Disk ? QStringLiteral("disco") : QStringLiteral("simples"),
                          result.arquivo, crc.CRCTexto(), QStringLiteral("gerado"), QString());
             }
             fim(result);
         });
}

SubmissionWorkflow::Result SubmissionWorkflow::envia(const QDate& trimestre, const QString& senha, TKMT& kmt,
                                                     const QString& versaoPrograma,
                                                     const QString& handleJanela) {
    Result result;
    envia(trimestre, senha, kmt, versaoPrograma, handleJanela, imediato,
          [&result](const Result& r) { result = r; });
    result.aplicaEm(zep_.contexto());
    return result;
}

void SubmissionWorkflow::envia(const QDate& trimestre, const QString& senha, TKMT& kmt,
                               const QString& versaoPrograma, const QString& handleJanela, Executor executor,
                               Fim fim) {
    const QString operadora = zep_.operadoraAtual().NR_REGS_OPER;
    // Nothing is validated or written for a password the transmitter could not be given.
    const QString recusa = RegrasDeEnvio::recusaSenha(senha);
    if (!recusa.isEmpty()) {
        if (senha.isEmpty())
            messenger_.messageTitled(recusa, MessageKind::Error, RegrasDeEnvio::TituloDaSenha);
        else
            messenger_.message(recusa, MessageKind::Error);
        Result recusado;
        // Marks the password as the field that stopped the send.
        recusado.campo = Campo::Senha;
        fim(recusado);
        return;
    }
    try {
        // A refused operator ends with a default Result: no field marked and no file written.
        TKMT::VerificaOperadora(operadora);
    } catch (const Error& e) {
        messenger_.message(e.text(), MessageKind::Error);
        fim({});
        return;
    }

    // The lambdas copy this pointer, so the TKMT passed in must stay alive until fim has been
    // called.
    TKMT* transmissor = &kmt;
    // Sending always writes its plain file privately, whatever saidaSimples holds.
    gera(SubmissionMode::Transmitter, trimestre, QString(), true, executor, [=, this](const Result& gerado) {
        if (gerado.outcome != Outcome::Written) {
            fim(gerado);
            return;
        }
        // The plain file holds unscrambled health data: it goes on every outcome (the sending job removes
        // it once it has it), and is rebuilt from the database for another try.
        const QString arquivo = gerado.arquivo;
        // Removes the plain file if the CRC or the private folder throws before the job takes the
        // file over.
        auto remove = qScopeGuard([arquivo] { QFile::remove(arquivo); });
        TCrc32 crc(&messenger_);
        crc.Crc32FileName = arquivo;
        const QString crcTexto = crc.CRCTexto();
        transmissor->pastaTemporaria = pastaPrivada();
        const QString textoTrimestre = QStringLiteral("Trimestre : ") + NomeDoTrimestre(trimestre);
        // The transmitter's notices arrive while it runs; they are shown once it has ended.
        auto avisos = std::make_shared<QStringList>();
        auto codigo = std::make_shared<int>(-1);
        // From here the job's own guard removes the file, so this one must not run as well.
        remove.dismiss();
        executor(
            [=](Progresso& progresso) {
                // Runs however the job ends: the callbacks are cleared because cancelado holds a
                // reference to progresso, which lives only during the job.
                const auto fimDoEnvio = qScopeGuard([transmissor, arquivo] {
                    transmissor->informa = nullptr;
                    transmissor->cancelado = nullptr;
                    QFile::remove(arquivo);
                });
                transmissor->informa = [avisos](const QString& aviso) { avisos->append(aviso); };
                transmissor->cancelado = [&progresso] { return progresso.cancelado(); };
                try {
                    *codigo = transmissor->EnviaArquivo(
                        operadora, senha, arquivo, QFileInfo(arquivo).fileName(), QStringLiteral("ZEP"),
                        versaoPrograma, textoTrimestre, crcTexto, handleJanela);
                } catch (const Error& e) {
                    // The error is rethrown with its text passed through SemMarcador.
                    throw Error(TKMT::SemMarcador(e.text()));
                }
            },
            [=, this] {
                // The notices collected while the transmitter ran are shown only now, in the order
                // they came.
                for (const QString& aviso : *avisos)
                    messenger_.message(aviso, MessageKind::Information);
                Result result = gerado;
                result.resultadoKMT = *codigo;
                // The result code's message is shown and logged with the code and protocoloTX for
                // every code, not just for failures.
                messenger_.message(TKMT::MensagemDoResultado(*codigo), MessageKind::Warning);
                registra(trimestre, QStringLiteral("transmissor"), arquivo, crcTexto,
                         QString::number(*codigo), transmissor->protocoloTX);
                fim(result);
            });
    });
}

SubmissionWorkflow::Leitura SubmissionWorkflow::le(const Database::Location& banco, const QString& operadora,
                                                   const QDate& trimestre, int quadro, int grupo,
                                                   Progresso& progresso) {
    // Reads through its own Modulos connected to the same database location, so the job leaves the
    // window's data modules alone.
    Modulos modulos;
    TdmZEP& dm = modulos.dm;
    dm.conectaTrabalho(banco, operadora);
    Leitura leitura;
    // What is validated is what is written: both read one snapshot.
    dm.db().snapshot([&] {
        const std::optional<AcompanhamentoRow> acomp =
            operadora.isEmpty() ? std::nullopt : dm.LeAcomp(operadora, trimestre);
        // The expense table in force for the quarter, as opening it selects it.
        const int emVigor = operadora.isEmpty() ? quadro : TdmZEP::QuadroEmVigor(acomp, trimestre, quadro);
        ValidationEngine engine(dm, modulos.anexoIIA, modulos.anexoIII, modulos.anexoIV);
        leitura.validacao = engine.valida(dm.operadoraAtual(), trimestre, NomeDoTrimestre(trimestre), emVigor,
                                          grupo, &progresso);
        // Validation errors or a missing row stop here: no lines are built and inicio stays empty,
        // which escreve() reads as the reason to stop.
        if (leitura.validacao.temErro() || !acomp)
            return;
        leitura.inicio = acomp->DT_INIC_VIGN;
        // Progress is checked between validation and building the lines.
        progresso.verifica();
        try {
            // The table taken is the one that validation put in its effects, so the file matches
            // what was validated.
            leitura.linhas =
                SubmissionFileWriter(dm, modulos.anexoIIA, modulos.anexoIII, modulos.anexoIV)
                    .linhas(dm.operadoraAtual(), trimestre, leitura.validacao.efeitos.QuadroAtual);
        } catch (const Error&) {
            // Shown where the file would be written, after the questions, as before.
            leitura.falhaDasLinhas = std::current_exception();
        }
    });
    return leitura;
}

void SubmissionWorkflow::gera(SubmissionMode mode, const QDate& trimestre, const QString& destino,
                              bool privado, const Executor& executor, Fim fim) {
    // Only a quarter that has ended can be submitted.
    if (!canSubmitQuarter(trimestre, zep_.today())) {
        messenger_.message(TextosComuns::TrimestreMaiorQueOCorrente, MessageKind::Error);
        Result recusado;
        recusado.campo = Campo::Trimestre;
        fim(recusado);
        return;
    }
    // Messages and questions come after the reading job, so no other workstation waits on a question
    // left open.
    const Database::Location banco = zep_.db().location();
    // Copied before the job, so the job does not read the window's data module or context.
    const QString operadora = zep_.operadoraAtual().NR_REGS_OPER;
    const int quadro = zep_.contexto().QuadroAtual;
    const int grupo = zep_.contexto().GrupoAtual;
    // Filled by the job and read by the continuation; both hold a copy of this pointer.
    auto leitura = std::make_shared<Leitura>();
    executor(
        [=](Progresso& progresso) { *leitura = le(banco, operadora, trimestre, quadro, grupo, progresso); },
        [=, this] { escreve(mode, trimestre, destino, privado, *leitura, executor, fim); });
}

void SubmissionWorkflow::escreve(SubmissionMode mode, const QDate& trimestre, const QString& destino,
                                 bool privado, const Leitura& leitura, const Executor& executor, Fim fim) {
    const QString operadora = zep_.operadoraAtual().NR_REGS_OPER;
    Result base;
    base.trimestre = trimestre;
    base.efeitos = leitura.validacao.efeitos;
    // The findings and the grid are replaced on every run, so linhasDaValidacao() and the grid
    // describe the last file.
    achados_ = leitura.validacao.achados;
    grade_.reset();
    for (const Finding& achado : achados_)
        grade_.acrescenta(achado);
    // Closed with abrirValidacao set: what the caller is asked to do on validation errors or a
    // refused question.
    const auto fecha = [&] {
        Result fechado = base;
        fechado.outcome = Outcome::Closed;
        fechado.abrirValidacao = true;
        fim(fechado);
    };
    if (grade_.temErro()) {
        messenger_.message(QStringLiteral("Foram encontrados erros no Acompanhamento do Período"),
                           MessageKind::Error);
        fecha();
        return;
    }
    // A zero number of beneficiaries only asks; a refusal closes like a validation error.
    if (leitura.validacao.efeitos.BeneficiariosZero &&
        !messenger_.ask(QStringLiteral(
            "Número de Beneficiários foi informado com valor \"0\"(zero)!\rConfirma geração?"))) {
        fecha();
        return;
    }

    // An unset verificaVersao skips the check; a false answer ends with the base Result and writes
    // nothing.
    if (verificaVersao && !verificaVersao()) {
        fim(base);
        return;
    }

    if (mode == SubmissionMode::Disk && destino.trimmed().isEmpty()) {
        messenger_.message(QStringLiteral("Informe o diretório para gravação do arquivo!"),
                           MessageKind::Information);
        fim(base);
        return;
    }

    if (!leitura.inicio) {
        messenger_.message(TextosComuns::SemDadosAssistenciais, MessageKind::Information);
        fim(base);
        return;
    }
    // Rethrown in the continuation, so with imediato it reaches the caller of executa or envia.
    if (leitura.falhaDasLinhas)
        std::rethrow_exception(leitura.falhaDasLinhas);
    const QString nome = nomeDoArquivo(operadora, *leitura.inicio);
    // The data module's protected files and this workflow's list are both passed to AtomicFile.
    const QStringList protegidos = zep_.arquivosProtegidos() + arquivosProtegidos;
    const QList<QString> linhas = leitura.linhas;
    // Copied so the job captures the key and not this.
    const quint16 chave = fileKey_;

    if (mode == SubmissionMode::Transmitter) {
        // The transmitter bridge takes over from here: it sends this file and deletes it.
        const QString arquivo =
            privado ? QDir(pastaPrivada()).filePath(nome + QStringLiteral(".zep")) : saidaSimples;
        const AtomicFile::Access acesso = privado ? AtomicFile::Access::Private : AtomicFile::Access::Shared;
        executor(
            [=](Progresso&) {
                AtomicFile::writeAll(
                    arquivo, SubmissionFileWriter::conteudo(linhas, SubmissionMode::Transmitter, chave),
                    acesso, protegidos);
            },
            [=] {
                Result escrito = base;
                escrito.outcome = Outcome::Written;
                escrito.arquivo = arquivo;
                fim(escrito);
            });
        return;
    }

    // Disk mode writes the scrambled text to a .rst file in the private folder, then compresses it
    // into destino under the .zep name.
    const QString intermediario = QDir(pastaPrivada()).filePath(nome + QStringLiteral(".rst"));
    const QString arquivo = QDir(destino).filePath(nome + QStringLiteral(".zep"));
    auto falha = std::make_shared<QString>();
    executor(
        [=](Progresso& progresso) {
            // The scrambled text is no deliverable by itself and is rebuilt from the database at any time;
            // leaving it would only invite delivering the wrong file.
            const auto remove = qScopeGuard([intermediario] { QFile::remove(intermediario); });
            AtomicFile::writeAll(intermediario,
                                 SubmissionFileWriter::conteudo(linhas, SubmissionMode::Disk, chave),
                                 AtomicFile::Access::Private);
            progresso.verifica();
            try {
                // A compression failure is kept as text for the continuation; a failure to write
                // the intermediate file propagates from the job instead.
                TGzip::compress(intermediario, arquivo, operadora);
            } catch (const Error& e) {
                *falha = e.text();
            }
        },
        [=, this] {
            // A failed compression ends with Outcome::Failed after its message; no success message
            // is shown.
            if (!falha->isEmpty()) {
                messenger_.message(*falha, MessageKind::Error);
                Result falhou = base;
                falhou.outcome = Outcome::Failed;
                fim(falhou);
                return;
            }
            messenger_.message(QStringLiteral("Arquivo [ ") + nome + QStringLiteral(".zep") +
                                   QStringLiteral(" ]") + QStringLiteral(" gerado com sucesso!"),
                               MessageKind::Information);
            Result escrito = base;
            escrito.outcome = Outcome::Written;
            escrito.arquivo = arquivo;
            fim(escrito);
        });
}

} // namespace zep
