#pragma once

#include "PagePainter.h"
#include "common/SlotGuard.h"
#include "relatorio/GraficoDoRelatorio.h"

#include <QDialog>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <functional>

class QChart;
class QChartView;
class QCheckBox;
class QListWidget;
class QPushButton;

namespace zep {

class Messenger;

// "Gráfico dos Indicadores": the lines a report offers (GraficoDoRelatorio) in a checkable list, and beside
// it the chart of the checked ones over the window's four quarters: one line each (a point on every quarter
// with a figure), the quarter labels below, the values auto-ranged at the side, the captions in the legend.
// "Salvar imagem..." writes the chart as a PNG where the user says, atomically and never over the program's
// own files; "Incluir o gráfico como última página" makes it the final page of the printout (paginaFinal).
// Failures are shown through the messenger; the dialog stays usable.
class TfrmGraficoDosIndicadores : public QDialog {
    Q_OBJECT
public:
    // What asks where to save the image instead of the file dialog (tests): given the suggested path,
    // returns the chosen one, empty when the user gave up.
    using EscolhaDeArquivo = std::function<QString(const QString& sugerido)>;

    // titulo is the report's (the image's and the page's title, with the period).
    TfrmGraficoDosIndicadores(GraficoDoRelatorio grafico, const QString& titulo,
                              const QStringList& protegidos, Messenger& messenger, QWidget* parent = nullptr);

    QListWidget* lstLinhas() const { return lstLinhas_; }
    QChartView* grafico() const { return grafico_; }
    QCheckBox* chkIncluir() const { return chkIncluir_; }
    QPushButton* btnSalvar() const { return btnSalvar_; }
    QPushButton* btnFechar() const { return btnFechar_; }
    void setEscolhaDeArquivo(EscolhaDeArquivo escolha) { escolha_ = std::move(escolha); }

    // The size of the saved image, in pixels.
    static QSize tamanhoDaImagem() { return {1280, 720}; }
    // The chart of the checked lines at a size in logical pixels (escala device pixels each), titled with
    // the report and its period when comTitulo.
    QImage imagem(QSize tamanho, qreal escala = 1.0, bool comTitulo = true) const;
    // The printout's final page with the chart (titled with the report and its period) when the user asked
    // for it; none otherwise.
    PagePainter::PaginaFinal paginaFinal() const;

signals:
    // The checked lines changed while the chart is asked for in the printout, or the request itself did.
    void paginaFinalMudou();

private:
    QChart* montaGrafico(bool comTitulo, Qt::Alignment legenda) const;
    void atualiza();
    void salvaImagem();

    GraficoDoRelatorio dados_;
    QString titulo_;
    QStringList protegidos_;
    SlotGuard guard_;
    EscolhaDeArquivo escolha_;
    QListWidget* lstLinhas_;
    QChartView* grafico_;
    QCheckBox* chkIncluir_;
    QPushButton* btnSalvar_;
    QPushButton* btnFechar_;
};

} // namespace zep
