/*
 * Checks that a quarter keyed in full by test::FilledQuarter validates with no error and no
 * warning, for each row of a table of quarter dates, operator types and beneficiary counts. Each
 * case writes one operator into a temporary base through QuarterBuilder, connects TdmZEP to that
 * base, and lets FilledQuarter key the quarter through the three annex modules. SQL counts then
 * confirm that every flagged column holds a positive value. Only after that does ValidationEngine
 * run over the same modules. The last checks count the end lines each section writes, so a section
 * that stopped early or was skipped fails the case even if it wrote no error line.
 */
#include "common/Error.h"
#include "common/Trimestre.h"
#include "data/TdmAnexoIIA.h"
#include "data/TdmAnexoIII.h"
#include "data/TdmAnexoIV.h"
#include "data/TdmZEP.h"
#include "support/FilledQuarter.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"
#include "validation/FindingsGrid.h"
#include "validation/ValidationEngine.h"

#include <QTest>

using namespace zep;

namespace {

// Registration number of the only operator. The same value goes to the builder and to conecta, so
// the connection finds the row written just before it.
const QString Operadora = QStringLiteral("123455");

// Runs one scalar query with optional positional parameters on the module's database and reads the
// first value as an int. Every use here is a COUNT(*), so each result is a row count.
int count(TdmZEP& dm, const char* sql, const QVariantList& params = {}) {
    return dm.db().scalar(QString::fromUtf8(sql), params).toInt();
}

} // namespace

// A completely and consistently keyed quarter of every era, operator type and size validates without a
// single error: the catalogue, the data modules and the validation rules agree with one another.
class TstFilledQuarter : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the quarter's first day, the operator type, the beneficiary count and the
    // table numbers that quadros() must report, in order. The counts sit on either side of size
    // thresholds. For example, a type 0 operator in 2003 gets {2, 6} at 20000 beneficiaries and
    // {3} at 20001. Likewise, type 1 gets {4, 6} at 100000 and {5} at 100001.
    void validatesWithoutErrors_data() {
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("beneficiaries");
        QTest::addColumn<QList<int>>("tables");

        QTest::newRow("2002 large dental keeps table 2 for every group")
            << QDate(2002, 4, 1) << 0 << 30000 << QList<int>{2};
        QTest::newRow("2003 small dental: 2, non-exposed on 6")
            << QDate(2003, 1, 1) << 0 << 1500 << QList<int>{2, 6};
        QTest::newRow("2003 dental at 20.000: 2 and 6")
            << QDate(2003, 7, 1) << 0 << 20000 << QList<int>{2, 6};
        QTest::newRow("2003 large dental: 3") << QDate(2003, 10, 1) << 0 << 20001 << QList<int>{3};
        QTest::newRow("2003 small medical: 4 and 6") << QDate(2003, 4, 1) << 1 << 100000 << QList<int>{4, 6};
        QTest::newRow("2003 large medical, fourth quarter: 5")
            << QDate(2003, 10, 1) << 1 << 100001 << QList<int>{5};
        QTest::newRow("2004 small dental: 9 and 6") << QDate(2004, 4, 1) << 0 << 8000 << QList<int>{9, 6};
        QTest::newRow("2004 large dental: 10") << QDate(2004, 7, 1) << 0 << 45000 << QList<int>{10};
        QTest::newRow("2004 small medical, fourth quarter: 7 and 6")
            << QDate(2004, 10, 1) << 1 << 60000 << QList<int>{7, 6};
        QTest::newRow("2004 large medical: 8") << QDate(2004, 1, 1) << 1 << 250000 << QList<int>{8};
        QTest::newRow("2005 dental: 11 with annexes 12 to 14")
            << QDate(2005, 1, 1) << 0 << 3000 << QList<int>{11};
        QTest::newRow("2006 large medical, fourth quarter: 11")
            << QDate(2006, 10, 1) << 1 << 180000 << QList<int>{11};
        QTest::newRow("2007 dental: 15 with annexes 16 to 18")
            << QDate(2007, 1, 1) << 0 << 2500 << QList<int>{15};
        QTest::newRow("2008 medical: 15") << QDate(2008, 7, 1) << 1 << 120000 << QList<int>{15};
    }
    void validatesWithoutErrors() {
        QFETCH(QDate, quarter);
        QFETCH(int, type);
        QFETCH(int, beneficiaries);
        QFETCH(QList<int>, tables);

        test::TempBase base;
        TdmZEP dm;
        {
            // The builder writes through its own Database handle, and that handle is closed when
            // this block ends. Only the data module's connection is open when conecta runs on the
            // same file.
            Database db;
            db.open(base.file());
            test::QuarterBuilder(db).operadora(Operadora, QStringLiteral("Alfa Saúde"),
                                               QStringLiteral("11222333000181"));
        }
        test::ScriptedMessenger messenger;
        // When conecta fails, it returns false and reports through the messenger. The collected
        // messages then become the failure text.
        QVERIFY2(dm.conecta(base.file(), Operadora, messenger), qPrintable(messenger.messages.join('\n')));
        TdmAnexoIIA anexoIIA(dm);
        TdmAnexoIII anexoIII(dm);
        TdmAnexoIV anexoIV(dm);

        test::FilledQuarter filled(dm, anexoIIA, anexoIII, anexoIV);
        // preenche keys the quarter through the three annex modules built above, so they must
        // exist before this call.
        filled.preenche(quarter, type, beneficiaries);
        // QCOMPARE on lists is order-sensitive, so the tables must come back in the order each
        // data row lists them.
        QCOMPARE(filled.quadros(), tables);

        // The fixture keyed every flagged column of every row, with positive values only.
        for (int table : tables)
            QCOMPARE(
                count(dm,
                      "SELECT COUNT(*) FROM RL_ITEM_DESP_ASSISTENCIAL I INNER JOIN "
                      "RL_QUADRO_TIPO_ITEM_DESP_ASST Q "
                      "ON Q.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST WHERE Q.CD_QUADRO = ? AND ("
                      "(Q.ID_EXPO = 1 AND I.NR_EXPO IS NULL) OR (Q.ID_EVEN = 1 AND I.NR_EVEN IS NULL) OR "
                      "(Q.ID_TOTL_DESP = 1 AND I.VL_TOTL_DESP_ASST IS NULL) OR "
                      "(Q.ID_RECP = 1 AND I.VL_RECP_DESP_BENE IS NULL) OR "
                      "(Q.ID_RECP_BENE = 1 AND I.VL_RECP_COPT_EXPO IS NULL) OR "
                      "(Q.ID_RECP_SGRO = 1 AND I.VL_RECP_SGRO_EXPO IS NULL))",
                      {table}),
                0);
        // This covers every expense row, flagged or not: any column at zero or below fails. A NULL
        // column passes here, because a comparison with NULL is never true in SQL. The flagged
        // NULLs are caught by the loop above.
        QCOMPARE(count(dm,
                       "SELECT COUNT(*) FROM RL_ITEM_DESP_ASSISTENCIAL WHERE NR_EXPO <= 0 OR NR_EVEN <= 0 OR "
                       "VL_TOTL_DESP_ASST <= 0 OR VL_RECP_DESP_BENE <= 0 OR VL_RECP_COPT_EXPO <= 0 OR "
                       "VL_RECP_SGRO_EXPO <= 0"),
                 0);
        // The annex tables are checked only from AnnexEraStart onwards. Earlier quarters skip
        // these counts entirely.
        if (quarter >= AnnexEraStart) {
            // Three Anexo II-A rows, one for each exposure group.
            QCOMPARE(count(dm, "SELECT COUNT(*) FROM TB_ZEP_ANEXO_II_A"), 3);
            // Rows of group 2 (CD_TIPO_EXPOSTO = 2) need not hold the two recovery columns. Every
            // other column must be present on all three rows.
            QCOMPARE(count(dm,
                           "SELECT COUNT(*) FROM TB_ZEP_ANEXO_II_A WHERE NR_BENE IS NULL OR NR_EVEN IS NULL "
                           "OR VL_TOTL_DESP_ASST IS NULL OR (CD_TIPO_EXPOSTO <> 2 AND "
                           "(VL_RECP_COPT_EXPO IS NULL OR VL_RECP_SGRO_EXPO IS NULL))"),
                     0);
            // Anexo III must hold at least one row, and none of its rows may have an empty or
            // non-positive event count.
            QVERIFY(count(dm, "SELECT COUNT(*) FROM TB_ZEP_ANEXO_III") > 0);
            QCOMPARE(count(dm, "SELECT COUNT(*) FROM TB_ZEP_ANEXO_III WHERE NR_EVEN IS NULL OR NR_EVEN <= 0"),
                     0);
            // Anexo IV rows are matched against the flags of the table edition that annexEdition
            // returns for Anexo IV in this quarter, not against the expense table's edition.
            QCOMPARE(
                count(dm,
                      "SELECT COUNT(*) FROM TB_ZEP_ANEXO_IV A INNER JOIN RL_QUADRO_TIPO_ITEM_DESP_ASST Q "
                      "ON Q.CD_ITEM_DESP_ASST = A.CD_ITEM_DESP_ASST WHERE Q.CD_QUADRO = ? AND ("
                      "(Q.ID_EXPO = 1 AND (A.NR_EXPO IS NULL OR A.NR_EXPO <= 0)) OR "
                      "(Q.ID_EVEN = 1 AND (A.NR_EVEN IS NULL OR A.NR_EVEN <= 0)))",
                      {annexEdition(AnnexTable::AnexoIV, quarter)}),
                0);
        }

        ValidationEngine engine(dm, anexoIIA, anexoIII, anexoIV);
        FindingsGrid grid;
        // ValidaAssistencia fills the grid and also keeps its lines for linhas(). The quarter is
        // passed as the name NomeDoTrimestre builds from its date.
        engine.ValidaAssistencia(grid, NomeDoTrimestre(quarter));
        const QStringList lines = engine.linhas();
        // An error line is any line containing "Erro:"; the joined errors become the failure text.
        const QStringList errors = lines.filter(QStringLiteral("Erro:"));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        // The grid keeps its own error state, separate from the lines, so it is checked on its
        // own.
        QVERIFY(!grid.temErro());
        // Nothing is left unkeyed either, so not even a warning.
        const QStringList warnings = lines.filter(QStringLiteral("Aviso:"));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));

        // Every section ran to its end line: the registration, every portfolio row (the count check gives
        // no message of its own) and, from 2005, the three annexes.
        const int annexes = quarter >= AnnexEraStart ? 3 : 0;
        // count matches whole lines, so the registration end line (three leading blanks) and the
        // section end line (six) are counted apart.
        QCOMPARE(lines.count(QStringLiteral("   >>> SEM ERROS! <<<")), 1);
        // One end line per active portfolio row, plus one per annex. For example, an annex-era
        // quarter gives 3 + 3 = 6 end lines, and an older one gives 9 + 0 = 9.
        QCOMPARE(lines.count(QStringLiteral("      >>> SEM ERROS! <<<")), filled.linhasAtivas() + annexes);
        // Before the annex era all nine portfolio rows (three plans by three groups) are active.
        // From it onwards only three are.
        QCOMPARE(filled.linhasAtivas(), quarter >= AnnexEraStart ? 3 : 9);
        // No plan or group may be reported as not selected, which confirms every row the fixture
        // keyed was walked.
        QVERIFY(!lines.contains(QStringLiteral("      >>> NÃO SELECIONADO! <<<")));
    }
};

// Builds a main that runs the tests without a GUI application object. The .moc include below
// supplies the meta-object code for the Q_OBJECT class declared in this source file.
QTEST_GUILESS_MAIN(TstFilledQuarter)
#include "tst_filledquarter.moc"
