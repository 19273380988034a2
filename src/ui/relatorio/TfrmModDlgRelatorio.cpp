/*
 * Builds the shared frame of the report dialogs and hands each finished report to its destination.
 * The constructor lays out the report area over the destination panel, adds the band's
 * "Gráfico..." action (disabled at first) and wires the hidden progress bar to the job runner's
 * progress signal. entregaRelatorio is the single exit: pages go through enviaPaginas to the
 * preview or printer, while a workbook is written to a chosen file and opened. Either path calls
 * ofereceGrafico, which stores the report's chart data so mostraGrafico can open the chart dialog
 * later. When escolha_ is set, it replaces every file dialog here and in the chart dialog.
 */
#include "relatorio/TfrmModDlgRelatorio.h"

#include "data/TdmZEP.h"
#include "relatorio/TfrmGraficoDosIndicadores.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace zep {

namespace {

// Checkable, so the exclusive QButtonGroup can keep exactly one of the three down; strong focus
// lets them take focus by Tab as well as by click.
QToolButton* botaoDeDestino(QGroupBox* painel, const char* nome, const QString& texto, const QString& dica) {
    auto* botao = new QToolButton(painel);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setText(texto);
    botao->setToolTip(dica);
    botao->setCheckable(true);
    botao->setFocusPolicy(Qt::StrongFocus);
    botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return botao;
}

} // namespace

// The lines are separated by "\r\n"; preencheTrimestres puts this text on every quarter list as
// its tooltip.
QString TfrmModDlgRelatorio::dicaDoTrimestre() {
    return QStringLiteral("É a identificação do trimestre e ano das informações, \r\n"
                          "registrados  por competência  contábil, considerados \r\n"
                          "os seguintes meses:\r\n"
                          "1º trimestre - meses de janeiro a março\r\n"
                          "2º trimestre - meses de abril a junho\r\n"
                          "3º trimestre - meses de julho a setembro\r\n"
                          "4º trimestre - meses de outubro a dezembro");
}

TfrmModDlgRelatorio::TfrmModDlgRelatorio(TdmZEP& dm, Messenger& messenger, QWidget* parent)
    : TfrmModDialogo(dm, messenger, parent) {
    QWidget* area = areaCliente();
    areaDoRelatorio_ = new QWidget(area);
    areaDoRelatorio_->setObjectName(QStringLiteral("areaDoRelatorio"));

    pnlDestinoRel_ = new QGroupBox(QStringLiteral(" Destino do relatório"), area);
    pnlDestinoRel_->setObjectName(QStringLiteral("pnlDestinoRel"));
    spbVideo_ = botaoDeDestino(pnlDestinoRel_, "spbVideo", QStringLiteral("vídeo"),
                               QStringLiteral("faz um preview do relatório em tela"));
    spbImpressora_ = botaoDeDestino(pnlDestinoRel_, "spbImpressora", QStringLiteral("impressora"),
                                    QStringLiteral("envia o relatório diretamente para impressora"));
    spbPlanilha_ = botaoDeDestino(pnlDestinoRel_, "spbPlanilha", QStringLiteral("planilha"),
                                  QStringLiteral("envia o relatório para planilha do Excel"));
    // destino() depends on this group's exclusivity: checking one button releases the others.
    destinos_ = new QButtonGroup(this);
    destinos_->setExclusive(true);
    auto* linha = new QHBoxLayout(pnlDestinoRel_);
    for (QToolButton* botao : {spbVideo_, spbImpressora_, spbPlanilha_}) {
        destinos_->addButton(botao);
        linha->addWidget(botao);
    }
    linha->addStretch(1);
    // Vídeo starts down, so destino() reports Video until the user picks another destination.
    spbVideo_->setChecked(true);
    setTabOrder(spbVideo_, spbImpressora_);
    setTabOrder(spbImpressora_, spbPlanilha_);

    auto* coluna = new QVBoxLayout(area);
    coluna->addWidget(areaDoRelatorio_, 1);
    coluna->addWidget(pnlDestinoRel_);

    actGrafico_ = new QAction(QStringLiteral("Gráfico..."), this);
    // A button shows the ellipsis too: the action opens a dialog.
    actGrafico_->setIconText(actGrafico_->text());
    btnGrafico_ = adicionaBotao(actGrafico_, QKeySequence(Qt::CTRL | Qt::Key_G), QStringLiteral("btnGrafico"),
                                QStringLiteral("mostra o gráfico das linhas do último relatório"),
                                DialogFrame::Side::Left);
    // Stays disabled until ofereceGrafico stores a document; mostraGrafico also returns early
    // while grafico_ is empty.
    actGrafico_->setEnabled(false);
    connectGuarded(actGrafico_, &QAction::triggered, &TfrmModDlgRelatorio::mostraGrafico);

    progAcomp_ = new QProgressBar(areaDoRelatorio_);
    progAcomp_->setObjectName(QStringLiteral("ProgAcomp"));
    progAcomp_->setTextVisible(false);
    progAcomp_->hide();
    job_ = new JobRunner(*this, messenger);
    // A total of 0 keeps the bar hidden; feito 3 of total 10 shows it three-tenths full.
    connect(job_, &JobRunner::progress, this, [this](int feito, int total, const QString&) {
        progAcomp_->setRange(0, total);
        progAcomp_->setValue(feito);
        progAcomp_->setVisible(total > 0);
    });
}

TfrmModDlgRelatorio::~TfrmModDlgRelatorio() {
    delete job_;
}

void TfrmModDlgRelatorio::preencheTrimestres(QComboBox* lista) {
    lista->setToolTip(dicaDoTrimestre());
    guard([&] {
        // Each label is added with the quarter at the same index as its data, so rotulos() and
        // trimestres are read in step.
        const TdmZEP::ListaDeTrimestres trimestres =
            dm().PreencheTrimestres(dm().operadoraAtual().NR_REGS_OPER, QDate());
        const QStringList rotulos = trimestres.rotulos();
        for (qsizetype i = 0; i < rotulos.size(); ++i)
            lista->addItem(rotulos.at(i), trimestres.trimestres.at(i));
    });
    // An empty list is left with no selection, and both Confirm and its action are disabled.
    lista->setCurrentIndex(lista->count() > 0 ? 0 : -1);
    btnConfirmar()->setEnabled(lista->count() > 0);
    actConfirmar()->setEnabled(lista->count() > 0);
}

void TfrmModDlgRelatorio::entregaRelatorio(Destino para, const QString& titulo,
                                           const DocumentoDeRelatorio& documento,
                                           const std::function<PagePainter()>& paginas,
                                           const QString& nomeDaPlanilha,
                                           const std::function<void(const QString& arquivo)>& gravaPlanilha) {
    // Video and Impressora both take this path, and only here is paginas() called, so pages are
    // built only when they are sent.
    if (para != Destino::Planilha) {
        enviaPaginas(titulo, paginas(), documento);
        return;
    }
    const QString arquivo = escolheArquivoDaPlanilha(nomeDaPlanilha);
    // If the user gives up, nothing is written and the previous chart stays offered.
    if (arquivo.isEmpty())
        return;
    gravaPlanilha(arquivo);
    ofereceGrafico(titulo, documento);
    abrePlanilha(arquivo);
}

void TfrmModDlgRelatorio::iniciaProgresso() {
    // Busy until the run reports how much it has to do.
    progAcomp_->setRange(0, 0);
    progAcomp_->setValue(0);
    progAcomp_->show();
}

void TfrmModDlgRelatorio::terminaProgresso() {
    progAcomp_->hide();
    progAcomp_->setRange(0, 1);
    progAcomp_->setValue(0);
}

// Relies on the group keeping one button down; if none were checked, Video would still be
// returned.
TfrmModDlgRelatorio::Destino TfrmModDlgRelatorio::destino() const {
    if (spbImpressora_->isChecked())
        return Destino::Impressora;
    if (spbPlanilha_->isChecked())
        return Destino::Planilha;
    return Destino::Video;
}

void TfrmModDlgRelatorio::enviaPaginas(const QString& titulo, const PagePainter& paginas,
                                       const DocumentoDeRelatorio& documento) {
    // Any destination other than the printer means the preview.
    const ImpressaoDeRelatorio::Destino para = destino() == Destino::Impressora
                                                   ? ImpressaoDeRelatorio::Destino::Impressora
                                                   : ImpressaoDeRelatorio::Destino::Visualizacao;
    ofereceGrafico(titulo, documento);
    ImpressaoDeRelatorio::envia(window(), titulo, paginas, dm().arquivosProtegidos(), para,
                                {&documento, &messenger(), escolha_});
}

void TfrmModDlgRelatorio::ofereceGrafico(const QString& titulo, const DocumentoDeRelatorio& documento) {
    // Replaces the previous report's chart data with this document's.
    grafico_.emplace(documento);
    tituloDoGrafico_ = titulo;
    actGrafico_->setEnabled(true);
}

void TfrmModDlgRelatorio::mostraGrafico() {
    if (!grafico_)
        return;
    // A modal dialog on the stack, built on a copy of the stored data; its final-page option is
    // hidden because that page belongs to the preview.
    TfrmGraficoDosIndicadores dialogo(*grafico_, tituloDoGrafico_, dm().arquivosProtegidos(), messenger(),
                                      this);
    dialogo.chkIncluir()->hide();
    if (escolha_)
        dialogo.setEscolhaDeArquivo(escolha_);
    dialogo.exec();
}

QString TfrmModDlgRelatorio::escolheArquivoDaPlanilha(const QString& nomePadrao) {
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString sugerido = QDir(pasta).filePath(nomePadrao);
    if (escolha_)
        return escolha_(sugerido);
    // Offers only "*.xlsx"; an empty result means the user gave up.
    return QFileDialog::getSaveFileName(this, windowTitle(), sugerido, QStringLiteral("*.xlsx"));
}

void TfrmModDlgRelatorio::abrePlanilha(const QString& caminho) {
    AberturaDePlanilha::abre(caminho, messenger(), abridor_);
}

} // namespace zep
