/*
 * Tests the TdmZEP data module against a temporary database. The areas covered are registering and
 * deleting quarters, building expense rows from the table in force, listing quarters, saving and
 * ordering operators, annex III and the beneficiary checks. Fixture seeds two operators through
 * QuarterBuilder, fixes "today", stores the operator in Settings and connects the module. Tests
 * then call the module and check its results by counting rows with SQL and by reading its
 * contexto() fields, such as TrimestreAtual and QuadroAtual. User messages are collected by
 * ScriptedMessenger and compared as text.
 */
#include "common/Error.h"
#include "data/Settings.h"
#include "data/TdmZEP.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/ServidorDeTeste.h"
#include "support/TempBase.h"

#include <QTest>

using namespace zep;

namespace {

const QString Oper = QStringLiteral("123455");

// A database with two operators, the data module connected to it on the first one, "today" fixed.
struct Fixture {
    // base is declared before dm, so the database exists before the module and outlives it.
    test::TempBase base;
    TdmZEP dm;
    test::ScriptedMessenger messenger;

    // The default today is a fixed date in the first quarter of 2008.
    explicit Fixture(QDate today = QDate(2008, 1, 15)) {
        {
            // This handle is destroyed at the end of the block, before the module connects to the
            // same file.
            Database db;
            db.open(base.file());
            test::QuarterBuilder(db)
                .operadora(Oper, "Alfa Odonto", "11222333000181")
                .operadora("000019", "Beta Saúde", "11444777000161");
        }
        // today is captured by value, so the lambda keeps working after the constructor returns.
        dm.setToday([today] { return today; });
        Settings settings(base.folder());
        settings.setOperadora(Oper);
        // qFatal ends the whole test run, since a constructor cannot report a failure through
        // QVERIFY.
        if (!dm.ConectaBanco(settings, messenger))
            qFatal("no connection");
    }
    int count(const QString& sql, const QVariantList& values = {}) {
        // Returns the query's scalar result converted to an int, e.g. a COUNT(*).
        return dm.db().scalar(sql, values).toInt();
    }
    // Registers a characterised quarter: operator type and beneficiary total set, every plan active.
    void registra(const QDate& quarter, int tipo, int beneficiarios) {
        test::QuarterBuilder(dm.db(), Oper).trimestre(quarter, tipo, beneficiarios).carteiraCompleta(true);
        // Reopening the quarter makes acomp() and the portfolio show what the builder just stored.
        dm.AbreTrimestre(Oper, quarter);
    }
};

} // namespace

class TstTdmZEP : public QObject {
    Q_OBJECT
private slots:
    void registeringAQuarterCreatesItsPortfolio_data() {
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<QList<int>>("groups");
        // From 2005 on, each of the three conditions gets a single row with group 0.
        QTest::newRow("annex era: one row per condition, group 0")
            << QDate(2005, 1, 1) << QList<int>{0, 0, 0};
        // Before 2005, each of the three conditions gets groups 1 to 3, which makes nine rows.
        QTest::newRow("old era: conditions by groups")
            << QDate(2004, 10, 1) << QList<int>{1, 2, 3, 1, 2, 3, 1, 2, 3};
    }
    void registeringAQuarterCreatesItsPortfolio() {
        QFETCH(QDate, quarter);
        QFETCH(QList<int>, groups);
        Fixture f;
        f.dm.IncluiTrimestre(quarter, f.messenger);
        QVERIFY(f.messenger.messages.isEmpty());
        // Registering creates one characterisation row, no expense rows and no active condition.
        QCOMPARE(f.count("SELECT COUNT(*) FROM TB_ACOMPANHAMENTO"), 1);
        QCOMPARE(f.count("SELECT COUNT(*) FROM RL_ITEM_DESP_ASSISTENCIAL"), 0);
        QCOMPARE(f.count("SELECT COUNT(*) FROM RL_CARTEIRA_ASSISTENCIAL WHERE ID_COND_ATIV <> 0"), 0);
        QCOMPARE(f.dm.contexto().TrimestreAtual, quarter);
        // The open portfolio: conditions by description descending (1, 3, 2), then by group.
        QList<int> conditions, openGroups;
        for (const CarteiraRow& row : f.dm.carteira()) {
            conditions << row.CD_COND_CTRT;
            openGroups << row.CD_TIPO_EXPOSTO;
        }
        QCOMPARE(openGroups, groups);
        // With the descending order (1, 3, 2), checking the first and the last entries covers both
        // ends of that order.
        QCOMPARE(conditions.first(), 1);
        QCOMPARE(conditions.last(), 2);
        const AcompanhamentoRow acomp = *f.dm.acomp();
        // The operator type is left unset, while the beneficiary total and the maternal death rate
        // start at zero.
        QVERIFY(!acomp.CD_TIPO_OPER);
        QCOMPARE(acomp.NR_TOT_BENE.value_or(-1), 0);
        QCOMPARE(acomp.VL_TAXA_MORTE_MATERN.value_or(-1), 0.0);

        // A second registration of the same quarter is refused and changes nothing.
        f.dm.IncluiTrimestre(quarter, f.messenger);
        QCOMPARE(f.messenger.messages, QStringList{"Período já cadastrado!"});
        // The portfolio still has exactly the rows of the first registration.
        QCOMPARE(f.count("SELECT COUNT(*) FROM RL_CARTEIRA_ASSISTENCIAL"), groups.size());
    }

    void deletingAQuarterKeepsTheOthersAndTheAnnexes() {
        Fixture f;
        f.registra(QDate(2005, 1, 1), 1, 1000);
        f.registra(QDate(2005, 4, 1), 1, 1000);
        // Both quarters get expense rows for condition 1 in group 0. itemsPerQuarter is counted on
        // table 11, the table these annex-era rows are expected to come from.
        f.dm.CriaItensDoQuadro(Oper, 1, 0, QDate(2005, 1, 1));
        f.dm.CriaItensDoQuadro(Oper, 1, 0, QDate(2005, 4, 1));
        test::QuarterBuilder(f.dm.db(), Oper, QDate(2005, 1, 1)).anexoIII(5, QVariant());
        const int itemsPerQuarter =
            f.count("SELECT COUNT(*) FROM RL_QUADRO_TIPO_ITEM_DESP_ASST WHERE CD_QUADRO = 11");
        QVERIFY(itemsPerQuarter > 0);
        f.dm.ExcluiTrimestre(Oper, QDate(2005, 1, 1));
        QCOMPARE(f.count("SELECT COUNT(*) FROM TB_ACOMPANHAMENTO"), 1);
        // The three group-0 portfolio rows of the remaining annex-era quarter stay.
        QCOMPARE(f.count("SELECT COUNT(*) FROM RL_CARTEIRA_ASSISTENCIAL"), 3);
        QCOMPARE(f.count("SELECT COUNT(*) FROM RL_ITEM_DESP_ASSISTENCIAL"), itemsPerQuarter);
        // None of the deleted quarter's expense rows are left.
        QCOMPARE(f.count("SELECT COUNT(*) FROM RL_ITEM_DESP_ASSISTENCIAL WHERE DT_INIC_VIGN = '2005-01-01'"),
                 0);
        // The annex III row of the deleted quarter is kept.
        QCOMPARE(f.count("SELECT COUNT(*) FROM TB_ZEP_ANEXO_III"), 1);
    }

    void expenseRowsComeFromTheTableInForce_data() {
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("beneficiaries");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("table");
        // A dental operator (type 0) with 15000 beneficiaries in group 3 gets table 6.
        QTest::newRow("small dental, group 3: total-only table") << QDate(2003, 4, 1) << 0 << 15000 << 3 << 6;
        QTest::newRow("small dental, group 1") << QDate(2003, 4, 1) << 0 << 15000 << 1 << 2;
        // 20000 still counts as small, while 20001 in the next row keeps table 3. This pins the
        // boundary at 20000 inclusive.
        QTest::newRow("dental at 20.000, group 3") << QDate(2003, 4, 1) << 0 << 20000 << 3 << 6;
        QTest::newRow("dental at 20.001, group 3 keeps its table")
            << QDate(2003, 4, 1) << 0 << 20001 << 3 << 3;
        QTest::newRow("medical 2004 above 100.000") << QDate(2004, 10, 1) << 1 << 150000 << 1 << 8;
        QTest::newRow("medical 2004 small, group 3") << QDate(2004, 10, 1) << 1 << 90000 << 3 << 6;
        // The annex-era rows use group 0. 2006 uses table 11 and 2007 uses table 15, whatever the
        // operator type.
        QTest::newRow("Anexo II 2006") << QDate(2006, 10, 1) << 1 << 5000 << 0 << 11;
        QTest::newRow("Anexo II 2007") << QDate(2007, 1, 1) << 0 << 5000 << 0 << 15;
    }
    void expenseRowsComeFromTheTableInForce() {
        QFETCH(QDate, quarter);
        QFETCH(int, type);
        QFETCH(int, beneficiaries);
        QFETCH(int, group);
        QFETCH(int, table);
        Fixture f;
        f.registra(quarter, type, beneficiaries);
        f.dm.CriaItensDoQuadro(Oper, 1, group, quarter);
        QCOMPARE(f.dm.contexto().QuadroAtual, table);
        // Every item of the table becomes exactly one row for the group.
        QCOMPARE(f.count("SELECT COUNT(*) FROM RL_ITEM_DESP_ASSISTENCIAL WHERE CD_TIPO_EXPOSTO = ?", {group}),
                 f.count("SELECT COUNT(*) FROM RL_QUADRO_TIPO_ITEM_DESP_ASST WHERE CD_QUADRO = ?", {table}));
        // Reading them back gives the rows in item order with the flags of the table.
        const QList<CatalogueRow> catalogue = f.dm.AbreCatalogoDoQuadro(table);
        const QList<ItemDespesaRow> rows = f.dm.AbreItensDoQuadro(Oper, table, group, 1, quarter);
        QCOMPARE(rows.size(), catalogue.size());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.at(i).CD_ITEM_DESP_ASST, catalogue.at(i).CD_ITEM_DESP_ASST);
            QCOMPARE(rows.at(i).NR_ORDE_ITEM, catalogue.at(i).NR_ORDE_ITEM);
            // Each row must carry the event flag of its catalogue entry, in the same order as the
            // catalogue.
            QCOMPARE(rows.at(i).flags.ID_EVEN, catalogue.at(i).flags.ID_EVEN);
            // The rows are new, so no event count is filled in yet.
            QVERIFY(!rows.at(i).NR_EVEN);
        }
    }

    void deletingAPlansRowsByGroup_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("left");
        // Group 0 deletes all three groups of condition 1, leaving none of its rows.
        QTest::newRow("group 0 takes every group of the condition") << 0 << 0;
        QTest::newRow("one group") << 2 << 2;
    }
    void deletingAPlansRowsByGroup() {
        QFETCH(int, group);
        QFETCH(int, left);
        Fixture f;
        const QDate quarter(2003, 4, 1);
        // A medical operator with 150000 beneficiaries in 2003. Conditions 1 and 2 get rows in
        // groups 1 to 3, and perGroup is the item count of table 5.
        f.registra(quarter, 1, 150000);
        for (int g = 1; g <= 3; ++g) {
            f.dm.CriaItensDoQuadro(Oper, 1, g, quarter);
            f.dm.CriaItensDoQuadro(Oper, 2, g, quarter);
        }
        const int perGroup =
            f.count("SELECT COUNT(*) FROM RL_QUADRO_TIPO_ITEM_DESP_ASST WHERE CD_QUADRO = 5");
        // Only condition 1 is deleted, so condition 2 must keep all three of its groups (3 *
        // perGroup rows).
        f.dm.ExcluiItensDaCarteira(Oper, 1, group, quarter);
        QCOMPARE(f.count("SELECT COUNT(*) FROM RL_ITEM_DESP_ASSISTENCIAL WHERE CD_COND_CTRT = 1"),
                 left * perGroup);
        QCOMPARE(f.count("SELECT COUNT(*) FROM RL_ITEM_DESP_ASSISTENCIAL WHERE CD_COND_CTRT = 2"),
                 3 * perGroup);
    }

    void listsRegisteredQuarters_data() {
        QTest::addColumn<QDate>("era");
        QTest::addColumn<bool>("sending");
        QTest::addColumn<QDate>("current");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("oldMenus");
        // The labels are listed newest first, in the format "Nº Trimestre de YYYY".
        const QStringList all{"1º Trimestre de 2007", "4º Trimestre de 2006", "4º Trimestre de 2004",
                              "1º Trimestre de 2002", "4º Trimestre de 2001"};
        // A null era lists every quarter. The current quarter, 2004-10, is the third entry, and
        // being before 2005 it turns on the old menus.
        QTest::newRow("all, current selected") << QDate() << false << QDate(2004, 10, 1) << all << 2 << true;
        // Era 2005 keeps only the quarters from 2005 on. The current quarter, 2006-10, is at index
        // 1.
        QTest::newRow("annex era only")
            << QDate(2005, 1, 1) << false << QDate(2006, 10, 1)
            << QStringList{"1º Trimestre de 2007", "4º Trimestre de 2006"} << 1 << false;
        // Era 2004 keeps the quarters before 2005. The current quarter is not among them, so the
        // first entry is selected.
        QTest::newRow("old era only, no match selects the first")
            << QDate(2004, 1, 1) << false << QDate(2006, 10, 1)
            << QStringList{"4º Trimestre de 2004", "1º Trimestre de 2002", "4º Trimestre de 2001"} << 0
            << true;
        // On the submission screen the 2001 quarter is dropped. The current quarter, 2007-01, is
        // at index 0, and the menus are new.
        QTest::newRow("submission screen skips quarters before 2002")
            << QDate() << true << QDate(2007, 1, 1) << all.mid(0, 4) << 0 << false;
    }
    void listsRegisteredQuarters() {
        QFETCH(QDate, era);
        QFETCH(bool, sending);
        QFETCH(QDate, current);
        QFETCH(QStringList, labels);
        QFETCH(int, selected);
        QFETCH(bool, oldMenus);
        Fixture f(QDate(2007, 5, 20));
        for (const QDate& q : {QDate(2001, 10, 1), QDate(2002, 1, 1), QDate(2004, 10, 1), QDate(2006, 10, 1),
                               QDate(2007, 1, 1)})
            f.dm.CriaTrimestre(Oper, 1, q);
        f.dm.contexto().TrimestreAtual = current;
        f.dm.contexto().EmTelaDeEnvio = sending;
        QList<bool> eras;
        // The slot records each emission, so the check below also proves the signal fired exactly
        // once, with the same flag as the list.
        connect(&f.dm, &TdmZEP::menusDoTrimestre, this, [&](bool old) { eras << old; });
        const TdmZEP::ListaDeTrimestres list = f.dm.PreencheTrimestres(Oper, era);
        QCOMPARE(list.rotulos(), labels);
        QCOMPARE(list.selecionado, selected);
        QCOMPARE(list.menusAntigos, oldMenus);
        QCOMPARE(eras, QList<bool>{oldMenus});
    }

    void listFallsBackToTheLatestQuarterAndSkipsTheFuture() {
        Fixture f(QDate(2007, 5, 20));
        f.dm.CriaTrimestre(Oper, 1, QDate(2006, 10, 1));
        f.dm.CriaTrimestre(Oper, 1, QDate(2007, 1, 1));
        // A quarter starting after today (only possible in data from elsewhere) is left out alone.
        f.dm.CriaTrimestre(Oper, 1, QDate(2007, 7, 1));
        f.dm.UltimoTrimestre(Oper);
        // The current quarter is set to one that is not listed, which forces the fallback.
        f.dm.contexto().TrimestreAtual = QDate(2003, 1, 1);
        TdmZEP::ListaDeTrimestres list = f.dm.PreencheTrimestres(Oper, QDate());
        QCOMPARE(list.trimestres, (QList<QDate>{QDate(2007, 1, 1), QDate(2006, 10, 1)}));
        QCOMPARE(list.selecionado, 0);
        QCOMPARE(list.menusAntigos, false);
        // Since the current quarter was not listed, PreencheTrimestres made the selected newest
        // quarter current.
        QCOMPARE(f.dm.contexto().TrimestreAtual, QDate(2007, 1, 1));

        // Without it: the newest listed quarter is the latest before today.
        f.dm.ExcluiTrimestre(Oper, QDate(2007, 7, 1));
        list = f.dm.PreencheTrimestres(Oper, QDate());
        QCOMPARE(list.trimestres, (QList<QDate>{QDate(2007, 1, 1), QDate(2006, 10, 1)}));
        // Selecting an entry sets both the current quarter and its table: 2007 gets table 15 and
        // 2006-10 gets table 11. The result is true for index 0 and false for index 1.
        QVERIFY(f.dm.SelecionaTrimestreDoCombo(0));
        QCOMPARE(f.dm.contexto().TrimestreAtual, QDate(2007, 1, 1));
        QCOMPARE(f.dm.contexto().QuadroAtual, 15);
        QVERIFY(!f.dm.SelecionaTrimestreDoCombo(1));
        QCOMPARE(f.dm.contexto().TrimestreAtual, QDate(2006, 10, 1));
        QCOMPARE(f.dm.contexto().QuadroAtual, 11);
    }

    void characterisationRowStoresEmptyFiguresAsZero() {
        Fixture f;
        f.dm.CriaTrimestre(Oper, 0, QDate(2004, 1, 1));
        AcompanhamentoRow row = *f.dm.acomp();
        QCOMPARE(row.CD_TIPO_OPER.value_or(-1), 0);
        // The four figures are cleared before saving, to see which of them are stored as zero.
        row.NR_TOT_BENE.reset();
        row.VL_TAXA_MORTE_MATERN.reset();
        row.VL_COEF_MORTE_MATERN.reset();
        row.VL_DESP_NAO_ASST.reset();
        f.dm.gravaAcomp(row);
        f.dm.AbreTrimestre(Oper, QDate(2004, 1, 1));
        // The beneficiary total and the maternal death rate come back as zero, not empty.
        QCOMPARE(f.dm.acomp()->NR_TOT_BENE.value_or(-1), 0);
        QCOMPARE(f.dm.acomp()->VL_TAXA_MORTE_MATERN.value_or(-1), 0.0);
        QVERIFY(f.dm.acomp()->VL_TAXA_MORTE_MATERN.has_value());
        // The non-assistance expense stays empty after the round trip.
        QVERIFY(!f.dm.acomp()->VL_DESP_NAO_ASST);
    }

    void emptyOperatorOpensNothing() {
        Fixture f;
        f.dm.contexto().QuadroAtual = 7;
        // An empty operator opens no rows and also resets QuadroAtual from 7 to 0.
        QVERIFY(f.dm.AbreItensDoQuadro(QString(), 7, 1, 1, QDate(2004, 1, 1)).isEmpty());
        QCOMPARE(f.dm.contexto().QuadroAtual, 0);
        f.dm.contexto().QuadroAtual = 7;
        // Reopening with an empty operator leaves no characterisation row open.
        f.dm.AbreTrimestre(QString(), QDate(2004, 1, 1));
        QVERIFY(!f.dm.acomp());
        f.dm.SelecionaQuadro(QString(), QDate(2004, 1, 1));
        QCOMPARE(f.dm.contexto().QuadroAtual, 0);
        // Table 1 reports 0 as its highest order, while table 15 has items.
        QCOMPARE(f.dm.MaiorOrdemDoQuadro(1), 0);
        QVERIFY(f.dm.MaiorOrdemDoQuadro(15) > 0);
    }

    void activePlansAndBeneficiaryChecks() {
        Fixture f;
        const QDate quarter(2004, 4, 1);
        f.dm.CriaTrimestre(Oper, 1, quarter);
        // Condition 3 is made active in groups 1 and 2, on top of the quarter created just before.
        test::QuarterBuilder(f.dm.db(), Oper, quarter).carteira(3, 1, true).carteira(3, 2, true);
        f.dm.AbreTrimestre(Oper, quarter);
        QCOMPARE(f.dm.VerificaPlanosOperadora(Oper, quarter), 2);
        f.dm.contexto().GrupoAtual = 2;
        // CarteiraAtiva checks the condition in the current group, so condition 3 counts only
        // while GrupoAtual is 1 or 2.
        QVERIFY(f.dm.CarteiraAtiva(3));
        QVERIFY(!f.dm.CarteiraAtiva(1));
        f.dm.contexto().GrupoAtual = 3;
        QVERIFY(!f.dm.CarteiraAtiva(3));
        // A count equal to the total passes. 101 against 100 fails and adds the one message
        // checked below.
        QVERIFY(f.dm.ConfereBeneficiarios(100, 100, f.messenger));
        QVERIFY(!f.dm.ConfereBeneficiarios(101, 100, f.messenger));
        QCOMPARE(f.messenger.messages,
                 QStringList{"Número de Beneficiários maior que o total da operadora."});
    }

    void operatorsAreSavedAndFound() {
        Fixture f;
        QVERIFY(f.dm.ExisteOperadora(Oper));
        QVERIFY(!f.dm.ExisteOperadora("999999"));
        // The own CNPJ does not count as taken; another operator's does.
        QVERIFY(!f.dm.ExisteCNPJ("11222333000181", Oper));
        QVERIFY(f.dm.ExisteCNPJ("11444777000161", Oper));

        // The last argument true inserts a new operator and makes it current. It sorts first by
        // name and has no quarter, so acomp() is empty.
        f.dm.GravaOperadora({"000027", "Aaa Primeira", "06990590000123", QString()}, true);
        QCOMPARE(f.dm.operadoraAtual().NR_REGS_OPER, QStringLiteral("000027"));
        QCOMPARE(f.dm.operadoras().first().NR_REGS_OPER, QStringLiteral("000027"));
        QVERIFY(!f.dm.acomp());

        f.dm.posicionaOperadora(Oper);
        f.dm.CriaTrimestre(Oper, 1, QDate(2006, 1, 1));
        // false updates the existing record. The new name "Zeta Odonto" moves the operator to the
        // end of the list, and its open quarter stays current.
        f.dm.GravaOperadora({Oper, "Zeta Odonto", "11222333000181", QString()}, false);
        QCOMPARE(f.dm.operadoraAtual().NM_RAZAO_SOCIAL, QStringLiteral("Zeta Odonto"));
        QCOMPARE(f.dm.operadoras().last().NR_REGS_OPER, Oper);
        QCOMPARE(f.dm.acomp()->DT_INIC_VIGN, QDate(2006, 1, 1));

        // A duplicate registration is the engine's duplicate key, and nothing is left of it.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 f.dm.GravaOperadora({Oper, "Outra", "06990590000123", {}}, true));
        // Still the two seeded operators plus "000027", so the failed insert left nothing behind.
        QCOMPARE(f.count("SELECT COUNT(*) FROM TB_OPERADORA"), 3);

        // A line break typed into the name would split the submission file's header record.
        QVERIFY_THROWS_EXCEPTION(RuleError,
                                 f.dm.GravaOperadora({Oper, "Zeta\r\nZ1", "11222333000181", {}}, false));
        // The refused update leaves the stored name as it was.
        QCOMPARE(f.dm.operadoraAtual().NM_RAZAO_SOCIAL, QStringLiteral("Zeta Odonto"));
    }

    // The operators are listed, and the first one taken, as a person reads the names: without regard to
    // case or accents, not in the engine's byte order.
    void operatorsAreOrderedAsAPersonReadsThem() {
        // A bare database with its own operators, since Fixture would add its two.
        test::TempBase base;
        {
            Database db;
            db.open(base.file());
            test::QuarterBuilder(db)
                .operadora("000019", "Zeta Ltda", "11444777000161")
                .operadora("000027", "abc Saúde", "06990590000123")
                .operadora("000035", "Álvaro Planos", "11222333000181")
                .operadora("000043", "ética Odonto", "45997418000153")
                .operadora("000051", "Alfa Odonto", "86546434000160")
                .operadora("000060", "alvaro", "27865757000102");
        }
        TdmZEP dm;
        test::ScriptedMessenger messenger;
        Settings settings(base.folder());
        QVERIFY(dm.ConectaBanco(settings, messenger));
        QStringList names;
        for (const OperatorRow& row : dm.operadoras())
            names << row.NM_RAZAO_SOCIAL;
        // Case and accents are ignored, so "abc Saúde" comes before "Alfa Odonto" and "ética
        // Odonto" comes before "Zeta Ltda".
        QCOMPARE(names, (QStringList{"abc Saúde", "Alfa Odonto", "alvaro", "Álvaro Planos", "ética Odonto",
                                     "Zeta Ltda"}));
        // The first operator in that order becomes current.
        QCOMPARE(dm.operadoraAtual().NR_REGS_OPER, QStringLiteral("000027"));
    }

    void annexIIIAgainstTheExpenseTables() {
        Fixture f;
        const QDate quarter(2006, 1, 1);
        // N is a null QVariant, meaning an empty value in the builder's rows.
        const QVariant N;
        test::QuarterBuilder(f.dm.db(), Oper, quarter)
            .itens(1, 0, 11, {{5, {N, 10}}, {6, {N, 4}}, {7, {N, N}}})
            .itens(3, 0, 11, {{5, {N, 7}}})
            .anexoIII(5, 12, 1)
            .anexoIII(7, 3, 2)
            .anexoIII(91, 8, 3);
        QList<int> items;
        for (const AnexoIIIRow& row : f.dm.AbreAnexoIIIComItens(Oper, quarter))
            items << row.CD_ITEM_DESP_ASST;
        // Item 91 has an annex III row but no expense row, so it is left out.
        QCOMPARE(items, (QList<int>{5, 7}));
        // Item 5 sums 10 and 7 across conditions 1 and 3 to give 17. Item 7 has only empty counts,
        // so its total stays empty. Item 6 has no annex III row and is not totalled.
        const QList<ItemEventsRow> totals = f.dm.TotaisAnexoII(Oper, quarter);
        QCOMPARE(totals.size(), 2);
        QCOMPARE(totals.at(0).CD_ITEM_DESP_ASST, 5);
        QCOMPARE(totals.at(0).NR_EVEN.value_or(-1), 17);
        QCOMPARE(totals.at(1).CD_ITEM_DESP_ASST, 7);
        QVERIFY(!totals.at(1).NR_EVEN);
    }

    void beneficiaryTotalLeavesOutNonBeneficiaries_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("matches");
        // Only the 100 in group 1 and the 30 in group 3 count toward 130. The 50 in group 2 and
        // the null in condition 3 do not.
        QTest::newRow("groups 1 and 3") << "4º Trimestre de 2004" << qint64(130) << true;
        QTest::newRow("with group 2 counted") << "4º Trimestre de 2004" << qint64(180) << false;
        // A shortened label for the same quarter is matched as well.
        QTest::newRow("short label") << "4º Trim 2004" << qint64(130) << true;
        // A quarter with no portfolio rows sums to 0, so only a total of 0 matches.
        QTest::newRow("quarter without rows is 0") << "1º Trimestre de 2003" << qint64(0) << true;
        QTest::newRow("quarter without rows against a total") << "1º Trimestre de 2003" << qint64(1) << false;
    }
    void beneficiaryTotalLeavesOutNonBeneficiaries() {
        QFETCH(QString, label);
        QFETCH(qint64, total);
        QFETCH(bool, matches);
        Fixture f;
        test::QuarterBuilder(f.dm.db(), Oper, QDate(2004, 10, 1))
            .carteira(1, 1, false, 100)
            .carteira(1, 2, false, 50)
            .carteira(2, 3, false, 30)
            .carteira(3, 1, false, QVariant());
        QCOMPARE(f.dm.ConfereTotalBeneficiarios(total, label), matches);
    }

    // A sum with a fraction (stored by another program) is truncated before it is compared.
    void beneficiaryTotalIsTruncated_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("matches");
        QTest::newRow("the whole part") << qint64(130) << true;
        QTest::newRow("rounded up") << qint64(131) << false;
    }
    void beneficiaryTotalIsTruncated() {
        QFETCH(qint64, total);
        QFETCH(bool, matches);
        if (test::noServidor())
            QSKIP("a fraction in an integer column: SQLite's dynamic typing");
        Fixture f;
        test::QuarterBuilder(f.dm.db(), Oper, QDate(2004, 10, 1))
            .carteira(1, 1, false, 100)
            .carteira(2, 3, false, 30);
        // Group 3's 30 becomes 30.75, so the sum 130.75 truncates to 130 and 131 no longer
        // matches.
        f.dm.db().query("UPDATE RL_CARTEIRA_ASSISTENCIAL SET NR_BENE = 30.75 WHERE CD_TIPO_EXPOSTO = 3");
        QCOMPARE(f.dm.ConfereTotalBeneficiarios(total, "4º Trimestre de 2004"), matches);
    }
};

// Runs the slots under a QCoreApplication. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TstTdmZEP)
#include "tst_tdmzep.moc"
