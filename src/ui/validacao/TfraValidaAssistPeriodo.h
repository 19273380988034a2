#pragma once

#include "coleta/TfraModeloQuadroPeriodo.h"
#include "validation/Finding.h"
#include "validation/ValidationEngine.h"

#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace zep {

class FindingsModel;
class JobRunner;
class PagePainter;
struct Modulos;

// The body of the validation screen: the quarter list, and three states. Start shows the list and the start
// panel; waiting shows only the wait panel while a run is under way; findings shows the grid of the run with
// its verdict line and the print button. Choosing another quarter goes back to start. A run reads the
// quarter itself (ValidationEngine) as a job on a worker thread, so the window keeps painting; closing the
// window or Escape meanwhile offers to cancel it, which goes back to start. The
// findings of a run take the focus; Tab leads from them back to the quarter list.
class TfraValidaAssistPeriodo : public TfraModeloQuadroPeriodo {
    Q_OBJECT
public:
    enum class Estado { Inicio, Aguardando, Achados };

    TfraValidaAssistPeriodo(Modulos& modulos, Messenger& messenger, QWidget* parent = nullptr);
    ~TfraValidaAssistPeriodo() override;

    QLabel* Label1() const { return label1_; }
    QFrame* pnlInicio() const { return pnlInicio_; }
    QFrame* pnlAguarda() const { return pnlAguarda_; }
    QLabel* imgAmpulheta() const { return imgAmpulheta_; }
    QFrame* pnlResultado() const { return pnlResultado_; }
    QLabel* lblVeredito() const { return lblVeredito_; }
    QTableView* stgValida() const { return stgValida_; }
    QToolButton* sbtImprime() const { return sbtImprime_; }
    QPushButton* btnConfirma() const { return btnConfirma_; }
    FindingsModel& modelo() const { return *modelo_; }
    JobRunner& job() const { return *job_; }
    Estado estado() const { return estado_; }

    // Starts one validation of the quarter selected (the confirm button's work); the findings show once
    // the job ends.
    void btnConfirmaClick();
    // The findings of a submission run, shown when the screen opens after a submission stopped on errors.
    void setAchadosDoEnvio(const Findings& achados) { achadosDoEnvio_ = achados; }
    // The printout of the grid on screen.
    PagePainter relatorio() const;
    // Shows the printout; the preview dialog unless replaced (tests write a PDF instead).
    void sbtImprimeClick();
    void setVisualizador(std::function<void(const PagePainter&)> visualizador) {
        visualizador_ = std::move(visualizador);
    }

signals:
    // The user asked to see where a finding points (an expense table or an annex).
    void abreLocal(const zep::FindingLocation& onde);
    // The quarter list was filled again (confirm is available only with a quarter in it).
    void periodosCarregados(bool algum);
    void estadoMudou(zep::TfraValidaAssistPeriodo::Estado estado);

protected:
    void MostraDados() override;
    bool GravaDados() override { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void IncluiPeriodo() override {}
    void CarregaPeriodos() override;
    void SelecionaPeriodo() override;
    void LiberaEdicao() override {}

private:
    void mudaPara(Estado estado);
    void conclui(const ValidationEngine::Validacao& validacao);
    void mostraAchados(const Findings& achados);
    void ajustaAlturas();
    void duploClique(const QModelIndex& indice);

    Modulos& modulos_;
    QLabel* label1_;
    QFrame* pnlInicio_;
    QPushButton* btnConfirma_;
    QFrame* pnlAguarda_;
    QLabel* imgAmpulheta_;
    QLabel* lblAguarde_;
    QFrame* pnlResultado_;
    QLabel* lblVeredito_;
    QTableView* stgValida_;
    QToolButton* sbtImprime_;
    FindingsModel* modelo_;
    Estado estado_ = Estado::Inicio;
    std::optional<Findings> achadosDoEnvio_;
    JobRunner* job_;
    std::function<void(const PagePainter&)> visualizador_;
};

} // namespace zep
