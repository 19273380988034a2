#pragma once

#include "common/AberturaDePlanilha.h"
#include "common/ImpressaoDeRelatorio.h"
#include "common/TfrmModDialogo.h"
#include "relatorio/GraficoDoRelatorio.h"

#include <functional>
#include <optional>

class QAction;
class QButtonGroup;
class QGroupBox;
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

    QGroupBox* pnlDestinoRel() const { return pnlDestinoRel_; }
    QToolButton* spbVideo() const { return spbVideo_; }
    QToolButton* spbImpressora() const { return spbImpressora_; }
    QToolButton* spbPlanilha() const { return spbPlanilha_; }
    QAction* actGrafico() const { return actGrafico_; }
    QToolButton* btnGrafico() const { return btnGrafico_; }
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

private:
    void mostraGrafico();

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
};

} // namespace zep
