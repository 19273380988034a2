#pragma once

#include "common/AberturaDePlanilha.h"
#include "common/ImpressaoDeRelatorio.h"
#include "common/JobRunner.h"
#include "common/TfrmModDialogo.h"
#include "relatorio/GraficoDoRelatorio.h"

#include <functional>
#include <optional>

class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QProgressBar;
class QToolButton;

namespace zep {

class DocumentoDeRelatorio;
class PagePainter;

// The base of the report dialogs: the report's own controls in areaDoRelatorio(), and below them the panel
// " Destino do relatório" with three grouped toggles, exactly one down: "vídeo" (a preview, down at start),
// "impressora" (the default printer) and "planilha" (a workbook). It hands the finished outputs to the user
// the same way for every report: pages to the preview or the printer, a written workbook to the desktop.
// "Gráfico..." on the band (Ctrl+G) charts the lines of the last report handed out, whatever its
// destination (TfrmGraficoDosIndicadores, without the printout's page, which belongs to the preview).
class TfrmModDlgRelatorio : public TfrmModDialogo {
    Q_OBJECT
public:
    enum class Destino { Video, Impressora, Planilha };

    TfrmModDlgRelatorio(TdmZEP& dm, Messenger& messenger, QWidget* parent = nullptr);
    // A run still at work is cancelled and waited for before the screen goes.
    ~TfrmModDlgRelatorio() override;

    QGroupBox* pnlDestinoRel() const { return pnlDestinoRel_; }
    QToolButton* spbVideo() const { return spbVideo_; }
    QToolButton* spbImpressora() const { return spbImpressora_; }
    QToolButton* spbPlanilha() const { return spbPlanilha_; }
    QAction* actGrafico() const { return actGrafico_; }
    QToolButton* btnGrafico() const { return btnGrafico_; }
    // The bar that shows a run's progress, hidden between runs; the report places it among its controls.
    QProgressBar* ProgAcomp() const { return progAcomp_; }
    JobRunner& job() const { return *job_; }
    Destino destino() const;

    // The hint of every report's quarter list: how a quarter is identified.
    static QString dicaDoTrimestre();

    // What asks where to save a workbook or a chart's image instead of the file dialog (tests): given the
    // suggested path, returns the chosen one, empty when the user gave up.
    using EscolhaDeArquivo = std::function<QString(const QString& sugerido)>;
    void setEscolhaDeArquivo(EscolhaDeArquivo escolha) { escolha_ = std::move(escolha); }
    // What opens a written workbook instead of the desktop (tests).
    void setAbridor(AberturaDePlanilha::Abridor abridor) { abridor_ = std::move(abridor); }

protected:
    QWidget* areaDoRelatorio() const { return areaDoRelatorio_; }

    // Fills the report's quarter list with the operator's quarters, the latest first and selected, under the
    // hint of every quarter list; Confirm is enabled only when there is one.
    void preencheTrimestres(QComboBox* lista);
    // Runs the report as a job (trabalho(Progresso&) -> R, on its own connection, off the GUI thread) with
    // the progress bar shown, then pronto(R) on the GUI thread once it ended, when no transaction is open.
    // One run at a time; a failed or cancelled run puts the bar away and shows nothing.
    template <typename R, typename Trabalho, typename Pronto> void executa(Trabalho trabalho, Pronto pronto) {
        iniciaProgresso();
        job_->run<R>(
            std::move(trabalho),
            [this, pronto](R resultado) {
                terminaProgresso();
                pronto(std::move(resultado));
            },
            [this] { terminaProgresso(); });
    }

    // Hands a computed report to the destination asked for: its pages (made when needed) to the preview or
    // the printer, or its workbook written where the user chooses (nomeDaPlanilha offered in the documents
    // folder) and opened; either way its document is the one the band's chart draws.
    void entregaRelatorio(Destino para, const QString& titulo, const DocumentoDeRelatorio& documento,
                          const std::function<PagePainter()>& paginas, const QString& nomeDaPlanilha,
                          const std::function<void(const QString& arquivo)>& gravaPlanilha);

private:
    // The pages of the report's document to the preview (which offers its chart, "Gráfico...") or the
    // printer, as the destination says; the document becomes the one the band's chart draws.
    void enviaPaginas(const QString& titulo, const PagePainter& paginas,
                      const DocumentoDeRelatorio& documento);
    // The document the band's "Gráfico..." draws from now on (a report handed out as a workbook).
    void ofereceGrafico(const QString& titulo, const DocumentoDeRelatorio& documento);
    // Asks where to save the workbook ("*.xlsx"), offering nomePadrao in the user's documents folder; empty
    // when the user gave up.
    QString escolheArquivoDaPlanilha(const QString& nomePadrao);
    // Opens the workbook just written at caminho with the desktop's program for it.
    void abrePlanilha(const QString& caminho);
    void mostraGrafico();
    void iniciaProgresso();
    void terminaProgresso();

    QWidget* areaDoRelatorio_;
    QGroupBox* pnlDestinoRel_;
    QButtonGroup* destinos_;
    QToolButton* spbVideo_;
    QToolButton* spbImpressora_;
    QToolButton* spbPlanilha_;
    EscolhaDeArquivo escolha_;
    AberturaDePlanilha::Abridor abridor_;
    QAction* actGrafico_;
    QToolButton* btnGrafico_;
    std::optional<GraficoDoRelatorio> grafico_;
    QString tituloDoGrafico_;
    QProgressBar* progAcomp_;
    JobRunner* job_;
};

} // namespace zep
