#include "common/AberturaDePlanilha.h"
#include "support/ScriptedMessenger.h"

#include <QDesktopServices>
#include <QTest>

using namespace zep;

// Stands for the desktop's file handler, as QDesktopServices calls it.
class Desktop : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abertas;
public slots:
    void abre(const QUrl& url) { abertas << url; }
};

class TstAberturaDePlanilha : public QObject {
    Q_OBJECT

private slots:
    // The written workbook is handed to the desktop as a local file; nothing is said when it opens.
    void aPlanilhaGravadaEAbertaPeloDesktop() {
        Desktop desktop;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "abre");
        test::ScriptedMessenger messenger;
        const QString caminho = QStringLiteral("/home/usuario/Relatórios/gerencial 2004.xlsx");
        QVERIFY(AberturaDePlanilha::abre(caminho, messenger));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(desktop.abertas, QList<QUrl>{QUrl::fromLocalFile(caminho)});
        QVERIFY(messenger.messages.isEmpty());
    }

    // Without a program for the file the user is warned, once.
    void semProgramaOUsuarioEAvisado() {
        test::ScriptedMessenger messenger;
        QVERIFY(!AberturaDePlanilha::abre(QStringLiteral("/tmp/r.xlsx"), messenger,
                                          [](const QUrl&) { return false; }));
        QCOMPARE(messenger.messages,
                 QStringList{QStringLiteral("Não foi possível iniciar o Excel ou Excel não instalado.")});
        QCOMPARE(messenger.kinds, QList<MessageKind>{MessageKind::Warning});
    }
};

QTEST_MAIN(TstAberturaDePlanilha)
#include "tst_aberturadeplanilha.moc"
