#include "relatorio/TfrmGraficoDosIndicadores.h"

#include "common/AtomicFile.h"
#include "common/Error.h"

#include <QBarCategoryAxis>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zep {

namespace {

// The scale of the chart painted on the printout's final page: the page's report units are 1/96 inch, and
// an image of twice as many pixels prints sharp.
constexpr qreal EscalaNaPagina = 2.0;

// The value axis covers the figures drawn with some room (0 to 1 when there are none or all are 0; a tenth
// around one figure), on round ticks; its labels are whole numbers when the ticks fall on them, else two
// decimals, in the program's one locale (decimal ",", thousands ".").
void ajustaEixoDosValores(QValueAxis& eixo, double minimo, double maximo) {
    if (minimo > maximo) {
        minimo = 0.0;
        maximo = 1.0;
    } else if (minimo == 0.0 && maximo == 0.0) {
        maximo = 1.0;
    } else if (minimo == maximo) {
        const double margem = std::abs(minimo) / 10.0;
        minimo -= margem;
        maximo += margem;
    } else {
        // A line on the highest figure is drawn below the plot's edge, not on it.
        const double margem = (maximo - minimo) / 20.0;
        maximo += margem;
        if (minimo < 0.0)
            minimo -= margem;
    }
    eixo.setRange(minimo, maximo);
    eixo.applyNiceNumbers();
    const double passo = (eixo.max() - eixo.min()) / std::max(1, eixo.tickCount() - 1);
    const bool inteiros = passo >= 1.0 && std::floor(passo) == passo && std::floor(eixo.min()) == eixo.min();
    eixo.setLabelFormat(inteiros ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
}

} // namespace

TfrmGraficoDosIndicadores::TfrmGraficoDosIndicadores(GraficoDoRelatorio grafico, const QString& titulo,
                                                     const QStringList& protegidos, Messenger& messenger,
                                                     QWidget* parent)
    : QDialog(parent), dados_(std::move(grafico)), titulo_(titulo), protegidos_(protegidos),
      guard_(messenger) {
    setObjectName(QStringLiteral("frmGraficoDosIndicadores"));
    setWindowTitle(QStringLiteral("Gráfico dos Indicadores"));

    auto* rotuloDasLinhas = new QLabel(QStringLiteral("&Linhas do relatório"), this);
    rotuloDasLinhas->setObjectName(QStringLiteral("lblLinhas"));
    lstLinhas_ = new QListWidget(this);
    lstLinhas_->setObjectName(QStringLiteral("lstLinhas"));
    for (const GraficoDoRelatorio::Serie& serie : dados_.series()) {
        auto* item = new QListWidgetItem(serie.legenda, lstLinhas_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setToolTip(serie.legenda);
    }
    // The chart opens with the first line drawn, so that it never opens empty.
    if (lstLinhas_->count() > 0) {
        lstLinhas_->item(0)->setCheckState(Qt::Checked);
        lstLinhas_->setCurrentRow(0);
    }
    rotuloDasLinhas->setBuddy(lstLinhas_);
    // The colour of a checked line's swatch is a small square within the row's text height.
    const int lado = std::max(8, lstLinhas_->fontMetrics().height() - 4);
    lstLinhas_->setIconSize(QSize(lado, lado));

    grafico_ = new QChartView(this);
    grafico_->setObjectName(QStringLiteral("grafico"));
    grafico_->setRenderHint(QPainter::Antialiasing);
    grafico_->setFocusPolicy(Qt::NoFocus);
    grafico_->setMinimumSize(560, 360);

    chkIncluir_ = new QCheckBox(QStringLiteral("&Incluir o gráfico como última página"), this);
    chkIncluir_->setObjectName(QStringLiteral("chkIncluir"));
    btnSalvar_ = new QPushButton(QStringLiteral("&Salvar imagem..."), this);
    btnSalvar_->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar_->setAutoDefault(false);
    btnFechar_ = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar_->setObjectName(QStringLiteral("btnFechar"));
    btnFechar_->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(rotuloDasLinhas, 0, 0);
    layout->addWidget(lstLinhas_, 1, 0);
    layout->addWidget(grafico_, 0, 1, 2, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(chkIncluir_);
    botoes->addStretch(1);
    botoes->addWidget(btnSalvar_);
    botoes->addWidget(btnFechar_);
    layout->addLayout(botoes, 2, 0, 1, 2);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 5);
    layout->setRowStretch(1, 1);
    setTabOrder(lstLinhas_, chkIncluir_);
    setTabOrder(chkIncluir_, btnSalvar_);
    setTabOrder(btnSalvar_, btnFechar_);
    resize(1000, 560);

    atualiza();
    connect(lstLinhas_, &QListWidget::itemChanged, this, [this] {
        atualiza();
        if (chkIncluir_->isChecked())
            emit paginaFinalMudou();
    });
    connect(chkIncluir_, &QCheckBox::toggled, this, &TfrmGraficoDosIndicadores::paginaFinalMudou);
    guard_.connect(btnSalvar_, &QPushButton::clicked, this, [this] { salvaImagem(); });
    connect(btnFechar_, &QPushButton::clicked, this, &QDialog::accept);
}

QChart* TfrmGraficoDosIndicadores::montaGrafico(bool comTitulo, Qt::Alignment legenda) const {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (comTitulo)
        chart->setTitle(QStringLiteral("%1 - %2").arg(titulo_, dados_.periodo()));
    chart->legend()->setAlignment(legenda);
    // A legend cut short for want of room shows whole in its hint.
    chart->legend()->setShowToolTips(true);
    // The quarter labels break before the year, so that they show whole under a narrow chart.
    auto* trimestres = new QBarCategoryAxis(chart);
    for (QString rotulo : dados_.rotulos())
        trimestres->append(rotulo.replace(QStringLiteral(" de "), QStringLiteral("<br>de ")));
    auto* valores = new QValueAxis(chart);
    chart->addAxis(trimestres, Qt::AlignBottom);
    chart->addAxis(valores, Qt::AlignLeft);
    double minimo = std::numeric_limits<double>::infinity();
    double maximo = -minimo;
    for (int i = 0; i < lstLinhas_->count(); ++i) {
        if (lstLinhas_->item(i)->checkState() != Qt::Checked)
            continue;
        const GraficoDoRelatorio::Serie& serie = dados_.series().at(i);
        auto* linha = new QLineSeries(chart);
        linha->setName(serie.legenda);
        // A line of one figure is a point.
        linha->setPointsVisible(true);
        for (const GraficoDoRelatorio::Ponto& ponto : serie.pontos) {
            linha->append(ponto.coluna, ponto.valor);
            minimo = std::min(minimo, ponto.valor);
            maximo = std::max(maximo, ponto.valor);
        }
        chart->addSeries(linha);
        linha->attachAxis(trimestres);
        linha->attachAxis(valores);
    }
    ajustaEixoDosValores(*valores, minimo, maximo);
    return chart;
}

void TfrmGraficoDosIndicadores::atualiza() {
    QChart* antigo = grafico_->chart();
    // On screen the list beside the chart names the lines: the legend below leaves the plot its width, and
    // each checked entry of the list shows its line's colour.
    QChart* chart = montaGrafico(false, Qt::AlignBottom);
    grafico_->setChart(chart);
    delete antigo;
    const QList<QAbstractSeries*> series = chart->series();
    const QSignalBlocker semAviso(lstLinhas_);
    qsizetype proxima = 0;
    for (int i = 0; i < lstLinhas_->count(); ++i) {
        QListWidgetItem* item = lstLinhas_->item(i);
        const bool marcada = item->checkState() == Qt::Checked && proxima < series.size();
        item->setData(Qt::DecorationRole,
                      marcada ? QVariant(static_cast<QLineSeries*>(series.at(proxima++))->color())
                              : QVariant());
    }
}

QImage TfrmGraficoDosIndicadores::imagem(QSize tamanho, qreal escala, bool comTitulo) const {
    // The chart is laid out in a scene of its own, outside any window: its layout runs on the request it
    // posted when it was resized, delivered here rather than by the event loop.
    QGraphicsScene cena;
    // An image stands alone: the legend at the side has room for the whole captions.
    QChart* chart = montaGrafico(comTitulo, Qt::AlignRight);
    cena.addItem(chart);
    const QRectF area(QPointF(0, 0), QSizeF(tamanho));
    chart->setGeometry(area);
    QCoreApplication::sendPostedEvents(chart, QEvent::LayoutRequest);
    QImage imagem(tamanho * escala, QImage::Format_ARGB32_Premultiplied);
    imagem.setDevicePixelRatio(escala);
    imagem.fill(Qt::transparent);
    QPainter painter(&imagem);
    painter.setRenderHint(QPainter::Antialiasing);
    cena.render(&painter, area, area);
    return imagem;
}

PagePainter::PaginaFinal TfrmGraficoDosIndicadores::paginaFinal() const {
    if (!chkIncluir_->isChecked())
        return {};
    return {{titulo_, dados_.periodo()}, [this](QPainter& painter, const QRectF& area) {
                const QImage grafico = imagem(area.size().toSize(), EscalaNaPagina, false);
                painter.drawImage(area.topLeft(), grafico);
            }};
}

void TfrmGraficoDosIndicadores::salvaImagem() {
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString sugerido = QDir(pasta).filePath(QStringLiteral("Grafico dos Indicadores.png"));
    const QString arquivo =
        escolha_ ? escolha_(sugerido)
                 : QFileDialog::getSaveFileName(this, windowTitle(), sugerido, QStringLiteral("*.png"));
    if (arquivo.isEmpty())
        return;
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!imagem(tamanhoDaImagem()).save(&png, "PNG"))
        throw Error(QStringLiteral("Não foi possível gerar a imagem do gráfico."));
    AtomicFile::writeAll(arquivo, png.data(), AtomicFile::Access::Shared, protegidos_);
}

} // namespace zep
