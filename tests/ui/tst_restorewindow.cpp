#include "backup/CopiaDeSeguranca.h"
#include "backup/LeituraDoBackup.h"
#include "backup/Restauracao.h"
#include "backup/TfrmRestaura.h"
#include "common/Appearance.h"
#include "common/JobRunner.h"
#include "data/Modulos.h"
#include "data/ProgramFolder.h"
#include "submission/FixedKeys.h"
#include "support/LinhasDaBase.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"
#include "support/widgets/ModalWatcher.h"
#include "support/widgets/Teclado.h"
#include "support/widgets/Trabalhos.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace zep;

namespace {

const QString OperA = QStringLiteral("123455");
const QString OperB = QStringLiteral("000019");
const QDate Q1(2005, 1, 1);
const QDate Q2(2005, 4, 1);
const QDate Hoje(2006, 1, 10);

// Two quarters of one operator and one of another, every table filled with values a backup carries whole.
void semeia(Database& db) {
    test::QuarterBuilder q(db);
    q.operadora(OperA, QStringLiteral("Alfa Saúde"), QStringLiteral("11222333000181"));
    for (const QDate& t : {Q1, Q2})
        q.trimestre(t, 1, 5000, 1234.5, 0.5, 0.25)
            .carteira(1, 0, true, 5000, 0, 0)
            .carteira(2, 0, false, 0, 0, 0)
            .quadroPreenchido(1, 0, 11)
            .anexoIIA(1, {10, 5, 100.0, 2.0, 3.0})
            .anexoIII(39, 8)
            .anexoIV(99, 10, 20);
    q.operadora(OperB, QStringLiteral("Beta Saúde"), QStringLiteral("11444777000161"));
    q.trimestre(Q1, 0, 300, 10.0, 0, 0).carteira(1, 0, true, 300, 0, 0).anexoIII(39, 2);
}

// What the user changed in a quarter since the backup: its total, a plan's beneficiaries, an annex row.
void muda(Database& db, const QString& operadora, const QDate& trimestre) {
    test::QuarterBuilder(db, operadora, trimestre)
        .trimestre(trimestre, 1, 7777, 1.0, 0.5, 0.25)
        .carteira(1, 0, true, 7777, 0, 0)
        .anexoIII(39, 99);
}

// "operator|yyyy-MM-dd" for tables of cases.
QString chave(const QString& operadora, const QDate& trimestre) {
    return operadora + u'|' + trimestre.toString(Qt::ISODate);
}

// The rows of a database seeded, then changed in these quarters.
QStringList linhasCom(const QStringList& mudancas) {
    test::TempBase b;
    Database db;
    db.open(b.file());
    semeia(db);
    for (const QString& m : mudancas)
        muda(db, m.section(u'|', 0, 0), QDate::fromString(m.section(u'|', 1), Qt::ISODate));
    return test::linhasDaBase(db, test::Ordem::Chave);
}

const QStringList TodasAsMudancas{chave(OperA, Q1), chave(OperA, Q2), chave(OperB, Q1)};

QString pastaDeBackup() {
    return QFileInfo(CopiaDeSeguranca::arquivoPadrao(Hoje)).absolutePath();
}

QStringList arquivosDeBackup() {
    return QDir(pastaDeBackup()).entryList(QDir::Files, QDir::Name);
}

// The day's backup of the seeded database in the program's "Backup" folder; the window's database is the
// seeded one with every change above, or an empty one. The main window had no quarter open.
struct Fixture {
    test::TempBase base;
    Modulos m;
    test::ScriptedMessenger messenger;
    std::unique_ptr<TfrmRestaura> tela;
    QString backup = CopiaDeSeguranca::arquivoPadrao(Hoje);

    explicit Fixture(bool vazia = false) {
        {
            test::TempBase origem;
            Database db;
            db.open(origem.file());
            semeia(db);
            SemProgresso progresso;
            CopiaDeSeguranca::grava(db, backup, FixedKeys(ProgramFolder::path()).fileKey(), progresso, Hoje);
        }
        if (!vazia) {
            Database db;
            db.open(base.file());
            semeia(db);
            for (const QString& m : TodasAsMudancas)
                muda(db, m.section(u'|', 0, 0), QDate::fromString(m.section(u'|', 1), Qt::ISODate));
        }
        m.dm.setToday([] { return Hoje; });
        if (!m.dm.conecta(base.file(), vazia ? QString() : OperA, messenger))
            qFatal("no connection");
        m.dm.contexto().TrimestreAtual = QDate();
        tela = std::make_unique<TfrmRestaura>(m.dm, messenger);
        test::mostraAtiva(*tela);
    }
    QStringList linhas() {
        Database db;
        db.open(base.file());
        return test::linhasDaBase(db, test::Ordem::Chave);
    }
    void escolhe(const QString& arquivo, bool parcial, const QDate& trimestre) {
        QTest::keyClicks(tela->feArquivo(), arquivo);
        if (parcial) {
            QRadioButton* rb = tela->rbParcial();
            QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(6, rb->height() / 2));
            QVERIFY(rb->isChecked());
            tela->cbxPeriodo()->setCurrentIndex(trimestre.isValid() ? tela->cbxPeriodo()->findData(trimestre)
                                                                    : 0);
        }
    }
    void confirma() {
        QTest::mouseClick(tela->btnConfirmar(), Qt::LeftButton);
        test::terminaTrabalhos(*tela);
    }
};

} // namespace

class TestRestoreWindow : public QObject {
    Q_OBJECT

    QTemporaryDir home_;

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        // The program's folder (its "Backup" folder, where the automatic backups go) is a fresh one.
        qputenv("ZEP_HOME", home_.path().toUtf8() + "/");
        Appearance::apply(*qApp);
    }
    void init() {
        QDir(pastaDeBackup()).removeRecursively();
        QVERIFY(QDir().mkpath(pastaDeBackup()));
    }

    // The controls and their order from the keyboard: the file (typed or browsed from the "Backup"
    // folder), the type, the quarter only for "Parcial" ("TODOS", then every quarter from 2002 to today's).
    void theControlsFollowTheKeyboard() {
        Fixture f;
        TfrmRestaura& t = *f.tela;
        QCOMPARE(t.windowTitle(), QStringLiteral("Recuperação da Base de Dados"));
        QVERIFY(t.rgTipo()->isEnabled());
        QVERIFY(t.rbTotal()->isChecked());
        QVERIFY(!t.cbxPeriodo()->isEnabled());
        QCOMPARE(t.cbxPeriodo()->count(), 18);
        QCOMPARE(t.cbxPeriodo()->itemText(0), QStringLiteral("TODOS"));
        QCOMPARE(t.cbxPeriodo()->itemText(1), QStringLiteral("1º Trimestre de 2002"));
        QCOMPARE(t.cbxPeriodo()->itemData(1).toDate(), QDate(2002, 1, 1));
        QCOMPARE(t.cbxPeriodo()->itemText(17), QStringLiteral("1º Trimestre de 2006"));
        QCOMPARE(t.cbxPeriodo()->currentIndex(), 0);
        QVERIFY(!t.Label3()->isVisible());
        QVERIFY(!t.ProgAcomp()->isVisible());

        QCOMPARE(QApplication::focusWidget(), t.feArquivo());
        QString pasta;
        QStringList filtros;
        test::ModalWatcher dialogo(test::ModalWatcher::of<QFileDialog>(), [&](QDialog* d) {
            auto* fd = static_cast<QFileDialog*>(d);
            pasta = fd->directory().absolutePath();
            filtros = fd->nameFilters();
            QTest::keyClicks(fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")),
                             QStringLiteral("ZEP10012006.bkp"));
            QTest::keyClick(fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
        });
        QTest::keyClick(&t, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), t.btnArquivo());
        QTest::keyClick(t.btnArquivo(), Qt::Key_Space);
        QCOMPARE(dialogo.count(), 1);
        QCOMPARE(pasta, pastaDeBackup());
        QCOMPARE(filtros, QStringList{"All files (*.bkp)"});
        QCOMPARE(t.feArquivo()->text(), QDir::toNativeSeparators(f.backup));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), t.rbTotal());
        QTest::keyClick(t.rbTotal(), Qt::Key_Right);
        QVERIFY(t.rbParcial()->isChecked());
        QVERIFY(t.cbxPeriodo()->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), t.cbxPeriodo());
        QTest::keyClick(t.cbxPeriodo(), Qt::Key_Down);
        QCOMPARE(t.cbxPeriodo()->currentIndex(), 1);
        QCOMPARE(t.escopo().operadora, OperA);
        QCOMPARE(t.escopo().trimestre, QDate(2002, 1, 1));
        // Back to "Total": the quarter goes back to "TODOS" and out of reach.
        QTest::keyClick(t.cbxPeriodo(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), t.rbParcial());
        QTest::keyClick(t.rbParcial(), Qt::Key_Left);
        QVERIFY(t.rbTotal()->isChecked());
        QCOMPARE(t.cbxPeriodo()->currentIndex(), 0);
        QVERIFY(!t.cbxPeriodo()->isEnabled());
        QVERIFY(t.escopo().total());
        QCOMPARE(f.messenger.messages, QStringList());
    }

    // Confirm restores the scope after asking (default No, naming the automatic backup of the database as
    // it was), then reads the context again: the operator, and the quarter chosen or else its latest.
    void aRestoreReplacesItsScope_data() {
        QTest::addColumn<bool>("parcial");
        QTest::addColumn<QDate>("trimestre");
        QTest::addColumn<QStringList>("mudancasMantidas");
        QTest::addColumn<QDate>("trimestreAtual");
        QTest::newRow("total") << false << QDate() << QStringList() << Q2;
        QTest::newRow("parcial, every quarter") << true << QDate() << QStringList{chave(OperB, Q1)} << Q2;
        QTest::newRow("parcial, one quarter")
            << true << Q1 << QStringList{chave(OperA, Q2), chave(OperB, Q1)} << Q1;
    }
    void aRestoreReplacesItsScope() {
        QFETCH(bool, parcial);
        QFETCH(QDate, trimestre);
        QFETCH(QStringList, mudancasMantidas);
        QFETCH(QDate, trimestreAtual);
        Fixture f;
        QVERIFY(f.linhas() != linhasCom(mudancasMantidas));
        f.escolhe(f.backup, parcial, trimestre);
        f.messenger.answers = {true};
        f.confirma();
        QCOMPARE(f.messenger.questions.size(), 1);
        QVERIFY(f.messenger.questions.first().startsWith(Restauracao::confirmacao(QString())));
        QCOMPARE(f.messenger.defaults, QList<DefaultAnswer>{DefaultAnswer::No});
        QCOMPARE(f.messenger.messages, QStringList{"Recuperação Concluída"});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Information});
        QCOMPARE(f.linhas(), linhasCom(mudancasMantidas));

        // The automatic backup the question named holds the database as it was.
        QVERIFY(f.tela->resultado());
        const QString copia = f.tela->resultado()->copiaAutomatica;
        QVERIFY(f.messenger.questions.first().endsWith(QDir::toNativeSeparators(copia)));
        QVERIFY(QFileInfo(copia).absolutePath() == pastaDeBackup());
        const CopiaDeSeguranca::Registros naCopia =
            LeituraDoBackup::le(copia, FixedKeys(ProgramFolder::path()).fileKey(), [](const QString&) {});
        QCOMPARE(naCopia.A1, 3);

        QCOMPARE(f.m.dm.operadoraAtual().NR_REGS_OPER, OperA);
        QCOMPARE(f.m.dm.operadoras().size(), 2);
        QCOMPARE(f.m.dm.contexto().TrimestreAtual, trimestreAtual);
        QVERIFY(f.m.dm.acomp());
        QCOMPARE(f.m.dm.acomp()->DT_INIC_VIGN, trimestreAtual);
        QVERIFY(f.tela->isVisible());
        QVERIFY(!f.tela->ProgAcomp()->isVisible());
        QVERIFY(!f.tela->Label3()->isVisible());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Whatever stops a restore before it starts leaves the database and the "Backup" folder as they were:
    // no file, a damaged file, no quarter of the file in the scope, the question answered No.
    void whatStopsARestoreChangesNothing_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QDate>("trimestre");
        QTest::addColumn<bool>("perguntada");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<MessageKind>("tipo");
        QTest::newRow("no file named")
            << QString() << QDate() << false << "Arquivo inexistente" << MessageKind::Error;
        QTest::newRow("missing file")
            << "nenhum.bkp" << QDate() << false << "Arquivo inexistente" << MessageKind::Error;
        QTest::newRow("truncated file")
            << "truncado" << QDate() << false << "Arquivo de recuperação está aberto ou corrompido"
            << MessageKind::Error;
        QTest::newRow("no quarter in the scope")
            << "backup" << QDate(2004, 10, 1) << false << "Não existem acompanhamentos a recuperar."
            << MessageKind::Information;
        QTest::newRow("answered no") << "backup" << QDate() << true << QString() << MessageKind::Information;
    }
    void whatStopsARestoreChangesNothing() {
        QFETCH(QString, arquivo);
        QFETCH(QDate, trimestre);
        QFETCH(bool, perguntada);
        QFETCH(QString, mensagem);
        QFETCH(MessageKind, tipo);
        Fixture f;
        QString caminho = arquivo.isEmpty() ? QString() : QDir(pastaDeBackup()).filePath(arquivo);
        if (arquivo == QStringLiteral("backup"))
            caminho = f.backup;
        if (arquivo == QStringLiteral("truncado")) {
            QFile inteiro(f.backup);
            QVERIFY(inteiro.open(QIODevice::ReadOnly));
            QFile metade(caminho);
            QVERIFY(metade.open(QIODevice::WriteOnly));
            metade.write(inteiro.readAll().chopped(inteiro.size() / 2));
        }
        const QStringList antes = f.linhas();
        const QStringList arquivos = arquivosDeBackup();
        f.escolhe(caminho, trimestre.isValid(), trimestre);
        if (perguntada)
            f.messenger.answers = {false};
        f.confirma();
        QCOMPARE(f.messenger.questions.size(), perguntada ? 1 : 0);
        QCOMPARE(f.messenger.messages, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (!mensagem.isEmpty())
            QCOMPARE(f.messenger.kinds, QList<MessageKind>{tipo});
        if (mensagem == QStringLiteral("Arquivo inexistente"))
            QCOMPARE(QApplication::focusWidget(), f.tela->feArquivo());
        QCOMPARE(f.linhas(), antes);
        QCOMPARE(arquivosDeBackup(), arquivos);
        QVERIFY(!f.tela->resultado());
        QVERIFY(!f.tela->ProgAcomp()->isVisible());
        QVERIFY(f.tela->isVisible());
    }

    // While the restore waits for the database (another workstation writes), Escape asks whether to cancel;
    // yes ends it quietly and the database stays as it was.
    void escapeWhileRestoringRollsBack() {
        Fixture f;
        const QStringList antes = f.linhas();
        f.escolhe(f.backup, false, QDate());
        f.messenger.answers = {true, true};
        Database outra;
        outra.open(f.base.file());
        // Others may read, so the file is examined; the restore cannot write before this ends.
        outra.query(QStringLiteral("BEGIN IMMEDIATE"));
        QTest::mouseClick(f.tela->btnConfirmar(), Qt::LeftButton);
        // The examination ends and the question is answered: the restore is under way.
        f.tela->job().waitForFinished();
        QCOMPARE(f.messenger.questions.size(), 1);
        QVERIFY(f.tela->job().running());
        QVERIFY(f.tela->ProgAcomp()->isVisible());
        QTest::keyClick(f.tela.get(), Qt::Key_Escape);
        QCOMPARE(f.messenger.questions.last(), QStringLiteral("Deseja cancelar a operação em andamento?"));
        QVERIFY(f.tela->isVisible());
        outra.query(QStringLiteral("ROLLBACK"));
        test::terminaTrabalhos(*f.tela);
        QCOMPARE(f.messenger.messages, QStringList());
        QVERIFY(!f.tela->resultado());
        QCOMPARE(f.linhas(), antes);
        QVERIFY(!f.tela->ProgAcomp()->isVisible());
        QVERIFY(f.tela->isVisible());
    }

    // With no operator registered there is only "Total"; a restore into the empty database registers the
    // file's operators and makes the first one current, on its latest quarter.
    void withoutAnOperatorOnlyTotal() {
        Fixture f(true);
        QVERIFY(!f.tela->rgTipo()->isEnabled());
        QVERIFY(f.tela->rbTotal()->isChecked());
        QVERIFY(!f.tela->cbxPeriodo()->isEnabled());
        f.escolhe(f.backup, false, QDate());
        f.messenger.answers = {true};
        f.confirma();
        // An empty database is not copied first, and the question does not say it is.
        QCOMPARE(f.messenger.questions, QStringList{Restauracao::confirmacao(QString())});
        QCOMPARE(f.messenger.messages, QStringList{"Recuperação Concluída"});
        QCOMPARE(f.linhas(), linhasCom({}));
        QCOMPARE(f.m.dm.operadoraAtual().NR_REGS_OPER, OperA);
        QCOMPARE(f.m.dm.contexto().TrimestreAtual, Q2);
    }
};

QTEST_MAIN(TestRestoreWindow)
#include "tst_restorewindow.moc"
