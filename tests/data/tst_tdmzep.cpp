#include "data/Settings.h"
#include "data/TdmZEP.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"

#include <QTest>

using namespace zep;

class TstTdmZEP : public QObject {
    Q_OBJECT
private slots:
    void beneficiaryTotalLeavesOutNonBeneficiaries_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("matches");
        QTest::newRow("groups 1 and 3") << "4º Trimestre de 2004" << qint64(130) << true;
        QTest::newRow("with group 2 counted") << "4º Trimestre de 2004" << qint64(180) << false;
        QTest::newRow("short label") << "4º Trim 2004" << qint64(130) << true;
        QTest::newRow("quarter without rows is 0") << "1º Trimestre de 2003" << qint64(0) << true;
        QTest::newRow("quarter without rows against a total") << "1º Trimestre de 2003" << qint64(1) << false;
    }
    void beneficiaryTotalLeavesOutNonBeneficiaries() {
        QFETCH(QString, label);
        QFETCH(qint64, total);
        QFETCH(bool, matches);
        test::TempBase base;
        {
            Database db;
            db.open(base.file());
            db.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL) VALUES ('123455', 'Alfa')");
            const QList<QVariantList> rows{{1, 1, 100}, {1, 2, 50}, {2, 3, 30}, {3, 1, QVariant()}};
            for (const QVariantList& r : rows)
                db.query("INSERT INTO RL_CARTEIRA_ASSISTENCIAL (DT_INIC_VIGN, NR_REGS_OPER, CD_COND_CTRT, "
                         "CD_TIPO_EXPOSTO, NR_BENE) VALUES ('2004-10-01', '123455', ?, ?, ?)",
                         r);
        }
        TdmZEP dm;
        test::ScriptedMessenger messenger;
        QVERIFY(dm.ConectaBanco(Settings(base.folder()), messenger));
        QCOMPARE(dm.ConfereTotalBeneficiarios(total, label), matches);
    }
};

QTEST_GUILESS_MAIN(TstTdmZEP)
#include "tst_tdmzep.moc"
