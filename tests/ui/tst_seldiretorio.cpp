/*
 * Drives the folder-selection dialog against a scratch program folder and a scratch database
 * folder. Confirming a folder without the database must leave the dialog rejected, show one
 * message and write no settings file. Confirming the database's folder must accept the dialog and
 * store that folder in the INI settings under Defaults/DiretorioBase.
 */
#include "data/Settings.h"
#include "shell/TfrmSelDiretorio.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"

#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

using namespace zep;

class TstSelDiretorio : public QObject {
    Q_OBJECT
private slots:
    void acceptsOnlyAFolderHoldingTheDatabase() {
        QTemporaryDir program;
        test::TempBase network;
        Settings settings(program.path());
        test::ScriptedMessenger messenger;
        TfrmSelDiretorio dialog(settings, messenger);
        // The edit starts on the program's folder; nothing is written just by opening.
        QCOMPARE(dialog.dedtDirBanco()->text(), program.path() + "/");
        QVERIFY(!QFile::exists(settings.filePath()));

        // A subfolder of the program folder that holds no database, so confirming it must be
        // refused.
        dialog.dedtDirBanco()->setText(program.path() + "/vazia");
        dialog.confirma();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(messenger.messages, QStringList{"Arquivo \"ZEP.mdb\" não existe no diretório especificado"});
        QVERIFY(!QFile::exists(settings.filePath()));

        dialog.dedtDirBanco()->setText(network.folder());
        dialog.confirma();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Read back with its own QSettings on the settings file, so the check sees what reached
        // the INI file.
        QSettings ini(settings.filePath(), QSettings::IniFormat);
        QCOMPARE(ini.value("Defaults/DiretorioBase").toString(), network.folder());
    }
};

QTEST_MAIN(TstSelDiretorio)
#include "tst_seldiretorio.moc"
