/*
 * Tests RelatorioDeAnexo::calcula for the Annex II-A, III and IV reports against a fresh temporary
 * database for each test function. init opens that database through a TdmZEP, the seeding helpers
 * then fill one operator's quarters through QuarterBuilder, and calcula runs with a progress
 * object that never cancels. The golden test picks the seeding helper from the golden file's name
 * and compares the document's CSV lines with the hand-worked file. Further tests cover a window
 * with no annex lines, which gives an empty document, and a cancelled run, which throws Cancelado.
 * The helpers use dm_->db(), so they can only run after init has connected.
 */
#include "data/TdmZEP.h"
#include "relatorio/RelatorioDeAnexo.h"
#include "support/DocumentoGolden.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"

#include <QTest>
#include <cmath>
#include <memory>

using namespace zep;
using test::QuarterBuilder;
using test::TempBase;

namespace {

// Operator code used both when seeding and in every calcula request; the two must match or nothing
// is found.
const QString Oper = QStringLiteral("345678");
// A default-constructed QVariant is null; the builder rows use it for a missing figure.
const QVariant n;

// An Annex IV row: item, exposed, events.
struct LinhaIV {
    int item;
    // Often n: most Annex IV items carry only events, and only some items, such as 99, 100 and
    // 110, give an exposed count.
    QVariant expostos;
    QVariant eventos;
};

} // namespace

class TstRelatorioDeAnexo : public QObject {
    Q_OBJECT

    std::unique_ptr<TempBase> base_;
    // init resets this before replacing base_, so the old connection is dropped before the
    // temporary base it points to goes away.
    std::unique_ptr<TdmZEP> dm_;

    // SemProgresso is passed so the calculation runs to the end; only the operator and report
    // quarter are chosen here.
    RelatorioDeAnexo::Resultado calcula(TipoDeRelatorio tipo, const QDate& trimestre) {
        SemProgresso progresso;
        return RelatorioDeAnexo::calcula(*dm_, tipo, {Oper, trimestre}, progresso);
    }

    // Adds the rows in list order through b, so they follow the trimestre call made just before.
    static void anexoIV(QuarterBuilder& b, const QList<LinhaIV>& linhas) {
        for (const LinhaIV& l : linhas)
            b.anexoIV(l.item, l.expostos, l.eventos);
    }

    // The 2005-2006 quarters of anexo_iv_2006.csv (report 01/04/2006).
    void anexoIV2006() {
        // Writes into the database that init connected; calling this before init would have no
        // open connection.
        QuarterBuilder b(dm_->db());
        b.operadora(Oper, QStringLiteral("Saúde Anexos"));
        // Before the window: never read.
        b.trimestre(QDate(2005, 4, 1), 1, 1000).anexoIV(13, n, 999);
        b.trimestre(QDate(2005, 7, 1), 1, 1000)
            .itens(1, 0, 11, {{5, {300, 30}}})
            .itens(2, 0, 11, {{5, {100, 10}}})
            .anexoIIA(1, {1000})
            .anexoIIA(2, {200})
            .anexoIIA(3, {5000});
        // Rows of 2005-07, the window's first quarter.
        anexoIV(b, {{13, n, 30},    {14, n, 70},    {24, n, 90},    {25, n, 10}, {26, n, 90},
                    {27, n, 0},     {125, n, 4},    {126, n, 2},    {127, n, 1}, {128, n, 3},
                    {99, 1000, 10}, {100, 500, 50}, {110, 2000, 4}, {102, n, 2}, {104, n, 5},
                    {114, n, 1},    {112, n, 3},    {119, n, 1},    {129, n, 2}, {130, n, 1}});
        // A quarter of the window without Annex IV rows: its populations still weigh in the means.
        b.trimestre(QDate(2005, 10, 1), 1, 1000)
            .itens(1, 0, 11, {{5, {450, 45}}})
            .anexoIIA(1, {1250})
            .anexoIIA(2, {n});
        // Rows of 2006-01 mix null events (125, 110, 130) with zeros (126, 114, 119), so the
        // golden file covers both a missing and a zero figure.
        b.trimestre(QDate(2006, 1, 1), 1, 1000)
            .itens(1, 0, 11, {{5, {0, 0}}})
            .anexoIIA(1, {1100})
            .anexoIIA(2, {n});
        anexoIV(b, {{13, n, 40},
                    {14, n, 60},
                    {24, n, 100},
                    {25, n, 5},
                    {26, n, 95},
                    {27, n, 1},
                    {125, n, n},
                    {126, n, 0},
                    {128, n, 2},
                    {99, 1000, 20},
                    {100, 500, 60},
                    {110, n, n},
                    {102, n, 1},
                    {104, n, 4},
                    {114, n, 0},
                    {112, n, 2},
                    {119, n, 0},
                    {129, n, 1},
                    {130, n, n}});
        // The report quarter itself: item 24 has no events and item 100 has a zero exposed count.
        b.trimestre(QDate(2006, 4, 1), 1, 1000)
            .itens(1, 0, 11, {{5, {500, 50}}})
            .anexoIIA(1, {1300})
            .anexoIIA(2, {100});
        anexoIV(b, {{13, n, 50},    {14, n, 50},  {24, n, n},     {25, n, 20}, {26, n, 80},
                    {27, n, 2},     {125, n, 6},  {126, n, 1},    {127, n, 3}, {128, n, 1},
                    {99, 1200, 30}, {100, 0, 70}, {110, 2500, 5}, {102, n, 3}, {104, n, 6},
                    {114, n, 2},    {112, n, 4},  {119, n, 0},    {129, n, 3}, {130, n, 2}});
    }

    // The quarters from 2007 of anexo_iv_2008.csv (report 01/01/2008, a leap window).
    void anexoIV2008() {
        QuarterBuilder b(dm_->db());
        b.operadora(Oper, QStringLiteral("Saúde Anexos"));
        // First quarter of the 2008-01-01 window, which covers 2007-04, 2007-07, 2007-10 and
        // 2008-01.
        b.trimestre(QDate(2007, 4, 1), 1, 1000)
            .itens(1, 0, 15, {{5, {800, 80}}, {16, {300}}, {23, {200}}, {35, {100}}})
            .anexoIIA(1, {2000})
            .anexoIIA(2, {500})
            .anexoIII(179, 60);
        anexoIV(b, {{13, n, 40},  {14, n, 60},    {25, n, 8},   {26, n, 90},  {27, n, 2},     {126, n, 3},
                    {127, n, 1},  {144, n, 5},    {147, n, 80}, {99, 800, 8}, {100, 400, 40}, {101, 300, 30},
                    {174, n, 20}, {149, n, 2},    {152, n, 50}, {151, n, 5},  {160, n, 10},   {159, n, 1},
                    {162, n, 30}, {161, n, 3},    {102, n, 1},  {103, n, 10}, {104, n, 4},    {105, n, 7},
                    {157, n, 11}, {145, 200, 20}, {169, n, 6},  {158, n, 1},  {164, n, 30},   {165, 150, 15},
                    {166, n, 12}, {167, 100, 50}, {176, n, 9},  {97, n, 25}});
        // No Annex IV rows: the indicators leave the quarter empty, the populations still count.
        b.trimestre(QDate(2007, 7, 1), 1, 1000)
            .itens(1, 0, 15, {{5, {850, 85}}, {35, {90}}})
            .anexoIIA(1, {2100})
            .anexoIIA(2, {n});
        // Populations of zero, both in Annex II-A and in item 5, feed the indicators of this
        // quarter.
        b.trimestre(QDate(2007, 10, 1), 1, 1000)
            .itens(1, 0, 15, {{5, {0, 0}}, {16, {320}}, {23, {n}}, {35, {110}}})
            .anexoIIA(1, {0})
            .anexoIIA(2, {0})
            .anexoIII(179, 80);
        anexoIV(b, {{13, n, 45},  {14, n, 55},    {25, n, 6},   {26, n, 92},   {27, n, 0},   {126, n, 2},
                    {127, n, 1},  {144, n, 7},    {147, n, 90}, {99, 800, 16}, {100, 0, 0},  {101, n, 15},
                    {174, n, 0},  {149, n, 1},    {152, n, 40}, {151, n, 4},   {160, n, 10}, {159, n, 2},
                    {162, n, 30}, {161, n, n},    {102, n, 2},  {103, n, 12},  {104, n, 5},  {105, n, 8},
                    {157, n, 13}, {145, 210, 21}, {169, n, 8},  {158, n, 0},   {164, n, 35}, {165, 160, 16},
                    {166, n, 14}, {167, 110, 55}, {176, n, 8},  {97, n, 30}});
        // Report quarter: item 145 has zero exposed beside five events, and item 27 has no events.
        b.trimestre(QDate(2008, 1, 1), 1, 1000)
            .itens(1, 0, 15, {{5, {900, 90}}, {16, {340}}, {23, {220}}, {35, {0}}})
            .anexoIIA(1, {2200})
            .anexoIIA(2, {600})
            .anexoIII(179, 100);
        anexoIV(b,
                {{13, n, 50},  {14, n, 50},    {25, n, 4},    {26, n, 96},    {27, n, n},     {126, n, 1},
                 {127, n, 0},  {144, n, 6},    {147, n, 100}, {99, 1000, 20}, {100, 420, 42}, {101, 310, 31},
                 {174, n, 25}, {149, n, 3},    {152, n, 60},  {151, n, 6},    {160, n, 20},   {159, n, 1},
                 {162, n, 30}, {161, n, 6},    {102, n, 3},   {103, n, 14},   {104, n, 6},    {105, n, 9},
                 {157, n, 15}, {145, 0, 5},    {169, n, 10},  {158, n, 2},    {164, n, 40},   {165, 170, 17},
                 {166, n, 16}, {167, 120, 60}, {176, n, 7},   {97, n, 35}});
    }

    // The Annex II-A quarters of anexo_iia_2007.csv (report 01/04/2007: the window crosses into 2006).
    void anexoIIA2007() {
        QuarterBuilder b(dm_->db());
        b.operadora(Oper, QStringLiteral("Saúde Anexos"));
        // First quarter of the window for the 2007-04-01 report; plans 2 and 3 leave some trailing
        // figures null.
        b.trimestre(QDate(2006, 7, 1), 1, 1000)
            .anexoIIA(1, {1000, 300, 15000.5, 1500.25, 200})
            .anexoIIA(2, {100, 20, 900, 90, n})
            .anexoIIA(3, {50, 10, 400, n, n});
        // Only plan 1 has a row in 2006-10, so plans 2 and 3 miss that quarter.
        b.trimestre(QDate(2006, 10, 1), 1, 1000).anexoIIA(1, {1010, 310, 15500, 1550, 210});
        // Plan 3 is present in 2007-01 but every figure is null.
        b.trimestre(QDate(2007, 1, 1), 1, 1000)
            .anexoIIA(1, {1020, 320, 16000, 1600, 220})
            .anexoIIA(2, {110, 25, 1000, 100, n})
            .anexoIIA(3, {n, n, n, n, n});
        // Report quarter; plan 3 gives zeros where 2006-07 gave nulls.
        b.trimestre(QDate(2007, 4, 1), 1, 1000)
            .anexoIIA(1, {1030, 330, 16500.75, 1650, 230})
            .anexoIIA(2, {120, 30, 1100, 110, 5})
            .anexoIIA(3, {60, 12, 480, 0, 0});
    }

    // The Annex III quarters of anexo_iii_2006.csv (report 01/10/2006) and anexo_iii_2007.csv (report
    // 01/07/2007).
    void anexoIII() {
        QuarterBuilder b(dm_->db());
        b.operadora(Oper, QStringLiteral("Saúde Anexos"));
        // July 2006 is skipped, so the 2006-10-01 report's window has a quarter without rows.
        for (const QDate& q : {QDate(2006, 1, 1), QDate(2006, 4, 1), QDate(2006, 10, 1)}) {
            // The month makes each quarter's figures distinct: for April (k = 4) item 66 gets 14
            // as its second figure, annex item 91 gets 34 and item 39 gets 20.
            const int k = q.month();
            b.trimestre(q, 1, 1000)
                .itens(1, 0, 11, {{66, {n, 10 + k}}, {72, {n, 20 + k}}, {5, {n, 100 + k}}, {6, {n, 50 + k}}})
                .itens(2, 0, 11, {{66, {n, 1}}})
                .anexoIII(91, 30 + k)
                .anexoIII(92, q.month() == 4 ? n : QVariant(40))
                .anexoIII(39, 5 * k)
                .anexoIII(49, 2)
                .anexoIII(50, k);
        }
        // 72's events in the second quarter come from its annex row, not from the expense rows.
        b.noTrimestre(QDate(2006, 4, 1)).anexoIII(72, 7);
        // 2007: the window starts in January; item 179 writes no line.
        for (const QDate& q : {QDate(2007, 1, 1), QDate(2007, 4, 1), QDate(2007, 7, 1)}) {
            // k is 1, 4 and 7, so item 39 gets 3, 12 and 21 and item 10's second figure equals the
            // month.
            const int k = q.month();
            b.trimestre(q, 1, 1000)
                .itens(1, 0, 15, {{5, {1000}}, {131, {n, 150 + k}}, {132, {n, 50}}, {10, {n, k}}})
                .anexoIII(39, 3 * k)
                .anexoIII(179, 9)
                .anexoIII(49, k)
                .anexoIII(58, 1);
        }
    }

private slots:
    // Runs before every test function, so each one starts from an empty base with no data left by
    // the previous one.
    void init() {
        dm_.reset();
        base_ = std::make_unique<TempBase>();
        dm_ = std::make_unique<TdmZEP>();
        test::ScriptedMessenger messenger;
        // An empty second argument is passed to conecta; the test fails here if the connection is
        // refused.
        QVERIFY(dm_->conecta(base_->file(), QString(), messenger));
    }

    // A window without annex lines gives an empty document: nothing but item 179's row (a parent of the
    // annex, which writes no line) is no Annex III report.
    void semLinhas() {
        // The only row in the window is item 179's, which writes no line, so all three report
        // types must come out empty.
        QuarterBuilder(dm_->db()).operadora(Oper).trimestre(QDate(2007, 1, 1), 1, 1000).anexoIII(179, 5);
        for (TipoDeRelatorio tipo :
             {TipoDeRelatorio::AnexoIIA, TipoDeRelatorio::AnexoIII, TipoDeRelatorio::AnexoIV})
            QVERIFY(calcula(tipo, QDate(2007, 1, 1)).documento.vazio());
    }

    // A run the user stopped ends between two reads, with nothing to show.
    void cancelamento() {
        // Data is seeded so the run has quarters to read when it checks for cancellation.
        anexoIV2006();
        // Reports cancelled from the start and ignores progress messages.
        struct Parado final : Progresso {
            void informa(int, int, const QString&) override {}
            bool cancelado() const override { return true; }
        } parado;
        // The run must end by throwing Cancelado rather than returning a partial result.
        QVERIFY_THROWS_EXCEPTION(Cancelado, RelatorioDeAnexo::calcula(*dm_, TipoDeRelatorio::AnexoIV,
                                                                      {Oper, QDate(2006, 4, 1)}, parado));
    }

    // Whole documents worked out by hand (the comments of each golden file), in presentation order.
    void golden_data() {
        // The type is stored as an int and cast back to TipoDeRelatorio in golden.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QDate>("trimestre");
        QTest::addColumn<QString>("golden");
        // Each row's quarter matches the report date named in its seeding helper's comment.
        QTest::newRow("IV 2006") << int(TipoDeRelatorio::AnexoIV) << QDate(2006, 4, 1) << "anexo_iv_2006.csv";
        QTest::newRow("IV 2008 leap")
            << int(TipoDeRelatorio::AnexoIV) << QDate(2008, 1, 1) << "anexo_iv_2008.csv";
        QTest::newRow("II-A 2007") << int(TipoDeRelatorio::AnexoIIA) << QDate(2007, 4, 1)
                                   << "anexo_iia_2007.csv";
        QTest::newRow("III 2006") << int(TipoDeRelatorio::AnexoIII) << QDate(2006, 10, 1)
                                  << "anexo_iii_2006.csv";
        QTest::newRow("III 2007") << int(TipoDeRelatorio::AnexoIII) << QDate(2007, 7, 1)
                                  << "anexo_iii_2007.csv";
    }
    void golden() {
        QFETCH(int, tipo);
        QFETCH(QDate, trimestre);
        QFETCH(QString, golden);
        // Chosen by file-name prefix; any file that is neither Annex IV nor II-A falls to
        // anexoIII, which seeds both the 2006 and the 2007 Annex III quarters.
        if (golden.startsWith(QStringLiteral("anexo_iv_2006")))
            anexoIV2006();
        else if (golden.startsWith(QStringLiteral("anexo_iv_2008")))
            anexoIV2008();
        else if (golden.startsWith(QStringLiteral("anexo_iia")))
            anexoIIA2007();
        else
            anexoIII();
        const auto r = calcula(static_cast<TipoDeRelatorio>(tipo), trimestre);
        // The company name comes from the name given to operadora when seeding.
        QCOMPARE(r.razaoSocial, QStringLiteral("Saúde Anexos"));
        // diferenca returns an empty string when the golden lines equal the document's CSV lines,
        // otherwise a text that QVERIFY2 prints.
        const QString d = test::diferenca(test::linhasDoGolden(golden), test::linhasCsv(r.documento));
        QVERIFY2(d.isEmpty(), qPrintable(d));
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TstRelatorioDeAnexo)
#include "tst_relatoriodeanexo.moc"
