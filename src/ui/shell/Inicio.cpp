#include "shell/Inicio.h"

#include "common/CursorEspera.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/Messenger.h"
#include "common/SlotGuard.h"
#include "data/Database.h"
#include "data/Modulos.h"
#include "data/Settings.h"
#include "shell/TOrvVerificaVersaoSis.h"
#include "shell/TfrmOrvAvisoVersao.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmSplash.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace zep {

Inicio::Inicio(const QString& programFolder, Messenger& messenger)
    : messenger_(messenger), settings_(std::make_unique<Settings>(programFolder)) {}

Inicio::~Inicio() = default;

bool Inicio::aguardaVerificacao(TOrvVerificaVersaoSis& verificacao) {
    BusyCursor espera;
    bool lida = false;
    QEventLoop resposta;
    QObject::connect(&verificacao, &TOrvVerificaVersaoSis::concluida, &resposta, [&](bool r) {
        lida = r;
        resposta.quit();
    });
    verificacao.inicia();
    resposta.exec(QEventLoop::ExcludeUserInputEvents);
    return lida;
}

bool Inicio::respondeVerificacao(const TOrvVerificaVersaoSis& verificacao, bool lida, QWidget* parent) {
    // A document that is not a list is told in the plain message box, in its reader's words; the check then
    // counts as not made and start-up goes on.
    if (!verificacao.erroDaLista().isEmpty()) {
        QMessageBox caixa(QMessageBox::NoIcon, QApplication::applicationName(), verificacao.erroDaLista(),
                          QMessageBox::Ok, parent);
        caixa.exec();
    }
    if (!lida || verificacao.atualizada())
        return true;
    TfrmOrvAvisoVersao aviso(verificacao.SistemaSigla, verificacao.versaoPublicada(), verificacao.link(),
                             verificacao.permiteVersaoAntiga(), parent);
    aviso.exec();
    return !verificacao.encerraInicio();
}

void Inicio::inicia(int esperaMs) {
    esperaMs_ = esperaMs;
    // The hourglass comes before any window, so it freezes none: the splash paints while the list is on its
    // way.
    espera_ = std::make_unique<BusyCursor>();
    verificacao_ = std::make_unique<TOrvVerificaVersaoSis>();
    verificacao_->ArquivoXmlWeb = TOrvVerificaVersaoSis::enderecoConfigurado(settings_->programFolder());
    verificacao_->SistemaVersao = VersaoDoPrograma();
    verificacao_->tempoLimiteMs = tempoLimiteMs;
    verificacao_->relogio = relogio;
    connect(verificacao_.get(), &TOrvVerificaVersaoSis::concluida, this, &Inicio::verificada);
    splash_ = std::make_unique<TfrmSplash>();
    splash_->show();
    verificacao_->inicia();
}

void Inicio::verificada(bool lida) {
    espera_.reset();
    // The windows of the answer stand over the splash, which stays until start-up ends.
    const bool segue = respondeVerificacao(*verificacao_, lida, splash_.get());
    // Called from the check's own signal: it goes once that has returned.
    verificacao_.release()->deleteLater();
    // This runs from the event loop, which no failure may cross: one that leaves no main window is shown
    // and ends the program.
    const bool criada = segue && SlotGuard(messenger_)([this] {
                            criaBancoNoPrimeiroUso();
                            modulos_ = std::make_unique<Modulos>();
                            modulos_->dm.contexto().EmTelaDeEnvio = false;
                            principal_ = std::make_unique<TfrmPrincipal>(*modulos_, *settings_, messenger_);
                        });
    if (!criada) {
        principal_.reset();
        modulos_.reset();
        splash_.reset();
        emit decidida(false);
        return;
    }

    QTimer::singleShot(esperaMs_, principal_.get(), [this] {
        splash_.reset();
        principal_->show();
    });
    emit decidida(true);
}

// On the first start there is no database yet: one is created in the program's folder from the compiled-in
// schema and reference rows, unless ZEP.INI already points elsewhere (another folder, or a server database,
// which its administrator creates with zep criar-base --servidor).
void Inicio::criaBancoNoPrimeiroUso() {
    const QString padrao = settings_->programFolder();
    if (settings_->bancoNoServidor() ||
        (settings_->hasDiretorioBase() && QDir(settings_->diretorioBase()) != QDir(padrao)))
        return;
    const QString arquivo = Settings::databaseFile(padrao);
    if (QFileInfo::exists(arquivo))
        return;
    try {
        Database::create(arquivo);
    } catch (const Error& e) {
        messenger_.message(e.text(), MessageKind::Error);
    }
}

} // namespace zep
