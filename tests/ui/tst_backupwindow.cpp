#include "backup/LeituraDoBackup.h"
#include "backup/TfrmBackup.h"
#include "common/Appearance.h"
#include "common/JobRunner.h"
#include "data/Modulos.h"
#include "data/ProgramFolder.h"
#include "submission/FixedKeys.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"
#include "support/widgets/Teclado.h"
#include "support/widgets/Trabalhos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zep;

namespace {

const QString Oper = QStringLiteral("123455");
const QDate Hoje(2006, 1, 10);

// An operator, optionally with a quarter of two portfolio rows, and the backup window writing into a
// folder of the test.
struct Fixture {
    test::TempBase base;
    QTemporaryDir pasta;
    Modulos m;
    test::ScriptedMessenger messenger;
    std::unique_ptr<TfrmBackup> tela;

    explicit Fixture(bool comTrimestre) {
        {
            Database db;
            db.open(base.file());
            test::QuarterBuilder q(db);
            q.operadora(Oper, "Alfa Saúde", "11222333000181");
            if (comTrimestre)
                q.trimestre(QDate(2005, 1, 1), 1, 5000).carteira(1, 1, true, 5000).carteira(1, 2, false);
        }
        m.dm.setToday([] { return Hoje; });
        if (!m.dm.conecta(base.file(), Oper, messenger))
            qFatal("no connection");
        tela = std::make_unique<TfrmBackup>(m.dm, messenger, pasta.path());
        test::mostraAtiva(*tela);
    }
    QString arquivo() const { return QDir(pasta.path()).filePath(QStringLiteral("ZEP10012006.bkp")); }
    QStringList arquivosNaPasta() const { return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden); }
    void confirma() { QTest::mouseClick(tela->btnConfirmar(), Qt::LeftButton); }
    static quint16 chave() { return FixedKeys(ProgramFolder::path()).fileKey(); }
};

} // namespace

class TestBackupWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Appearance::apply(*qApp); }

    // Confirm writes the day's backup into the folder and says so once it is complete; a database with no
    // quarter writes nothing and says nothing. The window stays open, its progress bar hidden again.
    void confirmWritesTheBackup_data() {
        QTest::addColumn<bool>("comTrimestre");
        QTest::newRow("a quarter") << true;
        QTest::newRow("no quarter") << false;
    }
    void confirmWritesTheBackup() {
        QFETCH(bool, comTrimestre);
        Fixture f(comTrimestre);
        QCOMPARE(f.tela->windowTitle(), QStringLiteral("Cópia de Segurança do Sistema"));
        QCOMPARE(f.tela->Label2()->text(), QDir::toNativeSeparators(f.pasta.path()));
        QVERIFY(!f.tela->ProgAcomp()->isVisible());
        f.confirma();
        test::terminaTrabalhos(*f.tela);
        QVERIFY(f.tela->isVisible());
        QVERIFY(!f.tela->ProgAcomp()->isVisible());
        QVERIFY(!QApplication::overrideCursor());
        if (!comTrimestre) {
            QVERIFY(f.arquivosNaPasta().isEmpty());
            QCOMPARE(f.messenger.messages, QStringList());
            return;
        }
        QCOMPARE(f.arquivosNaPasta(), QStringList{"ZEP10012006.bkp"});
        QCOMPARE(f.messenger.messages, QStringList{"BackUp Concluído"});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Information});
        const CopiaDeSeguranca::Registros n =
            LeituraDoBackup::le(f.arquivo(), Fixture::chave(), [](const QString&) {});
        QCOMPARE(n.A1, 1);
        QCOMPARE(n.B1, 2);
    }

    // While the backup waits for the database (another workstation holds it), Escape asks whether to
    // cancel; yes ends it with no new file and no message: none when there was none, and an earlier backup
    // of the same day stays as it was.
    void escapeWhileItRunsCancelsIt_data() {
        QTest::addColumn<bool>("anterior");
        QTest::newRow("first of the day") << false;
        QTest::newRow("over an earlier one") << true;
    }
    void escapeWhileItRunsCancelsIt() {
        QFETCH(bool, anterior);
        Fixture f(true);
        QByteArray antes;
        if (anterior) {
            f.confirma();
            test::terminaTrabalhos(*f.tela);
            QFile arquivo(f.arquivo());
            QVERIFY(arquivo.open(QIODevice::ReadOnly));
            antes = arquivo.readAll();
            f.messenger.messages.clear();
            f.messenger.kinds.clear();
        }
        f.messenger.answers = {true};
        Database outra;
        outra.open(f.base.file());
        // Until it ends the backup cannot read: it cannot reach its first check before the cancel.
        outra.query(QStringLiteral("BEGIN EXCLUSIVE"));
        f.confirma();
        QVERIFY(f.tela->job().running());
        QTest::keyClick(f.tela.get(), Qt::Key_Escape);
        QCOMPARE(f.messenger.questions, QStringList{"Deseja cancelar a operação em andamento?"});
        QVERIFY(f.tela->isVisible());
        outra.query(QStringLiteral("COMMIT"));
        test::terminaTrabalhos(*f.tela);
        QVERIFY(!f.tela->job().running());
        QVERIFY(!f.tela->ProgAcomp()->isVisible());
        QCOMPARE(f.messenger.messages, QStringList());
        QVERIFY(!f.tela->resultado());
        if (!anterior) {
            QVERIFY(f.arquivosNaPasta().isEmpty());
        } else {
            QCOMPARE(f.arquivosNaPasta(), QStringList{"ZEP10012006.bkp"});
            QFile arquivo(f.arquivo());
            QVERIFY(arquivo.open(QIODevice::ReadOnly));
            QCOMPARE(arquivo.readAll(), antes);
        }
        QVERIFY(f.tela->isVisible());
    }
};

QTEST_MAIN(TestBackupWindow)
#include "tst_backupwindow.moc"
