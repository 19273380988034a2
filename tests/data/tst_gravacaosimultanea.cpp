#include "data/Database.h"
#include "support/QuarterBuilder.h"
#include "support/TempBase.h"

#include <QProcess>
#include <QTest>

using namespace zep;

namespace {

const QString Oper = QStringLiteral("123455");
const QDate T2007(2007, 1, 1);

// A run of the second workstation's program (tests/data/helpers/gravaquadro.cpp) saving value as the
// events of every item of the quarter's expense table.
struct Gravador {
    QProcess process;

    Gravador(const QString& base, int valor, bool espera) {
        QStringList args{base, QString::number(valor)};
        if (espera)
            args << QStringLiteral("espera");
        process.start(QStringLiteral(ZEP_GRAVA_QUADRO), args);
    }
    // Waits until it reaches the middle of its transaction.
    bool noMeio() {
        while (process.canReadLine() || process.waitForReadyRead(-1))
            if (process.canReadLine())
                return process.readLine() == "metade\n";
        return false;
    }
    void prossegue() { process.write("\n"); }
    // Its exit code (-1 when it did not end normally) and standard error.
    std::pair<int, QString> fim() {
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
            return {-1, QString::fromUtf8(process.readAllStandardError())};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    }
};

} // namespace

// Two workstations saving the same quarter's figures at once, as two processes: the writes serialise, so
// no save is lost and none is half written.
class TstGravacaoSimultanea : public QObject {
    Q_OBJECT

    // The distinct event counts stored in the quarter's expense rows that have events.
    static QList<qint64> eventos(const QString& base) {
        Database db;
        db.open(base);
        QList<qint64> valores;
        QSqlQuery q = db.query(
            QStringLiteral("SELECT DISTINCT NR_EVEN FROM RL_ITEM_DESP_ASSISTENCIAL WHERE "
                           "NR_REGS_OPER = ? AND DT_INIC_VIGN = ? AND NR_EVEN IS NOT NULL ORDER BY NR_EVEN"),
            {Oper, Database::toSql(T2007)});
        while (db.next(q))
            valores << q.value(0).toLongLong();
        return valores;
    }

private slots:
    void oSegundoAEscreverOuveQueORegistroEstaSendoAlterado() {
        test::TempBase base;
        {
            Database db;
            db.open(base.file());
            test::QuarterBuilder(db)
                .operadora(Oper, "Alfa Saúde", "11222333000181")
                .trimestre(T2007, 1, 1000)
                .carteira(1, 0, true)
                .quadroPreenchido(1, 0, 15);
        }
        QCOMPARE(eventos(base.file()), QList<qint64>{5});

        Gravador primeiro(base.file(), 7, true);
        QVERIFY(primeiro.noMeio());
        // Half of the first save is written but not committed: nobody else sees it.
        QCOMPARE(eventos(base.file()), QList<qint64>{5});
        Gravador segundo(base.file(), 9, false);
        QCOMPARE(segundo.fim(),
                 std::make_pair(1, QStringLiteral("Registro está sendo alterado por outro usuário")));
        primeiro.prossegue();
        QCOMPARE(primeiro.fim(), std::make_pair(0, QString()));
        QCOMPARE(eventos(base.file()), QList<qint64>{7});

        // Once the first has committed, the second saves over it, whole.
        Gravador denovo(base.file(), 9, false);
        QCOMPARE(denovo.fim(), std::make_pair(0, QString()));
        QCOMPARE(eventos(base.file()), QList<qint64>{9});
    }
};

QTEST_GUILESS_MAIN(TstGravacaoSimultanea)
#include "tst_gravacaosimultanea.moc"
