#include "common/BusyScope.h"
#include "common/JobRunner.h"
#include "common/TfrmModDialogo.h"
#include "data/Database.h"
#include "data/TdmZEP.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"
#include "support/widgets/Teclado.h"
#include "support/widgets/Trabalhos.h"

#include <QApplication>
#include <QEventLoop>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

using namespace zep;

namespace {

const QString PerguntaDeCancelamento = QStringLiteral("Deseja cancelar a operação em andamento?");

// A screen with a job that writes operators in one transaction on a connection of its own, one row per unit
// of work. At the row `pausa` it tells the test it got there and waits until the test lets it go on, so the
// test acts half way through without any timing.
struct Fixture {
    test::TempBase base;
    TdmZEP dm;
    test::ScriptedMessenger messenger;
    TfrmModDialogo tela{dm, messenger};
    JobRunner* job = new JobRunner(tela, messenger);
    QSemaphore chegou;
    QSemaphore continua;
    bool entregue = false;
    bool interrompido = false;
    int valorEntregue = 0;

    Fixture() { test::mostraAtiva(tela); }

    void inicia(const QStringList& registros, int pausa) {
        const Database::Location banco{base.file(), Database::DefaultBusyTimeoutMs};
        job->run<int>(
            [this, banco, registros, pausa](Progresso& progresso) {
                Database db;
                db.open(banco);
                int gravados = 0;
                db.transaction([&] {
                    for (const QString& registro : registros) {
                        progresso.verifica();
                        db.query(QStringLiteral("INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL) "
                                                "VALUES (?, ?)"),
                                 {registro, QStringLiteral("Operadora ") + registro});
                        progresso.informa(++gravados, int(registros.size()), registro);
                        if (gravados == pausa) {
                            chegou.release();
                            continua.acquire();
                        }
                    }
                });
                return gravados;
            },
            [this](int gravados) {
                entregue = true;
                valorEntregue = gravados;
            },
            [this] { interrompido = true; });
    }

    qint64 operadorasGravadas() const {
        Database db;
        db.open(base.file());
        return db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM TB_OPERADORA WHERE NM_RAZAO_SOCIAL LIKE "
                                   "'Operadora %'"))
            .toLongLong();
    }
};

QStringList registros(int quantos) {
    QStringList lista;
    for (int i = 0; i < quantos; ++i)
        lista << QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0'));
    return lista;
}

} // namespace

class TstJobRunner : public QObject {
    Q_OBJECT
private slots:
    // Escape half way asks whether to cancel, "Não" by default. Yes stops the job at its next check and
    // its transaction rolls back: nothing of it is in the database, nothing is shown, and the screen is
    // usable again. No lets it finish and deliver.
    void escapeHalfWayOffersToCancel_data() {
        QTest::addColumn<bool>("cancela");
        QTest::newRow("cancelled") << true;
        QTest::newRow("goes on") << false;
    }
    void escapeHalfWayOffersToCancel() {
        QFETCH(bool, cancela);
        Fixture f;
        f.messenger.answers = {cancela};
        f.inicia(registros(10), 5);
        f.chegou.acquire();
        QVERIFY(f.job->running());
        QVERIFY(BusyScope::isBusy(f.tela));
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // The window under work paints.
        QVERIFY(f.tela.updatesEnabled());
        QTest::keyClick(&f.tela, Qt::Key_Escape);
        QCOMPARE(f.messenger.questions, QStringList{PerguntaDeCancelamento});
        QCOMPARE(f.messenger.defaults, QList<DefaultAnswer>{DefaultAnswer::No});
        QVERIFY(f.tela.isVisible());
        f.continua.release();
        test::terminaTrabalhos(f.tela);

        QCOMPARE(f.entregue, !cancela);
        QCOMPARE(f.interrompido, cancela);
        QCOMPARE(f.operadorasGravadas(), cancela ? 0 : 10);
        if (!cancela)
            QCOMPARE(f.valorEntregue, 10);
        QVERIFY(f.messenger.messages.isEmpty());
        QVERIFY(!f.job->running());
        QVERIFY(!BusyScope::isBusy(f.tela));
        QVERIFY(!QApplication::overrideCursor());
        // Once the job is over, Escape closes the screen as usual.
        QTest::keyClick(&f.tela, Qt::Key_Escape);
        QVERIFY(!f.tela.isVisible());
    }

    // Closing the window while the job runs asks the same; the window stays until the job has ended.
    void closingWhileAJobRunsOffersToCancel() {
        Fixture f;
        f.messenger.answers = {true};
        f.inicia(registros(4), 2);
        f.chegou.acquire();
        QVERIFY(!f.tela.close());
        QVERIFY(f.tela.isVisible());
        f.continua.release();
        test::terminaTrabalhos(f.tela);
        QCOMPARE(f.messenger.questions, QStringList{PerguntaDeCancelamento});
        QVERIFY(f.interrompido);
        QCOMPARE(f.operadorasGravadas(), 0);
        QVERIFY(f.tela.close());
    }

    // A job cancelled while it still waits for a thread of the pool never runs: it ends as cancelled,
    // never delivering a value it did not make.
    void aJobCancelledBeforeItStartsEndsCancelled() {
        Fixture f;
        QThreadPool* pool = QThreadPool::globalInstance();
        QSemaphore ocupadas;
        QSemaphore liberadas;
        QList<QFuture<void>> bloqueios;
        for (int i = 0; i < pool->maxThreadCount(); ++i)
            bloqueios << QtConcurrent::run([&] {
                ocupadas.release();
                liberadas.acquire();
            });
        ocupadas.acquire(pool->maxThreadCount());
        f.inicia(registros(3), -1);
        f.job->cancel();
        liberadas.release(pool->maxThreadCount());
        test::terminaTrabalhos(f.tela);
        for (QFuture<void>& bloqueio : bloqueios)
            bloqueio.waitForFinished();
        QVERIFY(f.interrompido);
        QVERIFY(!f.entregue);
        QVERIFY(f.messenger.messages.isEmpty());
        QCOMPARE(f.operadorasGravadas(), 0);
    }

    // What a job reports last reaches the screen with its text, so that a job that says what it starts
    // and then works on (or waits for the database) a long while shows what it is doing: the first report
    // of a step (done 0), and a new step whose figures are not above the last step's.
    void theLastReportIsHeard_data() {
        QTest::addColumn<QStringList>("relatos");
        QTest::newRow("a step's first report") << QStringList{"0/3 Lendo o arquivo"};
        QTest::newRow("a new step at the same figures")
            << QStringList{"0/3 Lendo o arquivo", "3/3 Lendo o arquivo", "3/3 Recuperando"};
    }
    void theLastReportIsHeard() {
        QFETCH(QStringList, relatos);
        Fixture f;
        QString ultimo;
        QObject::connect(f.job, &JobRunner::progress, [&](int feito, int total, const QString& texto) {
            ultimo = QStringLiteral("%1/%2 %3").arg(feito).arg(total).arg(texto);
        });
        QEventLoop fim;
        QObject::connect(f.job, &JobRunner::finished, &fim, &QEventLoop::quit);
        f.job->run<void>(
            [relatos](Progresso& progresso) {
                for (const QString& relato : relatos)
                    progresso.informa(relato.section(u'/', 0, 0).toInt(),
                                      relato.section(u'/', 1).section(u' ', 0, 0).toInt(),
                                      relato.section(u' ', 1));
            },
            [] {});
        // The end comes after every report the job made.
        fim.exec();
        QCOMPARE(ultimo, relatos.last());
    }

    // A write that fails half way rolls the whole job back; the failure is the screen's error message, in
    // the words of TraduzErroBanco, and the screen is usable again.
    void aFailedWriteRollsBackAndIsShown() {
        Fixture f;
        QStringList lista = registros(4);
        lista << lista.first();
        f.inicia(lista, -1);
        test::terminaTrabalhos(f.tela);
        QVERIFY(f.interrompido);
        QVERIFY(!f.entregue);
        QCOMPARE(f.messenger.messages, QStringList{"Houve violação de chave primária"});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
        QCOMPARE(f.operadorasGravadas(), 0);
        QVERIFY(!BusyScope::isBusy(f.tela));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(f.tela.isVisible());
    }
};

QTEST_MAIN(TstJobRunner)
#include "tst_jobrunner.moc"
