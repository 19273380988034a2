#include "common/Error.h"
#include "common/Funcoes.h"
#include "data/Database.h"
#include "support/TempBase.h"

#include <QSqlRecord>
#include <QTest>

using namespace zep;

class TstDatabase : public QObject {
    Q_OBJECT

    // The message a user reads for the failure of work.
    static QString userMessage(const std::function<void()>& work) {
        try {
            work();
        } catch (const DatabaseError& e) {
            return TraduzErroBanco(e.text());
        }
        return QStringLiteral("<no error>");
    }

private slots:
    void createsEveryTableWithItsColumns() {
        test::TempBase base;
        Database db;
        db.open(base.file());
        const QMap<QString, QStringList> expected{
            {"TA_SISTEMA", {"DE_VERSAO_SISTEMA", "DE_VERSAO_BANCO"}},
            {"TA_TIPO_OPERADORA", {"CD_TIPO_OPER", "DE_TIPO_OPER"}},
            {"TA_CONDICAO_CONTRATACAO", {"CD_COND_CTRT", "DE_COND_CTRT"}},
            {"TA_TIPO_EXPOSTO", {"CD_TIPO_EXPOSTO", "DE_TIPO_EXPOSTO"}},
            {"TA_QUADRO", {"CD_QUADRO", "DE_QUADRO"}},
            {"TA_TIPO_ITEM_DESP_ASSISTENCIAL",
             {"CD_ITEM_DESP_ASST", "DE_ITEM_DESP_ASST", "ID_EXPO", "ID_EVEN", "ID_TOTL_DESP", "ID_RECP",
              "ID_RECP_BENE", "ID_RECP_SGRO", "CD_ITEM_DESP_SUPERIOR"}},
            {"RL_QUADRO_TIPO_ITEM_DESP_ASST",
             {"CD_QUADRO", "CD_ITEM_DESP_ASST", "NR_ORDE_ITEM", "ID_EXPO", "ID_EVEN", "ID_TOTL_DESP",
              "ID_RECP", "ID_RECP_BENE", "ID_RECP_SGRO", "CD_ITEM_DESP_SUPERIOR", "CD_REF_ITEM_DESP_ASST",
              "NR_NIVEL", "ID_GERA_EVENTO"}},
            {"TB_OPERADORA", {"NR_REGS_OPER", "NM_RAZAO_SOCIAL", "CD_CNPJ_OPER", "TX_EMAIL"}},
            {"TB_ACOMPANHAMENTO",
             {"NR_REGS_OPER", "DT_INIC_VIGN", "CD_TIPO_OPER", "NR_TOT_BENE", "VL_DESP_NAO_ASST",
              "VL_TAXA_MORTE_MATERN", "VL_COEF_MORTE_MATERN"}},
            {"RL_CARTEIRA_ASSISTENCIAL",
             {"DT_INIC_VIGN", "NR_REGS_OPER", "CD_COND_CTRT", "ID_COND_ATIV", "CD_TIPO_EXPOSTO",
              "VL_TAXA_MORTE_MATERN", "VL_COEF_MORTE_MATERN", "NR_BENE"}},
            {"RL_ITEM_DESP_ASSISTENCIAL",
             {"DT_INIC_VIGN", "NR_REGS_OPER", "CD_COND_CTRT", "CD_TIPO_EXPOSTO", "CD_ITEM_DESP_ASST",
              "NR_ORDE_ITEM", "NR_EXPO", "NR_EVEN", "VL_TOTL_DESP_ASST", "VL_RECP_DESP_ASST",
              "VL_RECP_DESP_BENE", "VL_RECP_SGRO_EXPO", "VL_RECP_COPT_EXPO"}},
            {"TB_ZEP_ANEXO_II_A",
             {"NR_REGS_OPER", "DT_INIC_VIGN", "CD_COND_CTRT", "CD_TIPO_EXPOSTO", "NR_BENE", "NR_EVEN",
              "VL_TOTL_DESP_ASST", "VL_RECP_SGRO_EXPO", "VL_RECP_COPT_EXPO"}},
            {"TB_ZEP_ANEXO_III",
             {"NR_REGS_OPER", "DT_INIC_VIGN", "CD_ITEM_DESP_ASST", "NR_EVEN", "NR_ORDE_ITEM"}},
            {"TB_ZEP_ANEXO_IV",
             {"NR_REGS_OPER", "DT_INIC_VIGN", "CD_ITEM_DESP_ASST", "NR_EXPO", "NR_EVEN", "NR_ORDE_ITEM"}},
        };
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QSqlRecord record = db.handle().record(it.key());
            QStringList columns;
            for (int i = 0; i < record.count(); ++i)
                columns << record.fieldName(i);
            QCOMPARE(columns, it.value());
        }
        QCOMPARE(db.scalar("SELECT DE_VERSAO_BANCO FROM TA_SISTEMA").toString(), QStringLiteral("3.2.0"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM TA_SISTEMA").toInt(), 1);
    }

    void createRefusesAnExistingFile() {
        test::TempBase base;
        QVERIFY_THROWS_EXCEPTION(Error, Database::create(base.file()));
        Database db;
        db.open(base.file());
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM TA_SISTEMA").toInt(), 1);
    }

    void duplicateKeyReadsAsPrimaryKeyViolation() {
        test::TempBase base;
        Database db;
        db.open(base.file());
        const QString insert = "INSERT INTO TB_ACOMPANHAMENTO (NR_REGS_OPER, DT_INIC_VIGN) VALUES (?, ?)";
        db.query(insert, {"123455", "2005-01-01"});
        QCOMPARE(userMessage([&] {
                     db.query(insert, {"123455", "2005-01-01"});
                 }),
                 QStringLiteral("Houve violação de chave primária"));
    }

    void writeBlockedByAnotherWorkstationReadsAsLocked() {
        test::TempBase base;
        Database other;
        other.open(base.file());
        Database mine(100);
        mine.open(base.file());
        bool released = false;
        other.transaction([&] {
            other.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER) VALUES (?)", {"123455"});
            QCOMPARE(userMessage([&] {
                         mine.transaction([&] {
                             mine.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER) VALUES (?)", {"000019"});
                         });
                     }),
                     QStringLiteral("Registro está sendo alterado por outro usuário"));
            released = true;
        });
        QVERIFY(released);
        // Once the other workstation commits, the same write goes through.
        mine.transaction(
            [&] { mine.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER) VALUES (?)", {"000019"}); });
        QCOMPARE(mine.scalar("SELECT COUNT(*) FROM TB_OPERADORA").toInt(), 2);
    }

    void missingFileReadsAsNotFound() {
        Database db;
        QCOMPARE(userMessage([&] { db.open("/nonexistent/folder/ZEP.MDB"); }),
                 QStringLiteral("Não foi possível localizar o arquivo  '/nonexistent/folder/ZEP.MDB'."));
        QVERIFY(!db.isOpen());
    }

    void failedTransactionWritesNothing() {
        test::TempBase base;
        Database db;
        db.open(base.file());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.transaction([&] {
            db.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER) VALUES (?)", {"123455"});
            db.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER) VALUES (?)", {"123455"});
        }));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM TB_OPERADORA").toInt(), 0);
    }

    void valuesAreBoundNotPasted() {
        test::TempBase base;
        Database db;
        db.open(base.file());
        const QString name = "O'Brien'); DROP TABLE TB_OPERADORA; --";
        db.query("INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL) VALUES (?, ?)", {"123455", name});
        QCOMPARE(db.scalar("SELECT NM_RAZAO_SOCIAL FROM TB_OPERADORA WHERE NR_REGS_OPER = ?", {"123455"})
                     .toString(),
                 name);
    }
};

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
