#include "common/Appearance.h"
#include "common/Artwork.h"
#include "common/DialogMessenger.h"
#include "common/QtTranslation.h"
#include "data/ProgramFolder.h"
#include "shell/Inicio.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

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

    DialogMessenger messenger;
    Inicio inicio(ProgramFolder::path(), messenger);
    if (!inicio.inicia())
        return 0;
    return QApplication::exec();
}
