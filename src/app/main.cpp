#include "common/Appearance.h"
#include "common/DialogMessenger.h"
#include "common/Error.h"
#include "common/QtTranslation.h"
#include "data/Database.h"
#include "data/ProgramFolder.h"
#include "data/Settings.h"
#include "data/TdmZEP.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmSplash.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

using namespace zep;

namespace {

// On the first start there is no database yet: one is created in the program's folder from the compiled-in
// schema and reference rows, unless ZEP.INI already points elsewhere.
void criaBancoNoPrimeiroUso(const Settings& settings, Messenger& messenger) {
    const QString padrao = settings.programFolder();
    if (settings.hasDiretorioBase() && QDir(settings.diretorioBase()) != QDir(padrao))
        return;
    const QString arquivo = Settings::databaseFile(padrao);
    if (QFileInfo::exists(arquivo))
        return;
    try {
        Database::create(arquivo);
    } catch (const Error& e) {
        messenger.message(e.text(), MessageKind::Error);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The application's title. It is not set as the display name, which Qt would append to every window's
    // caption; a window without a caption of its own still shows this name.
    QApplication::setApplicationName(QStringLiteral("Zeporama"));
    // The program's locale is fixed whatever the machine says; all formatting goes through core, this only
    // makes the standard widgets agree with it.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    installQtTranslation(app);
    Appearance::apply(app);

    TfrmSplash splash;
    splash.show();
    QApplication::processEvents();

    DialogMessenger messenger;
    Settings settings(ProgramFolder::path());
    criaBancoNoPrimeiroUso(settings, messenger);
    TdmZEP dm;
    dm.contexto().EmTelaDeEnvio = false;
    TfrmPrincipal principal(dm, settings, messenger);

    QTimer::singleShot(3000, &splash, [&] {
        splash.close();
        principal.show();
    });
    return QApplication::exec();
}
