#include "common/Appearance.h"
#include "common/Artwork.h"
#include "common/DialogMessenger.h"
#include "common/Interrupcao.h"
#include "common/QtTranslation.h"
#include "data/ProgramFolder.h"
#include "shell/Inicio.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QSocketNotifier>
#include <memory>
#include <unistd.h>

using namespace zep;

int main(int argc, char* argv[]) {
    prepareQtLocale();
    QApplication app(argc, argv);
    // The application's title. It is not set as the display name, which Qt would append to every window's
    // caption; a window without a caption of its own still shows this name.
    QApplication::setApplicationName(QStringLiteral("Zeporama"));
    // The desktop entry installed with the program, and the emblem it shows, for the task bar.
    QGuiApplication::setDesktopFileName(QStringLiteral("zeporama"));
    QApplication::setWindowIcon(QIcon(Artwork::emblema(128)));
    // The program's locale is fixed whatever the machine says; all formatting goes through core, this only
    // makes the standard widgets agree with it.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    installQtTranslation(app);
    Appearance::apply(app);

    // SIGINT, SIGTERM and SIGHUP end the event loops instead of the process on the spot: a transmission
    // under way ends its transmitter and unwinds, and the windows and their private folders are destroyed
    // in order before the program exits with the signal's code.
    Interrupcao::instala();
    std::unique_ptr<QSocketNotifier> sinais;
    if (Interrupcao::descritor() >= 0) {
        sinais = std::make_unique<QSocketNotifier>(Interrupcao::descritor(), QSocketNotifier::Read);
        QObject::connect(sinais.get(), &QSocketNotifier::activated, [] {
            char byte;
            while (::read(Interrupcao::descritor(), &byte, 1) > 0) {
            }
            QCoreApplication::exit(Interrupcao::codigoDeSaida(Interrupcao::sinal()));
        });
    }

    DialogMessenger messenger;
    Inicio inicio(ProgramFolder::path(), messenger);
    // A copy the version list no longer allows ends here, after its warning, without opening a window.
    QObject::connect(&inicio, &Inicio::decidida, [](bool segue) {
        if (!segue)
            QCoreApplication::exit(0);
    });
    inicio.inicia();
    return QApplication::exec();
}
