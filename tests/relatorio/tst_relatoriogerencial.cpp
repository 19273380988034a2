#include "common/Error.h"
#include "data/Database.h"
#include "relatorio/RelatorioGerencial.h"
#include "relatorio/SaidaDoRelatorioGerencial.h"
#include "support/DocumentoGolden.h"
#include "support/QuarterBuilder.h"
#include "support/TempBase.h"

#include <QTest>
#include <cmath>
#include <memory>

using namespace zep;
using test::diferenca;
using test::linhasCsv;
using test::linhasDoGolden;
using test::QuarterBuilder;
using test::TempBase;
using Item = QuarterBuilder::Item;

namespace {

const QString Oper = QStringLiteral("123456");

// The line of a document with that order (and item, when given).
const LinhaDoRelatorio* linha(const RelatorioGerencial::Resultado& r, double ordem,
                              std::optional<int> item = std::nullopt) {
    for (const LinhaDoRelatorio& l : r.documento.linhasEscritas())
        if (std::fabs(l.ordem - ordem) < 1e-9 && (!item || l.item == item))
            return &l;
    return nullptr;
}

} // namespace

class TstRelatorioGerencial : public QObject {
    Q_OBJECT

    std::unique_ptr<TempBase> base_;
    Database db_;

    RelatorioGerencial::Resultado calcula(const QDate& trimestre, OpcaoDoRelatorio opcao,
                                          QList<int> planos = {1, 3, 2}, QList<int> grupos = {1, 2, 3}) {
        SemProgresso p;
        return RelatorioGerencial::calcula(db_, {Oper, trimestre, opcao, planos, grupos}, p);
    }

    // The dental quarter of odonto_2004_opcao0.csv.
    void odonto2004() {
        QuarterBuilder b(db_);
        b.operadora(Oper, QStringLiteral("Odonto Teste"));
        b.trimestre(QDate(2004, 1, 1), 0, 1000)
            .carteira(1, 1, true, 100)
            .itens(1, 1, 9, {{15, {10, 4, 200, 20}}, {16, {10, 6, 300, 0}}, {19, {5, 2, 100, 10}}});
        b.trimestre(QDate(2004, 7, 1), 0, 1000)
            .carteira(1, 1, true, 120)
            .itens(1, 1, 9, {{15, {20, 8, 400, 40}}, {16, {20, 12, 600, 30}}, {19, {5, 2, 50, 5}}});
    }

    // The annex-era quarter of saude_2005_opcao1.csv.
    void saude2005() {
        QuarterBuilder b(db_);
        const QVariant n;
        b.operadora(Oper, QStringLiteral("Saúde Teste"));
        b.trimestre(QDate(2005, 1, 1), 1, 1000)
            .carteira(1, 0, true, 1000)
            .itens(1, 0, 11, {{66, {100, 20, 1000, n, 100, 50}}, {37, {200, 40, 800, n, 80, 0}}});
        b.trimestre(QDate(2005, 4, 1), 1, 1000)
            .carteira(1, 0, true, 1100)
            .itens(1, 0, 11, {{66, {100, 30, 1500, n, 150, n}}, {37, {250, 50, 1000, n, 100, 20}}});
    }

    // The medical quarters of medico_2004_opcao2.csv.
    void medico2004() {
        const QVariant n;
        QuarterBuilder b(db_);
        b.operadora(Oper, QStringLiteral("Médico Teste"));
        b.trimestre(QDate(2004, 7, 1), 1, 200000)
            .carteira(1, 1, true, 1000)
            .carteira(2, 1, true, 500)
            .carteira(1, 3, true, 200)
            .itens(
                1, 1, 8,
                {{6, {100, 40, 2000, n, 200, 100}}, {13, {n, 3}}, {14, {n, 1}}, {25, {n, 1}}, {26, {n, 3}}})
            .itens(2, 1, 8, {{6, {100, 60, 3000, n, 300, 0}}})
            .itens(1, 3, 8, {{6, {n, 10, 500, n, 50, 0}}});
        b.trimestre(QDate(2004, 10, 1), 1, 200000)
            .carteira(1, 1, true, 1200)
            .carteira(1, 3, true, 300)
            .itens(1, 1, 8,
                   {{6, {100, 50, 2500, n, 250, 50}}, {13, {n, 2}}, {14, {n, 2}}, {25, {n, 0}}, {26, {n, 4}}})
            .itens(1, 3, 8, {{6, {n, 20, 1000, n, 100, 50}}});
    }

    // The 2007 quarter of saude_2007_opcao3.csv.
    void saude2007() {
        const QVariant n;
        QuarterBuilder(db_)
            .operadora(Oper, QStringLiteral("Saúde Teste"))
            .trimestre(QDate(2007, 1, 1), 1, 1000, 500.0)
            .carteira(1, 0, true, 1000)
            .carteira(2, 0, true, 500)
            .itens(1, 0, 15,
                   {{6, {100, 50, 2000, n, 200, 100}},
                    {5, {10}},
                    {131, {n, 4, 4000, n, 400, 200}},
                    {84, {20, 10, 3000, n, 300, 150}},
                    {140, {5, 8, 800, n, 80, 40}}})
            .itens(2, 0, 15, {{6, {50, 25, 1000, n, 100, 0}}});
    }

private slots:
    void init() {
        db_.close();
        base_ = std::make_unique<TempBase>();
        db_.open(base_->file());
    }

    // Nothing to report: no characterisation row, or an option that splits by group from 2005 (the rows carry
    // no group there). An option without a checked plan type or group is refused before anything is read.
    void relatorioVazio() {
        QuarterBuilder(db_)
            .operadora(Oper)
            .trimestre(QDate(2005, 1, 1), 1, 10)
            .carteira(1, 0, true, 10)
            .itens(1, 0, 11, {{6, {10, 4, 100, 0, 0}}});
        QVERIFY(calcula(QDate(2005, 4, 1), OpcaoDoRelatorio::Plano).documento.vazio());
        QVERIFY(calcula(QDate(2005, 1, 1), OpcaoDoRelatorio::PlanoEBeneficiario).documento.vazio());
        QVERIFY(calcula(QDate(2005, 1, 1), OpcaoDoRelatorio::Beneficiario).documento.vazio());
        QVERIFY(!calcula(QDate(2005, 1, 1), OpcaoDoRelatorio::Plano).documento.vazio());
        QVERIFY_THROWS_EXCEPTION(RuleError, calcula(QDate(2005, 1, 1), OpcaoDoRelatorio::Plano, {}, {}));
        QVERIFY_THROWS_EXCEPTION(RuleError,
                                 calcula(QDate(2005, 1, 1), OpcaoDoRelatorio::Beneficiario, {1}, {}));
        QVERIFY(calcula(QDate(2005, 1, 1), OpcaoDoRelatorio::Beneficiario, {}, {1}).documento.vazio());
        QVERIFY(!calcula(QDate(2005, 1, 1), OpcaoDoRelatorio::Operadora, {}, {}).documento.vazio());
    }

    // A quarter without operator type: the queries leave the type out instead of failing, and the report
    // still shows the beneficiaries.
    void trimestreSemTipoDeOperadora() {
        QuarterBuilder(db_)
            .operadora(Oper)
            .trimestre(QDate(2004, 4, 1), QVariant(), 500)
            .carteira(1, 1, true, 50);
        const auto r = calcula(QDate(2004, 4, 1), OpcaoDoRelatorio::PlanoEBeneficiario);
        const LinhaDoRelatorio* l = linha(r, 10);
        QVERIFY(l);
        QCOMPARE(l->colunas[3], std::optional<double>(50));
    }

    // A 2005 report of an operator whose beneficiary rows start in 2004: items 3 and 4 still take the fixed
    // flags of the annex era, so the exams keep their expense lines.
    void flagsFixosSeguemOTrimestreDoRelatorio() {
        QuarterBuilder b(db_);
        b.operadora(Oper).trimestre(QDate(2004, 10, 1), 1, 1000).carteira(1, 1, true, 100);
        b.trimestre(QDate(2005, 1, 1), 1, 1000)
            .carteira(1, 0, true, 100)
            .itens(1, 0, 11, {{66, {10, 4, 100, 0, 10, 5}}, {72, {6, 2, 50, 0, 5, 0}}});
        const auto r = calcula(QDate(2005, 1, 1), OpcaoDoRelatorio::Plano);
        const LinhaDoRelatorio* despesa = linha(r, 5003, 3);
        QVERIFY(despesa);
        QCOMPARE(despesa->colunas[3], std::optional<double>(150));
        QCOMPARE(despesa->descricao, QStringLiteral("Exames complementares"));
        // The derived parent is not counted a second time in the section's figures: co-participation
        // 15 over an expense of 150, events 6.
        QCOMPARE(linha(r, 9999)->colunas[3], std::optional<double>(10));
        QCOMPARE(linha(r, 2999)->colunas[3], std::optional<double>(6));
        // From 2005 the exams' exposed count is not summed, and its average lines print bold and empty.
        QCOMPARE(linha(r, 1003, 3)->colunas[3], std::nullopt);
        QCOMPARE(linha(r, 1003, 3)->total, std::nullopt);
        QVERIFY(linha(r, 7003, 3)->negrito);
        QCOMPARE(linha(r, 7003, 3)->colunas[3], std::nullopt);
    }

    // The captions of the insurance headings and totals follow the report quarter's era.
    void legendasSeguemOTrimestreDoRelatorio() {
        QuarterBuilder b(db_);
        b.operadora(Oper).trimestre(QDate(2006, 10, 1), 1, 1000).carteira(1, 0, true, 100);
        b.trimestre(QDate(2007, 4, 1), 1, 1000)
            .carteira(1, 0, true, 100)
            .itens(1, 0, 15, {{6, {10, 4, 100, 0, 0, 0}}});
        const auto r = calcula(QDate(2007, 4, 1), OpcaoDoRelatorio::Plano);
        QCOMPARE(linha(r, 10000)->descricao,
                 QStringLiteral("Recuperação de despesas com eventos/sinistros indenizáveis: seguro"));
        QCOMPARE(
            linha(r, 10999)->descricao,
            QStringLiteral("Total de recuperação de despesas com eventos/sinistros indenizáveis: seguro"));
    }

    // Option 3: the non-assistance expense enters "Total de despesas" once per quarter, the
    // characterisation's figure where given (instead of item 8's rows), item 8's rows elsewhere.
    void despesaNaoAssistencialUmaVez() {
        QuarterBuilder b(db_);
        b.operadora(Oper)
            .trimestre(QDate(2004, 1, 1), 1, 1000, 100.0)
            .carteira(1, 1, true, 10)
            .itens(1, 1, 7, {{6, {10, 4, 500, 0}}, {8, {QVariant(), QVariant(), 40}}});
        b.trimestre(QDate(2004, 4, 1), 1, 1000)
            .carteira(1, 1, true, 10)
            .itens(1, 1, 7, {{6, {10, 4, 500, 0}}, {8, {QVariant(), QVariant(), 30}}});
        const auto r = calcula(QDate(2004, 4, 1), OpcaoDoRelatorio::Operadora);
        // Window Q3 2003, Q4 2003, Q1 2004, Q2 2004.
        const LinhaDoRelatorio* total = linha(r, 5999);
        QVERIFY(total);
        QCOMPARE(total->colunas[2], std::optional<double>(600));
        QCOMPARE(total->colunas[3], std::optional<double>(530));
        QCOMPARE(total->total, std::optional<double>(1130));
        QVERIFY(std::fabs(*total->incrementoTrimestral - 100.0 * (530 - 600) / 600) < 1e-9);
        QCOMPARE(total->incrementoAcumulado, std::optional<double>(0));
        const LinhaDoRelatorio* naoAssistencial = linha(r, 5998.5);
        QCOMPARE(naoAssistencial->colunas[2], std::optional<double>(100));
        QCOMPARE(naoAssistencial->colunas[3], std::optional<double>(30));
        QCOMPARE(naoAssistencial->total, std::optional<double>(130));
    }

    // "Taxa de natalidade": the births of each window quarter over the beneficiaries of that quarter, also
    // for the quarters of the year before; the total over the four quarters' beneficiaries.
    void natalidadePorTrimestreDaJanela() {
        QuarterBuilder b(db_);
        b.operadora(Oper)
            .trimestre(QDate(2003, 10, 1), 1, 1000)
            .carteira(1, 1, true, 200, 1.5, 2.5)
            .itens(1, 1, 4, {{25, {QVariant(), 1}}, {26, {QVariant(), 3}}});
        b.trimestre(QDate(2004, 1, 1), 1, 1000)
            .carteira(1, 1, true, 400, 0.5, 1.0)
            .itens(1, 1, 7, {{25, {QVariant(), 2}}, {26, {QVariant(), 6}}});
        const auto r = calcula(QDate(2004, 1, 1), OpcaoDoRelatorio::PlanoEBeneficiario);
        const LinhaDoRelatorio* l = linha(r, 4009);
        QVERIFY(l);
        QCOMPARE(l->descricao, QStringLiteral("Taxa de natalidade"));
        QCOMPARE(l->colunas[2], std::optional<double>(20));
        QCOMPARE(l->colunas[3], std::optional<double>(20));
        QCOMPARE(l->total, std::optional<double>(20));
        // Option 0 of a medical table also shows the maternal mortality figures, totalled over the quarters.
        const LinhaDoRelatorio* taxa = linha(r, 20);
        QCOMPARE(taxa->descricao, QStringLiteral("Taxa de mortalidade materna"));
        QCOMPARE(taxa->colunas[2], std::optional<double>(1.5));
        QCOMPARE(taxa->colunas[3], std::optional<double>(0.5));
        QCOMPARE(taxa->total, std::optional<double>(2.0));
        QCOMPARE(linha(r, 30)->total, std::optional<double>(3.5));
    }

    // "Taxa de procedimentos do Rol" is the share of the events inside the list: never negative.
    void taxaDoRolEntreZeroECem() {
        QuarterBuilder(db_)
            .operadora(Oper)
            .trimestre(QDate(2004, 7, 1), 0, 1000)
            .carteira(1, 1, true, 10)
            .itens(1, 1, 9, {{15, {5, 1, 10, 0}}, {19, {5, 5, 10, 0}}});
        const auto r = calcula(QDate(2004, 7, 1), OpcaoDoRelatorio::PlanoEBeneficiario);
        const LinhaDoRelatorio* l = linha(r, 4003);
        QCOMPARE(l->descricao, QStringLiteral("Taxa de procedimentos do Rol"));
        QVERIFY(std::fabs(*l->colunas[3] - 100.0 / 6) < 1e-9);
        QVERIFY(std::fabs(*l->total - 100.0 / 6) < 1e-9);
    }

    // Option 1 before 2005 merges the groups: "Nº de beneficiários" is groups 1 plus 3, group 2 has its own
    // line; the sub-totals of a dental table with co-participation leave out the outside-list item 19.
    // Worked by hand: section = item 15 (groups 1 and 2) + item 19: events 5+2, expense 500+100,
    // co-participation 50+10, insurance 20+5; S = 99 - 0.9.
    void subTotaisDaTabelaOdontologica() {
        const QVariant n;
        QuarterBuilder(db_)
            .operadora(Oper)
            .trimestre(QDate(2004, 7, 1), 0, 30000)
            .carteira(1, 1, true, 100)
            .carteira(1, 2, true, 30)
            .carteira(1, 3, true, 20)
            .itens(1, 1, 10, {{15, {10, 4, 400, n, 40, 20}}, {19, {5, 2, 100, n, 10, 5}}})
            .itens(1, 2, 10, {{15, {5, 1, 100, n, 10, 0}}});
        const auto r = calcula(QDate(2004, 7, 1), OpcaoDoRelatorio::Plano, {1}, {});
        QCOMPARE(r.cabecalho.quadro, 10);
        const struct {
            double ordem;
            const char* descricao;
            double valor;
            std::optional<double> total;
        } esperadas[] = {
            {10, "Nº de beneficiários", 120, std::nullopt},
            {11, "Nº de expostos não beneficiários", 30, std::nullopt},
            {2098.1, "Sub-total de eventos", 5, 5},
            {5098.1, "Sub-total de despesas", 500, 500},
            {6098.1, "Sub-total valor médio por evento", 100, 100},
            {8098.1, "Sub-total participação dos beneficiários em eventos indenizáveis: co-participação", 50,
             50},
            {9098.1, "Sub-total participação dos beneficiários em eventos indenizáveis: co-participação", 10,
             10},
            {10098.1, "Sub-total de recuperação de eventos indenizáveis: seguro", 20, 20},
            {11098.1, "Sub-total de recuperação de eventos indenizáveis: seguro", 4, 4},
            {8999, "Total de participação de beneficiários em eventos indenizáveis: co-participação", 60, 60},
            {9999, "Total de participação de beneficiários em eventos indenizáveis: co-participação", 10, 10},
            {10999, "Total de recuperação de eventos indenizáveis: seguro", 25, 25},
            {11999, "Total de recuperação de eventos indenizáveis: seguro", 100.0 * 25 / 600,
             100.0 * 25 / 600},
        };
        for (const auto& e : esperadas) {
            const LinhaDoRelatorio* l = linha(r, e.ordem);
            QVERIFY2(l, qPrintable(QString::number(e.ordem)));
            QCOMPARE(l->descricao, QString::fromUtf8(e.descricao));
            QVERIFY2(std::fabs(l->colunas[3].value_or(-1) - e.valor) < 1e-9,
                     qPrintable(QString::number(e.ordem)));
            QCOMPARE(l->total.has_value(), e.total.has_value());
            if (e.total)
                QVERIFY(std::fabs(*l->total - *e.total) < 1e-9);
        }
        QVERIFY(!linha(r, 5998.09));
    }

    // A group-3 section of a small dental operator holds item 1 only: no totals (its last item is item 1),
    // no indicators and no exposed headings under option 0.
    void secaoSoComItem1() {
        QuarterBuilder(db_)
            .operadora(Oper)
            .trimestre(QDate(2004, 7, 1), 0, 1000)
            .carteira(1, 3, true, 20)
            .itens(1, 3, 6, {{1, {QVariant(), 3, 90, 9}}});
        const auto r = calcula(QDate(2004, 7, 1), OpcaoDoRelatorio::PlanoEBeneficiario);
        QCOMPARE(linha(r, 2098, 1)->colunas[3], std::optional<double>(3));
        QCOMPARE(linha(r, 10)->descricao, QStringLiteral("Nº de beneficiários não expostos"));
        QVERIFY(linha(r, 2000));
        for (double ausente : {1000.0, 3000.0, 4000.0, 4001.0, 2999.0, 8999.0, 7098.0, 12000.0})
            QVERIFY2(!linha(r, ausente), qPrintable(QString::number(ausente)));
    }

    // The text shows what the printout shows: a 2005 report blanks the 2004 columns (values and captions),
    // regular lines print "-" for a quarter without figure and bold lines nothing, figures take the masks.
    void textoComoAImpressao() {
        saude2005();
        const auto r = calcula(QDate(2005, 4, 1), OpcaoDoRelatorio::Plano, {1}, {});
        const QStringList linhas = SaidaDoRelatorioGerencial::texto(r).split(u'\n');
        QCOMPARE(linhas.value(0),
                 QStringLiteral("Relatório Gerencial de Acompanhamento da Assistência - Anexo II"));
        QVERIFY(linhas.contains(QStringLiteral("Período: 2º trimestre de 2005")));
        const auto campos = [&](const QString& inicio) {
            for (const QString& l : linhas)
                if (l.startsWith(inicio))
                    return l.mid(inicio.size()).split(u' ', Qt::SkipEmptyParts);
            return QStringList{QStringLiteral("ausente")};
        };
        const QStringList titulos = campos(QStringLiteral("Descrição"));
        QVERIFY2(!titulos.join(u' ').contains(QStringLiteral("2004")), qPrintable(titulos.join(u' ')));
        QVERIFY(
            titulos.join(u' ').startsWith(QStringLiteral("1º Trimestre de 2005 2º Trimestre de 2005 Total")));
        // Window columns 1 and 2 (2004) print nothing; the regular line has no figure in Q2: "-".
        QCOMPARE(campos(QStringLiteral("   Ressonância magnética ")).mid(0, 5),
                 (QStringList{"100", "100", "100", "0,00", "0,00"}));
        QCOMPARE(campos(QStringLiteral("Consultas odontológicas iniciais (primeira do ano)")).mid(0, 3),
                 (QStringList{"200", "250", "225"}));
        QStringList seguro;
        bool depois = false;
        for (const QString& l : linhas) {
            depois = depois || l.startsWith(QStringLiteral("Recuperação de eventos indenização: seguro"));
            if (depois && l.startsWith(QStringLiteral("   Ressonância magnética "))) {
                seguro = l.mid(25).split(u' ', Qt::SkipEmptyParts);
                break;
            }
        }
        QCOMPARE(seguro, (QStringList{"50,00", "-", "50,00", "-100,00", "0,00"}));
        // A bold line without figure (the exams' exposed line) prints its caption alone.
        QVERIFY(linhas.contains(QStringLiteral("Exames complementares")));
    }

    void golden_data() {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QDate>("trimestre");
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QList<int>>("planos");
        QTest::addColumn<QList<int>>("grupos");
        QTest::newRow("dental 2004, plan and group")
            << QStringLiteral("odonto_2004_opcao0.csv") << QDate(2004, 7, 1) << 0 << QList<int>{1}
            << QList<int>{1};
        QTest::newRow("annex era 2005, by plan") << QStringLiteral("saude_2005_opcao1.csv")
                                                 << QDate(2005, 4, 1) << 1 << QList<int>{1} << QList<int>{};
        QTest::newRow("medical 2004, by group")
            << QStringLiteral("medico_2004_opcao2.csv") << QDate(2004, 10, 1) << 2 << QList<int>{}
            << QList<int>{1, 3};
        QTest::newRow("2007, whole operator") << QStringLiteral("saude_2007_opcao3.csv") << QDate(2007, 1, 1)
                                              << 3 << QList<int>{} << QList<int>{};
    }
    void golden() {
        QFETCH(QString, golden);
        QFETCH(QDate, trimestre);
        QFETCH(int, opcao);
        QFETCH(QList<int>, planos);
        QFETCH(QList<int>, grupos);
        if (golden == QStringLiteral("odonto_2004_opcao0.csv"))
            odonto2004();
        else if (golden == QStringLiteral("saude_2005_opcao1.csv"))
            saude2005();
        else if (golden == QStringLiteral("medico_2004_opcao2.csv"))
            medico2004();
        else if (golden == QStringLiteral("saude_2007_opcao3.csv"))
            saude2007();
        const auto r = calcula(trimestre, static_cast<OpcaoDoRelatorio>(opcao), planos, grupos);
        const QString d = diferenca(linhasDoGolden(golden), linhasCsv(r.documento));
        QVERIFY2(d.isEmpty(), qPrintable(d));
    }
};

QTEST_GUILESS_MAIN(TstRelatorioGerencial)
#include "tst_relatoriogerencial.moc"
