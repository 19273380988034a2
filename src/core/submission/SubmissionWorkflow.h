#pragma once

#include "data/Database.h"
#include "submission/SubmissionFileWriter.h"
#include "validation/FindingsGrid.h"
#include "validation/ValidationEngine.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace zep {

class FixedKeys;
class Messenger;
class Progresso;
class TKMT;
class TdmAnexoIIA;
class TdmAnexoIII;
class TdmAnexoIV;
class TdmZEP;

// The rules of the submission window without the window: a quarter that has ended and passes the
// validation becomes a submission file, written plain into the temporary folder for the transmitter or,
// in disk mode, scrambled into the destination folder and compressed there. Refusals and the success are
// shown through the messenger with the window's texts; the outcome tells the screen (or the command-line
// tool) whether to stay open or close. The object stands for the open window: it sets EmTelaDeEnvio while
// it lives.
//
// The long steps (reading the quarter for the validation and the file, writing and compressing the file,
// the transmitter's run) are jobs: values in, a connection of their own, no messenger. They run through an
// Executor, the window's on a worker thread; the questions and messages come before or after them, on the
// caller's thread. What a run changes in the working context comes back in the Result (aplicaEm).
//
// Failures while writing the file propagate as zep::Error, as they do from the window's confirm action. A
// failed compression is shown through the messenger and the run ends as Failed with no success message.
// Intermediate files never go to the shared temporary folder under a fixed name: they live in a private
// folder of the run, and every file is written through AtomicFile.
class SubmissionWorkflow {
public:
    enum class Outcome {
        // The file was written (and, in disk mode, compressed).
        Written,
        // A rule refused the run; the window stays open.
        Refused,
        // The validation found errors or the user declined the zero-beneficiaries question:
        // abrirValidacao is set and the window closes so that the opener shows the findings.
        Closed,
        // The file was written but could not be compressed; the failure has been shown.
        Failed,
    };
    // What a refusal is about: the window puts the focus there.
    enum class Campo { Nenhum, Senha, Trimestre };
    struct Result {
        Outcome outcome = Outcome::Refused;
        // Written: the ".zep" in the destination folder (disk mode) or the plain file (transmitter mode),
        // which the transmitter bridge sends and then deletes.
        QString arquivo;
        // envia: the bridge's result code (TKMT::Resultado) once the transmitter has run; -1 otherwise.
        int resultadoKMT = -1;
        // Refused: the field the refusal is about.
        Campo campo = Campo::Nenhum;
        // What the run leaves for the screens, applied by the caller on its own thread (aplicaEm): the
        // quarter it was for (TrimestreAtual) and the validation's effects once it ran; and, for the caller
        // to act on, whether the opener shows the findings (a Closed run).
        QDate trimestre;
        std::optional<ValidationEngine::Efeitos> efeitos;
        bool abrirValidacao = false;
        void aplicaEm(WorkingContext& contexto) const;
    };
    // What the reading job hands on: the validation, and the lines of the file when it passed.
    struct Leitura {
        ValidationEngine::Validacao validacao;
        std::optional<QDate> inicio;
        QList<QString> linhas;
        // A failure while reading the lines, raised where the file would be written, after the questions.
        std::exception_ptr falhaDasLinhas;
    };

    // How the run's long steps go: job runs (with a Progresso it reports to and checks), then depois
    // continues on the caller's thread. A job that fails or is cancelled ends the run there: depois never
    // runs, and the executor shows the failure (a window's) or lets it propagate (imediato).
    using Job = std::function<void(Progresso&)>;
    using Executor = std::function<void(Job job, std::function<void()> depois)>;
    // Runs the job at once on the calling thread, never cancelled (the command-line tool).
    static void imediato(Job job, std::function<void()> depois);
    using Fim = std::function<void(const Result&)>;

    SubmissionWorkflow(TdmZEP& zep, TdmAnexoIIA& anexoIIA, TdmAnexoIII& anexoIII, TdmAnexoIV& anexoIV,
                       Messenger& messenger, const FixedKeys& keys);
    ~SubmissionWorkflow();
    SubmissionWorkflow(const SubmissionWorkflow&) = delete;
    SubmissionWorkflow& operator=(const SubmissionWorkflow&) = delete;

    // The check of this program's version against the regulator's list, run after the validation: true
    // to go on. When not set, the run goes on.
    std::function<bool()> verificaVersao;

    // Where transmitter mode writes the plain file. Empty: under the file's own name in a folder of this
    // run that only the user may read (mode 0700), removed when the workflow ends.
    QString saidaSimples;
    // Files the output may never replace, besides the program's own (ArquivosDoPrograma::protegidos).
    QStringList arquivosProtegidos;

    // Runs the workflow for the current operator's quarter; destino is the folder of disk mode (ignored in
    // transmitter mode). The validation and the lines of the file are read in one snapshot of the
    // database, so the file holds exactly what passed the validation. Every step runs at once on the
    // calling thread, whose context gets the result's values (the command-line tool).
    Result executa(SubmissionMode mode, const QDate& trimestre, const QString& destino);
    // The same run with its jobs on executor; fim gets the result, not yet applied, unless a job failed
    // or was cancelled.
    void executa(SubmissionMode mode, const QDate& trimestre, const QString& destino, Executor executor,
                 Fim fim);

    // The whole transmitter-mode run, the one path of the submission window and of "zep transmitir": the
    // password (a missing one in the box titled "Atenção") and the operator code are checked before
    // anything is written (a refusal is shown and the run ends Refused); then the plain file is written
    // into the run's private folder, its CRC taken and the file sent through the bridge; the
    // transmitter's notices are shown as information, the result as a warning with the window's text; the
    // send is logged with its result and protocol, and the plain file is removed whatever the outcome.
    // Errors of the bridge before the transmitter runs propagate as zep::Error (without the bridge's
    // marker), nothing logged and the plain file removed all the same. versaoPrograma is the program
    // version text, handleJanela the window's handle in decimal ("0" without a window).
    // This runs every step at once on the calling thread and applies the result to its context.
    Result envia(const QDate& trimestre, const QString& senha, TKMT& kmt, const QString& versaoPrograma,
                 const QString& handleJanela = QStringLiteral("0"));
    // The same run with its jobs on executor, the transmitter's wait among them (kmt must outlive the
    // run, and is left alone meanwhile); fim as in executa. The transmitter's notices are shown once it
    // has ended, before the result.
    void envia(const QDate& trimestre, const QString& senha, TKMT& kmt, const QString& versaoPrograma,
               const QString& handleJanela, Executor executor, Fim fim);

    // The reading job: the validation of the operator's quarter, and the lines of its file when it passes,
    // in one snapshot of a connection of its own. quadro and grupo are those of the context.
    static Leitura le(const Database::Location& banco, const QString& operadora, const QDate& trimestre,
                      int quadro, int grupo, Progresso& progresso);

    // The findings of the last validation, for the opener to show after a Closed run.
    const FindingsGrid& grade() const { return grade_; }
    const Findings& achados() const { return achados_; }
    QStringList linhasDaValidacao() const;

    // "A" + registration + "_" + the quarter's first day as yyyymmdd, without extension.
    static QString nomeDoArquivo(const QString& registro, const QDate& trimestre);

private:
    void gera(SubmissionMode mode, const QDate& trimestre, const QString& destino, bool privado,
              const Executor& executor, Fim fim);
    // After the reading job: the questions, then the writing job.
    void escreve(SubmissionMode mode, const QDate& trimestre, const QString& destino, bool privado,
                 const Leitura& leitura, const Executor& executor, Fim fim);
    // Adds the file to the sending log of the database's folder; a failure is shown as a warning and
    // leaves the outcome as it is (the file itself has been written or sent).
    void registra(const QDate& trimestre, const QString& modo, const QString& arquivo, const QString& crc,
                  const QString& resultado, const QString& protocolo);

    // The folder of this run's intermediate files, created on first use.
    QString pastaPrivada();

    TdmZEP& zep_;
    TdmAnexoIIA& anexoIIA_;
    TdmAnexoIII& anexoIII_;
    TdmAnexoIV& anexoIV_;
    Messenger& messenger_;
    quint16 fileKey_;
    FindingsGrid grade_;
    Findings achados_;
    std::unique_ptr<QTemporaryDir> pasta_;
};

} // namespace zep
