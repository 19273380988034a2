/*
 * Builds the body of the quarter-validation screen. mudaPara switches between three panel layouts:
 * start, waiting and findings. MostraDados prepares the operator, the quarter list and the open
 * quarter. btnConfirmaClick copies what a run needs and hands it to JobRunner; conclui then
 * applies the run's context effects and fills FindingsModel. Each model reset reruns ajustaAlturas
 * for row heights and title spans. A double-click may emit abreLocal, and printing builds a report
 * from the same grid data.
 */
#include "validacao/TfraValidaAssistPeriodo.h"

#include "RelatorioDeValidacao.h"
#include "common/Appearance.h"
#include "common/Artwork.h"
#include "common/ImpressaoDeRelatorio.h"
#include "common/JobRunner.h"
#include "common/Messenger.h"
#include "common/Trimestre.h"
#include "data/Modulos.h"
#include "validation/FindingsGrid.h"
#include "validation/FindingsModel.h"
#include "validation/ValidationEngine.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zep {

namespace {

// Floor, in pixels, for the grid's row height in ajustaAlturas.
constexpr int AlturaPadrao = 18;
// The pause that lets the wait panel paint before the run holds the event loop.

QFrame* painel(const QString& nome, QWidget* pai) {
    // The object name lets a panel be found and styled by name; there is no frame, so panels add
    // no border.
    auto* p = new QFrame(pai);
    p->setObjectName(nome);
    p->setFrameShape(QFrame::NoFrame);
    return p;
}

} // namespace

// Several children are parented to panels built earlier in this list. That works only because
// members initialise in header declaration order, with each panel declared before its children, so
// keep that order if fields move.
TfraValidaAssistPeriodo::TfraValidaAssistPeriodo(Modulos& modulos, Messenger& messenger, QWidget* parent)
    : TfraModeloQuadroPeriodo(messenger, parent), modulos_(modulos), label1_(new QLabel(this)),
      pnlInicio_(painel(QStringLiteral("pnlInicio"), this)), btnConfirma_(new QPushButton(pnlInicio_)),
      pnlAguarda_(painel(QStringLiteral("pnlAguarda"), this)), imgAmpulheta_(new QLabel(pnlAguarda_)),
      lblAguarde_(new QLabel(pnlAguarda_)), pnlResultado_(painel(QStringLiteral("pnlResultado"), this)),
      lblVeredito_(new QLabel(pnlResultado_)), stgValida_(new QTableView(pnlResultado_)),
      sbtImprime_(new QToolButton(this)), modelo_(new FindingsModel(this)),
      job_(new JobRunner(*this, messenger)) {
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setText(QStringLiteral("Efetua as validações do acompanhamento do trimestre"));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setWordWrap(true);
    label1_->setFont(Appearance::programFont(32));
    corpo()->addWidget(label1_);

    // The dialog's confirm button does the start button's work on this window.
    auto* inicio = new QHBoxLayout(pnlInicio_);
    btnConfirma_->setObjectName(QStringLiteral("btnConfirma"));
    btnConfirma_->setText(QStringLiteral("Iniciar Validação"));
    // The button stays hidden even in the start state. It is still connected below, so code can
    // trigger it while the window's confirm action calls btnConfirmaClick directly.
    btnConfirma_->hide();
    inicio->addWidget(btnConfirma_);
    corpo()->addWidget(pnlInicio_);

    auto* aguarda = new QVBoxLayout(pnlAguarda_);
    lblAguarde_->setObjectName(QStringLiteral("lblAguarde"));
    lblAguarde_->setText(QStringLiteral("Aguarde o processamento das validações..."));
    lblAguarde_->setAlignment(Qt::AlignCenter);
    lblAguarde_->setWordWrap(true);
    lblAguarde_->setFont(Appearance::programFont(32));
    imgAmpulheta_->setObjectName(QStringLiteral("imgAmpulheta"));
    imgAmpulheta_->setPixmap(Artwork::ampulheta(64));
    imgAmpulheta_->setAlignment(Qt::AlignCenter);
    aguarda->addStretch();
    aguarda->addWidget(imgAmpulheta_);
    aguarda->addWidget(lblAguarde_);
    aguarda->addStretch();
    // Stretch factor 1 lets the wait panel, and the result panel below, take the frame's spare
    // height.
    corpo()->addWidget(pnlAguarda_, 1);

    auto* resultado = new QVBoxLayout(pnlResultado_);
    resultado->setContentsMargins(0, 0, 0, 0);
    lblVeredito_->setObjectName(QStringLiteral("lblVeredito"));
    resultado->addWidget(lblVeredito_);
    stgValida_->setObjectName(QStringLiteral("stgValida"));
    stgValida_->setModel(modelo_);
    stgValida_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stgValida_->setSelectionBehavior(QAbstractItemView::SelectRows);
    stgValida_->setSelectionMode(QAbstractItemView::SingleSelection);
    stgValida_->setAlternatingRowColors(true);
    // Tab leaves the grid (back to the quarter list) instead of walking its cells.
    stgValida_->setTabKeyNavigation(false);
    // Feeds the grid's key presses to eventFilter for the Tab rule.
    stgValida_->installEventFilter(this);
    stgValida_->setWordWrap(true);
    stgValida_->setShowGrid(true);
    stgValida_->verticalHeader()->hide();
    // Fixed sizing keeps the column widths that mostraAchados sets and the row heights from
    // ajustaAlturas, instead of letting the header recompute them.
    stgValida_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    stgValida_->horizontalHeader()->setStretchLastSection(false);
    stgValida_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    resultado->addWidget(stgValida_, 1);
    corpo()->addWidget(pnlResultado_, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    sbtImprime_->setObjectName(QStringLiteral("sbtImprime"));
    sbtImprime_->setText(QStringLiteral("Imprimir"));
    sbtImprime_->setToolTip(QStringLiteral("Imprime relatório de validação"));
    rodape->addWidget(sbtImprime_);
    corpo()->addLayout(rodape);

    connectGuarded(btnConfirma_, &QPushButton::clicked, &TfraValidaAssistPeriodo::btnConfirmaClick);
    connectGuarded(sbtImprime_, &QToolButton::clicked, &TfraValidaAssistPeriodo::sbtImprimeClick);
    connectGuarded(stgValida_, &QTableView::doubleClicked, &TfraValidaAssistPeriodo::duploClique);
    // Row heights and spans are lost when the model resets, so they are rebuilt after every
    // mostra.
    connect(modelo_, &QAbstractItemModel::modelReset, this, &TfraValidaAssistPeriodo::ajustaAlturas);
    // Runs once with an empty model so the default row height is set before any findings arrive.
    ajustaAlturas();
    mudaPara(Estado::Inicio);
}

TfraValidaAssistPeriodo::~TfraValidaAssistPeriodo() = default;

void TfraValidaAssistPeriodo::mudaPara(Estado estado) {
    // In start, the list, start panel and heading show. In waiting, only the heading and wait
    // panel show. In findings, the list, result panel and print button show, and the heading
    // hides. The signal lets the window follow each change.
    estado_ = estado;
    pnlInicio_->setVisible(estado == Estado::Inicio);
    gbxPeriodo()->setVisible(estado != Estado::Aguardando);
    label1_->setVisible(estado != Estado::Achados);
    pnlAguarda_->setVisible(estado == Estado::Aguardando);
    pnlResultado_->setVisible(estado == Estado::Achados);
    sbtImprime_->setVisible(estado == Estado::Achados);
    emit estadoMudou(estado);
}

void TfraValidaAssistPeriodo::MostraDados() {
    pnlTituloQuadro()->setText(QStringLiteral("Validação dos Dados Assistenciais"));
    btnIncluiPeriodo()->hide();
    btnEditaPeriodo()->hide();
    mudaPara(Estado::Inicio);
    TdmZEP& dm = modulos_.dm;
    auto& contexto = dm.contexto();
    dm.RelocalizaOperadora();
    CarregaPeriodos();
    const QString op = dm.operadoraAtual().NR_REGS_OPER;
    dm.AbreTrimestre(op, contexto.TrimestreAtual);
    dm.AbreItensDoQuadro(op, contexto.QuadroAtual, contexto.GrupoAtual, contexto.CondicaoAtual,
                         contexto.TrimestreAtual);
    // Submission findings are shown once and then cleared, so a later MostraDados opens on start.
    // The early return also skips moving focus to the quarter list.
    if (achadosDoEnvio_) {
        mostraAchados(*achadosDoEnvio_);
        achadosDoEnvio_.reset();
        return;
    }
    if (cbxPeriodo()->isVisible() && cbxPeriodo()->isEnabled())
        cbxPeriodo()->setFocus();
}

void TfraValidaAssistPeriodo::CarregaPeriodos() {
    TdmZEP& dm = modulos_.dm;
    // The list comes from the data module for the current operator; the null date is passed
    // through as given.
    const TdmZEP::ListaDeTrimestres lista = dm.PreencheTrimestres(dm.operadoraAtual().NR_REGS_OPER, QDate());
    preenchePeriodos(lista.rotulos(), lista.trimestres, lista.selecionado);
    // The window enables its confirm action from this flag, so an operator with no quarters cannot
    // start a run.
    emit periodosCarregados(cbxPeriodo()->count() > 0);
}

void TfraValidaAssistPeriodo::SelecionaPeriodo() {
    modulos_.dm.SelecionaTrimestreDoCombo(cbxPeriodo()->currentIndex());
    // Any new quarter choice drops the findings on screen and returns to start.
    mudaPara(Estado::Inicio);
}

void TfraValidaAssistPeriodo::btnConfirmaClick() {
    // Blocks a second run while one is under way, and a click when the list has no selection
    // (index -1).
    if (estado_ == Estado::Aguardando || cbxPeriodo()->currentIndex() < 0)
        return;
    const QDate inicio = InicioDoTrimestre(cbxPeriodo()->currentText());
    // Both a quarter text that yields no date and a year up to 2001 are rejected. For example, a
    // start in 2001 stops here, while one in 2002 passes.
    if (!inicio.isValid() || inicio.year() <= 2001) {
        messenger().message(QStringLiteral("Ano informado não pode ser menor que \"2002\""),
                            MessageKind::Error);
        cbxPeriodo()->setFocus();
        return;
    }
    // The run reads the quarter on a worker thread with a connection of its own; the wait panel paints
    // meanwhile, and what the run changes in the context is applied here once it ends.
    const ValidationEngine::Pedido pedido =
        ValidationEngine::pedidoAtual(modulos_.dm, cbxPeriodo()->currentText());
    // Captured by value into the worker lambda along with pedido, so the job holds no reference to
    // the data module or to widgets.
    const Database::Location banco = modulos_.dm.db().location();
    mudaPara(Estado::Aguardando);
    // The second callback takes the run's result; the last runs when the job ends without one and
    // returns to start.
    job_->run<ValidationEngine::Validacao>(
        [banco, pedido](Progresso& progresso) {
            return ValidationEngine::trabalho(banco, pedido, progresso);
        },
        [this](const ValidationEngine::Validacao& validacao) { conclui(validacao); },
        [this] { mudaPara(Estado::Inicio); });
}

void TfraValidaAssistPeriodo::conclui(const ValidationEngine::Validacao& validacao) {
    // Context changes are applied before the findings show, so anything reacting to the state
    // change sees the updated context.
    validacao.efeitos.aplicaEm(modulos_.dm.contexto());
    mostraAchados(validacao.achados);
    if (stgValida_->isVisible() && stgValida_->isEnabled())
        stgValida_->setFocus(Qt::OtherFocusReason);
}

bool TfraValidaAssistPeriodo::eventFilter(QObject* watched, QEvent* event) {
    // Only a plain Tab on the grid jumps to the quarter list; Shift+Tab and other keys, and any
    // case where the list is hidden, fall through to the base filter.
    if (watched == stgValida_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && cbxPeriodo()->isVisible()) {
        cbxPeriodo()->setFocus(Qt::TabFocusReason);
        return true;
    }
    return TfraModeloQuadroPeriodo::eventFilter(watched, event);
}

void TfraValidaAssistPeriodo::mostraAchados(const Findings& achados) {
    // The widths total 632 pixels. They are set before mostra so that the reset's ajustaAlturas
    // works against the final columns.
    stgValida_->setColumnWidth(FindingsModel::Margem, 10);
    stgValida_->setColumnWidth(FindingsModel::Titulo, 186);
    stgValida_->setColumnWidth(FindingsModel::Mensagem, 436);
    modelo_->mostra(achados);
    lblVeredito_->setText(modelo_->grade().veredito());
    mudaPara(Estado::Achados);
}

void TfraValidaAssistPeriodo::ajustaAlturas() {
    // A default row is 18 pixels, or one line of this desktop's font when that is taller; a long message
    // takes as many rows as it has 72-character pieces.
    const int linha = std::max(AlturaPadrao, stgValida_->fontMetrics().lineSpacing() + 4);
    stgValida_->verticalHeader()->setDefaultSectionSize(linha);
    // Spans from the previous result would otherwise stay on rows that now hold ordinary findings.
    stgValida_->clearSpans();
    for (int row = 0; row < modelo_->rowCount(); ++row) {
        const QModelIndex indice = modelo_->index(row, 0);
        stgValida_->setRowHeight(row, linha * indice.data(FindingsModel::HeightRole).toInt());
        // A section title has no message beside it: it takes the message column too, and is never cut.
        if (Severity(indice.data(FindingsModel::SeverityRole).toInt()) == Severity::Title)
            stgValida_->setSpan(row, FindingsModel::Titulo, 1,
                                FindingsModel::ColumnCount - FindingsModel::Titulo);
    }
}

void TfraValidaAssistPeriodo::duploClique(const QModelIndex& indice) {
    // The model row is used directly as an index into the grade's rows, so the index is
    // range-checked first.
    if (!indice.isValid() || indice.row() >= modelo_->grade().rows().size())
        return;
    const FindingLocation& onde = modelo_->grade().rows().at(indice.row()).onde;
    // Only these four location kinds emit abreLocal; any other location ignores the double-click.
    switch (onde.table) {
    case FindingLocation::Table::ExpenseTable:
    case FindingLocation::Table::AnexoIIA:
    case FindingLocation::Table::AnexoIII:
    case FindingLocation::Table::AnexoIV:
        emit abreLocal(onde);
        break;
    default:
        break;
    }
}

PagePainter TfraValidaAssistPeriodo::relatorio() const {
    const OperatorRow& operadora = modulos_.dm.operadoraAtual();
    // The header is built from the current operator's number and name, the quarter text as shown
    // in the list, the data module's date and a 224×112 logo.
    RelatorioDeValidacao::Cabecalho cabecalho{operadora.NR_REGS_OPER, operadora.NM_RAZAO_SOCIAL,
                                              cbxPeriodo()->currentText(), modulos_.dm.today(),
                                              Artwork::logotipo(QSize(224, 112)).toImage()};
    return RelatorioDeValidacao::monta(modelo_->grade(), cabecalho);
}

void TfraValidaAssistPeriodo::sbtImprimeClick() {
    const PagePainter paginas = relatorio();
    // A set viewer replaces the preview and gets the same pages.
    if (visualizador_) {
        visualizador_(paginas);
        return;
    }
    ImpressaoDeRelatorio::envia(window(), RelatorioDeValidacao::titulo(), paginas,
                                modulos_.dm.arquivosProtegidos());
}

} // namespace zep
