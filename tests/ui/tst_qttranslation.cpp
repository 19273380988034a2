/*
 * Checks that Qt's non-native file dialog shows Portuguese labels, folder type and dates under the
 * start-up sequence that main repeats. The test builds a temporary folder with one subfolder and
 * one dated file. It waits for the dialog's file system model to list them, then reads cells,
 * headers and button texts.
 */
#include "common/QtTranslation.h"

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zep;

// Qt's own dialogs speak Brazilian Portuguese, as the program sets them up at start-up (main.cpp): the
// file dialog's texts, its folders' type and its dates.
class TstQtTranslation : public QObject {
    Q_OBJECT
private slots:
    void theFileDialogSpeaksPortuguese() {
        QTemporaryDir dir;
        // One folder plus one file gives the root two rows, which the rowCount check below relies
        // on.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
        QFile arquivo(dir.filePath(QStringLiteral("dados.csv")));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        const QDateTime quando(QDate(2007, 3, 5), QTime(14, 30));
        // setFileTime needs an open file, hence the second open.
        QVERIFY(arquivo.open(QIODevice::ReadWrite));
        QVERIFY(arquivo.setFileTime(quando, QFileDevice::FileModificationTime));
        arquivo.close();

        QFileDialog dialogo(nullptr, QStringLiteral("Abrir"), dir.path());
        // Without the native dialog, the model and button box exist as children that findChild can
        // reach.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setViewMode(QFileDialog::Detail);
        auto* modelo = dialogo.findChild<QFileSystemModel*>();
        QVERIFY(modelo);
        // The spy is attached before show, so a load that the showing starts is still counted.
        QSignalSpy carregou(modelo, &QFileSystemModel::directoryLoaded);
        dialogo.show();
        const QModelIndex raiz = modelo->index(dir.path());
        // The model fills asynchronously; wait only if both rows are not listed yet.
        if (modelo->rowCount(raiz) < 2)
            QVERIFY(carregou.wait());
        const QModelIndex pasta = modelo->index(dir.filePath(QStringLiteral("pasta")));
        // Column 2 is the type and column 3 the modification time, each read in the row found by
        // path.
        QCOMPARE(modelo->index(pasta.row(), 2, raiz).data().toString(), QStringLiteral("Pasta"));
        const QModelIndex dados = modelo->index(dir.filePath(QStringLiteral("dados.csv")));
        // 5 March 2007 14:30 becomes "05/03/2007 14:30", day before month.
        QCOMPARE(modelo->index(dados.row(), 3, raiz).data().toString(), QStringLiteral("05/03/2007 14:30"));
        QCOMPARE(modelo->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
        QCOMPARE(modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tipo"));
        QStringList botoes;
        for (QPushButton* botao : dialogo.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
            botoes << botao->text();
        // On failure, the labels found are printed joined by '|'.
        QVERIFY2(botoes.contains(QStringLiteral("Cancelar")), qPrintable(botoes.join(u'|')));
        QVERIFY2(botoes.contains(QStringLiteral("&Abrir")), qPrintable(botoes.join(u'|')));
    }
};

// The program's start-up order: the system locale before the application, then its translation and locale.
int main(int argc, char* argv[]) {
    prepareQtLocale();
    QApplication app(argc, argv);
    // The Brazilian default locale drives the date format checked above.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    installQtTranslation(app);
    TstQtTranslation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qttranslation.moc"
