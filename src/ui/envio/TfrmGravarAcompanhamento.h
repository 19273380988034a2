#pragma once

#include "common/TfrmModDialogo.h"
#include "submission/FixedKeys.h"
#include "submission/SubmissionWorkflow.h"
#include "validation/Finding.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zep {

class BusyScope;
class JobRunner;
class TKMT;
struct Modulos;

// The submission window: a quarter that has ended and passes the validation becomes a submission file,
// written scrambled and compressed into a folder the user chooses (mode 0) or handed to the regulator's
// transmitter with the operator's password (mode 1). The rules of the run are SubmissionWorkflow's; this
// window maps its controls to it; in mode 1 the workflow also sends the file through the transmitter and logs
// the send, as "zep transmitir" does.
//
// While a run is in progress the window is busy: confirm does nothing, and the window cannot be closed; while
// one of the run's jobs works (reading, writing, the transmitter's wait) its close or Escape offers to cancel
// the job. The window applies what the run returns to the working context. A run the validation stops
// (errors found, or the zero-beneficiaries question declined) closes the window (fechadaPelaValidacao); the
// findings it produced stay here for the opener to show.
class TfrmGravarAcompanhamento : public TfrmModDialogo {
    Q_OBJECT
public:
    // modo 0 writes the file to a folder, modo 1 sends it through the transmitter.
    TfrmGravarAcompanhamento(Modulos& modulos, Messenger& messenger, int modo, QWidget* parent = nullptr);
    ~TfrmGravarAcompanhamento() override;

    int modo() const { return modo_; }

    QComboBox* cbxPeriodo() const { return cbxPeriodo_; }
    QLineEdit* diredDestino() const { return diredDestino_; }
    QToolButton* btnDestino() const { return btnDestino_; }
    QLineEdit* edSenha() const { return edSenha_; }
    QToolButton* spbConfirmar() const { return spbConfirmar_; }
    QToolButton* spbCancelar() const { return spbCancelar_; }

    // Where the version list is read from; the settings file's address unless changed.
    QString enderecoDaListaDeVersoes;
    int tempoLimiteDaListaMs;
    // Ends the program after the version warning said so (an outdated copy the list no longer allows);
    // every value is in the database by then. Unless changed, leaves every event loop of the program.
    std::function<void()> encerraPrograma;

    // Whether the last run closed the window for the findings below.
    bool fechadaPelaValidacao() const { return fechadaPelaValidacao_; }
    // The findings of the last validation run.
    const Findings& achados() const { return achados_; }
    JobRunner& job() const { return *job_; }

protected:
    // Starts the submission run, which ends once its last job has; refused while one is in progress.
    void Confirma() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The run's end, with its result unless a job failed or was cancelled.
    void termina(const std::optional<SubmissionWorkflow::Result>& resultado);
    bool verificaVersao();
    void periodoEscolhido(int indice);
    void mostraConfirmar();
    void escolheDestino();
    void destinoPadrao();
    void cobraSenha();

    const int modo_;
    Modulos& modulos_;
    FixedKeys keys_;
    SubmissionWorkflow workflow_;
    JobRunner* job_;
    std::unique_ptr<BusyScope> ocupado_;
    // The transmitter bridge of the run in progress.
    std::unique_ptr<TKMT> kmt_;
    Findings achados_;
    bool fechadaPelaValidacao_ = false;
    bool ativada_ = false;
    bool cobrandoSenha_ = false;
    // The version check said that the program ends.
    bool encerrando_ = false;
    // Where the focus goes once a run is over.
    QPointer<QWidget> focoAposExecucao_;

    QComboBox* cbxPeriodo_;
    QLabel* label1_;
    QLineEdit* diredDestino_;
    QToolButton* btnDestino_;
    QLabel* label3_;
    QLineEdit* edSenha_ = nullptr;
    QToolButton* spbConfirmar_;
    QToolButton* spbCancelar_;
};

} // namespace zep
