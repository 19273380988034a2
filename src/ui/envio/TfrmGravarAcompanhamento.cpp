#include "envio/TfrmGravarAcompanhamento.h"

#include "coleta/TfraModeloQuadroPeriodo.h"
#include "common/BusyScope.h"
#include "common/CursorEspera.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/JobRunner.h"
#include "common/Messenger.h"
#include "common/Trimestre.h"
#include "data/Modulos.h"
#include "data/ProgramFolder.h"
#include "data/Settings.h"
#include "shell/Inicio.h"
#include "shell/TOrvVerificaVersaoSis.h"
#include "shell/TfrmOrvAvisoVersao.h"
#include "submission/RegrasDeEnvio.h"
#include "submission/TKMT.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>

namespace zep {

namespace {

// Room the title bar takes besides the caption: the window's icon and its three buttons.
constexpr int LarguraDosBotoesDoTitulo = 140;

// The program's own folder, as the destination shows it: without the trailing separator.
QString pastaDoPrograma() {
    QString pasta = QDir::toNativeSeparators(ProgramFolder::path());
    while (pasta.size() > 1 && pasta.endsWith(QDir::separator()))
        pasta.chop(1);
    return pasta;
}

} // namespace

TfrmGravarAcompanhamento::TfrmGravarAcompanhamento(Modulos& modulos, Messenger& messenger, int modo,
                                                   QWidget* parent)
    : TfrmModDialogo(modulos.dm, messenger, parent),
      enderecoDaListaDeVersoes(TOrvVerificaVersaoSis::enderecoConfigurado(ProgramFolder::path())),
      tempoLimiteDaListaMs(TOrvVerificaVersaoSis::TempoLimitePadraoMs), modo_(modo == 1 ? 1 : 0),
      modulos_(modulos), keys_(ProgramFolder::path()),
      // The workflow stands for the open window: it sets EmTelaDeEnvio, which the quarter list reads.
      workflow_(modulos.dm, modulos.anexoIIA, modulos.anexoIII, modulos.anexoIV, messenger, keys_),
      job_(new JobRunner(*this, messenger)), cbxPeriodo_(new QComboBox(areaCliente())),
      label1_(new QLabel(QStringLiteral("Destino"), areaCliente())),
      diredDestino_(new QLineEdit(areaCliente())), btnDestino_(new QToolButton(areaCliente())),
      label3_(new QLabel(QStringLiteral("Senha: "), areaCliente())),
      spbConfirmar_(findChild<QToolButton*>(QStringLiteral("btnConfirmar"))),
      spbCancelar_(findChild<QToolButton*>(QStringLiteral("btnCancelar"))) {
    setObjectName(QStringLiteral("frmGravarAcompanhamento"));
    // Made once the window has its name: an edit takes its password character from the style sheet as it
    // is made.
    edSenha_ = new QLineEdit(areaCliente());
    setWindowTitle(modo_ == 1 ? QStringLiteral("Enviar Arquivo de Acompanhamento Assistencial")
                              : QStringLiteral("Gravar Arquivo de Acompanhamento Assistencial"));
    actCancelar()->setToolTip(QStringLiteral("Fechar"));
    spbConfirmar_->setObjectName(QStringLiteral("spbConfirmar"));
    spbCancelar_->setObjectName(QStringLiteral("spbCancelar"));
    workflow_.arquivosProtegidos << Settings(ProgramFolder::path()).filePath();
    workflow_.verificaVersao = [this] { return verificaVersao(); };
    encerraPrograma = [] { QCoreApplication::exit(0); };

    auto* campos = new QGridLayout(areaCliente());
    campos->setContentsMargins(16, 16, 16, 16);
    campos->setHorizontalSpacing(8);
    campos->setVerticalSpacing(10);

    auto* label2 = new QLabel(QStringLiteral("Período"), areaCliente());
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setBuddy(cbxPeriodo_);
    cbxPeriodo_->setObjectName(QStringLiteral("cbxPeriodo"));
    cbxPeriodo_->setToolTip(TfraModeloQuadroPeriodo::dicaDoPeriodo());
    cbxPeriodo_->setMinimumContentsLength(22);
    campos->addWidget(label2, 0, 0);
    campos->addWidget(cbxPeriodo_, 0, 1, 1, 2);

    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setBuddy(diredDestino_);
    diredDestino_->setObjectName(QStringLiteral("diredDestino"));
    diredDestino_->setToolTip(QStringLiteral("Selecione o diretório destino"));
    diredDestino_->setMinimumWidth(280);
    btnDestino_->setObjectName(QStringLiteral("btnDestino"));
    btnDestino_->setText(QStringLiteral("..."));
    btnDestino_->setToolTip(QStringLiteral("Selecione o diretório destino"));
    campos->addWidget(label1_, 1, 0);
    campos->addWidget(diredDestino_, 1, 1);
    campos->addWidget(btnDestino_, 1, 2);

    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setBuddy(edSenha_);
    edSenha_->setObjectName(QStringLiteral("edSenha"));
    edSenha_->setEchoMode(QLineEdit::Password);
    campos->addWidget(label3_, 2, 0);
    campos->addWidget(edSenha_, 2, 1, 1, 2);
    campos->setColumnStretch(1, 1);
    campos->setRowStretch(3, 1);

    // Each mode shows only its own fields.
    for (QWidget* destino : {static_cast<QWidget*>(label1_), static_cast<QWidget*>(diredDestino_),
                             static_cast<QWidget*>(btnDestino_)})
        destino->setVisible(modo_ == 0);
    for (QWidget* senha : {static_cast<QWidget*>(label3_), static_cast<QWidget*>(edSenha_)})
        senha->setVisible(modo_ == 1);
    setTabOrder(cbxPeriodo_, modo_ == 1 ? static_cast<QWidget*>(edSenha_) : diredDestino_);
    // Wide enough for the whole caption on a title bar that sets it in bold beside its buttons.
    QFont negrito = font();
    negrito.setBold(true);
    setMinimumWidth(QFontMetrics(negrito).horizontalAdvance(windowTitle()) + LarguraDosBotoesDoTitulo);

    guard([&] {
        TdmZEP& zep = modulos_.dm;
        const TdmZEP::ListaDeTrimestres lista =
            zep.PreencheTrimestres(zep.operadoraAtual().NR_REGS_OPER, QDate());
        const QStringList rotulos = lista.rotulos();
        for (qsizetype i = 0; i < rotulos.size(); ++i)
            cbxPeriodo_->addItem(rotulos.at(i), lista.trimestres.at(i));
        cbxPeriodo_->setCurrentIndex(lista.selecionado);
    });
    mostraConfirmar();

    connectGuarded(cbxPeriodo_, &QComboBox::activated, &TfrmGravarAcompanhamento::periodoEscolhido);
    connectGuarded(btnDestino_, &QToolButton::clicked, &TfrmGravarAcompanhamento::escolheDestino);
    edSenha_->installEventFilter(this);
}

TfrmGravarAcompanhamento::~TfrmGravarAcompanhamento() {
    edSenha_->removeEventFilter(this);
    // A job still at work (the program ending) is cancelled and waited for while the bridge it uses is
    // still there.
    delete job_;
}

void TfrmGravarAcompanhamento::mostraConfirmar() {
    spbConfirmar_->setVisible(cbxPeriodo_->currentIndex() >= 0);
}

void TfrmGravarAcompanhamento::periodoEscolhido(int indice) {
    mostraConfirmar();
    if (indice >= 0)
        modulos_.dm.SelecionaTrimestreDoCombo(indice);
}

void TfrmGravarAcompanhamento::destinoPadrao() {
    diredDestino_->setText(pastaDoPrograma());
}

void TfrmGravarAcompanhamento::escolheDestino() {
    const QString pasta =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Diretório Destino"), diredDestino_->text());
    if (!pasta.isEmpty())
        diredDestino_->setText(QDir::toNativeSeparators(pasta));
}

bool TfrmGravarAcompanhamento::event(QEvent* event) {
    // Only the first activation sets the destination: the window is activated again after every message
    // box and the folder dialog, and the folder the user chose must stay.
    if (event->type() == QEvent::WindowActivate && !ativada_) {
        ativada_ = true;
        destinoPadrao();
        if (modo_ == 1)
            edSenha_->setFocus(Qt::ActiveWindowFocusReason);
    }
    return TfrmModDialogo::event(event);
}

bool TfrmGravarAcompanhamento::eventFilter(QObject* watched, QEvent* event) {
    // Leaving an empty password for the quarter list is refused at once; the box comes after the focus
    // has settled, and never while one is already up.
    if (watched == edSenha_ && event->type() == QEvent::FocusOut && modo_ == 1 && !cobrandoSenha_ &&
        !BusyScope::isBusy(*this) && QApplication::focusWidget() == cbxPeriodo_ && edSenha_->text().isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { guard([this] { cobraSenha(); }); }, Qt::QueuedConnection);
    return TfrmModDialogo::eventFilter(watched, event);
}

void TfrmGravarAcompanhamento::cobraSenha() {
    if (cobrandoSenha_ || !edSenha_->text().isEmpty() || !isVisible())
        return;
    cobrandoSenha_ = true;
    const auto fim = qScopeGuard([this] { cobrandoSenha_ = false; });
    messenger().messageTitled(RegrasDeEnvio::SenhaObrigatoria, MessageKind::Error,
                              RegrasDeEnvio::TituloDaSenha);
    edSenha_->setFocus(Qt::OtherFocusReason);
}

void TfrmGravarAcompanhamento::Confirma() {
    if (BusyScope::isBusy(*this) || !actConfirmar()->isEnabled())
        return;
    const int indice = cbxPeriodo_->currentIndex();
    if (indice < 0)
        return;
    const QDate trimestre = cbxPeriodo_->itemData(indice).toDate();
    actConfirmar()->setEnabled(false);
    focoAposExecucao_ = QApplication::focusWidget();
    // The window is busy from here until the run ends, between its jobs too; nothing on it changes while
    // the run reads it.
    ocupado_ = std::make_unique<BusyScope>(*this);
    areaCliente()->setEnabled(false);
    // Each long step of the workflow is a job on a worker thread; the window paints meanwhile, and its
    // close or Escape offers to cancel the job. A job that fails or is cancelled ends the run.
    const SubmissionWorkflow::Executor executor = [this](SubmissionWorkflow::Job job,
                                                         std::function<void()> depois) {
        job_->run<void>(
            std::move(job),
            [this, depois] {
                try {
                    depois();
                } catch (...) {
                    termina(std::nullopt);
                    throw;
                }
            },
            [this] { termina(std::nullopt); });
    };
    const SubmissionWorkflow::Fim fim = [this](const SubmissionWorkflow::Result& resultado) {
        termina(resultado);
    };
    try {
        if (modo_ == 1) {
            kmt_ = std::make_unique<TKMT>(keys_);
            // No native window (offscreen) gives 0; asking for one would create it.
            workflow_.envia(trimestre, edSenha_->text(), *kmt_, VersaoDoPrograma(),
                            QString::number(quintptr(internalWinId())), executor, fim);
        } else {
            workflow_.executa(SubmissionMode::Disk, trimestre,
                              QDir::fromNativeSeparators(diredDestino_->text()), executor, fim);
        }
    } catch (...) {
        termina(std::nullopt);
        throw;
    }
}

void TfrmGravarAcompanhamento::termina(const std::optional<SubmissionWorkflow::Result>& resultado) {
    if (!ocupado_)
        return;
    ocupado_.reset();
    actConfirmar()->setEnabled(true);
    areaCliente()->setEnabled(true);
    achados_ = workflow_.achados();
    if (resultado) {
        resultado->aplicaEm(dm().contexto());
        switch (resultado->campo) {
        case SubmissionWorkflow::Campo::Senha:
            focoAposExecucao_ = edSenha_;
            break;
        case SubmissionWorkflow::Campo::Trimestre:
            focoAposExecucao_ = cbxPeriodo_;
            break;
        case SubmissionWorkflow::Campo::Nenhum:
            break;
        }
        switch (resultado->outcome) {
        case SubmissionWorkflow::Outcome::Closed:
            fechadaPelaValidacao_ = true;
            break;
        case SubmissionWorkflow::Outcome::Written:
            if (modo_ == 0)
                destinoPadrao();
            break;
        case SubmissionWorkflow::Outcome::Refused:
        case SubmissionWorkflow::Outcome::Failed:
            break;
        }
    }
    if (encerrando_) {
        // The warning has said that the program ends: it does, as at start-up.
        reject();
        encerraPrograma();
        return;
    }
    if (fechadaPelaValidacao_) {
        reject();
        return;
    }
    if (focoAposExecucao_ && isAncestorOf(focoAposExecucao_))
        focoAposExecucao_->setFocus(Qt::OtherFocusReason);
}

bool TfrmGravarAcompanhamento::verificaVersao() {
    TOrvVerificaVersaoSis verificacao;
    verificacao.ArquivoXmlWeb = enderecoDaListaDeVersoes;
    verificacao.SistemaVersao = VersaoDoPrograma();
    verificacao.tempoLimiteMs = tempoLimiteDaListaMs;
    const bool lida = Inicio::aguardaVerificacao(verificacao);
    if (lida && !verificacao.atualizada()) {
        TfrmOrvAvisoVersao aviso(verificacao.SistemaSigla, verificacao.versaoPublicada(), verificacao.link(),
                                 verificacao.permiteVersaoAntiga(), this);
        aviso.exec();
        encerrando_ = verificacao.encerraInicio();
    }
    return RegrasDeEnvio::versaoPermiteEnvio(lida, verificacao.atualizada());
}

} // namespace zep
