#include "shell/Inicio.h"

#include "common/CursorEspera.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/Messenger.h"
#include "data/Database.h"
#include "data/Modulos.h"
#include "data/Settings.h"
#include "shell/TOrvVerificaVersaoSis.h"
#include "shell/TfrmOrvAvisoVersao.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmSplash.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace zep {

Inicio::Inicio(const QString& programFolder, Messenger& messenger)
    : messenger_(messenger), settings_(std::make_unique<Settings>(programFolder)) {}

Inicio::~Inicio() = default;

bool Inicio::verificaVersao(TOrvVerificaVersaoSis& verificacao) {
    bool lida = false;
    {
        BusyCursor espera;
        lida = verificacao.Execute();
    }
    // A document that is not a list is told in the plain message box, in its reader's words; the check then
    // counts as not made and start-up goes on.
    if (!verificacao.erroDaLista().isEmpty()) {
        QMessageBox caixa(QMessageBox::NoIcon, QApplication::applicationName(), verificacao.erroDaLista(),
                          QMessageBox::Ok);
        caixa.exec();
    }
    if (!lida || verificacao.atualizada())
        return true;
    TfrmOrvAvisoVersao aviso(verificacao.SistemaSigla, verificacao.versaoPublicada(), verificacao.link(),
                             verificacao.permiteVersaoAntiga());
    aviso.exec();
    return !verificacao.encerraInicio();
}

bool Inicio::inicia(int esperaMs) {
    {
        TOrvVerificaVersaoSis verificacao;
        verificacao.ArquivoXmlWeb = TOrvVerificaVersaoSis::enderecoConfigurado(settings_->programFolder());
        verificacao.SistemaVersao = VersaoDoPrograma();
        verificacao.tempoLimiteMs = tempoLimiteMs;
        if (!verificaVersao(verificacao))
            return false;
    }

    splash_ = std::make_unique<TfrmSplash>();
    splash_->show();
    QApplication::processEvents();

    criaBancoNoPrimeiroUso();
    modulos_ = std::make_unique<Modulos>();
    modulos_->dm.contexto().EmTelaDeEnvio = false;
    principal_ = std::make_unique<TfrmPrincipal>(*modulos_, *settings_, messenger_);

    QTimer::singleShot(esperaMs, principal_.get(), [this] {
        splash_.reset();
        principal_->show();
    });
    return true;
}

// On the first start there is no database yet: one is created in the program's folder from the compiled-in
// schema and reference rows, unless ZEP.INI already points elsewhere.
void Inicio::criaBancoNoPrimeiroUso() {
    const QString padrao = settings_->programFolder();
    if (settings_->hasDiretorioBase() && QDir(settings_->diretorioBase()) != QDir(padrao))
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
